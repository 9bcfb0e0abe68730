// SPDX-License-Identifier: GPL-3.0-or-later
// The real video player with a real clip (made by make_clip.sh; its path in HARNWICK_CLIP):
// frames change, the clip loops, nothing pauses it, and the information window plays it.
#include "InfoControls.h"
#include "info/TabControl.h"
#include "info/prginfo.h"
#include "media/QtMediaPlayer.h"
#include "platform/DeferredPlayer.h"
#include "platform/Files.h"
#include "platform/ProcessEnd.h"
#include "platform/Widgets.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTabBar>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QtTest>

namespace {

QString clipPath() { return qEnvironmentVariable("HARNWICK_CLIP"); }

// Collects what the player's video area is given to show.
struct FrameWatch {
    explicit FrameWatch(QWidget* player)
        : video(player->findChild<QVideoWidget*>()), media(player->findChild<QMediaPlayer*>())
    {
        QObject::connect(video->videoSink(), &QVideoSink::videoFrameChanged, video, [this](const QVideoFrame& frame) {
            const QImage image = frame.toImage();
            if (!image.isNull())
                pictures.insert(qHashBits(image.constBits(), size_t(image.sizeInBytes())));
            const qint64 at = media->position();
            if (at < lastPosition)
                ++rewinds;
            lastPosition = at;
            ++frames;
        });
    }

    QVideoWidget* video;
    QMediaPlayer* media;
    QSet<size_t> pictures;
    int frames = 0;
    int rewinds = 0;
    qint64 lastPosition = 0;
};

// A real player at the logo's size on a shown window of its own.
struct HostedPlayer {
    HostedPlayer()
    {
        host.resize(200, 120);
        player = players.create(&host);
        player->setGeometry(10, 10, 97, 73);
        host.show();
    }

    QWidget host;
    media::QtMediaPlayers players;
    platform::MediaPlayer* player = nullptr;
};

class ClipFolder final : public platform::Files {
public:
    QString programFolder() const override { return QFileInfo(clipPath()).absolutePath(); }
    platform::FileLength fileLength(const QString& path) const override { return real_.fileLength(path); }

private:
    platform::RealFiles real_;
};

} // namespace

class TestRealPlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playsAtOnceInALoopAtFullVolume();
    void clicksDoNotPauseIt();
    void aMissingClipStaysSilent();
    void informationWindowPlaysTheClipHiddenOrNot();
};

void TestRealPlayer::initTestCase()
{
    QVERIFY2(QFileInfo(clipPath()).size() == 1069056, "HARNWICK_CLIP must name a clip of 1069056 bytes");
}

void TestRealPlayer::playsAtOnceInALoopAtFullVolume()
{
    HostedPlayer hosted;
    platform::MediaPlayer* player = hosted.player;
    FrameWatch watch(player);
    QVERIFY(watch.video && watch.media);
    QCOMPARE(watch.video->aspectRatioMode(), Qt::IgnoreAspectRatio);
    QCOMPARE(watch.video->geometry(), QRect(0, 0, 97, 73));
    QCOMPARE(player->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(watch.video->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(watch.media->loops(), 1000000);
    QVERIFY(watch.media->audioOutput());
    QCOMPARE(watch.media->audioOutput()->volume(), 1.0f);

    QVERIFY(player->play(clipPath()));
    QCOMPARE(watch.media->playbackState(), QMediaPlayer::PlayingState);
    // The clip lasts two seconds and is rewound after each play; three passes let the recording
    // beside this test hear the sound go on past two loops.
    QTRY_VERIFY_WITH_TIMEOUT(watch.rewinds >= 3, 15000);
    QVERIFY2(watch.pictures.size() >= 10, qPrintable(QString::number(watch.pictures.size())));
    QCOMPARE(watch.media->playbackState(), QMediaPlayer::PlayingState);
    QVERIFY(watch.media->hasAudio());
}

void TestRealPlayer::clicksDoNotPauseIt()
{
    HostedPlayer hosted;
    platform::MediaPlayer* player = hosted.player;
    FrameWatch watch(player);
    QVERIFY(player->play(clipPath()));
    QTRY_VERIFY_WITH_TIMEOUT(watch.frames > 3, 3000);
    for (QWidget* target : {static_cast<QWidget*>(player), static_cast<QWidget*>(watch.video)}) {
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::mouseDClick(target, Qt::LeftButton);
        QTest::mouseClick(target, Qt::RightButton);
    }
    const int before = watch.frames;
    QTRY_VERIFY_WITH_TIMEOUT(watch.frames > before + 5, 3000);
    QCOMPARE(watch.media->playbackState(), QMediaPlayer::PlayingState);
    QVERIFY(!watch.video->isFullScreen());
}

void TestRealPlayer::aMissingClipStaysSilent()
{
    HostedPlayer hosted;
    platform::MediaPlayer* player = hosted.player;
    player->play(QStringLiteral("/nonexistent/harnwick.avi"));
    QTest::qWait(500);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{&hosted.host});
    QCOMPARE(player->findChild<QMediaPlayer*>()->hasVideo(), false);
}

void TestRealPlayer::informationWindowPlaysTheClipHiddenOrNot()
{
    fakes::TestPlatform tp;
    ClipFolder files;
    media::QtMediaPlayers players;
    platform::Platform platform{tp.clock, tp.dialogs, tp.sound, tp.timers, files, players, [] {}};
    auto* window = new prginfo(platform);
    window->Form_Load();
    FrameWatch watch(ui(*window).introPlayer());

    QVERIFY(ui(*window).logo()->isHidden());
    QVERIFY(ui(*window).introPlayer()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(watch.pictures.size() >= 3, 3000);

    ui(*window).tabs()->tabBar()->setCurrentIndex(2);
    qint64 from = watch.media->position();
    QTRY_VERIFY_WITH_TIMEOUT(watch.media->position() > from + 300 || watch.rewinds > 0, 3000);

    window->hide();
    const int rewinds = watch.rewinds;
    QTRY_VERIFY_WITH_TIMEOUT(watch.rewinds > rewinds, 4000);
    QCOMPARE(watch.media->playbackState(), QMediaPlayer::PlayingState);

    QPointer<QMediaPlayer> media = watch.media;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(media.isNull());
}

// QTEST_MAIN's body, ending the way the program ends (see platform::endProcess).
int main(int argc, char** argv)
{
    int status = 0;
    {
        QApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        TestRealPlayer test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
    platform::endProcess(status);
}

#include "tst_real_player.moc"
