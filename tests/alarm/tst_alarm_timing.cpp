// SPDX-License-Identifier: GPL-3.0-or-later
// When an armed alarm is due in real time, through daylight-saving changes, midnight, instants
// before 1970 and clock jumps. Zones are passed in: the process's own TZ is never touched.

#include "alarm/AlarmTiming.h"

#include <QtTest>

namespace {
qint64 utc(const char* text)
{
    const QDateTime moment = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    return QDateTime(moment.date(), moment.time(), QTimeZone::utc()).toSecsSinceEpoch();
}
QString wallText(const QTimeZone& zone, qint64 instant)
{
    return QDateTime::fromSecsSinceEpoch(instant, zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
}
int secondOfDay(const char* hms)
{
    return QTime::fromString(QString::fromLatin1(hms), Qt::ISODate).msecsSinceStartOfDay() / 1000;
}
} // namespace

class TestAlarmTiming : public QObject {
    Q_OBJECT
private slots:
    void timeOfDay_data();
    void timeOfDay();
    void duration_data();
    void duration();
    void jumps_data();
    void jumps();
};

void TestAlarmTiming::timeOfDay_data()
{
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
    QTest::newRow("London autumn: in the repeated hour, its first pass")
        << london << utc("2026-10-24T23:55:00") << secondOfDay("01:30:00") << utc("2026-10-25T00:30:00")
        << "2026-10-25 01:30:00 BST";
    QTest::newRow("London autumn: armed in the first pass, behind it: the second pass")
        << london << utc("2026-10-25T00:40:00") << secondOfDay("01:20:00") << utc("2026-10-25T01:20:00")
        << "2026-10-25 01:20:00 GMT";
    QTest::newRow("London autumn: armed in the second pass, ahead")
        << london << utc("2026-10-25T01:10:00") << secondOfDay("01:30:00") << utc("2026-10-25T01:30:00")
        << "2026-10-25 01:30:00 GMT";
    QTest::newRow("London autumn: armed in the second pass, behind it: tomorrow")
        << london << utc("2026-10-25T01:40:00") << secondOfDay("01:30:00") << utc("2026-10-26T01:30:00")
        << "2026-10-26 01:30:00 GMT";
    // Spring in London: 2026-03-29 01:00 GMT becomes 02:00 BST.
    QTest::newRow("London spring: a skipped time rings at the skip")
        << london << utc("2026-03-29T00:55:00") << secondOfDay("01:30:00") << utc("2026-03-29T01:00:00")
        << "2026-03-29 02:00:00 BST";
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
    // No change nearby.
    QTest::newRow("over midnight") << london << utc("2026-12-18T23:59:00") << secondOfDay("00:01:00")
                                   << utc("2026-12-19T00:01:00") << "2026-12-19 00:01:00 GMT";
    QTest::newRow("the current second: at once") << newYork << utc("2026-12-18T17:00:00") << secondOfDay("12:00:00")
                                                 << utc("2026-12-18T17:00:00") << "2026-12-18 12:00:00 EST";
    QTest::newRow("a second ago: tomorrow") << sydney << utc("2026-12-18T01:00:00") << secondOfDay("11:59:59")
                                            << utc("2026-12-19T00:59:59") << "2026-12-19 11:59:59 AEDT";
    QTest::newRow("Sydney midnight, summer") << sydney << utc("2026-12-18T12:59:00") << secondOfDay("00:00:00")
                                             << utc("2026-12-18T13:00:00") << "2026-12-19 00:00:00 AEDT";
    // Before 1970: London kept UTC+1 all year then.
    QTest::newRow("negative epoch, UTC") << QByteArray("UTC") << qint64(-10) << secondOfDay("00:00:05") << qint64(5)
                                         << "1970-01-01 00:00:05 UTC";
    QTest::newRow("negative epoch, London")
        << london << qint64(-10) << secondOfDay("01:00:00") << qint64(0) << "1970-01-01 01:00:00 BST";
    QTest::newRow("negative epoch, New York, over midnight")
        << newYork << utc("1969-12-31T04:59:00") << secondOfDay("00:00:30") << utc("1969-12-31T05:00:30")
        << "1969-12-31 00:00:30 EST";
}

void TestAlarmTiming::timeOfDay()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, armedAt);
    QFETCH(int, alarm);
    QFETCH(qint64, due);
    QFETCH(QString, wall);

    const QTimeZone tz(zone);
    QVERIFY(tz.isValid());
    const AlarmTiming timing = AlarmTiming::atTimeOfDay(tz, armedAt, alarm);
    QCOMPARE(wallText(tz, timing.due()), wall);
    QCOMPARE(timing.due(), due);
    QCOMPARE(timing.secondsLeft(armedAt), due - armedAt);
    QCOMPARE(timing.isDue(due - 1), false);
    QCOMPARE(timing.isDue(due), true);
}

void TestAlarmTiming::duration_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("armedAt");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("wall");

    QTest::newRow("London, armed in the repeated hour's second pass")
        << QByteArray("Europe/London") << utc("2026-10-25T01:30:00") << 600 << "2026-10-25 01:40:00 GMT";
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

    const AlarmTiming timing = AlarmTiming::afterDuration(armedAt, seconds);
    QCOMPARE(timing.due(), armedAt + seconds);
    QCOMPARE(timing.secondsLeft(armedAt), qint64(seconds));
    QCOMPARE(wallText(QTimeZone(zone), timing.due()), wall);
}

// Clock trouble after arming: the due instant stays, the count follows the clock.
void TestAlarmTiming::jumps_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<bool>("due");

    const qint64 armed = utc("2026-12-18T12:00:00");
    QTest::newRow("a second before") << armed + 9 << qint64(1) << false;
    QTest::newRow("the due second") << armed + 10 << qint64(0) << true;
    QTest::newRow("a late tick skipped the due second") << armed + 11 << qint64(0) << true;
    QTest::newRow("the clock set forward past it") << armed + 3600 << qint64(0) << true;
    QTest::newRow("suspended across midnight") << utc("2026-12-19T04:00:00") << qint64(0) << true;
    QTest::newRow("the clock set back") << armed - 3595 << qint64(3605) << false;
    QTest::newRow("the clock set back over midnight") << utc("2026-12-17T23:59:00") << qint64(43270) << false;
}

void TestAlarmTiming::jumps()
{
    QFETCH(qint64, now);
    QFETCH(qint64, left);
    QFETCH(bool, due);

    for (const AlarmTiming& timing :
         {AlarmTiming::afterDuration(utc("2026-12-18T12:00:00"), 10),
          AlarmTiming::atTimeOfDay(QTimeZone("Europe/London"), utc("2026-12-18T12:00:00"), secondOfDay("12:00:10"))}) {
        QCOMPARE(timing.secondsLeft(now), left);
        QCOMPARE(timing.isDue(now), due);
    }
}

QTEST_GUILESS_MAIN(TestAlarmTiming)
#include "tst_alarm_timing.moc"
