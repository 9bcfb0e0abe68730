// SPDX-License-Identifier: GPL-3.0-or-later
// When a handed ringing may start, and what its stream carries frame by frame.

#include "media/RingLayout.h"
#include "platform/Timer.h"

#include <QtTest>

using media::RingLayout;
using platform::RingMoment;

namespace {

// The layouts of the runs below: 500 frames a period at 1000 Hz, a lead of 10, a trail of 20.
constexpr int kRunsPeriodMs = 500;

// The runs of a layout from its first frame to its end, as "s N" (silence) and "@O N" (the
// sound from frame O), at most limit of them.
QStringList runsOf(const RingLayout& layout, int limit = 100)
{
    QStringList runs;
    qint64 frame = 0;
    for (int i = 0; i < limit; ++i) {
        const RingLayout::Run run = layout.runAt(frame);
        if (run.frames == 0)
            break;
        runs << (run.soundOffset < 0 ? QStringLiteral("s %1").arg(run.frames)
                                     : QStringLiteral("@%1 %2").arg(run.soundOffset).arg(run.frames));
        frame += run.frames;
    }
    return runs;
}

} // namespace

class TestRingLayout : public QObject {
    Q_OBJECT
private slots:
    void untilRing_data();
    void untilRing();
    void repeatsStayOnTheirFrames_data();
    void repeatsStayOnTheirFrames();
    void runs_data();
    void runs();
    void burstAt();
};

void TestRingLayout::untilRing_data()
{
    QTest::addColumn<qint64>("dueElapsed");
    QTest::addColumn<qint64>("dueLocalWall"); // -1: none (a duration)
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("localWall");
    QTest::addColumn<qint64>("wait");
    const qint64 due = 5'000'000, wall = 1'800'000'000'000;
    QTest::newRow("a duration, before its moment") << due << -1LL << due - 250 << wall << 250LL;
    QTest::newRow("a duration, at its moment") << due << -1LL << due << wall << 0LL;
    QTest::newRow("a duration, the wall clock an hour back") << due << -1LL << due << wall - 3'600'000 << 0LL;
    QTest::newRow("a time of day, at its moment") << due << wall << due << wall << 0LL;
    QTest::newRow("a time of day, late") << due << wall << due + 40 << wall + 40 << 0LL;
    QTest::newRow("a time of day, the clock an hour back") << due << wall << due << wall - 3'600'000 << 3'600'000LL;
    QTest::newRow("a time of day, the clock 1 ms short") << due << wall << due + 5 << wall - 1 << 1LL;
    QTest::newRow("a time of day, the clock set on past it") << due << wall << due - 300 << wall + 60'000 << 300LL;
}

void TestRingLayout::untilRing()
{
    QFETCH(qint64, dueElapsed);
    QFETCH(qint64, dueLocalWall);
    QFETCH(qint64, elapsed);
    QFETCH(qint64, localWall);
    QFETCH(qint64, wait);
    const RingMoment moment{dueElapsed, dueLocalWall < 0 ? std::nullopt : std::optional<qint64>(dueLocalWall)};
    QCOMPARE(media::msUntilRing(moment, elapsed, localWall), wait);
}

void TestRingLayout::repeatsStayOnTheirFrames_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("burst");
    QTest::addColumn<qint64>("start");
    // The tick's period: 11025 frames at 22050 Hz, 22050 at 44100 Hz, 5512.5 at 11025 Hz.
    static_assert(platform::kTimerPeriodMs == 500);
    QTest::newRow("22050 Hz, the second") << 22050 << 1LL << 11025LL;
    QTest::newRow("22050 Hz, after 30 minutes") << 22050 << 3600LL << 3600LL * 11025;
    QTest::newRow("44100 Hz, after 30 minutes") << 44100 << 3600LL << 3600LL * 22050;
    // Half a frame a period: whole frames, rounded down, never wandering from the period.
    QTest::newRow("11025 Hz, the second") << 11025 << 1LL << 5512LL;
    QTest::newRow("11025 Hz, the third") << 11025 << 2LL << 11025LL;
    QTest::newRow("11025 Hz, after 30 minutes and a half period") << 11025 << 3601LL << 3601LL * 11025 / 2;
}

void TestRingLayout::repeatsStayOnTheirFrames()
{
    QFETCH(int, rate);
    QFETCH(qint64, burst);
    QFETCH(qint64, start);
    const RingLayout layout(1000, rate, platform::kTimerPeriodMs, 10, 20, 0);
    QCOMPARE(layout.burstStart(burst), start);
    QCOMPARE(layout.burstAt(start), burst);
    QCOMPARE(layout.burstAt(start - 1), burst - 1);
}

void TestRingLayout::runs_data()
{
    // At 1000 Hz a period of 500 ms is 500 frames; lead 10, trail 20.
    QTest::addColumn<qint64>("soundFrames");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("lastBurst"); // -2: repeats go on
    QTest::addColumn<bool>("once");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("repeats: lead, sound, silence to the next")
        << 100LL << 0LL << -2LL << false << QStringList{"s 10", "@0 100", "s 390", "s 10", "@0 100", "s 390"};
    QTest::newRow("a sound longer than the period is cut where the next begins")
        << 600LL << 0LL << -2LL << false << QStringList{"s 10", "@0 490", "s 10", "@0 490"};
    QTest::newRow("silence up to the first burst")
        << 100LL << 250LL << -2LL << false << QStringList{"s 250", "s 10", "@0 100", "s 390"};
    QTest::newRow("ended with the second: it plays to its end, then the trail")
        << 600LL << 0LL << 1LL << false << QStringList{"s 10", "@0 490", "s 10", "@0 600", "s 20"};
    QTest::newRow("ended before the first: nothing") << 100LL << 250LL << -1LL << false << QStringList{};
    QTest::newRow("once: lead, the whole sound, trail")
        << 700LL << 0LL << -2LL << true << QStringList{"s 10", "@0 700", "s 20"};
}

void TestRingLayout::runs()
{
    QFETCH(qint64, soundFrames);
    QFETCH(qint64, first);
    QFETCH(qint64, lastBurst);
    QFETCH(bool, once);
    QFETCH(QStringList, runs);
    RingLayout layout = once ? RingLayout::once(soundFrames, 1000, 10, 20)
                             : RingLayout(soundFrames, 1000, kRunsPeriodMs, 10, 20, first);
    if (lastBurst > -2)
        layout.endWith(lastBurst);
    QCOMPARE(runsOf(layout, int(runs.size())), runs);
    if (layout.ending())
        QCOMPARE(runsOf(layout).size(), runs.size()); // and then it ends
}

void TestRingLayout::burstAt()
{
    RingLayout layout(100, 1000, kRunsPeriodMs, 10, 20, 250);
    QCOMPARE(layout.burstAt(0), -1LL);
    QCOMPARE(layout.burstAt(250), 0LL);
    QCOMPARE(layout.burstAt(749), 0LL);
    QCOMPARE(layout.burstAt(750), 1LL);
    layout.endWith(1);
    QCOMPARE(layout.burstAt(5000), 1LL);
}

QTEST_MAIN(TestRingLayout)
#include "tst_ring_layout.moc"
