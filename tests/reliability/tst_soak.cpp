// SPDX-License-Identifier: GPL-3.0-or-later
// Two days of wall clock at high speed on the injected clock: hundreds of alarms of every kind
// armed, rung and stopped, with late ticks and the clock set forward and back. Each alarm must
// ring exactly once, at the first tick at or after its moment and never before (a time of day on
// the wall clock, a duration in elapsed time), and the memory in use must stay flat.

#include "alarm/AlarmFixture.h"

#include <QFile>
#include <QtTest>
#include <map>
#include <random>

namespace {

constexpr quint32 kSeed = 48;
constexpr qint64 kRunMs = 48LL * 3600 * 1000;
constexpr qint64 kWarmUpMs = 2LL * 3600 * 1000;
constexpr int kTickMs = platform::kTimerPeriodMs;
constexpr int kDay = 86400;

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

int secondOfDay(const QDateTime& t) { return t.time().msecsSinceStartOfDay() / 1000; }
QDateTime wholeSecond(const QDateTime& t) { return t.addMSecs(-(t.time().msec())); }

class Soak {
public:
    Soak() : f_(QDateTime(QDate(2026, 12, 18), QTime(21, 0, 0, 2), Qt::UTC)), wall_(f_.fake.clock.now()) {}

    void run()
    {
        while (realMs_ < kRunMs) {
            if (realMs_ >= kWarmUpMs && rssStart_ < 0)
                rssStart_ = residentKiB();
            disturbClock();
            tick();
            if (QTest::currentTestFailed())
                return;
            act();
            if (QTest::currentTestFailed())
                return;
            advance(1);
            if (ticks_ % 20 == 0)
                QCoreApplication::processEvents(); // let the window repaint what changed
        }
        rssEnd_ = residentKiB();
    }

    std::map<QString, int> counts;
    qint64 ticks_ = 0;
    qint64 rssStart_ = -1;
    qint64 rssEnd_ = -1;

private:
    enum class Phase { Idle, Armed, Ringing };

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool oneIn(int n) { return below(n) == 0; }
    void advance(int boundaries)
    {
        wall_ = wall_.addMSecs(qint64(boundaries) * kTickMs);
        realMs_ += qint64(boundaries) * kTickMs;
    }
    int flash() { return colour_ = colour_ == AlarmMain::kFlashRed ? AlarmMain::kFlashBlack : AlarmMain::kFlashRed; }
    QString where() const { return wall_.toString(Qt::ISODateWithMs) + QStringLiteral(" alarm %1").arg(armed_); }

    // Late ticks, and the clock set forward or back (never so far back that the alarm moment
    // lies a day or more ahead: the time of day would then come round first, a day early).
    void disturbClock()
    {
        if (phase_ == Phase::Ringing)
            return;
        if (oneIn(200)) {
            advance(1 + below(10));
            ++counts[QStringLiteral("late ticks")];
        }
        const int jump = oneIn(5000) ? 1 + (oneIn(3) ? below(3 * 3600) : below(120)) : 0;
        if (jump && oneIn(2)) {
            wall_ = wall_.addSecs(jump);
            ++counts[QStringLiteral("clock set forward")];
        } else if (jump && (phase_ != Phase::Armed || wall_.addSecs(-jump).secsTo(due_) < kDay - 2)) {
            wall_ = wall_.addSecs(-jump);
            ++counts[QStringLiteral("clock set back")];
            if (phase_ == Phase::Armed)
                ++counts[QStringLiteral("alarms with the clock set back while armed")];
        }
        if (phase_ == Phase::Idle && oneIn(1000)) {
            wall_ = QDateTime(wall_.date(), QTime(23, 59, below(60), 2), Qt::UTC);
            ++counts[QStringLiteral("clock set to just before midnight")];
        }
    }

    void tick()
    {
        const bool wasRinging = f_.ringing();
        const int playsBefore = int(f_.fake.sound.calls.size());
        f_.fake.clock.setElapsed(realMs_);
        f_.tickAfterSettingClock(wall_);
        ++ticks_;
        AlarmMain& w = *f_.w;
        const bool ringing = f_.ringing();
        if (phase_ == Phase::Armed && (byDuration_ ? realMs_ >= dueRealMs_ : wall_ >= due_)) {
            QVERIFY2(ringing && !wasRinging, qPrintable(where() + QStringLiteral(": due, not ringing")));
            QCOMPARE(f_.countdownLabel()->text(), QStringLiteral("0"));
            QCOMPARE(f_.ringingSecondsLabel()->text(), QStringLiteral(" 0 "));
            QCOMPARE(w.FiredSecond, secondOfDay(wall_));
            QCOMPARE(f_.reminderLabel()->backColor(), flash());
            QCOMPARE(f_.fake.sound.calls.last(), QStringLiteral("ring"));
            QVERIFY(f_.fake.sound.moments.back().elapsedMs <= realMs_);
            const qint64 lateMs = byDuration_ ? realMs_ - dueRealMs_ : due_.msecsTo(wall_);
            ++counts[lateMs < kTickMs ? QStringLiteral("rang at their second")
                                      : QStringLiteral("rang at the first tick after a late tick or jump")];
            phase_ = Phase::Ringing;
            ticksRinging_ = 0;
            ringTicksLeft_ = below(40);
        } else if (phase_ == Phase::Armed) {
            QVERIFY2(!ringing, qPrintable(where() + QStringLiteral(": rang early, due ") + due_.toString(Qt::ISODate)));
            const qint64 left = byDuration_ ? (dueRealMs_ - realMs_ + 999) / 1000 : wholeSecond(wall_).secsTo(due_);
            QVERIFY2(f_.countdownLabel()->text() == QString::number(left),
                     qPrintable(where()
                                + QStringLiteral(": count %1, %2 s left").arg(f_.countdownLabel()->text()).arg(left)));
            // The sound output holds the moment the alarm is due, kept current over the clock's jumps.
            const platform::RingMoment& handed = f_.fake.sound.moments.back();
            const qint64 dueElapsedMs = byDuration_ ? dueRealMs_ : realMs_ + wall_.msecsTo(due_);
            QVERIFY2(handed.elapsedMs == dueElapsedMs,
                     qPrintable(where()
                                + QStringLiteral(": handed %1 ms, due %2 ms").arg(handed.elapsedMs).arg(dueElapsedMs)));
            QCOMPARE(handed.localWallMs.has_value(), !byDuration_);
            if (!byDuration_)
                QCOMPARE(*handed.localWallMs, due_.toMSecsSinceEpoch());
        } else if (phase_ == Phase::Ringing) {
            QVERIFY2(ringing, qPrintable(where()));
            QCOMPARE(f_.reminderLabel()->backColor(), flash());
            // Every tick of a second, none late while ringing.
            QCOMPARE(f_.ringingSecondsLabel()->text(), QStringLiteral(" %1 ").arg(++ticksRinging_ / (1000 / kTickMs)));
            // The sound output repeats the sound by itself.
            QCOMPARE(int(f_.fake.sound.calls.size()), playsBefore);
        } else {
            QVERIFY2(!ringing, qPrintable(where() + QStringLiteral(": rang while idle")));
            QCOMPARE(int(f_.fake.sound.calls.size()), playsBefore);
        }
        QVERIFY(f_.fake.dialogs.messages.isEmpty());
    }

    // What the user does between two ticks.
    void act()
    {
        const int intoTick = 10 + below(480);
        f_.fake.clock.set(wall_.addMSecs(intoTick));
        f_.fake.clock.setElapsed(realMs_ + intoTick);
        switch (phase_) {
        case Phase::Idle:
            if (realMs_ >= nextArmMs_)
                arm();
            break;
        case Phase::Armed:
            if (realMs_ >= cancelMs_)
                cancel();
            break;
        case Phase::Ringing:
            if (ringTicksLeft_-- == 0)
                stop();
            break;
        }
    }

    // Mostly a minute or two, some up to 20 minutes, a few up to three hours.
    int aheadSeconds()
    {
        const int kind = below(100);
        return below(kind < 70 ? 120 : kind < 97 ? 1200 : 3 * 3600);
    }

    void arm()
    {
        AlarmMain& w = *f_.w;
        const bool timeOfDay = oneIn(2);
        if (timeOfDay == f_.durationBoxes()[0]->isEnabled())
            w.Orr_Click();
        const QDateTime pressed = wholeSecond(f_.fake.clock.now());
        int h, m, s, secondsAhead;
        if (timeOfDay) {
            if (secondOfDay(pressed) > 22 * 3600 && oneIn(4)) {
                h = m = s = 0; // armed as 23:59:59
            } else {
                const int target = (secondOfDay(pressed) + aheadSeconds()) % kDay;
                h = target / 3600, m = target / 60 % 60, s = target % 60;
            }
            const int target = h + m + s == 0 ? kDay - 1 : h * 3600 + m * 60 + s;
            secondsAhead = (target - secondOfDay(pressed) + kDay) % kDay;
        } else {
            secondsAhead = aheadSeconds();
            h = secondsAhead / 3600, m = secondsAhead / 60 % 60, s = secondsAhead % 60;
        }
        f_.setRow(timeOfDay ? f_.timeOfDayBoxes() : f_.durationBoxes(), QString::number(h), QString::number(m),
                  QString::number(s));
        w.OK_Click();
        due_ = pressed.addSecs(secondsAhead);
        byDuration_ = !timeOfDay;
        dueRealMs_ = f_.fake.clock.elapsedMs() - f_.fake.clock.now().time().msec() + qint64(secondsAhead) * 1000;
        QCOMPARE(w.AlarmSecond, secondOfDay(due_));
        ++armed_;
        ++counts[timeOfDay ? QStringLiteral("time-of-day alarms") : QStringLiteral("duration alarms")];
        if (due_.date() != pressed.date())
            ++counts[QStringLiteral("alarms across midnight")];
        phase_ = Phase::Armed;
        cancelMs_ = oneIn(12) ? realMs_ + qint64(below(secondsAhead + 1)) * 1000 : std::numeric_limits<qint64>::max();
    }

    void cancel()
    {
        if (oneIn(3)) {
            f_.w->Orr_Click(); // stops the countdown; Stop then brings OK back
            ++counts[QStringLiteral("cancelled by OR and Stop")];
        } else {
            ++counts[QStringLiteral("cancelled by Stop")];
        }
        f_.w->Stopp_Click();
        QCOMPARE(f_.fake.sound.calls.last(), QStringLiteral("stop")); // the moment is withdrawn
        goIdle();
    }

    void stop()
    {
        f_.w->Stopp_Click();
        QCOMPARE(f_.ringingTimer()->period(), 0);
        QCOMPARE(f_.w->SecondsLeft, -1);
        ++counts[QStringLiteral("rung and stopped")];
        goIdle();
    }

    void goIdle()
    {
        phase_ = Phase::Idle;
        f_.fake.sound.clear();
        nextArmMs_ = realMs_ + qint64(below(60)) * 1000;
    }

    AlarmFixture f_;
    std::mt19937 rng_{kSeed};
    QDateTime wall_;
    qint64 realMs_ = 0;
    Phase phase_ = Phase::Idle;
    QDateTime due_; // a time of day: on the wall clock
    bool byDuration_ = false;
    qint64 dueRealMs_ = 0; // a duration: in elapsed time
    int ticksRinging_ = 0;
    int armed_ = 0;
    int ringTicksLeft_ = 0;
    int colour_ = AlarmMain::kFlashBlack; // Label7's background: black as designed; Stop leaves the last flash
    qint64 nextArmMs_ = 0;
    qint64 cancelMs_ = 0;
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installLookOnce(); }
    void twoDays();
};

void TestSoak::twoDays()
{
    Soak soak;
    QElapsedTimer took;
    took.start();
    soak.run();
    if (QTest::currentTestFailed())
        return;
    QString table;
    for (const auto& [what, count] : soak.counts)
        table += QStringLiteral("\n  %1  %2").arg(count, 6).arg(what);
    qInfo().noquote()
        << soak.ticks_ << "ticks in" << took.elapsed() << "ms, seed" << kSeed << table
        << QStringLiteral("\n  VmRSS after warm-up %1 KiB, at the end %2 KiB").arg(soak.rssStart_).arg(soak.rssEnd_);

    QVERIFY(soak.counts[QStringLiteral("rung and stopped")] >= 200);
    for (const char* kind :
         {"duration alarms", "time-of-day alarms", "alarms across midnight", "rang at their second",
          "rang at the first tick after a late tick or jump", "alarms with the clock set back while armed",
          "cancelled by Stop", "cancelled by OR and Stop"})
        QVERIFY2(soak.counts[QString::fromLatin1(kind)] > 0, kind);
#if !defined(__SANITIZE_ADDRESS__)
    // (AddressSanitizer holds freed memory back on purpose; its own leak check stands in there.)
    QVERIFY2(soak.rssEnd_ - soak.rssStart_ < 2048, "memory grew by 2 MiB or more");
#endif
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
