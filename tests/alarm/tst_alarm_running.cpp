// SPDX-License-Identifier: GPL-3.0-or-later
// The running alarm: clock, countdown over midnight and over clock trouble, ringing, sounds, Stop,
// and the window's extras.

#include "AlarmFixture.h"

#include "alarm/KeyGuard.h"
#include "info/prginfo.h"
#include "platform/Resources.h"

#include <QtTest>
#include <functional>

namespace {
const QDate kDay(2026, 12, 18);
// Gives a local time counted in days from kDay; a negative offset is an earlier day. The default
// of 2 ms places a tick just after the start of its second: at(1, 0, 0, 0) is 00:00:00.002 on 19
// December.
QDateTime at(int dayOffset, int h, int m, int s, int ms = 2)
{
    return QDateTime(kDay.addDays(dayOffset), QTime(h, m, s, ms));
}
} // namespace

class TestAlarmRunning : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installLookOnce(); }
    void clockShowsEachTick();
    void countdown_data();
    void countdown();
    void daylightSaving_data();
    void daylightSaving();
    void elapsedOverDaylightSaving();
    void durationFollowsTheClockShown();
    void timeOfDayFollowsTheZone();
    void firing();
    void flashAndElapsedOverMidnight();
    void soundEachTick();
    void choosingSoundWhileRinging();
    void stopWhileRinging();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void keyGuard_data();
    void keyGuard();
    void keysWaitASecondAfterFiring_data();
    void keysWaitASecondAfterFiring();
    void firingLeavesTheKeyboardToAnotherWindow();
    void aKeyHeldIntoTheWindowNeverStops();
    void firingTakesTheKeyboardFromNobody_data();
    void firingTakesTheKeyboardFromNobody();
    void stopWhileArmed();
    void theSoundOutputHoldsTheMoment();
    void orWhileRinging();
    void reminderShownExactly();
    void bannerHover();
    void hideUntilFiring();
    void logoOpensOneInformationWindow();
};

void TestAlarmRunning::clockShowsEachTick()
{
    // The two ticks lie on either side of a change of hour: second 35999 of the day, then 36000,
    // with each pair of digits keeping its leading zero.
    AlarmFixture f(at(0, 9, 59, 59, 100));
    f.tickAt(at(0, 9, 59, 59, 502));
    QCOMPARE(f.w->NowSecond, 9 * 3600 + 59 * 60 + 59);
    f.tickAt(at(0, 10, 0, 0, 2));
    QCOMPARE(f.clockDigits()[0]->text() + f.clockDigits()[1]->text() + f.clockDigits()[2]->text(),
             QStringLiteral("100000"));
    QCOMPARE(f.w->NowSecond, 36000);
}

// Each step is a tick at a moment (day offset and time), reached as time passes or, where marked,
// by setting the wall clock; "count" is what Label6(2) shows after it and the sequence fires at
// the step marked, never before.
struct Step {
    // The day is an offset from kDay and can be negative, for a clock set back over midnight.
    int day, h, m, s, ms;
    int count;
    bool clockSet = false;
};
// Lets the test data table carry the whole sequence of steps as one column.
Q_DECLARE_METATYPE(std::vector<Step>)

void TestAlarmRunning::countdown_data()
{
    QTest::addColumn<QDateTime>("armedAt");
    QTest::addColumn<bool>("timeOfDay");
    QTest::addColumn<QList<int>>("entry");
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<int>("firesAtStep"); // -1: not within the steps

    QTest::newRow("equality on the first tick")
        << at(0, 12, 0, 0, 300) << false << QList<int>{0, 0, 0} << std::vector<Step>{{0, 12, 0, 0, 502, 0}} << 0;
    QTest::newRow("a moment one second ago rings tomorrow")
        << at(0, 12, 0, 0) << true << QList<int>{11, 59, 59}
        << std::vector<Step>{{0, 12, 0, 0, 502, 86399}, {0, 12, 0, 1, 2, 86398}} << -1;
    QTest::newRow("23:59:00 to 00:01:00")
        << at(0, 23, 59, 0) << true << QList<int>{0, 1, 0}
        << std::vector<Step>{{0, 23, 59, 0, 502, 120}, {1, 0, 0, 0, 2, 60}, {1, 0, 0, 59, 502, 1}, {1, 0, 1, 0, 2, 0}}
        << 3;
    QTest::newRow("two hours over midnight") << at(0, 23, 0, 0) << false << QList<int>{2, 0, 0}
                                             << std::vector<Step>{{0, 23, 0, 0, 502, 7200},
                                                                  {1, 0, 0, 0, 2, 3600},
                                                                  {1, 0, 59, 59, 502, 1},
                                                                  {1, 1, 0, 0, 2, 0}}
                                             << 3;
    QTest::newRow("normal second by second")
        << at(0, 12, 0, 0) << false << QList<int>{0, 0, 2}
        << std::vector<Step>{{0, 12, 0, 0, 502, 2}, {0, 12, 0, 1, 2, 1}, {0, 12, 0, 1, 502, 1}, {0, 12, 0, 2, 2, 0}}
        << 3;
    QTest::newRow("late tick skips the alarm second")
        << at(0, 12, 0, 0) << false << QList<int>{0, 0, 10}
        << std::vector<Step>{{0, 12, 0, 9, 502, 1}, {0, 12, 0, 11, 40, 0}} << 1;
    QTest::newRow("time of day: clock set forward past the moment")
        << at(0, 12, 0, 0) << true << QList<int>{12, 0, 10}
        << std::vector<Step>{{0, 12, 0, 1, 2, 9}, {0, 13, 0, 0, 2, 0, true}} << 1;
    QTest::newRow("duration: clock set forward past the moment, rings after its seconds")
        << at(0, 12, 0, 0) << false << QList<int>{0, 0, 10}
        << std::vector<Step>{{0, 12, 0, 1, 2, 9}, {0, 13, 0, 0, 2, 9, true}, {0, 13, 0, 9, 2, 0}} << 2;
    QTest::newRow("time of day: clock set forward, not past the moment")
        << at(0, 12, 0, 0) << true << QList<int>{12, 5, 0}
        << std::vector<Step>{{0, 12, 0, 1, 2, 299},
                             {0, 12, 4, 0, 2, 60, true},
                             {0, 12, 4, 59, 502, 1},
                             {0, 12, 5, 0, 2, 0}}
        << 3;
    QTest::newRow("duration: clock set forward, not past the moment") << at(0, 12, 0, 0) << false << QList<int>{0, 5, 0}
                                                                      << std::vector<Step>{{0, 12, 0, 1, 2, 299},
                                                                                           {0, 12, 4, 0, 2, 299, true},
                                                                                           {0, 12, 8, 58, 502, 1},
                                                                                           {0, 12, 8, 59, 2, 0}}
                                                                      << 3;
    QTest::newRow("time of day: clock set back, rings when it shows the time again")
        << at(0, 12, 0, 0) << true << QList<int>{12, 0, 10}
        << std::vector<Step>{{0, 12, 0, 5, 2, 5},
                             {0, 11, 0, 5, 2, 3605, true},
                             {0, 11, 59, 59, 502, 11},
                             {0, 12, 0, 10, 2, 0}}
        << 3;
    QTest::newRow("duration: clock set back, rings after its seconds")
        << at(0, 12, 0, 0) << false << QList<int>{0, 0, 10}
        << std::vector<Step>{{0, 12, 0, 5, 2, 5},
                             {0, 11, 0, 5, 2, 5, true},
                             {0, 11, 0, 9, 502, 1},
                             {0, 11, 0, 10, 2, 0}}
        << 3;
    QTest::newRow("time of day: clock set back over midnight")
        << at(0, 0, 0, 30) << true << QList<int>{0, 1, 0}
        << std::vector<Step>{{0, 0, 0, 31, 2, 29}, {-1, 23, 59, 0, 2, 120, true}, {0, 0, 1, 0, 2, 0}} << 2;
    QTest::newRow("duration: clock set back over midnight") << at(0, 0, 0, 30) << false << QList<int>{0, 1, 0}
                                                            << std::vector<Step>{{0, 0, 0, 31, 2, 59},
                                                                                 {-1, 23, 59, 0, 2, 59, true},
                                                                                 {-1, 23, 59, 58, 502, 1},
                                                                                 {-1, 23, 59, 59, 2, 0}}
                                                            << 3;
    // Armed for a second just gone (tomorrow), then the clock set back onto it: the first tick
    // after shows it, wherever in the second the clock landed, and it rings.
    for (int landedMs : {150, 550, 950})
        QTest::addRow("time of day: clock set back onto its second, tick at .%03d", landedMs)
            << at(0, 10, 0, 1) << true << QList<int>{9, 59, 39}
            << std::vector<Step>{{0, 10, 0, 5, 2, 86374}, {0, 9, 59, 39, landedMs, 0, true}} << 1;
    QTest::newRow("suspended for hours") << at(0, 22, 0, 0) << false << QList<int>{1, 0, 0}
                                         << std::vector<Step>{{0, 22, 0, 1, 2, 3599}, {1, 4, 0, 0, 2, 0}} << 1;
    QTest::newRow("suspended across midnight past the moment")
        << at(0, 23, 59, 50) << false << QList<int>{0, 0, 20}
        << std::vector<Step>{{0, 23, 59, 51, 2, 19}, {1, 0, 5, 0, 2, 0}} << 1;
}

// Plays one row: arms at the given moment, then checks the count and the ringing after each step,
// so an alarm that fires early fails at the step where it does.
void TestAlarmRunning::countdown()
{
    QFETCH(QDateTime, armedAt);
    QFETCH(bool, timeOfDay);
    QFETCH(QList<int>, entry);
    QFETCH(std::vector<Step>, steps);
    QFETCH(int, firesAtStep);

    AlarmFixture f(armedAt);
    f.tickAndArm(timeOfDay, entry);
    // A message here would mean that the entry was refused, and the steps would then run against
    // an alarm that isn't armed.
    QVERIFY(f.fake.dialogs.messages.isEmpty());
    for (int i = 0; i < int(steps.size()); ++i) {
        const Step& s = steps[size_t(i)];
        // Both ways end at the same clock reading. They differ in whether the time between counts
        // as elapsed, which is what separates a duration from a time of day.
        if (s.clockSet)
            f.tickAfterSettingClock(at(s.day, s.h, s.m, s.s, s.ms));
        else
            f.tickAt(at(s.day, s.h, s.m, s.s, s.ms));
        QCOMPARE(f.countdownLabel()->text(), QString::number(s.count));
        // The second condition is needed for -1: every index is at least -1, so without it such a
        // row would expect ringing from the first step.
        QCOMPARE(f.ringing(), i >= firesAtStep && firesAtStep >= 0);
    }
}

// The window's clock in a zone of its own, read at instants given in UTC.
struct ZoneStep {
    // Instants are written in UTC because a local time in the repeated hour of autumn would name
    // two of them.
    const char* utc;
    int count;
    bool ringing;
};
Q_DECLARE_METATYPE(std::vector<ZoneStep>)

QDateTime inLondon(const char* utc)
{
    // The text has no zone mark, so the parsed value counts as local time of the machine running
    // the test. Its date and time are therefore taken out and declared to be UTC before the
    // conversion: 00:30 on 25 October becomes 01:30 in London.
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate);
    return QDateTime(t.date(), t.time(), QTimeZone::utc()).toTimeZone(QTimeZone("Europe/London"));
}

// The counts are real seconds, not differences between clock readings. In the first row 23:55:00
// UTC reads 00:55:00 in London, and 02:00:20 comes at 02:00:20 UTC: 2 h 5 min 20 s, or 7520
// seconds, where the readings alone would give 3920.
void TestAlarmRunning::daylightSaving_data()
{
    QTest::addColumn<QByteArray>("armedAtUtc");
    QTest::addColumn<bool>("timeOfDay");
    QTest::addColumn<QList<int>>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<std::vector<ZoneStep>>("steps");

    // 2026-10-25 02:00 BST becomes 01:00 GMT at 01:00 UTC.
    QTest::newRow("autumn: 02:00:20 rings after the repeated hour")
        << QByteArray("2026-10-24T23:55:00.300") << true << QList<int>{2, 0, 20} << "Alarm Set at: 02 : 00 : 20"
        << std::vector<ZoneStep>{{"2026-10-24T23:55:00.502", 7520, false},
                                 {"2026-10-25T01:00:20.002", 3600, false},
                                 {"2026-10-25T02:00:19.502", 1, false},
                                 {"2026-10-25T02:00:20.002", 0, true}};
    // 00:30 UTC is the first 01:30 of that night. Ten minutes later it is 01:40 for the first
    // time, and the alarm must not wait for the second.
    QTest::newRow("autumn: a duration armed in the repeated hour")
        << QByteArray("2026-10-25T00:30:00.300") << false << QList<int>{0, 10, 0} << "Alarm Set at: 01 : 40 : 00"
        << std::vector<ZoneStep>{{"2026-10-25T00:30:00.502", 600, false}, {"2026-10-25T00:40:00.002", 0, true}};
    // Armed at 01:50 summer time, it ends at 01:10 winter time. The caption shows an earlier
    // reading than the one at arming, and 600 seconds are left at the change.
    QTest::newRow("autumn: a duration over the change")
        << QByteArray("2026-10-25T00:50:00.300") << false << QList<int>{0, 20, 0} << "Alarm Set at: 01 : 10 : 00"
        << std::vector<ZoneStep>{{"2026-10-25T01:00:00.002", 600, false}, {"2026-10-25T01:10:00.002", 0, true}};
    // 2026-03-29 01:00 GMT becomes 02:00 BST.
    QTest::newRow("spring: a skipped time rings at the skip")
        << QByteArray("2026-03-29T00:55:00.300") << true << QList<int>{1, 30, 0} << "Alarm Set at: 01 : 30 : 00"
        << std::vector<ZoneStep>{{"2026-03-29T00:59:59.502", 1, false}, {"2026-03-29T01:00:00.002", 0, true}};
    // An hour after 00:30 the clock shows 02:30, because the hour from 01:00 was skipped; half of
    // the duration is still left at the skip.
    QTest::newRow("spring: a duration over the change")
        << QByteArray("2026-03-29T00:30:00.300") << false << QList<int>{1, 0, 0} << "Alarm Set at: 02 : 30 : 00"
        << std::vector<ZoneStep>{{"2026-03-29T01:00:00.002", 1800, false}, {"2026-03-29T01:30:00.002", 0, true}};
}

void TestAlarmRunning::daylightSaving()
{
    QFETCH(QByteArray, armedAtUtc);
    QFETCH(bool, timeOfDay);
    QFETCH(QList<int>, entry);
    QFETCH(QString, caption);
    QFETCH(std::vector<ZoneStep>, steps);

    const QDateTime armedAt = inLondon(armedAtUtc.constData());
    AlarmFixture f(armedAt);
    f.tickAndArm(timeOfDay, entry);
    // The caption is checked before any step, so it must already be right when the alarm is armed.
    QCOMPARE(f.w->Label1->text(), caption);
    for (const ZoneStep& step : steps) {
        f.tickAt(inLondon(step.utc));
        QCOMPARE(f.w->Label6[2]->text(), QString::number(step.count));
        QCOMPARE(f.ringing(), step.ringing);
    }
}

// The alarm fires at 01:59:50 summer time, second 7190 of the day. Twenty seconds later the clock
// shows 01:00:10, second 3610. Subtracting the readings would give -3580, while the label must say
// 20.
void TestAlarmRunning::elapsedOverDaylightSaving()
{
    AlarmFixture f(inLondon("2026-10-25T00:59:49.300"));
    f.armDuration(0, 0, 1);
    f.tickAt(inLondon("2026-10-25T00:59:50.002"));
    QVERIFY(f.ringing());
    QCOMPARE(f.w->FiredSecond, 1 * 3600 + 59 * 60 + 50);
    f.tickAt(inLondon("2026-10-25T01:00:10.002")); // 01:00:10 GMT
    QCOMPARE(f.w->Label10->text(), QStringLiteral(" 20 "));
}

// A duration rings after its seconds of elapsed time; its caption and the seconds since ringing
// follow a wall clock set back and a change of zone.
void TestAlarmRunning::durationFollowsTheClockShown()
{
    const QTimeZone berlin("Europe/Berlin"), newYork("America/New_York");
    AlarmFixture f(QDateTime(kDay, QTime(12, 0, 0, 300), berlin));
    f.armDuration(0, 0, 40);
    QCOMPARE(f.armedMomentLabel()->text(), QStringLiteral("Alarm Set at: 12 : 00 : 40"));
    f.tickAt(QDateTime(kDay, QTime(12, 0, 10, 2), berlin));
    // Ten of the 40 seconds have passed when the clock goes back an hour. The 30 left, counted
    // from 11:00:10, give the new caption 11:00:40, and AlarmSecond moves with it.
    f.tickAfterSettingClock(QDateTime(kDay, QTime(11, 0, 10, 2), berlin));
    QCOMPARE(f.armedMomentLabel()->text(), QStringLiteral("Alarm Set at: 11 : 00 : 40"));
    QCOMPARE(f.w->AlarmSecond, 11 * 3600 + 40);
    QCOMPARE(f.countdownLabel()->text(), QStringLiteral("30"));
    // The instant stays the same and the zone alone changes: 11:00:10 in Berlin is 05:00:10 in New
    // York, so the caption becomes 05:00:40 with 30 seconds still to go.
    f.tickAfterSettingClock(f.fake.clock.now().toTimeZone(newYork));
    QCOMPARE(f.armedMomentLabel()->text(), QStringLiteral("Alarm Set at: 05 : 00 : 40"));
    f.tickAt(QDateTime(kDay, QTime(5, 0, 39, 502), newYork));
    QVERIFY(!f.ringing());
    f.tickAt(QDateTime(kDay, QTime(5, 0, 40, 2), newYork));
    QVERIFY(f.ringing());
    QCOMPARE(f.ringingSecondsLabel()->text(), QStringLiteral(" 0 "));
    f.tickAt(QDateTime(kDay, QTime(5, 0, 41, 2), newYork));
    // Setting the clock while the alarm rings, here back an hour and below forward a day, must not
    // change the seconds already counted. They go on from 1 to 2 as time passes.
    f.tickAfterSettingClock(QDateTime(kDay, QTime(4, 0, 41, 502), newYork));
    QCOMPARE(f.ringingSecondsLabel()->text(), QStringLiteral(" 1 "));
    f.tickAt(QDateTime(kDay, QTime(4, 0, 42, 502), newYork));
    QCOMPARE(f.ringingSecondsLabel()->text(), QStringLiteral(" 2 "));
    f.tickAfterSettingClock(QDateTime(kDay.addDays(1), QTime(4, 0, 42, 502), newYork));
    QCOMPARE(f.ringingSecondsLabel()->text(), QStringLiteral(" 2 "));
}

// A time of day rings when the clock shows it in the zone the machine has now; its caption stays.
void TestAlarmRunning::timeOfDayFollowsTheZone()
{
    const QTimeZone berlin("Europe/Berlin"), newYork("America/New_York");
    AlarmFixture f(QDateTime(kDay, QTime(11, 0, 0, 300), berlin));
    f.tickAndArm(true, {11, 1, 0});
    f.tickAt(QDateTime(kDay, QTime(11, 0, 30, 2), berlin));
    f.tickAt(f.fake.clock.now().addMSecs(platform::kTimerPeriodMs).toTimeZone(newYork));
    QCOMPARE(f.clockDigits()[0]->text(), QStringLiteral("05"));
    QCOMPARE(f.countdownLabel()->text(), QStringLiteral("21630"));
    f.tickAt(QDateTime(kDay, QTime(5, 1, 0, 2), newYork));
    QVERIFY(!f.ringing());
    f.tickAt(QDateTime(kDay, QTime(11, 0, 59, 502), newYork));
    QVERIFY(!f.ringing());
    f.tickAt(QDateTime(kDay, QTime(11, 1, 0, 2), newYork));
    QVERIFY(f.ringing());
    QCOMPARE(f.armedMomentLabel()->text(), QStringLiteral("Alarm Set at: 11 : 01 : 00"));
}

void TestAlarmRunning::firing()
{
    AlarmFixture f(at(0, 8, 0, 0));
    AlarmMain& w = *f.w;
    f.fake.dialogs.answers.push_back(QStringLiteral("Take the bread out of the oven now"));
    w.Label7_Click();
    f.armDuration(0, 0, 1);
    f.tickAt(8, 0, 0, 502);
    w.Label8_Click();
    QVERIFY(!w.isVisible());
    f.tickAt(8, 0, 1, 2);

    QVERIFY(w.isVisible());
    QVERIFY(!f.ringingSecondsLabel()->isHidden());
    QCOMPARE(f.ringingSecondsLabel()->text(), QStringLiteral(" 0 "));
    QCOMPARE(w.FiredSecond, 8 * 3600 + 1);
    QCOMPARE(f.countdownTimer()->period(), 0);
    QCOMPARE(f.ringingTimer()->period(), platform::kTimerPeriodMs);
    QVERIFY(!f.reminderLabel()->isHidden());
    QCOMPARE(f.reminderLabel()->text(), QStringLiteral(" Take the bread out of the oven now "));
    QCOMPARE(f.reminderLabel()->size(), f.reminderLabel()->sizeHint());
    QVERIFY(f.hideLabel()->isHidden());
    QCOMPARE(f.countdownLabel()->text(), QStringLiteral("0"));
    // The first signalling tick comes at once: red. The sound output had the alarm's second
    // from the arming on and rings from it; the firing hands it the same moment.
    QCOMPARE(f.reminderLabel()->backColor(), AlarmMain::kFlashRed);
    QCOMPARE(f.fake.sound.calls, (QStringList{"ring", "ring"}));
    QCOMPARE(f.fake.sound.moments.front().elapsedMs, f.fake.clock.elapsedMs() - 2);
    QCOMPARE(f.fake.sound.moments.back(), (platform::RingMoment{f.fake.clock.elapsedMs() - 2, std::nullopt}));
    // Fires once per arming.
    f.tickAt(8, 0, 1, 502);
    QCOMPARE(f.countdownTimer()->period(), 0);
}

void TestAlarmRunning::flashAndElapsedOverMidnight()
{
    AlarmFixture f(at(0, 23, 59, 39));
    f.armDuration(0, 0, 1);
    f.tickAt(at(0, 23, 59, 40, 2));
    QVERIFY(f.ringing());
    QList<int> colours{f.reminderLabel()->backColor()};
    QStringList elapsed{f.ringingSecondsLabel()->text()};
    QDateTime t = at(0, 23, 59, 40, 2).addMSecs(platform::kTimerPeriodMs);
    const int ticksPerSecond = 1000 / platform::kTimerPeriodMs;
    for (int i = 0; i < 30 * ticksPerSecond; ++i, t = t.addMSecs(platform::kTimerPeriodMs)) {
        f.tickAt(t);
        colours << f.reminderLabel()->backColor();
        elapsed << f.ringingSecondsLabel()->text();
    }
    // Red and black alternate, red first.
    for (int i = 0; i < colours.size(); ++i)
        QCOMPARE(colours[i], i % 2 == 0 ? AlarmMain::kFlashRed : AlarmMain::kFlashBlack);
    QCOMPARE(elapsed[ticksPerSecond - 1], QStringLiteral(" 0 "));
    QCOMPARE(elapsed[ticksPerSecond], QStringLiteral(" 1 "));
    // 00:00:10 is 30 seconds after 23:59:40.
    QCOMPARE(t.addMSecs(-platform::kTimerPeriodMs).time(), QTime(0, 0, 10, 2));
    QCOMPARE(elapsed.last(), QStringLiteral(" 30 "));
    QCOMPARE(f.ringingSecondsLabel()->palette().color(QPalette::Window), QColor(0, 0, 0xC0));
}

void TestAlarmRunning::soundEachTick()
{
    AlarmFixture f;
    f.armDuration(0, 0, 0);
    f.tickAt(12, 0, 0);
    f.tickAt(12, 0, 0, 502);
    f.tickAt(12, 0, 1, 2);
    // The sound output repeats it every tick's period by itself, whatever this thread does.
    QCOMPARE(f.fake.sound.calls, (QStringList{"ring", "ring"}));
    QCOMPARE(f.fake.sound.ringPeriod, f.ringingTimer()->period());
    QCOMPARE(f.fake.sound.played.front(), platform::loadResource(102, QStringLiteral("WAVE")));
    QVERIFY(!f.fake.sound.played.front().isEmpty());
}

void TestAlarmRunning::choosingSoundWhileRinging()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    f.armDuration(0, 0, 0);
    f.tickAt(12, 0, 0);
    const platform::RingMoment rangFrom = f.fake.sound.moments.back();
    const qint16 beep = modAlarm::kSounds - 1;
    QCOMPARE(f.soundOptions()[beep]->text(), QStringLiteral("No Sound Card?"));
    for (qint16 option = 0; option < modAlarm::kSounds; ++option) {
        const QByteArray which = f.soundOptions()[option]->text().toLatin1();
        f.fake.sound.clear();
        f.soundOptions()[option]->click();
        QCOMPARE(w.SoundIndex, option);
        // The sound output silences the sound at once and rings the new one from the next
        // repeat of the moment it rang from.
        f.tickAt(12, 0, 1 + option);
        if (option == beep) {
            QCOMPARE(f.fake.sound.calls, (QStringList{"stop", "beep"}));
            QVERIFY(f.fake.sound.played.empty());
        } else {
            QVERIFY2(f.fake.sound.calls == QStringList{"ring"}, which.constData());
            QCOMPARE(f.fake.sound.moments.back(), rangFrom);
            const QByteArray resource = platform::loadResource(100 + option, QStringLiteral("WAVE"));
            QVERIFY2(!resource.isEmpty(), which.constData());
            QCOMPARE(f.fake.sound.played.back(), resource);
        }
    }
}

void TestAlarmRunning::stopWhileRinging()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    f.armDuration(0, 0, 0);
    const QString armedCaption = f.armedMomentLabel()->text();
    f.tickAt(12, 0, 0);
    f.fake.sound.clear();
    QTest::mouseClick(f.stopButton(), Qt::LeftButton);
    QCOMPARE(f.fake.sound.calls, QStringList{"stop"});
    QCOMPARE(f.countdownTimer()->period(), 0);
    QCOMPARE(f.ringingTimer()->period(), 0);
    QVERIFY(f.okButton()->isEnabled());
    QVERIFY(!f.stopButton()->isEnabled());
    QVERIFY(!f.reminderLabel()->isHidden());
    QCOMPARE(f.reminderLabel()->text(), QStringLiteral(" Click & write a message "));
    QCOMPARE(f.reminderLabel()->backColor(), AlarmMain::kFlashRed); // keeps the last flash
    QVERIFY(f.ringingSecondsLabel()->isHidden());
    QVERIFY(f.hideLabel()->isHidden());
    QCOMPARE(w.SecondsLeft, -1);
    QVERIFY(!f.countdownLabel()->isHidden());
    QCOMPARE(f.countdownLabel()->text(), QStringLiteral("0"));
    QCOMPARE(f.armedMomentLabel()->text(), armedCaption);
    // Nothing more happens on later ticks.
    f.fake.sound.clear();
    f.tickAt(12, 0, 5);
    QVERIFY(f.fake.sound.calls.isEmpty());
}

void TestAlarmRunning::enterPressesFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestAlarmRunning::enterPressesFocusedButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    AlarmFixture f;
    AlarmMain& w = *f.w;
    QTest::keyClick(f.orButton(), Qt::Key(key), modifiers);
    QVERIFY(f.timeOfDayTitle()->isEnabled());
    QTest::keyClick(f.orButton(), Qt::Key(key), modifiers);
    QVERIFY(f.durationTitle()->isEnabled());
    QTest::keyClick(f.okButton(), Qt::Key(key), modifiers);
    QCOMPARE(f.countdownTimer()->period(), platform::kTimerPeriodMs);
    f.tickAt(12, 0, 10);
    QVERIFY(f.ringing());
    f.tickAt(12, 0, 11);
    QTest::keyClick(f.stopButton(), Qt::Key(key), modifiers);
    QCOMPARE(w.SecondsLeft, -1);
    QCOMPARE(f.ringingTimer()->period(), 0);
    // With another modifier the key is not a press.
    QTest::keyClick(f.okButton(), Qt::Key(key), modifiers | Qt::ControlModifier);
    QCOMPARE(f.countdownTimer()->period(), 0);
}

namespace {
// One key event for the guard's rule, and whether it acts.
struct KeyStep {
    enum Kind { Press, Repeat, Release, StillDownRelease } kind; // Repeat: marked as one
    quint32 key;
    qint64 atMs; // since the window got the keyboard
    bool acts;
};
constexpr quint32 kReturn = 36, kSpace = 65;
} // namespace
Q_DECLARE_METATYPE(std::vector<KeyStep>)

void TestAlarmRunning::keyGuard_data()
{
    QTest::addColumn<std::vector<quint32>>("downAtStart");
    QTest::addColumn<std::vector<KeyStep>>("steps");
    using K = KeyStep;
    constexpr qint64 kGuard = KeyAdmission::kGuardMs;
    const std::vector<quint32> none;
    QTest::newRow("a tap a second after")
        << none << std::vector<K>{{K::Press, kReturn, kGuard, true}, {K::Release, kReturn, kGuard + 80, true}};
    QTest::newRow("a tap within the second, then one after")
        << none
        << std::vector<K>{{K::Press, kSpace, kGuard - 1, false},
                          {K::Release, kSpace, kGuard + 50, false},
                          {K::Press, kSpace, kGuard + 200, true},
                          {K::Release, kSpace, kGuard + 260, true}};
    // The repeats come as press and release, unmarked; the display says the key is still down.
    QTest::newRow("held from before, unmarked repeats")
        << std::vector<quint32>{kReturn}
        << std::vector<K>{{K::StillDownRelease, kReturn, kGuard + 500, false}, {K::Press, kReturn, kGuard + 501, false},
                          {K::StillDownRelease, kReturn, kGuard + 540, false}, {K::Press, kReturn, kGuard + 541, false},
                          {K::Release, kReturn, kGuard + 1500, false},         {K::Press, kReturn, kGuard + 2000, true},
                          {K::Release, kReturn, kGuard + 2060, true}};
    QTest::newRow("pressed within the second and held")
        << none
        << std::vector<K>{{K::Press, kReturn, 300, false},
                          {K::Press, kReturn, kGuard + 300, false},
                          {K::StillDownRelease, kReturn, kGuard + 340, false},
                          {K::Press, kReturn, kGuard + 341, false},
                          {K::Release, kReturn, kGuard + 1600, false}};
    QTest::newRow("a marked repeat of a press that went elsewhere")
        << none
        << std::vector<K>{{K::Repeat, kSpace, kGuard + 1000, false},
                          {K::StillDownRelease, kSpace, kGuard + 1040, false},
                          {K::Repeat, kSpace, kGuard + 1041, false},
                          {K::Release, kSpace, kGuard + 1300, false}};
    QTest::newRow("a release whose press went elsewhere")
        << none << std::vector<K>{{K::Release, kSpace, kGuard + 1000, false}};
    QTest::newRow("pressed after the second and held")
        << none
        << std::vector<K>{{K::Press, kSpace, kGuard + 200, true},
                          {K::Repeat, kSpace, kGuard + 700, true},
                          {K::StillDownRelease, kSpace, kGuard + 740, true},
                          {K::Press, kSpace, kGuard + 741, true},
                          {K::Release, kSpace, kGuard + 1000, true}};
    QTest::newRow("another key while one is held back")
        << std::vector<quint32>{kReturn}
        << std::vector<K>{{K::Press, kSpace, kGuard + 200, true},
                          {K::Press, kReturn, kGuard + 210, false},
                          {K::Release, kSpace, kGuard + 260, true},
                          {K::StillDownRelease, kReturn, kGuard + 300, false}};
}

void TestAlarmRunning::keyGuard()
{
    QFETCH(std::vector<quint32>, downAtStart);
    QFETCH(std::vector<KeyStep>, steps);
    constexpr qint64 kGotKeyboard = 1'000'000;
    KeyAdmission admission;
    admission.start(kGotKeyboard, downAtStart);
    for (size_t i = 0; i < steps.size(); ++i) {
        const KeyStep& step = steps[i];
        const qint64 now = kGotKeyboard + step.atMs;
        bool acts = false;
        switch (step.kind) {
        case KeyStep::Press:
        case KeyStep::Repeat: {
            const bool marked = step.kind == KeyStep::Repeat;
            // A shortcut's look first, which must agree with the press.
            const bool looked = admission.wouldAct(step.key, now, marked);
            acts = admission.press(step.key, now, marked);
            QCOMPARE(looked, acts);
            break;
        }
        case KeyStep::Release:
        case KeyStep::StillDownRelease:
            acts = admission.release(step.key, [&] { return step.kind == KeyStep::StillDownRelease; });
            break;
        }
        QVERIFY2(acts == step.acts, qPrintable(QStringLiteral("step %1").arg(i)));
    }
}

void TestAlarmRunning::keysWaitASecondAfterFiring_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

// The window had the keyboard at firing: Stop takes the focus, and keys wait a second from then.
void TestAlarmRunning::keysWaitASecondAfterFiring()
{
    QFETCH(int, key);
    installLookOnce();
    AlarmFixture f;
    // The window must be active before the alarm fires; otherwise firing would leave the focus
    // alone, as the next test shows.
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    f.armDuration(0, 0, 1);
    f.tickAt(12, 0, 1);
    QVERIFY(f.ringing());
    QCOMPARE(QApplication::focusWidget(), f.stopButton());
    // Half a second after firing the key must have no effect.
    f.tickAt(12, 0, 1, 502);
    QTest::keyClick(f.stopButton(), Qt::Key(key));
    QVERIFY(f.ringing());
    f.tickAt(12, 0, 2, 2);
    // The full second is over, so the auto-repeat flag, the last argument, is the one reason left
    // to refuse these events. Press and release are both sent because a Qt button clicks when
    // Space is released.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent held(type, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(f.stopButton(), &held);
    }
    QVERIFY2(f.ringing(), "a key held down stopped it");
    // A fresh press after the wait does stop the alarm, so the guard doesn't lock the keyboard out
    // for good.
    QTest::keyClick(f.stopButton(), Qt::Key(key));
    QVERIFY(!f.ringing());
}

// Another window had the keyboard at firing: it keeps it; Stop takes the focus when the user gives
// the alarm window the keyboard, and keys wait a second from then. A click on Stop always stops.
void TestAlarmRunning::firingLeavesTheKeyboardToAnotherWindow()
{
    AlarmFixture f;
    // Without a parent, the line edit is a window of its own and can hold the keyboard in place of
    // the alarm.
    QLineEdit other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.setFocus();
    QCOMPARE(QApplication::focusWidget(), &other);
    f.armDuration(0, 0, 1);
    // Firing has to show the hidden window again, and showing it must not activate it.
    f.w->Label8_Click();
    f.tickAt(12, 0, 1);
    QVERIFY(f.ringing());
    QVERIFY(f.w->isVisible());
    QVERIFY(other.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), &other);
    // Eight seconds after the ring, a wait counted from firing would be long over. The key pressed
    // half a second after the window became active is still refused, so the wait starts at
    // activation.
    f.tickAt(12, 0, 9);
    f.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    QCOMPARE(QApplication::focusWidget(), f.stopButton());
    f.tickAt(12, 0, 9, 502);
    QTest::keyClick(f.stopButton(), Qt::Key_Space);
    QVERIFY(f.ringing());
    // The mouse isn't subject to the wait: the click works at the same moment at which the key was
    // refused.
    QTest::mouseClick(f.stopButton(), Qt::LeftButton);
    QVERIFY(!f.ringing());
}

// Return held down while another window had the keyboard, and still down when the alarm window
// gets it: its repeats, unmarked as they come from the display, and its release stop nothing.
void TestAlarmRunning::aKeyHeldIntoTheWindowNeverStops()
{
    AlarmFixture f;
    QLineEdit other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.armDuration(0, 0, 1);
    f.tickAt(12, 0, 1);
    QVERIFY(f.ringing());
    f.fake.keyboard.down = {kReturn};
    f.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    QCOMPARE(QApplication::focusWidget(), f.stopButton());
    const auto send = [&](QEvent::Type type) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, kReturn, 0, 0);
        QApplication::sendEvent(f.stopButton(), &event);
    };
    f.tickAt(12, 0, 3);
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(QEvent::KeyRelease);
        send(QEvent::KeyPress);
    }
    f.fake.keyboard.down.clear();
    send(QEvent::KeyRelease);
    QVERIFY2(f.ringing(), "a key held into the window stopped it");
    send(QEvent::KeyPress);
    send(QEvent::KeyRelease);
    QVERIFY(!f.ringing());
}

void TestAlarmRunning::firingTakesTheKeyboardFromNobody_data()
{
    QTest::addColumn<bool>("nobody");
    QTest::addColumn<bool>("otherActive");
    QTest::addColumn<bool>("asks");
    QTest::newRow("no window has it") << true << false << true;
    QTest::newRow("another window has it") << false << true << false;
    QTest::newRow("another program's window has it") << false << false << false;
}

// Where no window has the keyboard at firing, the window asks for it, hidden before or not; once
// it has it, Stop has the focus and keys wait a second from then. A window that has it keeps it.
void TestAlarmRunning::firingTakesTheKeyboardFromNobody()
{
    QFETCH(bool, nobody);
    QFETCH(bool, otherActive);
    QFETCH(bool, asks);
    AlarmFixture f;
    QLineEdit other;
    if (otherActive) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    f.fake.keyboard.nobody = nobody;
    f.armDuration(0, 0, 1);
    f.w->Label8_Click();
    f.tickAt(12, 0, 1);
    QVERIFY(f.ringing());
    QCOMPARE(f.fake.keyboard.given, asks ? std::vector<QWidget*>{f.w.get()} : std::vector<QWidget*>{});
    if (!asks)
        return;
    f.tickAt(12, 0, 1, 300);
    f.w->activateWindow(); // the display gives it
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    QCOMPARE(QApplication::focusWidget(), f.stopButton());
    f.tickAt(12, 0, 2, 200);
    QTest::keyClick(f.stopButton(), Qt::Key_Space);
    QVERIFY2(f.ringing(), "a key within the second after the window got the keyboard stopped it");
    f.tickAt(12, 0, 2, 400);
    QTest::keyClick(f.stopButton(), Qt::Key_Space);
    QVERIFY(!f.ringing());
}

void TestAlarmRunning::stopWhileArmed()
{
    AlarmFixture f;
    f.armDuration(0, 0, 3);
    f.tickAt(12, 0, 1);
    f.w->Stopp_Click();
    // The ticks run well past 12:00:03, when the alarm was due. The count stays at 2, the value
    // when Stop was pressed.
    for (int s = 2; s < 10; ++s)
        f.tickAt(12, 0, s);
    QVERIFY(!f.ringing());
    QCOMPARE(f.countdownLabel()->text(), QStringLiteral("2"));
    QVERIFY(f.okButton()->isEnabled());
}

// The sound output rings by itself from the moment it holds: whatever ends the countdown
// withdraws it, whatever moves the alarm moves it, and nothing hands it a moment before the
// alarm is due.
void TestAlarmRunning::theSoundOutputHoldsTheMoment()
{
    using Moment = platform::RingMoment;
    const qint64 armedAt = 5'000'000; // elapsed ms at OK, 12:00:00.300 on the wall clock
    const qint64 tenSecondsOn = armedAt - 300 + 10'000;
    const qint64 tenOClockLocal = QDateTime(kDay, QTime(12, 0, 10), QTimeZone::utc()).toMSecsSinceEpoch();
    const QTimeZone utc = QTimeZone::utc();
    const QTimeZone hourWest(-3600);
    struct Case {
        const char* name;
        bool timeOfDay;
        std::function<void(AlarmFixture&)> act;
        QStringList calls;
        std::optional<Moment> last; // the moment of the latest ring
    };
    const std::vector<Case> cases{
        {"duration: the elapsed moment of its second",
         false,
         [](AlarmFixture&) {},
         {"ring"},
         Moment{tenSecondsOn, std::nullopt}},
        {"time of day: with what the clock shows then",
         true,
         [](AlarmFixture&) {},
         {"ring"},
         Moment{tenSecondsOn, tenOClockLocal}},
        {"time of day, clock set back an hour: an hour on",
         true,
         [](AlarmFixture& f) { f.tickAfterSettingClock(f.fake.clock.now().addSecs(-3600)); },
         {"ring", "ring"},
         Moment{tenSecondsOn + 3'600'000, tenOClockLocal}},
        {"time of day, clock set forward a second: a second sooner",
         true,
         [](AlarmFixture& f) { f.tickAfterSettingClock(f.fake.clock.now().addSecs(1)); },
         {"ring", "ring"},
         Moment{tenSecondsOn - 1000, tenOClockLocal}},
        {"duration, clock set back an hour: stays",
         false,
         [](AlarmFixture& f) { f.tickAfterSettingClock(f.fake.clock.now().addSecs(-3600)); },
         {"ring"},
         Moment{tenSecondsOn, std::nullopt}},
        {"time of day, zone an hour west: an hour later",
         true,
         [hourWest](AlarmFixture& f) {
             f.fake.clock.set(f.fake.clock.now().toTimeZone(hourWest));
             f.tick();
         },
         {"ring", "ring"},
         Moment{tenSecondsOn + 3'600'000, tenOClockLocal}},
        {"time of day, clock set past it: rings from the tick",
         true,
         [](AlarmFixture& f) { f.tickAfterSettingClock(f.fake.clock.now().addSecs(30)); },
         {"ring", "ring"},
         Moment{armedAt, std::nullopt}},
        {"OR while armed: withdrawn", false, [](AlarmFixture& f) { f.w->Orr_Click(); }, {"ring", "stop"}, {}},
        {"Stop while armed: withdrawn", true, [](AlarmFixture& f) { f.w->Stopp_Click(); }, {"ring", "stop"}, {}},
        {"close box: withdrawn", false, [](AlarmFixture& f) { f.w->close(); }, {"ring", "stop"}, {}},
        {"another sound while armed: for the same moment",
         false,
         [](AlarmFixture& f) { f.soundOptions()[0]->click(); },
         {"ring", "ring"},
         Moment{tenSecondsOn, std::nullopt}},
        {"the beep while armed: withdrawn",
         false,
         [](AlarmFixture& f) { f.soundOptions()[modAlarm::kSounds - 1]->click(); },
         {"ring", "stop"},
         {}},
    };
    for (const Case& c : cases) {
        AlarmFixture f(QDateTime(kDay, QTime(12, 0, 0, 300), utc));
        f.fake.clock.setElapsed(armedAt);
        if (c.timeOfDay)
            f.w->Orr_Click();
        f.setRow(c.timeOfDay ? f.timeOfDayBoxes() : f.durationBoxes(), QStringLiteral("%1").arg(c.timeOfDay ? 12 : 0),
                 QStringLiteral("0"), QStringLiteral("10"));
        f.w->OK_Click();
        c.act(f);
        QVERIFY2(f.fake.sound.calls == c.calls,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), f.fake.sound.calls.join(u','))));
        if (c.last) {
            const Moment& handed = f.fake.sound.moments.back();
            QVERIFY2(handed == *c.last, qPrintable(QStringLiteral("%1: handed %2 ms, local %3")
                                                       .arg(QLatin1String(c.name))
                                                       .arg(handed.elapsedMs - armedAt)
                                                       .arg(handed.localWallMs.value_or(0) - tenOClockLocal)));
        }
        QCOMPARE(f.fake.sound.ringPeriod, platform::kTimerPeriodMs);
    }
}

void TestAlarmRunning::orWhileRinging()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    f.armDuration(0, 0, 0);
    f.tickAt(12, 0, 0);
    f.fake.sound.clear();
    // Unlike Stop, this ends the repeats without cutting the sound off, and it leaves OK disabled
    // and the seconds since the ring on show.
    w.Orr_Click();
    QCOMPARE(f.ringingTimer()->period(), 0);
    QCOMPARE(f.fake.sound.calls, QStringList{"end repeats"}); // the sound playing is not cut off
    QVERIFY(!f.okButton()->isEnabled());
    QVERIFY(!f.ringingSecondsLabel()->isHidden());
    f.tickAt(12, 0, 1);
    QCOMPARE(f.fake.sound.calls, QStringList{"end repeats"});
}

void TestAlarmRunning::reminderShownExactly()
{
    // Tags would be drawn as formatting in a rich text label, and a single ampersand can be taken
    // for a shortcut mark. The Hebrew letters run from right to left, and the last character needs
    // two UTF-16 units.
    const QString typed = QStringLiteral("<b>Bold</b> & Co && <i>x</i> \u05e9\u05dc\u05d5\u05dd \U0001F514");
    AlarmFixture f;
    AlarmMain& w = *f.w;
    f.fake.dialogs.answers.push_back(typed);
    w.Label7_Click();
    f.armDuration(0, 0, 0);
    f.tickAt(12, 0, 0);
    QCOMPARE(f.reminderLabel()->text(), QLatin1Char(' ') + typed + QLatin1Char(' '));
    QCOMPARE(f.reminderLabel()->textFormat(), Qt::PlainText);
    // The label keeps its place whatever the width of the text.
    QCOMPARE(f.reminderLabel()->pos(), QPoint(113, 164));
}

// The black banner lies over the red one and hides while the pointer is on it. It comes back when
// the pointer reaches bare background of the frame or the window, not when it merely leaves the
// banner.
void TestAlarmRunning::bannerHover()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    // Mouse moves sent before the window is exposed might not reach the widgets.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The point is in the target's own coordinates, so each one below has to be a spot that no
    // child widget covers when the background is meant.
    const auto over = [&](QWidget* target, QPoint at) { QTest::mouseMove(target, at); };
    QVERIFY(!f.blackBanner()->isHidden());
    over(f.blackBanner(), QPoint(20, 7));
    QVERIFY(f.blackBanner()->isHidden());
    // Straight onto a text box, a label or the sound frame: stays red.
    over(f.durationBoxes()[0], QPoint(5, 5));
    over(f.armedMomentLabel(), QPoint(3, 3));
    over(f.soundFrame(), QPoint(70, 148));
    QVERIFY(f.blackBanner()->isHidden());
    over(f.settingFrame(), QPoint(220, 75)); // the frame's bare background
    QVERIFY(!f.blackBanner()->isHidden());
    // Entering by the red banner counts as well, so the change doesn't depend on which banner is
    // under the pointer.
    over(f.redBanner(), QPoint(100, 7));
    QVERIFY(f.blackBanner()->isHidden());
    over(&w, QPoint(380, 180)); // the window's bare background
    QVERIFY(!f.blackBanner()->isHidden());
}

void TestAlarmRunning::hideUntilFiring()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    f.armDuration(0, 0, 2);
    QVERIFY(!f.hideLabel()->isHidden());
    QCOMPARE(f.hideLabel()->text(), QStringLiteral("Hide"));
    w.Label8_Click();
    QVERIFY(!w.isVisible());
    // An ordinary countdown tick must leave the window hidden; the tick that fires is the one that
    // shows it.
    f.tickAt(12, 0, 1);
    QVERIFY(!w.isVisible());
    f.tickAt(12, 0, 2);
    QVERIFY(w.isVisible());
    QVERIFY(f.hideLabel()->isHidden());
}

void TestAlarmRunning::logoOpensOneInformationWindow()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    QVERIFY(w.infoWindow().isNull());
    QTest::mouseClick(f.logo(), Qt::LeftButton, {}, QPoint(10, 10));
    // A guarded pointer becomes null when the window is deleted, which the end of this test relies
    // on.
    QPointer<prginfo> first = w.infoWindow();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->parentWidget()); // no owner: hiding the alarm window leaves it alone
    QCOMPARE(first->pos(), QPoint(150, 50));
    w.Label8_Click();
    QVERIFY(first->isVisible());
    w.show();
    // Hidden by its Close button, the same window comes back on the next click.
    first->hide();
    w.Picture1_Click();
    QCOMPARE(w.infoWindow(), first);
    QVERIFY(first->isVisible());
    // The close box destroys it; the next click creates a new one.
    first->close();
    // The deletion may wait for the event loop, so the check is repeated while events are
    // processed.
    QTRY_VERIFY(first.isNull());
    // With the old window gone, the click has to build another one and not use the pointer to the
    // first.
    w.Picture1_Click();
    QVERIFY(w.infoWindow());
    QVERIFY(w.infoWindow()->isVisible());
}

QTEST_MAIN(TestAlarmRunning)
#include "tst_alarm_running.moc"
