// SPDX-License-Identifier: GPL-3.0-or-later
// The real video player with a real clip (made by make_clip.sh; its path in HARNWICK_CLIP): what
// the player's area shows changes, the clip loops, nothing pauses it, the information window
// plays it shown or hidden, and closing the window neither waits for the player nor leaves its
// threads behind.
#include "InfoControls.h"
#include "info/TabControl.h"
#include "info/prginfo.h"
#include "media/ClipPlayer.h"
#include "platform/DeferredPlayer.h"
#include "platform/Files.h"
#include "platform/ProcessEnd.h"
#include "platform/Widgets.h"
#include "support/Fakes.h"
#include "support/Heap.h"
#include "support/Threads.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace {

QString clipPath() { return qEnvironmentVariable("HARNWICK_CLIP"); }

// The process's threads by name, but for Qt's pool of drawing threads: the offscreen platform's
// painting of the window starts them, and Qt keeps them for half a minute.
QStringList threadNames()
{
    QStringList names = support::threadNames();
    names.removeAll(support::kPooledThreadName);
    return names;
}

int threadCount() { return int(threadNames().size()); }

// The threads once none has started or ended for half a second (at most 5 s).
int settledThreadCount()
{
    int count = threadCount();
    QElapsedTimer steady;
    steady.start();
    QElapsedTimer all;
    all.start();
    while (steady.elapsed() < 500 && all.elapsed() < 5000) {
        QTest::qWait(50);
        if (threadCount() != count) {
            count = threadCount();
            steady.restart();
        }
    }
    return count;
}

bool allBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 40)
                return false;
        }
    }
    return true;
}

// Looks at what the player's area shows, as often as the clip's frames change and more: the
// test clip's frames all differ, so a picture seen before comes back only with a rewind.
struct FrameWatch {
    explicit FrameWatch(QWidget* area) : area(area)
    {
        QObject::connect(&look, &QTimer::timeout, area, [this] { lookAtIt(); });
        look.start(20);
        // At once too: a frame handed over by the player's thread waits for the event loop, and a
        // first frame within 20 ms would leave the look before it unseen.
        lookAtIt();
    }

    void lookAtIt()
    {
        QImage image(area->size(), QImage::Format_RGB32);
        area->render(&image);
        if (allBlack(image)) {
            ++blackLooks;
            return;
        }
        const size_t picture = qHashBits(image.constBits(), size_t(image.sizeInBytes()));
        if (picture == last)
            return;
        last = picture;
        ++changes;
        const auto seen = order.constFind(picture);
        const int at = seen == order.cend() ? int(order.size()) : *seen;
        if (seen == order.cend())
            order.insert(picture, at);
        if (at < lastAt)
            ++rewinds;
        lastAt = at;
    }

    int pictures() const { return int(order.size()); }

    QWidget* area;
    QTimer look;
    QHash<size_t, int> order;
    size_t last = 0;
    int lastAt = -1;
    int changes = 0;
    int rewinds = 0;
    int blackLooks = 0;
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
    media::ClipPlayers players;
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
    void aMissingClipStaysBlack();
    void informationWindowPlaysTheClipHiddenOrNot();
    void closedPlayersKeepNoMemory();
};

void TestRealPlayer::initTestCase()
{
    QVERIFY2(QFileInfo(clipPath()).size() == 1069056, "HARNWICK_CLIP must name a clip of 1069056 bytes");
}

void TestRealPlayer::playsAtOnceInALoopAtFullVolume()
{
    HostedPlayer hosted;
    platform::MediaPlayer* player = hosted.player;
    QCOMPARE(player->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(allBlack(player->grab().toImage()));

    QVERIFY(player->play(clipPath()));
    FrameWatch watch(player);
    // The clip lasts two seconds and is rewound after each play; three passes let the recording
    // beside this test hear the sound go on past two loops.
    QTRY_VERIFY_WITH_TIMEOUT(watch.rewinds >= 3, 15000);
    QVERIFY2(watch.pictures() >= 10, qPrintable(QString::number(watch.pictures())));
    // The picture fills the area, whatever its aspect ratio: the test picture has no black border.
    const QImage shown = player->grab().toImage();
    QCOMPARE(shown.size(), QSize(97, 73));
    for (const QRect edge : {QRect(0, 0, 97, 1), QRect(0, 72, 97, 1), QRect(0, 0, 1, 73), QRect(96, 0, 1, 73)})
        QVERIFY2(!allBlack(shown.copy(edge)), "a black edge");
}

void TestRealPlayer::clicksDoNotPauseIt()
{
    HostedPlayer hosted;
    platform::MediaPlayer* player = hosted.player;
    QVERIFY(player->play(clipPath()));
    FrameWatch watch(player);
    QTRY_VERIFY_WITH_TIMEOUT(watch.changes > 3, 3000);
    QTest::mouseClick(player, Qt::LeftButton);
    QTest::mouseDClick(player, Qt::LeftButton);
    QTest::mouseClick(player, Qt::RightButton);
    const int before = watch.changes;
    QTRY_VERIFY_WITH_TIMEOUT(watch.changes > before + 5, 3000);
    QVERIFY(!player->isFullScreen());
}

void TestRealPlayer::aMissingClipStaysBlack()
{
    HostedPlayer hosted;
    platform::MediaPlayer* player = hosted.player;
    player->play(QStringLiteral("/nonexistent/harnwick.avi"));
    FrameWatch watch(player);
    QTest::qWait(1000);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{&hosted.host});
    QCOMPARE(watch.changes, 0);
    QVERIFY(watch.blackLooks > 0);
}

void TestRealPlayer::informationWindowPlaysTheClipHiddenOrNot()
{
    const int threadsBefore = settledThreadCount();
    fakes::TestPlatform tp;
    ClipFolder files;
    media::ClipPlayers players;
    platform::Platform platform{tp.clock, tp.dialogs,       tp.sound,    tp.timers, files,
                                players,  tp.notifications, tp.keyboard, [] {}};
    auto* window = new prginfo(platform);
    window->Form_Load();
    window->show();
    FrameWatch watch(ui(*window).introPlayer());

    QVERIFY(ui(*window).logo()->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(watch.pictures() >= 3, 3000);
    // Black, the empty player's look, until the clip's first frame.
    QVERIFY(watch.blackLooks > 0);

    ui(*window).tabs()->tabBar()->setCurrentIndex(2);
    const int changes = watch.changes;
    QTRY_VERIFY_WITH_TIMEOUT(watch.changes > changes + 3, 3000);

    window->hide();
    const int rewinds = watch.rewinds;
    QTRY_VERIFY_WITH_TIMEOUT(watch.rewinds > rewinds, 4000);

    QPointer<QWidget> player = ui(*window).introPlayer()->player();
    QElapsedTimer closing;
    closing.start();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 closedMs = closing.elapsed();
    QVERIFY(player.isNull());
    QVERIFY2(closedMs < 50, qPrintable(QStringLiteral("closing took %1 ms").arg(closedMs)));
    QTRY_VERIFY2_WITH_TIMEOUT(threadCount() <= threadsBefore, qPrintable(threadNames().join(QLatin1Char(' '))), 2000);
}

// A closed player's pipeline goes with all it held: its decoders, buffers and messages. Each
// message held its sender, and the messages were never freed: every player kept some 0.6 MB.
void TestRealPlayer::closedPlayersKeepNoMemory()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("a sanitizer's allocator keeps books of its own");
#endif
    const auto playAndClose = [] {
        HostedPlayer hosted;
        QVERIFY(hosted.player->play(clipPath()));
        FrameWatch watch(hosted.player);
        QTRY_VERIFY_WITH_TIMEOUT(watch.changes >= 3, 5000);
    };
    // The first fills what GStreamer makes once: its registry, plugins, types.
    playAndClose();
    const int threadsBefore = settledThreadCount();
    const qint64 before = support::heapBytesInUse();
    constexpr int kPlayers = 6;
    for (int player = 0; player < kPlayers; ++player)
        playAndClose();
    // Each pipeline stops on a thread of its own.
    QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= threadsBefore, 5000);
    const qint64 kept = support::heapBytesInUse() - before;
    QVERIFY2(kept < 512 * 1024, qPrintable(QStringLiteral("%1 players kept %2 bytes").arg(kPlayers).arg(kept)));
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
