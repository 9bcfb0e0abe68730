// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer's pure pieces: reading entry fields, the "00" form, captions, and the
// wall-clock timers.

#include "platform/Caption.h"
#include "platform/DesktopNotifications.h"
#include "platform/Display.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/PulseClientConfig.h"
#include "platform/Resources.h"
#include "platform/SessionBus.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Two wall-clock timers of one engine, created in this order.
struct TwoTimers {
    platform::WallClockTimers engine;
    QObject owner;
    // Members are built in the order they are declared, so the engine and the owner must stand
    // above the two create calls, and first must stand above second. Destruction runs the other
    // way: the owner goes while the engine still exists.
    platform::Timer* first = engine.create(&owner);
    platform::Timer* second = engine.create(&owner);
};

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void readEntry_data();
    void readEntry();
    void readEntryUsesLocaleSeparator();
    void format00_data();
    void format00();
    void notificationBody_data();
    void notificationBody();
    void sessionBusProbe_data();
    void sessionBusProbe();
    void caption_data();
    void caption();
    void nextBoundaryAfter_data();
    void nextBoundaryAfter();
    void dueAtWakeUp_data();
    void dueAtWakeUp();
    void timersTickOnWallClockHalfSeconds();
    void timerStartedDuringTickWaitsForNextBoundary();
    void periodZeroStops();
    void timerTicksOnWhenClockSetBackDuringTick();
    void timerShowsTheSecondTheClockIsSetBackOnto();
    void loadPictureDecodesAsQtDoes();
    void autoSizedLabelTakesQLabelsSize_data();
    void autoSizedLabelTakesQLabelsSize();
    void labelWaitingToFitSizesWhenShownOrTold_data();
    void labelWaitingToFitSizesWhenShownOrTold();
    void clientConfigCarriesTheSettingsOverBeforeTheSmallPool();
    void clientConfigWithoutFilesIsTheSmallPool();
    void usersClientConfigFileAsLibpulseFindsIt_data();
    void usersClientConfigFileAsLibpulseFindsIt();
    void memoryFileReadsBackItsText();
    void platformArgumentsTakeTheChosenPlatform_data();
    void platformArgumentsTakeTheChosenPlatform();
    void arrowsDrawnAsTheClassicStyle_data();
    void arrowsDrawnAsTheClassicStyle();
    void radioIndicatorsDrawnAsTheClassicStyle();
    void boldSansReadsBold_data();
    void boldSansReadsBold();
    void designedFontsDrawAsQtsSubstitutes_data();
    void designedFontsDrawAsQtsSubstitutes();
};

// Where the service reads markup in the body, the reminder still reads as typed.
void TestPlatform::notificationBody_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("readsMarkup");
    QTest::addColumn<QString>("body");
    QTest::newRow("plain text, markup read") << "Water the plants" << true << "Water the plants";
    QTest::newRow("tags and entities, markup read")
        << "<b>Tea</b> & \"cake\"" << true << "&lt;b&gt;Tea&lt;/b&gt; &amp; &quot;cake&quot;";
    QTest::newRow("tags and entities, shown as typed") << "<b>Tea</b> & cake" << false << "<b>Tea</b> & cake";
    QTest::newRow("an entity typed, markup read") << "&amp;" << true << "&amp;amp;";
}

void TestPlatform::notificationBody()
{
    QFETCH(QString, typed);
    QFETCH(bool, readsMarkup);
    QFETCH(QString, body);
    QCOMPARE(platform::notificationBody(typed, readsMarkup), body);
}

// A bus that takes the connection and never answers is told from one that fails at once.
void TestPlatform::sessionBusProbe_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("answered");
    QTest::newRow("a bus that never answers") << true << false;
    QTest::newRow("no bus at the address") << false << true;
}

void TestPlatform::sessionBusProbe()
{
    QFETCH(bool, listening);
    QFETCH(bool, answered);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bus"));
    // Connections wait in the listening socket's queue, taken by the kernel: never read, never answered.
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.toLocal8Bit().constData(), sizeof address.sun_path);
    if (listening) {
        QVERIFY(bind(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        QVERIFY(::listen(silent, 4) == 0);
    }
    const QByteArray users = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const bool usersSet = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path.toLocal8Bit());
    const auto asked = std::chrono::steady_clock::now();
    const platform::SessionBusProbe probe;
    if (usersSet)
        qputenv("DBUS_SESSION_BUS_ADDRESS", users);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QCOMPARE(probe.answeredBy(asked + std::chrono::milliseconds(500)), answered);
    close(silent);
}

// Halves go to the even neighbour: 22.5 gives 22, 23.5 gives 24, and -2.5 gives -2. Spaces and
// tabs around a number are accepted, but not inside it. Both ends of the 32-bit range are read,
// and one step beyond either is refused rather than wrapped. Rows marked invalid carry a 0 that is
// not compared.
void TestPlatform::readEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    const struct {
        const char* text;
        bool valid;
        int value;
    } cases[] = {
        {"0", true, 0},
        {"10", true, 10},
        {" 7 ", true, 7},
        {"\t12\t", true, 12},
        {"22.5", true, 22},
        {"23.5", true, 24},
        {"0.5", true, 0},
        {"1.5", true, 2},
        {"-0.5", true, 0},
        {"-2.5", true, -2},
        {"22.49", true, 22},
        {"-1", true, -1},
        {"+3", true, 3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1e3", true, 1000},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"1a", false, 0},
        {"1 2", false, 0},
        {"1,000", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"1e400", false, 0},
        {"\xd9\xa3", false, 0}, // an Arabic-Indic digit
    };
    // An empty text would leave its row without a name, so it gets a written one. The text is
    // decoded as UTF-8 because the last case is a single character of two bytes.
    for (const auto& c : cases)
        QTest::newRow(c.text[0] ? c.text : "(empty)") << QString::fromUtf8(c.text) << c.valid << c.value;
}

void TestPlatform::readEntry()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<qint32> read = platform::readEntryInt32(text, QLocale::c());
    // QCOMPARE leaves the function when it fails, so the value below is read only when the
    // optional is known to hold one.
    QCOMPARE(read.has_value(), valid);
    if (valid)
        QCOMPARE(*read, value);
}

void TestPlatform::readEntryUsesLocaleSeparator()
{
    // The same rounding to even applies after a decimal comma: 23,5 gives 24 and 22,5 gives 22. In
    // German the dot is the grouping sign, so 22.5 must be refused, not read as a fraction or as
    // 225.
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(platform::readEntryInt32(QStringLiteral("23,5"), german), std::optional<qint32>(24));
    QCOMPARE(platform::readEntryInt32(QStringLiteral("22,5"), german), std::optional<qint32>(22));
    QVERIFY(!platform::readEntryInt32(QStringLiteral("22.5"), german).has_value());
}

// Two digits are a minimum, not a limit: 123 keeps its three. The minus sign is not counted as a
// digit, so -1 becomes -01.
void TestPlatform::format00_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00";
    QTest::newRow("7") << 7 << "07";
    QTest::newRow("23") << 23 << "23";
    QTest::newRow("123") << 123 << "123";
    QTest::newRow("-1") << -1 << "-01";
}

void TestPlatform::format00()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(platform::format00(value), text);
}

void TestPlatform::caption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("double ampersand") << " Click && write a message "
                                      << " Click & write a message ";
    QTest::newRow("mnemonic") << "&OK"
                              << "OK";
    // Read from the left, the first two ampersands make one visible ampersand, and the third marks
    // the space after it and disappears. A caption ending in a single ampersand loses it, as there
    // is nothing left to mark.
    QTest::newRow("three") << "a &&& b"
                           << "a & b";
    QTest::newRow("trailing") << "end&"
                              << "end";
    QTest::newRow("plain") << "<Time Set>"
                           << "<Time Set>";
}

void TestPlatform::caption()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QCOMPARE(platform::captionText(caption), shown);
}

namespace {
qint64 utcMs(const char* isoText)
{
    // The trailing Z makes Qt read the text as UTC, so the rows do not depend on the machine's
    // time zone. Moments before 1970 come out negative: 1969-12-31T23:59:59.750Z is -250.
    return QDateTime::fromString(QString::fromLatin1(isoText), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// Where in its period a wall-clock moment lies, 0..period-1, before 1970 as after it.
qint64 phaseOf(qint64 ms, int period) { return (ms % period + period) % period; }
} // namespace

// The boundary must lie strictly after the moment given: at exactly .500 the answer is the next
// full second. Before 1970 the division has to round down, not towards zero: -250 lies in the
// period that starts at -500, so its next boundary is 0, while truncation would lead to 500. The
// rows in 1901, 2038 and 2106 lie around the limits of signed and unsigned 32-bit seconds.
void TestPlatform::nextBoundaryAfter_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<int>("period");
    QTest::addColumn<qint64>("next");
    const struct {
        const char* now;
        int period;
        const char* next;
    } cases[] = {
        {"1969-12-31T23:59:30.200Z", 500, "1969-12-31T23:59:30.500Z"},
        {"1969-12-31T23:59:30.700Z", 500, "1969-12-31T23:59:31.000Z"},
        {"1969-12-31T23:59:59.499Z", 500, "1969-12-31T23:59:59.500Z"},
        {"1969-12-31T23:59:59.500Z", 500, "1970-01-01T00:00:00.000Z"},
        {"1969-12-31T23:59:59.750Z", 500, "1970-01-01T00:00:00.000Z"},
        {"1969-12-31T23:59:59.999Z", 500, "1970-01-01T00:00:00.000Z"},
        {"1969-12-31T23:59:58.250Z", 1000, "1969-12-31T23:59:59.000Z"},
        {"1901-12-13T20:45:52.100Z", 500, "1901-12-13T20:45:52.500Z"},
        {"1970-01-01T00:00:00.000Z", 500, "1970-01-01T00:00:00.500Z"},
        {"1970-01-01T00:00:00.001Z", 500, "1970-01-01T00:00:00.500Z"},
        {"1970-01-01T00:00:00.500Z", 500, "1970-01-01T00:00:01.000Z"},
        {"2026-12-18T23:59:59.999Z", 500, "2026-12-19T00:00:00.000Z"},
        {"2038-01-19T03:14:07.000Z", 500, "2038-01-19T03:14:07.500Z"},
        {"2038-01-19T03:14:07.600Z", 500, "2038-01-19T03:14:08.000Z"},
        {"2038-01-19T03:14:08.250Z", 500, "2038-01-19T03:14:08.500Z"},
        {"2106-02-07T06:28:16.300Z", 500, "2106-02-07T06:28:16.500Z"},
        {"2286-11-20T17:46:40.250Z", 500, "2286-11-20T17:46:40.500Z"},
    };
    for (const auto& c : cases)
        QTest::newRow(qPrintable(QStringLiteral("%1 per %2").arg(QLatin1String(c.now)).arg(c.period)))
            << utcMs(c.now) << c.period << utcMs(c.next);
}

void TestPlatform::nextBoundaryAfter()
{
    QFETCH(qint64, now);
    QFETCH(int, period);
    QFETCH(qint64, next);
    QCOMPARE(platform::nextBoundaryAfter(now, period), next);
}

// A wake-up set for 10:00:05.502, the tick due then; what the wall clock says as it comes.
void TestPlatform::dueAtWakeUp_data()
{
    QTest::addColumn<qint64>("due");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("ticksAt");
    const char* const wokeFor = "2026-12-18T10:00:05.502Z";
    const struct {
        const char* name;
        const char* due;
        const char* now;
        const char* ticksAt;
    } cases[] = {
        {"on time", wokeFor, "2026-12-18T10:00:05.503Z", wokeFor},
        {"a millisecond early", wokeFor, "2026-12-18T10:00:05.501Z", wokeFor},
        {"late", wokeFor, "2026-12-18T10:00:05.900Z", wokeFor},
        {"set forward two minutes", wokeFor, "2026-12-18T10:02:05.502Z", wokeFor},
        {"set back onto a second's start", wokeFor, "2026-12-18T09:59:39.002Z", "2026-12-18T09:59:39.002Z"},
        {"set back into a second's end", wokeFor, "2026-12-18T09:59:39.950Z", "2026-12-18T09:59:39.950Z"},
        {"set back a day", wokeFor, "2026-12-17T10:00:05.502Z", "2026-12-17T10:00:05.502Z"},
        {"set back less than the margin", wokeFor, "2026-12-18T10:00:05.472Z", wokeFor},
        {"set back past a boundary, less than the margin", wokeFor, "2026-12-18T10:00:05.455Z",
         "2026-12-18T10:00:05.502Z"},
        {"another timer's wake-up", "2026-12-18T10:00:06.002Z", "2026-12-18T10:00:05.503Z", "2026-12-18T10:00:06.002Z"},
    };
    for (const auto& c : cases)
        QTest::newRow(c.name) << utcMs(c.due) << utcMs(c.now) << utcMs(c.ticksAt);
}

void TestPlatform::dueAtWakeUp()
{
    QFETCH(qint64, due);
    QFETCH(qint64, now);
    QFETCH(qint64, ticksAt);
    QCOMPARE(platform::dueAtWakeUp(due, utcMs("2026-12-18T10:00:05.502Z"), now, platform::kTimerPeriodMs), ticksAt);
}

// Run twice by CTest: on the real clock, and on one faked to before 1970.
void TestPlatform::timersTickOnWallClockHalfSeconds()
{
    TwoTimers timers;
    platform::Timer* first = timers.first;
    platform::Timer* second = timers.second;
    QStringList order;
    QList<qint64> ticks;
    connect(first, &platform::Timer::tick, [&] {
        order << "first";
        ticks << QDateTime::currentMSecsSinceEpoch();
    });
    connect(second, &platform::Timer::tick, [&] { order << "second"; });
    // Started at different moments, they still tick together, in creation order.
    second->setPeriod(platform::kTimerPeriodMs);
    QTest::qWait(137);
    first->setPeriod(platform::kTimerPeriodMs);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 6, 5000);
    for (int i = 0; i + 1 < order.size(); i += 2)
        if (order[i] == "first")
            QCOMPARE(order[i + 1], QStringLiteral("second"));
    QStringList gaps;
    for (int i = 1; i < ticks.size(); ++i)
        gaps << QString::number(ticks[i] - ticks[i - 1]);
    qInfo("ticks from %s, %s ms apart",
          qPrintable(QDateTime::fromMSecsSinceEpoch(ticks[0], Qt::UTC).toString(Qt::ISODateWithMs)),
          qPrintable(gaps.join(QLatin1Char(' '))));
    for (int i = 0; i < ticks.size(); ++i) {
        const QString at = QDateTime::fromMSecsSinceEpoch(ticks[i], Qt::UTC).toString(Qt::ISODateWithMs);
        QVERIFY2(phaseOf(ticks[i], platform::kTimerPeriodMs) < 50, qPrintable(at));
        if (i > 0)
            QVERIFY2(ticks[i] - ticks[i - 1] < platform::kTimerPeriodMs * 3 / 2,
                     qPrintable(QStringLiteral("%1 ms before %2").arg(ticks[i] - ticks[i - 1]).arg(at)));
    }
}

void TestPlatform::timerStartedDuringTickWaitsForNextBoundary()
{
    TwoTimers timers;
    platform::Timer* starter = timers.first;
    platform::Timer* started = timers.second;
    QElapsedTimer sinceStart;
    qint64 firstTickAfter = -1;
    connect(starter, &platform::Timer::tick, [&] {
        starter->setPeriod(0);
        started->setPeriod(platform::kTimerPeriodMs);
        sinceStart.start();
    });
    connect(started, &platform::Timer::tick, [&] {
        if (firstTickAfter < 0)
            firstTickAfter = sinceStart.elapsed();
    });
    starter->setPeriod(platform::kTimerPeriodMs);
    QTRY_VERIFY_WITH_TIMEOUT(firstTickAfter >= 0, 3000);
    QVERIFY2(firstTickAfter >= platform::kTimerPeriodMs - 50 && firstTickAfter <= platform::kTimerPeriodMs + 60,
             qPrintable(QString::number(firstTickAfter)));
}

void TestPlatform::periodZeroStops()
{
    platform::WallClockTimers engine;
    QObject owner;
    platform::Timer* timer = engine.create(&owner);
    int ticks = 0;
    connect(timer, &platform::Timer::tick, [&] {
        ++ticks;
        timer->setPeriod(0);
    });
    timer->setPeriod(platform::kTimerPeriodMs);
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 2000);
    QTest::qWait(2 * platform::kTimerPeriodMs + 100);
    QCOMPARE(ticks, 1);
    QCOMPARE(timer->period(), 0);
}

// The clock set back inside a tick, between the reading the tick was dispatched on and the one
// its next wake-up is timed from: the next tick still comes a period on, not 10 s late.
void TestPlatform::timerTicksOnWhenClockSetBackDuringTick()
{
    qint64 offsetMs = 0;
    platform::WallClockTimers engine([&] { return QDateTime::currentMSecsSinceEpoch() + offsetMs; });
    QObject owner;
    platform::Timer* timer = engine.create(&owner);
    QElapsedTimer sinceSetBack;
    qint64 nextTickAfter = -1;
    connect(timer, &platform::Timer::tick, [&] {
        if (!sinceSetBack.isValid()) {
            offsetMs -= 10000;
            sinceSetBack.start();
        } else if (nextTickAfter < 0) {
            nextTickAfter = sinceSetBack.elapsed();
        }
    });
    timer->setPeriod(platform::kTimerPeriodMs);
    QTRY_VERIFY_WITH_TIMEOUT(nextTickAfter >= 0, 15000);
    qInfo("next tick %lld ms after the set-back", nextTickAfter);
    QVERIFY2(nextTickAfter <= platform::kTimerPeriodMs * 3 / 2,
             qPrintable(QStringLiteral("next tick %1 ms after the set-back").arg(nextTickAfter)));
}

// The clock set back between two ticks onto .2 of a second: the next tick comes when it was due
// by elapsed time, in the second landed on, not at the start of the next one.
void TestPlatform::timerShowsTheSecondTheClockIsSetBackOnto()
{
    qint64 offsetMs = 0;
    const auto wallMs = [&] { return QDateTime::currentMSecsSinceEpoch() + offsetMs; };
    platform::WallClockTimers engine(wallMs);
    QObject owner;
    platform::Timer* timer = engine.create(&owner);
    QElapsedTimer sinceSetBack;
    qint64 landedSecond = 0, tickSecond = 0, tickAfterMs = -1;
    connect(timer, &platform::Timer::tick, [&] {
        if (!sinceSetBack.isValid()) {
            // Once this tick is done and the next wake-up set.
            QTimer::singleShot(0, [&] {
                const qint64 landing = platform::floorDiv(wallMs(), 1000) * 1000 - 26'000 + 200;
                offsetMs += landing - wallMs();
                landedSecond = platform::floorDiv(landing, 1000);
                sinceSetBack.start();
            });
        } else if (tickAfterMs < 0) {
            tickAfterMs = sinceSetBack.elapsed();
            tickSecond = platform::floorDiv(wallMs(), 1000);
        }
    });
    timer->setPeriod(platform::kTimerPeriodMs);
    QTRY_VERIFY_WITH_TIMEOUT(tickAfterMs >= 0, 5000);
    qInfo("next tick %lld ms after the set-back, %lld s after the second landed on", tickAfterMs,
          tickSecond - landedSecond);
    QCOMPARE(tickSecond, landedSecond);
    QVERIFY2(tickAfterMs <= platform::kTimerPeriodMs + 250, qPrintable(QString::number(tickAfterMs)));
}

void TestPlatform::loadPictureDecodesAsQtDoes()
{
    int pictures = 0;
    // Walking the resource folder covers each picture built into the test program, so a new one is
    // checked without being listed here.
    for (QDirIterator it(QStringLiteral(":/pictures"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QImage picture = platform::loadPicture(path).toImage();
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QVERIFY2(picture == QPixmap(path).toImage(), qPrintable(path));
        ++pictures;
    }
    // With no pictures found, the loop would check nothing and still pass.
    QVERIFY(pictures > 0);
    QVERIFY(platform::loadPicture(QStringLiteral(":/pictures/missing.png")).isNull());
}

namespace {

const QByteArray kSmallPool = "enable-shm = no\nenable-memfd = no\nshm-size-bytes = 2097152\n";

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// In libpulse's order of reading, so that a later setting wins as it would: the system's file,
// its drop-ins by name, the user's file, and the small pool last.
void TestPlatform::clientConfigCarriesTheSettingsOverBeforeTheSmallPool()
{
    QTemporaryDir dir;
    const QString system = dir.filePath(QStringLiteral("client.conf"));
    writeFile(system, "autospawn = no\n");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("client.conf.d")));
    writeFile(system + QStringLiteral(".d/20-later.conf"), "default-sink = b"); // no newline at the end
    writeFile(system + QStringLiteral(".d/10-first.conf"), "default-sink = a\n");
    writeFile(system + QStringLiteral(".d/30-notes.txt"), "not read\n");
    const QString users = dir.filePath(QStringLiteral("users.conf"));
    writeFile(users, "cookie-file = /somewhere/cookie\n");
    QCOMPARE(platform::clientConfigWithSmallPool(system, users),
             "autospawn = no\ndefault-sink = a\ndefault-sink = b\ncookie-file = /somewhere/cookie\n" + kSmallPool);
}

void TestPlatform::clientConfigWithoutFilesIsTheSmallPool()
{
    QTemporaryDir dir;
    QCOMPARE(platform::clientConfigWithSmallPool(dir.filePath(QStringLiteral("none.conf")),
                                                 dir.filePath(QStringLiteral("neither.conf"))),
             kSmallPool);
}

void TestPlatform::usersClientConfigFileAsLibpulseFindsIt_data()
{
    QTest::addColumn<QByteArray>("named");      // PULSE_CLIENTCONFIG, null: unset
    QTest::addColumn<QByteArray>("configHome"); // XDG_CONFIG_HOME, null: unset
    QTest::addColumn<QString>("file");
    const QByteArray none;
    QTest::newRow("named") << QByteArray("/my/client.conf") << QByteArray("/cfg") << QStringLiteral("/my/client.conf");
    QTest::newRow("config home") << none << QByteArray("/cfg") << QStringLiteral("/cfg/pulse/client.conf");
    QTest::newRow("home") << none << none << QDir::homePath() + QStringLiteral("/.config/pulse/client.conf");
}

void TestPlatform::usersClientConfigFileAsLibpulseFindsIt()
{
    QFETCH(QByteArray, named);
    QFETCH(QByteArray, configHome);
    QFETCH(QString, file);
    const char* const names[] = {"PULSE_CLIENTCONFIG", "XDG_CONFIG_HOME"};
    const QByteArray values[] = {named, configHome};
    QByteArray saved[2];
    for (int i = 0; i < 2; ++i) {
        saved[i] = qEnvironmentVariableIsSet(names[i]) ? qgetenv(names[i]) : QByteArray();
        if (values[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], values[i]);
    }
    const QString found = platform::usersClientConfigFile();
    for (int i = 0; i < 2; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
    QCOMPARE(found, file);
}

void TestPlatform::memoryFileReadsBackItsText()
{
    const std::optional<QByteArray> path = platform::memoryFilePath("enable-shm = no\n");
    QVERIFY(path.has_value());
    QVERIFY(path->startsWith("/proc/self/fd/"));
    QFile file(QString::fromLatin1(*path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("enable-shm = no\n"));
    close(path->mid(int(sizeof "/proc/self/fd/") - 1).toInt());
}

void TestPlatform::platformArgumentsTakeTheChosenPlatform_data()
{
    // null: unset
    QTest::addColumn<QByteArray>("usersChoice");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("argument"); // the platform Qt is told, null: none
    const QByteArray none;
    QTest::newRow("X11 alone") << none << QByteArray(":0") << none << QByteArray("x11") << QByteArray("xcb");
    QTest::newRow("XWayland in a Wayland session")
        << none << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray("xcb");
    QTest::newRow("Wayland alone") << none << none << QByteArray("wayland-0") << QByteArray("wayland")
                                   << QByteArray("wayland");
    QTest::newRow("Wayland display, no session type")
        << none << none << QByteArray("wl-1") << none << QByteArray("wayland");
    QTest::newRow("the user names Wayland beside X11")
        << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland") << none;
    QTest::newRow("the user names X11 in a Wayland session")
        << QByteArray("xcb") << none << QByteArray("wayland-0") << QByteArray("wayland") << none;
    QTest::newRow("no display at all") << none << none << none << none << none;
}

// X11 wherever DISPLAY is set, unless the user has chosen: then Qt takes the user's choice
// from the environment as it stands.
void TestPlatform::platformArgumentsTakeTheChosenPlatform()
{
    QFETCH(QByteArray, usersChoice);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, argument);
    const char* const names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"};
    const QByteArray values[] = {usersChoice, display, waylandDisplay, sessionType};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = qEnvironmentVariableIsSet(names[i]) ? qgetenv(names[i]) : QByteArray();
        if (values[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], values[i]);
    }
    const QByteArrayList arguments = platform::platformArguments();
    const bool environmentKept = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") == !usersChoice.isNull()
                                 && qgetenv("QT_QPA_PLATFORM") == usersChoice;
    for (int i = 0; i < 4; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
    QVERIFY(environmentKept);
    QCOMPARE(arguments, argument.isNull() ? QByteArrayList() : QByteArrayList({"-platform", argument}));
}

void TestPlatform::autoSizedLabelTakesQLabelsSize_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QString>("text");
    const QFont sans = platform::designFont(QStringLiteral("MS Sans Serif"), 8.25);
    const QFont sansBold = platform::designFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    const QFont comic = platform::designFont(QStringLiteral("Comic Sans MS"), 9.75, true);
    // The texts cover what could make the two measurements differ: outer spaces, a tab, ampersands
    // and no text at all. Nine texts in three fonts make 27 rows.
    const QString texts[] = {QStringLiteral("59"),
                             QStringLiteral("1"),
                             QStringLiteral("86399"),
                             QStringLiteral(" 0 "),
                             QStringLiteral("Alarm Set at: 12 : 40 : 05"),
                             QStringLiteral(" Click & write a message "),
                             QStringLiteral("a && b"),
                             QStringLiteral("Wij\tgap"),
                             QString()};
    for (const QString& text : texts) {
        QTest::addRow("left, sans, \"%s\"", qPrintable(text)) << sans << false << text;
        QTest::addRow("centred, bold, \"%s\"", qPrintable(text)) << sansBold << true << text;
        QTest::addRow("centred, comic, \"%s\"", qPrintable(text)) << comic << true << text;
    }
}

// The clock's labels size themselves to every new text: the same size QLabel's own hint gives.
void TestPlatform::autoSizedLabelTakesQLabelsSize()
{
    QFETCH(QFont, font);
    QFETCH(bool, centred);
    QFETCH(QString, text);
    QWidget window;
    platform::Label label(&window);
    label.setFont(font);
    label.setCentred(centred);
    label.setAutoSize(true);
    label.setExactText(text);
    QLabel reference(&window);
    // Left to itself, QLabel guesses whether a text is rich text and would measure it by other
    // rules.
    reference.setTextFormat(Qt::PlainText);
    reference.setFont(font);
    reference.setAlignment(label.alignment());
    reference.setText(text);
    // The window is never shown, so the label must have taken its size from the setters alone,
    // without waiting for a show or layout event.
    QCOMPARE(label.size(), reference.sizeHint());
    // A new font fits the label anew, with the text it already has.
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() * 2);
    label.setFont(larger);
    reference.setFont(larger);
    QCOMPARE(label.size(), reference.sizeHint());
}

void TestPlatform::labelWaitingToFitSizesWhenShownOrTold_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << true;
    QTest::newRow("told") << false;
}

// A hidden label waiting to fit keeps its designed size through new captions and fonts, and
// takes QLabel's size as soon as it is shown or told to end the wait.
void TestPlatform::labelWaitingToFitSizesWhenShownOrTold()
{
    QFETCH(bool, shown);
    QWidget window;
    platform::Label label(&window);
    // At 3 by 4 pixels the designed size is far too small for the caption, so a fit made too early
    // is bound to change the geometry.
    const QRect designed(5, 5, 3, 4);
    label.setGeometry(designed);
    label.hide();
    // The wait has to begin before automatic sizing is turned on: the three calls that follow
    // would each be a reason to resize.
    label.waitToFit();
    label.setAutoSize(true);
    label.setExactText(QStringLiteral("Seconds left 10"));
    label.setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    QCOMPARE(label.geometry(), designed);
    if (shown)
        label.show();
    else
        label.endWaitToFit();
    QLabel reference(&window);
    reference.setTextFormat(Qt::PlainText);
    reference.setFont(label.font());
    reference.setText(label.text());
    // Fitting changes the size only: the top left corner stays where the design put it.
    QCOMPARE(label.pos(), designed.topLeft());
    QCOMPARE(label.size(), reference.sizeHint());
    // The window itself is not shown, so the question is whether the label would appear with it. A
    // label told to fit must stay hidden.
    QCOMPARE(label.isVisibleTo(&window), shown);
}

void TestPlatform::arrowsDrawnAsTheClassicStyle_data()
{
    // The element and the state travel as plain integers and are cast back in the test, which
    // spares registering the style's types with Qt.
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("state");
    const struct {
        const char* name;
        QStyle::PrimitiveElement element;
    } arrows[] = {{"up", QStyle::PE_IndicatorArrowUp},
                  {"down", QStyle::PE_IndicatorArrowDown},
                  {"left", QStyle::PE_IndicatorArrowLeft},
                  {"right", QStyle::PE_IndicatorArrowRight}};
    const struct {
        const char* name;
        QStyle::State state;
    } states[] = {{"enabled", QStyle::State_Enabled},
                  {"disabled", QStyle::State_None},
                  {"pressed", QStyle::State_Enabled | QStyle::State_Sunken}};
    for (const auto& arrow : arrows) {
        for (const auto& state : states)
            QTest::addRow("%s %s", arrow.name, state.name) << int(arrow.element) << int(state.state);
    }
}

// The design look draws arrows with a palette of its own: they must come out as the classic
// style draws them with the widget's palette.
void TestPlatform::arrowsDrawnAsTheClassicStyle()
{
    QFETCH(int, element);
    QFETCH(int, state);
    platform::installDesignLook();
    // The factory hands over ownership of the style, so the pointer has to delete it.
    std::unique_ptr<QStyle> classic(QStyleFactory::create(QStringLiteral("Windows")));
    QStyleOption option;
    option.rect = QRect(0, 0, 17, 15);
    option.state = QStyle::State(state);
    // Three unlike colours make a mix-up visible: an arrow drawn from the wrong palette role, or
    // from the application's palette, would not match.
    option.palette.setColor(QPalette::ButtonText, QColor(0xC0, 0x10, 0x20));
    option.palette.setColor(QPalette::Light, QColor(0xF0, 0xE0, 0x30));
    option.palette.setColor(QPalette::Mid, QColor(0x20, 0x40, 0xA0));
    option.palette.setCurrentColorGroup(state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
    const auto drawn = [&](const QStyle* style) {
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter);
        return image;
    };
    QImage blank(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    const QImage design = drawn(QApplication::style());
    // Two pictures with nothing drawn would also be equal, so the arrow is first shown to have
    // left a mark.
    QVERIFY(design != blank);
    QCOMPARE(design, drawn(classic.get()));
}

// The design look copies each option button indicator it has drawn once: every copy, of every
// state, size and colouring drawn in turn, must come out as the classic style draws it, to the
// rounding of antialiased edges blended onto transparency first (two levels of 255).
void TestPlatform::radioIndicatorsDrawnAsTheClassicStyle()
{
    platform::installDesignLook();
    std::unique_ptr<QStyle> classic(QStyleFactory::create(QStringLiteral("Windows")));
    const QStyle::State states[] = {QStyle::State_Enabled | QStyle::State_Off, QStyle::State_Enabled | QStyle::State_On,
                                    QStyle::State_Enabled | QStyle::State_On | QStyle::State_Sunken, QStyle::State_Off,
                                    QStyle::State_On};
    const QColor bases[] = {Qt::white, QColor(0xF0, 0xE0, 0x30)};
    const QColor backdrop(0x20, 0x40, 0xA0);
    const auto drawn = [&](const QStyle* style, const QStyleOption& option) {
        QImage image(QSize(21, 19), QImage::Format_RGB32);
        image.fill(backdrop);
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter);
        return image;
    };
    // The first pass draws 20 combinations: five states, two base colours and two sizes. The
    // second asks for the same ones again, when copies exist. As neighbouring draws differ in
    // size, colour or state, a copy stored under too few of these properties would turn up in the
    // wrong place.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QStyle::State state : states) {
            for (const QColor& base : bases) {
                for (const int side : {13, 15}) {
                    QStyleOptionButton option;
                    // The indicator sits off the corner of the 21 x 19 picture: with side 15 it
                    // covers columns 3 to 17 and rows 2 to 16. The margin left around it shows a
                    // copy placed wrongly or drawn too large.
                    option.rect = QRect(3, 2, side, side);
                    option.state = state;
                    option.palette.setColor(QPalette::Base, base);
                    option.palette.setCurrentColorGroup(state & QStyle::State_Enabled ? QPalette::Active
                                                                                      : QPalette::Disabled);
                    const QImage expected = drawn(classic.get(), option), design = drawn(QApplication::style(), option);
                    int furthest = 0;
                    for (int y = 0; y < expected.height(); ++y) {
                        for (int x = 0; x < expected.width(); ++x) {
                            const QRgb a = expected.pixel(x, y), b = design.pixel(x, y);
                            // One number keeps the largest difference in any colour channel of any
                            // pixel: a red of 200 against 203 gives 3 and fails, however well the
                            // rest agrees.
                            furthest = std::max({furthest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                 std::abs(qBlue(a) - qBlue(b))});
                        }
                    }
                    QVERIFY2(furthest <= 2,
                             qPrintable(QStringLiteral("pass %1, state %2, base %3, side %4: %5 levels off")
                                            .arg(pass)
                                            .arg(int(state))
                                            .arg(base.name())
                                            .arg(side)
                                            .arg(furthest)));
                }
            }
        }
    }
}

namespace {

// A word as a designed label draws it in black on white.
QImage drawnWord(const QString& word, const QFont& font, QWidget* parent = nullptr)
{
    platform::Label label(parent);
    label.setFont(font);
    // The opaque white ground keeps the background out of the ink count, and automatic sizing
    // makes the picture just as large as the word needs.
    label.setOpaque(true);
    label.setBackColor(0xFFFFFF);
    label.setForeColor(Qt::black);
    label.setAutoSize(true);
    label.setExactText(word);
    return label.grab().toImage();
}

// The sum of (255 - grey) / 255 over the picture.
double ink(const QImage& picture)
{
    // White adds 0 and black adds 1, while a smoothed edge counts in part: a grey of 204 adds 0.2.
    // Heavier strokes thus raise the sum even where no pixel is fully black.
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            sum += (255 - qGray(picture.pixel(x, y))) / 255.0;
    }
    return sum;
}

} // namespace

void TestPlatform::boldSansReadsBold_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("word");
    QTest::newRow("captions, 8.25") << 8.25 << 11 << QStringLiteral("Duration");
    QTest::newRow("countdown, 9.75") << 9.75 << 13 << QStringLiteral("86399");
    QTest::newRow("since ringing, 9.75") << 9.75 << 13 << QStringLiteral(" 12 ");
}

// The designed bold sans serif has strokes visibly heavier than the regular's at each of its
// designed sizes, and a regular control inside a bold frame keeps its own rendering.
void TestPlatform::boldSansReadsBold()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    QFETCH(QString, word);
    platform::installDesignLook();
    const QFont regular = platform::designFont(QStringLiteral("MS Sans Serif"), points);
    const QFont bold = platform::designFont(QStringLiteral("MS Sans Serif"), points, true);
    QCOMPARE(bold.pixelSize(), pixels);
    const double regularInk = ink(drawnWord(word, regular));
    const double boldInk = ink(drawnWord(word, bold));
    QVERIFY2(boldInk >= 1.25 * regularInk, qPrintable(QStringLiteral("ink of \"%1\": regular %2, bold %3")
                                                          .arg(word)
                                                          .arg(regularInk, 0, 'f', 1)
                                                          .arg(boldInk, 0, 'f', 1)));

    QWidget boldFrame;
    boldFrame.setFont(bold);
    QCOMPARE(drawnWord(word, regular, &boldFrame), drawnWord(word, regular));
}

void TestPlatform::designedFontsDrawAsQtsSubstitutes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // Six families, four sizes and two weights make 48 rows.
    for (const char* family : {"MS Sans Serif", "Tahoma", "Arial", "Times New Roman", "Comic Sans MS", "Verdana"}) {
        for (const double points : {7.5, 8.25, 9.75, 12.0}) {
            QTest::addRow("%s %.2f", family, points) << QString::fromLatin1(family) << points << false;
            QTest::addRow("%s %.2f bold", family, points) << QString::fromLatin1(family) << points << true;
        }
    }
}

// A designed font names the installed look-alike of a missing family: it draws what the
// designed family's own name drew through Qt's substitutions.
void TestPlatform::designedFontsDrawAsQtsSubstitutes()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    platform::installDesignLook();
    const QFont designed = platform::designFont(family, points, bold);
    // The copy differs from the designed font in its family name alone, so size, weight and other
    // settings cannot cause a difference.
    QFont byDesignedName = designed;
    byDesignedName.setFamily(family);
    const QString word = QStringLiteral("Alarm Set at: 12 : 40 : 05");
    // QFontInfo reports the font actually used, not the one asked for. The same family could still
    // be drawn differently, so the pictures are compared as well.
    QCOMPARE(QFontInfo(designed).family(), QFontInfo(byDesignedName).family());
    QCOMPARE(drawnWord(word, designed), drawnWord(word, byDesignedName));
}

// The widgets, fonts and timers used here need an application object and its event loop, which
// this main function provides.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
