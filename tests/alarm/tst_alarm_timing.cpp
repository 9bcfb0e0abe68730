// SPDX-License-Identifier: GPL-3.0-or-later
// When an armed alarm rings, through daylight-saving changes, midnight, instants before 1970, a
// wall clock set either way and a change of zone. Both clocks and the zone are passed in: the
// process's own clock and TZ are never touched.

#include "alarm/AlarmTiming.h"

#include <QtTest>

namespace {
// Takes only the date and time digits from the parsed value and tags them as UTC. The text names
// no zone, so the parsed value itself would count as local time and shift with the machine's zone.
// Milliseconds may be left out of the text.
qint64 utcMs(const char* text)
{
    const QDateTime moment = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
    return QDateTime(moment.date(), moment.time(), QTimeZone::utc()).toMSecsSinceEpoch();
}
// The division cuts towards zero, so the texts passed here carry whole seconds; before 1970 a
// fraction would move the result to the following second.
qint64 utc(const char* text) { return utcMs(text) / 1000; }
// The final t prints the zone's abbreviation. In a repeated hour it alone separates the two
// passes: 01:30:00 BST and 01:30:00 GMT are an hour apart.
QString wallText(const QTimeZone& zone, qint64 instant)
{
    return QDateTime::fromSecsSinceEpoch(instant, zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
}
// 01:30:00 gives 5400. A text that does not parse gives 0, the same as midnight, so a slip in a
// table is not reported here.
int secondOfDay(const char* hms)
{
    return QTime::fromString(QString::fromLatin1(hms), Qt::ISODate).msecsSinceStartOfDay() / 1000;
}
} // namespace

// Feeds made-up clock readings to AlarmTiming and compares the seconds left, where 0 means that
// the alarm rings. A test arms with one reading through atTimeOfDay() or afterDuration(), then
// hands later readings to tick() in the order of the ticks. Moving the wall clock, the zone and
// the elapsed time separately imitates a clock that is set, a change of zone or a suspended
// machine. An alarm by time of day follows the clock shown, a duration follows the elapsed time,
// and ringsAt() gives the second of the day for the caption.
class TestAlarmTiming : public QObject {
    Q_OBJECT
private slots:
    void timeOfDay_data();
    void timeOfDay();
    void duration_data();
    void duration();
    void jumps_data();
    void jumps();
    void followsTheClock_data();
    void followsTheClock();
    void durationFollowsElapsedTime_data();
    void durationFollowsElapsedTime();
    void wholeSeconds_data();
    void wholeSeconds();
};

namespace {
// The machine's elapsed time at the arming in these tables: any value does.
constexpr qint64 kArmedElapsedMs = 7'200'000;

// The wall clock is an instant in UTC milliseconds since 1970; the zone decides only how it is
// shown. Elapsed time is a separate argument, so a test can move either clock without the other.
ClockReading reading(const QByteArray& zone, qint64 wallMs, qint64 elapsedMs)
{
    return {wallMs, QTimeZone(zone), elapsedMs};
}

// A tick of the clocks after arming: the wall clock in a zone, and the elapsed time since arming.
struct Tick {
    const char* zone;
    const char* utc;
    qint64 elapsedMs;
    qint64 count; // seconds left; 0: rings
    // The time the caption should announce at this tick; nullptr leaves it unchecked.
    const char* ringsAt = nullptr;
};
} // namespace
// Lets QtTest hold the vector as a column type. The macro has to stand outside any namespace and
// ahead of the first addColumn() with this type.
Q_DECLARE_METATYPE(std::vector<Tick>)

void TestAlarmTiming::timeOfDay_data()
{
    // armedAt and due are UTC seconds since 1970, alarm is a second of the day in the zone.
    // Streamed values must have exactly the column's type, hence qint64(...) around the plain
    // numbers further down.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("armedAt");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<qint64>("due");
    QTest::addColumn<QString>("wall"); // what the zone's clock shows at the due instant

    const QByteArray london("Europe/London"), newYork("America/New_York"), sydney("Australia/Sydney");
    // Autumn in London: 2026-10-25 02:00 BST becomes 01:00 GMT at 01:00 UTC.
    QTest::newRow("London autumn: after the repeated hour, once")
        << london << utc("2026-10-24T23:55:00") << secondOfDay("02:00:20") << utc("2026-10-25T02:00:20")
        << "2026-10-25 02:00:20 GMT";
    // Armed at 00:55 BST. The clock shows 01:30:00 at 00:30 UTC and again at 01:30 UTC; the
    // earlier showing counts, 2100 seconds away.
    QTest::newRow("London autumn: in the repeated hour, its first pass")
        << london << utc("2026-10-24T23:55:00") << secondOfDay("01:30:00") << utc("2026-10-25T00:30:00")
        << "2026-10-25 01:30:00 BST";
    // Armed at 01:40 BST, when 01:20:00 has already passed. The clock shows it once more at 01:20
    // GMT, 40 minutes later, so the alarm must not wait for the next day.
    QTest::newRow("London autumn: armed in the first pass, behind it: the second pass")
        << london << utc("2026-10-25T00:40:00") << secondOfDay("01:20:00") << utc("2026-10-25T01:20:00")
        << "2026-10-25 01:20:00 GMT";
    QTest::newRow("London autumn: armed in the second pass, ahead")
        << london << utc("2026-10-25T01:10:00") << secondOfDay("01:30:00") << utc("2026-10-25T01:30:00")
        << "2026-10-25 01:30:00 GMT";
    // At 01:40 GMT both showings of 01:30:00 are over, which leaves 23 hours and 50 minutes.
    QTest::newRow("London autumn: armed in the second pass, behind it: tomorrow")
        << london << utc("2026-10-25T01:40:00") << secondOfDay("01:30:00") << utc("2026-10-26T01:30:00")
        << "2026-10-26 01:30:00 GMT";
    // Spring in London: 2026-03-29 01:00 GMT becomes 02:00 BST.
    QTest::newRow("London spring: a skipped time rings at the skip")
        << london << utc("2026-03-29T00:55:00") << secondOfDay("01:30:00") << utc("2026-03-29T01:00:00")
        << "2026-03-29 02:00:00 BST";
    // 01:00:00 is itself skipped: 00:59:59 GMT is followed by 02:00:00 BST. It marks the lower
    // edge of the gap, and the row for 00:59:59 the last second before it.
    QTest::newRow("London spring: the first skipped second")
        << london << utc("2026-03-29T00:55:00") << secondOfDay("01:00:00") << utc("2026-03-29T01:00:00")
        << "2026-03-29 02:00:00 BST";
    QTest::newRow("London spring: after the skip") << london << utc("2026-03-29T00:55:00") << secondOfDay("02:30:00")
                                                   << utc("2026-03-29T01:30:00") << "2026-03-29 02:30:00 BST";
    QTest::newRow("London spring: before the skip") << london << utc("2026-03-29T00:55:00") << secondOfDay("00:59:59")
                                                    << utc("2026-03-29T00:59:59") << "2026-03-29 00:59:59 GMT";
    // New York: 2026-03-08 02:00 EST becomes 03:00 EDT; 2026-11-01 02:00 EDT becomes 01:00 EST.
    QTest::newRow("New York spring: skipped") << newYork << utc("2026-03-08T06:59:00") << secondOfDay("02:15:00")
                                              << utc("2026-03-08T07:00:00") << "2026-03-08 03:00:00 EDT";
    QTest::newRow("New York autumn: first pass") << newYork << utc("2026-11-01T04:30:00") << secondOfDay("01:30:00")
                                                 << utc("2026-11-01T05:30:00") << "2026-11-01 01:30:00 EDT";
    QTest::newRow("New York autumn: after the repeated hour")
        << newYork << utc("2026-11-01T04:30:00") << secondOfDay("02:00:00") << utc("2026-11-01T07:00:00")
        << "2026-11-01 02:00:00 EST";
    // Sydney: 2026-10-04 02:00 AEST becomes 03:00 AEDT; 2026-04-05 03:00 AEDT becomes 02:00 AEST.
    QTest::newRow("Sydney spring: skipped") << sydney << utc("2026-10-03T15:30:00") << secondOfDay("02:30:00")
                                            << utc("2026-10-03T16:00:00") << "2026-10-04 03:00:00 AEDT";
    QTest::newRow("Sydney autumn: first pass") << sydney << utc("2026-04-04T14:00:00") << secondOfDay("02:30:00")
                                               << utc("2026-04-04T15:30:00") << "2026-04-05 02:30:00 AEDT";
    QTest::newRow("Sydney autumn: after the repeated hour")
        << sydney << utc("2026-04-04T14:00:00") << secondOfDay("03:00:00") << utc("2026-04-04T17:00:00")
        << "2026-04-05 03:00:00 AEST";
    // The second a backward change lands on is shown: it rings then, not a day later.
    const QByteArray berlin("Europe/Berlin"), lordHowe("Australia/Lord_Howe"), santiago("America/Santiago");
    // Armed at 01:30:02 EDT. 01:59:59 EDT is followed by 01:00:00 EST, so the very first second
    // after the change shows the alarm time, 1798 seconds away. A search that began one second
    // after the change would miss it and find the next day.
    QTest::newRow("New York autumn: the landing second")
        << newYork << utc("2026-11-01T05:30:02") << secondOfDay("01:00:00") << utc("2026-11-01T06:00:00")
        << "2026-11-01 01:00:00 EST";
    QTest::newRow("New York autumn: the second after landing")
        << newYork << utc("2026-11-01T05:30:02") << secondOfDay("01:00:01") << utc("2026-11-01T06:00:01")
        << "2026-11-01 01:00:01 EST";
    QTest::newRow("Sydney autumn: the landing second")
        << sydney << utc("2026-04-04T15:30:02") << secondOfDay("02:00:00") << utc("2026-04-04T16:00:00")
        << "2026-04-05 02:00:00 AEST";
    QTest::newRow("Berlin autumn: the landing second")
        << berlin << utc("2026-10-25T00:30:02") << secondOfDay("02:00:00") << utc("2026-10-25T01:00:00")
        << "2026-10-25 02:00:00 CET";
    // This clock goes back 30 minutes: 01:59:59 is followed by 01:30:00. Armed at 01:45:02, the
    // alarm waits 898 seconds. Code that took each change for a whole hour would fail here.
    QTest::newRow("Lord Howe autumn: the landing second, half an hour back")
        << lordHowe << utc("2026-04-04T14:45:02") << secondOfDay("01:30:00") << utc("2026-04-04T15:00:00")
        << "2026-04-05 01:30:00 +1030";
    // The change falls at midnight: 23:59:59 on 4 April is followed by 23:00:00 on the same date.
    // The date shown therefore does not move on between arming at 23:30:02 and ringing.
    QTest::newRow("Santiago autumn: the landing second")
        << santiago << utc("2026-04-05T02:30:02") << secondOfDay("23:00:00") << utc("2026-04-05T03:00:00")
        << "2026-04-04 23:00:00 -04";
    // No change nearby.
    QTest::newRow("over midnight") << london << utc("2026-12-18T23:59:00") << secondOfDay("00:01:00")
                                   << utc("2026-12-19T00:01:00") << "2026-12-19 00:01:00 GMT";
    QTest::newRow("the current second: at once") << newYork << utc("2026-12-18T17:00:00") << secondOfDay("12:00:00")
                                                 << utc("2026-12-18T17:00:00") << "2026-12-18 12:00:00 EST";
    // It is noon in Sydney, so 11:59:59 is one second past and 86399 seconds remain.
    QTest::newRow("a second ago: tomorrow") << sydney << utc("2026-12-18T01:00:00") << secondOfDay("11:59:59")
                                            << utc("2026-12-19T00:59:59") << "2026-12-19 11:59:59 AEDT";
    QTest::newRow("Sydney midnight, summer") << sydney << utc("2026-12-18T12:59:00") << secondOfDay("00:00:00")
                                             << utc("2026-12-18T13:00:00") << "2026-12-19 00:00:00 AEDT";
    // Before 1970: London kept UTC+1 all year then.
    QTest::newRow("negative epoch, UTC") << QByteArray("UTC") << qint64(-10) << secondOfDay("00:00:05") << qint64(5)
                                         << "1970-01-01 00:00:05 UTC";
    // Second -10 is 00:59:50 in London, so the due instant is exactly 0. Zero is a valid result
    // here and must not stand for none.
    QTest::newRow("negative epoch, London")
        << london << qint64(-10) << secondOfDay("01:00:00") << qint64(0) << "1970-01-01 01:00:00 BST";
    // Arming and due instants are both negative and lie on different local dates. Day arithmetic
    // has to round down for them: in C++ -10 / 86400 is 0, which would name the wrong day.
    QTest::newRow("negative epoch, New York, over midnight")
        << newYork << utc("1969-12-31T04:59:00") << secondOfDay("00:00:30") << utc("1969-12-31T05:00:30")
        << "1969-12-31 00:00:30 EST";
}

// Checks firstShowing() alone, then an AlarmTiming armed from the same row. The wall text is
// compared before the instant, because a wrong showing is easier to read as a clock time with its
// zone than as a count of seconds.
void TestAlarmTiming::timeOfDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, armedAt);
    QFETCH(int, alarm);
    QFETCH(qint64, due);
    QFETCH(QString, wall);

    const QTimeZone tz(zone);
    QVERIFY(tz.isValid());
    QCOMPARE(wallText(tz, firstShowing(tz, armedAt, alarm)), wall);
    QCOMPARE(firstShowing(tz, armedAt, alarm), due);

    // Armed 300 ms into the second; the clock then ticks on undisturbed.
    const auto at = [&](qint64 instant, int ms) {
        // For the arming itself, armedAt and 300 ms, the sum is exactly kArmedElapsedMs. Wall
        // clock and elapsed time then advance together, as on a machine whose clock nobody sets.
        return reading(zone, instant * 1000 + ms, kArmedElapsedMs + (instant - armedAt) * 1000 + ms - 300);
    };
    AlarmTiming timing = AlarmTiming::atTimeOfDay(at(armedAt, 300), alarm);
    QCOMPARE(timing.tick(at(armedAt, 502)), due - armedAt);
    // When the due second is the arming second, the first tick has already given 0, and both
    // readings below would lie before the arming at 300 ms.
    if (due > armedAt) {
        QCOMPARE(timing.tick(at(due - 1, 502)), qint64(1));
        QCOMPARE(timing.tick(at(due, 2)), qint64(0));
    }
    // The caption keeps the time asked for even when a spring change skips it: 01:30:00, although
    // the clock shows 02:00:00 as the alarm rings.
    QCOMPARE(timing.ringsAt(at(due, 2)), alarm);
}

// The seconds are added to the instant and not to the clock shown; wall is what the zone's clock
// shows at the sum. Across a change the two differ by the size of the change.
void TestAlarmTiming::duration_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("armedAt");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("wall");

    QTest::newRow("London, armed in the repeated hour's second pass")
        << QByteArray("Europe/London") << utc("2026-10-25T01:30:00") << 600 << "2026-10-25 01:40:00 GMT";
    // 01:30:00 BST plus 3600 seconds is 01:30:00 GMT: the same reading, one hour on.
    QTest::newRow("London, over the autumn change")
        << QByteArray("Europe/London") << utc("2026-10-25T00:30:00") << 3600 << "2026-10-25 01:30:00 GMT";
    QTest::newRow("London, over the spring change")
        << QByteArray("Europe/London") << utc("2026-03-29T00:30:00") << 3600 << "2026-03-29 02:30:00 BST";
    QTest::newRow("New York, over the spring change")
        << QByteArray("America/New_York") << utc("2026-03-08T06:30:00") << 7200 << "2026-03-08 04:30:00 EDT";
    QTest::newRow("Sydney, over the autumn change")
        << QByteArray("Australia/Sydney") << utc("2026-04-04T15:30:00") << 3600 << "2026-04-05 02:30:00 AEST";
    QTest::newRow("over midnight") << QByteArray("UTC") << utc("2026-12-18T23:00:00") << 7200
                                   << "2026-12-19 01:00:00 UTC";
    QTest::newRow("negative epoch") << QByteArray("UTC") << qint64(-100) << 30 << "1969-12-31 23:58:50 UTC";
}

void TestAlarmTiming::duration()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, armedAt);
    QFETCH(int, seconds);
    QFETCH(QString, wall);

    const auto at = [&](qint64 instant, int ms) {
        return reading(zone, instant * 1000 + ms, kArmedElapsedMs + (instant - armedAt) * 1000 + ms - 300);
    };
    AlarmTiming timing = AlarmTiming::afterDuration(at(armedAt, 300), seconds);
    const qint64 due = armedAt + seconds;
    // Checks the table and the zone data against Qt; AlarmTiming plays no part in this line.
    QCOMPARE(wallText(QTimeZone(zone), due), wall);
    const QTime shown = QDateTime::fromSecsSinceEpoch(due, QTimeZone(zone)).time();
    // Asked with the arming reading, because the caption has to be right before the first tick.
    QCOMPARE(timing.ringsAt(at(armedAt, 300)), shown.msecsSinceStartOfDay() / 1000);
    QCOMPARE(timing.tick(at(armedAt, 502)), qint64(seconds));
    QCOMPARE(timing.tick(at(due - 1, 502)), qint64(1));
    QCOMPARE(timing.tick(at(due, 2)), qint64(0));
}

// A tick after arming at 12:00:10 in London for 12:00:20, both ways: by the clock shown for the
// time of day, by elapsed time for the duration.
void TestAlarmTiming::jumps_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("elapsed"); // seconds since arming
    QTest::addColumn<qint64>("timeOfDayLeft");
    QTest::addColumn<qint64>("durationLeft");

    // London keeps UTC in December, so the UTC texts in these rows are also the times shown on the
    // clock.
    const qint64 armed = utc("2026-12-18T12:00:10");
    QTest::newRow("a second before") << armed + 9 << qint64(9) << qint64(1) << qint64(1);
    QTest::newRow("the due second") << armed + 10 << qint64(10) << qint64(0) << qint64(0);
    // A tick can come late and miss the due second. Both kinds must then ring, and the time of day
    // must not start a wait of almost a day.
    QTest::newRow("a late tick skipped the due second") << armed + 11 << qint64(11) << qint64(0) << qint64(0);
    QTest::newRow("the clock set forward past it") << armed + 3600 << qint64(5) << qint64(0) << qint64(5);
    // From 12:00:10 to 04:00:00 the next day is 57590 seconds, so the elapsed time includes the
    // suspended hours and the duration is overdue too.
    QTest::newRow("suspended across midnight") << utc("2026-12-19T04:00:00") << qint64(57590) << qint64(0) << qint64(0);
    // The clock now shows 11:00:15. By time of day 3605 seconds remain until 12:00:20, while the
    // duration has used 5 of its 10.
    QTest::newRow("the clock set back") << armed - 3595 << qint64(5) << qint64(3605) << qint64(5);
    QTest::newRow("the clock set back over midnight")
        << utc("2026-12-17T23:59:00") << qint64(5) << qint64(43280) << qint64(5);
}

// Arms both kinds with one reading and gives both the same tick, so a difference in the results
// comes from the kind alone. It is the first tick after arming: no earlier one has shown the
// timing where the clock stood.
void TestAlarmTiming::jumps()
{
    QFETCH(qint64, now);
    QFETCH(qint64, elapsed);
    QFETCH(qint64, timeOfDayLeft);
    QFETCH(qint64, durationLeft);

    const QByteArray london("Europe/London");
    const ClockReading armed = reading(london, utcMs("2026-12-18T12:00:10.000"), kArmedElapsedMs);
    const ClockReading tick = reading(london, now * 1000 + 2, kArmedElapsedMs + elapsed * 1000 + 2);
    AlarmTiming timeOfDay = AlarmTiming::atTimeOfDay(armed, secondOfDay("12:00:20"));
    AlarmTiming duration = AlarmTiming::afterDuration(armed, 10);
    QCOMPARE(timeOfDay.tick(tick), timeOfDayLeft);
    QCOMPARE(duration.tick(tick), durationLeft);
}

// A time of day after a change of zone or of the wall clock: what the clock shows now counts.
void TestAlarmTiming::followsTheClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("armedAtUtc");
    QTest::addColumn<QByteArray>("alarm");
    QTest::addColumn<std::vector<Tick>>("ticks");

    // In December Berlin is UTC+1, New York UTC-5.
    QTest::newRow("zone Berlin to New York: rings when the clock shows the time in New York")
        << QByteArray("Europe/Berlin") << QByteArray("2026-12-18T10:00:00.300") << QByteArray("11:01:00")
        << std::vector<Tick>{{"Europe/Berlin", "2026-12-18T10:00:00.502", 0, 60},
                             {"America/New_York", "2026-12-18T10:00:30.002", 29'702, 21630},
                             {"America/New_York", "2026-12-18T10:01:00.002", 59'702, 21600},
                             {"America/New_York", "2026-12-18T16:00:59.502", 21'659'202, 1},
                             {"America/New_York", "2026-12-18T16:01:00.002", 21'659'702, 0}};
    // The clock goes from 05:00:00 in New York to 11:00:01 in Berlin. It passes over 08:00:00
    // without showing it, and that counts as reached.
    QTest::newRow("zone New York to Berlin: the clock passes over the time going forward")
        << QByteArray("America/New_York") << QByteArray("2026-12-18T10:00:00.300") << QByteArray("08:00:00")
        << std::vector<Tick>{{"America/New_York", "2026-12-18T10:00:00.502", 0, 10800},
                             {"Europe/Berlin", "2026-12-18T10:00:01.002", 702, 0}};
    // After the change the clock next shows 10:05:00 on the 17th, 295 seconds away. Keeping the
    // instant found at arming would add a whole day.
    QTest::newRow("clock set back a day: rings when it shows the time again")
        << QByteArray("UTC") << QByteArray("2026-12-18T10:00:00.300") << QByteArray("10:05:00")
        << std::vector<Tick>{{"UTC", "2026-12-18T10:00:00.502", 202, 300},
                             {"UTC", "2026-12-17T10:00:05.002", 4'702, 295},
                             {"UTC", "2026-12-17T10:04:59.502", 299'202, 1},
                             {"UTC", "2026-12-17T10:05:00.002", 299'702, 0}};
    // From 09:00:05 to 10:05:00 is 3895 seconds. The due instant is the one found at arming; only
    // the wait grows.
    QTest::newRow("clock set back an hour: rings when it shows the time again")
        << QByteArray("UTC") << QByteArray("2026-12-18T10:00:00.300") << QByteArray("10:05:00")
        << std::vector<Tick>{{"UTC", "2026-12-18T09:00:05.002", 4'702, 3895},
                             {"UTC", "2026-12-18T10:04:59.502", 3'899'202, 1},
                             {"UTC", "2026-12-18T10:05:00.002", 3'899'702, 0}};
    // Armed 20 seconds past the time, so 86380 seconds remain until tomorrow. Set back to
    // 10:00:05, the clock will show 10:00:10 again today, and the count drops to 5.
    QTest::newRow("clock set back to before the time, armed after it: rings when shown")
        << QByteArray("UTC") << QByteArray("2026-12-18T10:00:30.300") << QByteArray("10:00:10")
        << std::vector<Tick>{{"UTC", "2026-12-18T10:00:30.502", 202, 86380},
                             {"UTC", "2026-12-18T10:00:05.002", 4'702, 5},
                             {"UTC", "2026-12-18T10:00:10.002", 9'702, 0}};
    // The clock lands at 09:30:00.502, inside the alarm's own second. The second already begun has
    // to count as shown, or the alarm would wait a day.
    QTest::newRow("clock set back onto the time: shown, rings")
        << QByteArray("UTC") << QByteArray("2026-12-18T10:00:00.300") << QByteArray("09:30:00")
        << std::vector<Tick>{{"UTC", "2026-12-18T10:00:00.502", 202, 84600},
                             {"UTC", "2026-12-18T09:30:00.502", 2'202, 0}};
    QTest::newRow("clock set forward over the time: rings at once")
        << QByteArray("UTC") << QByteArray("2026-12-18T10:00:00.300") << QByteArray("10:05:00")
        << std::vector<Tick>{{"UTC", "2026-12-18T10:00:00.502", 202, 300}, {"UTC", "2026-12-18T11:00:00.002", 702, 0}};
    QTest::newRow("clock set forward, not over the time")
        << QByteArray("UTC") << QByteArray("2026-12-18T10:00:00.300") << QByteArray("10:05:00")
        << std::vector<Tick>{{"UTC", "2026-12-18T10:04:00.002", 702, 60},
                             {"UTC", "2026-12-18T10:05:00.002", 60'702, 0}};
}

void TestAlarmTiming::followsTheClock()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, armedAtUtc);
    QFETCH(QByteArray, alarm);
    QFETCH(std::vector<Tick>, ticks);

    // One AlarmTiming serves all ticks of a row, in order. Whether a time counts as passed depends
    // on where the clock stood before, so a fresh object per tick would give other results.
    AlarmTiming timing = AlarmTiming::atTimeOfDay(reading(zone, utcMs(armedAtUtc.constData()), kArmedElapsedMs),
                                                  secondOfDay(alarm.constData()));
    for (const Tick& t : ticks) {
        const ClockReading now = reading(t.zone, utcMs(t.utc), kArmedElapsedMs + t.elapsedMs);
        QCOMPARE(timing.tick(now), t.count);
        // The caption keeps the time armed.
        QCOMPARE(timing.ringsAt(now), secondOfDay(alarm.constData()));
    }
}

// A duration: elapsed time alone decides; the time shown for the ringing follows the clock.
void TestAlarmTiming::durationFollowsElapsedTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("armedAtUtc");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<std::vector<Tick>>("ticks");

    // Whole seconds of the clock are counted. Armed within 12:00:00, at 300 ms, the alarm belongs
    // to the start of 12:00:10, which is 9700 ms later; the tick at 9702 ms therefore rings, a
    // little short of ten full seconds.
    QTest::newRow("undisturbed") << QByteArray("UTC") << QByteArray("2026-12-18T12:00:00.300") << 10
                                 << std::vector<Tick>{{"UTC", "2026-12-18T12:00:00.502", 202, 10, "12:00:10"},
                                                      {"UTC", "2026-12-18T12:00:09.502", 9'202, 1, "12:00:10"},
                                                      {"UTC", "2026-12-18T12:00:10.002", 9'702, 0}};
    // 30 seconds are left just before and just after the clock is set back; only the caption
    // moves, from 12:00:40 to 11:00:40.
    QTest::newRow("clock set back an hour 10 s into 40")
        << QByteArray("UTC") << QByteArray("2026-12-18T12:00:00.300") << 40
        << std::vector<Tick>{{"UTC", "2026-12-18T12:00:10.002", 9'702, 30, "12:00:40"},
                             {"UTC", "2026-12-18T11:00:10.502", 10'202, 30, "11:00:40"},
                             {"UTC", "2026-12-18T11:00:39.502", 39'202, 1, "11:00:40"},
                             {"UTC", "2026-12-18T11:00:40.002", 39'702, 0}};
    // The clock jumps past 12:01:00, the moment first due, without ringing. 50 seconds are left,
    // so the caption becomes 12:03:00.
    QTest::newRow("clock set forward two minutes 10 s into 60")
        << QByteArray("UTC") << QByteArray("2026-12-18T12:00:00.300") << 60
        << std::vector<Tick>{{"UTC", "2026-12-18T12:02:10.502", 10'202, 50, "12:03:00"},
                             {"UTC", "2026-12-18T12:02:59.502", 59'202, 1, "12:03:00"},
                             {"UTC", "2026-12-18T12:03:00.002", 59'702, 0}};
    // 23:59:20 plus 50 seconds is 00:00:10, so the caption has to wrap at midnight.
    QTest::newRow("clock set back a day over midnight")
        << QByteArray("UTC") << QByteArray("2026-12-18T00:00:10.300") << 60
        << std::vector<Tick>{{"UTC", "2026-12-16T23:59:20.002", 9'702, 50, "00:00:10"},
                             {"UTC", "2026-12-17T00:00:10.002", 59'702, 0}};
    QTest::newRow("zone Berlin to New York")
        << QByteArray("Europe/Berlin") << QByteArray("2026-12-18T10:00:00.300") << 120
        << std::vector<Tick>{{"Europe/Berlin", "2026-12-18T10:00:00.502", 202, 120, "11:02:00"},
                             {"America/New_York", "2026-12-18T10:00:30.002", 29'702, 90, "05:02:00"},
                             {"America/New_York", "2026-12-18T10:02:00.002", 119'702, 0}};
    // Armed at 01:50 BST, 20 minutes lead to 01:10 GMT. The caption names a time earlier than the
    // one on the clock at arming, and that is correct.
    QTest::newRow("over the autumn change in London: once, an hour of the clock early")
        << QByteArray("Europe/London") << QByteArray("2026-10-25T00:50:00.300") << 1200
        << std::vector<Tick>{{"Europe/London", "2026-10-25T00:50:00.502", 202, 1200, "01:10:00"},
                             {"Europe/London", "2026-10-25T01:10:00.002", 1'199'702, 0}};
    // A wall clock set by a fraction of a second: the ringing tick falls in the second shown.
    QTest::newRow("clock set forward 300 ms")
        << QByteArray("UTC") << QByteArray("2026-12-18T12:00:00.000") << 10
        << std::vector<Tick>{{"UTC", "2026-12-18T12:00:05.302", 5'002, 5, "12:00:10"},
                             {"UTC", "2026-12-18T12:00:10.002", 9'702, 1, "12:00:10"},
                             {"UTC", "2026-12-18T12:00:10.502", 10'202, 0}};
    // Ten seconds after arming the clock stands at 12:00:10.700, against 12:00:10.300 in the row
    // above. The caption takes the nearer second, 11 here and 10 there, and the count reaches 0 at
    // a tick within that second.
    QTest::newRow("clock set forward 700 ms")
        << QByteArray("UTC") << QByteArray("2026-12-18T12:00:00.000") << 10
        << std::vector<Tick>{{"UTC", "2026-12-18T12:00:05.702", 5'002, 5, "12:00:11"},
                             {"UTC", "2026-12-18T12:00:10.502", 9'802, 1, "12:00:11"},
                             {"UTC", "2026-12-18T12:00:11.002", 10'302, 0}};
    QTest::newRow("suspended past the moment") << QByteArray("UTC") << QByteArray("2026-12-18T23:59:50.300") << 20
                                               << std::vector<Tick>{{"UTC", "2026-12-19T04:00:00.002", 14'409'702, 0}};
}

void TestAlarmTiming::durationFollowsElapsedTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, armedAtUtc);
    QFETCH(int, seconds);
    QFETCH(std::vector<Tick>, ticks);

    AlarmTiming timing =
        AlarmTiming::afterDuration(reading(zone, utcMs(armedAtUtc.constData()), kArmedElapsedMs), seconds);
    for (const Tick& t : ticks) {
        const ClockReading now = reading(t.zone, utcMs(t.utc), kArmedElapsedMs + t.elapsedMs);
        QCOMPARE(timing.tick(now), t.count);
        // The ticks that ring carry no caption time in these rows, so ringsAt() is compared during
        // the countdown alone.
        if (t.ringsAt)
            QCOMPARE(timing.ringsAt(now), secondOfDay(t.ringsAt));
    }
}

// The rows rule out both simple roundings. 990 ms counts as 1, so the fraction is not merely cut
// off; 520 gives 0 and 1500 gives 1, so the nearest second is not taken either. A tick that comes
// slightly early still counts for its second.
void TestAlarmTiming::wholeSeconds_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("seconds");

    QTest::newRow("the firing tick") << qint64(0) << qint64(0);
    QTest::newRow("half a second, a little late") << qint64(520) << qint64(0);
    QTest::newRow("a second, a little early") << qint64(990) << qint64(1);
    QTest::newRow("a second, a little late") << qint64(1010) << qint64(1);
    QTest::newRow("a second and a half") << qint64(1500) << qint64(1);
    QTest::newRow("a day") << qint64(86'400'000) << qint64(86400);
}

void TestAlarmTiming::wholeSeconds()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, seconds);
    QCOMPARE(wholeSecondsBetween(kArmedElapsedMs, kArmedElapsedMs + elapsedMs), seconds);
}

// There are no widgets here, so main() gets a QCoreApplication and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestAlarmTiming)
#include "tst_alarm_timing.moc"
