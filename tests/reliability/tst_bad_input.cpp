// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever the user types: every entry field of both rows fuzzed through the real OK handler and
// checked against a reader written from the rules alone, and reminders of any content.

#include "EntryGenerator.h"
#include "EntryReference.h"
#include "alarm/AlarmFixture.h"

#include "platform/Format.h"

#include <QtTest>
#include <map>

namespace {

// Fixed so that a failing press comes up again at the same number on the next run; it is printed
// with the outcome table.
constexpr quint32 kSeed = 20261218;
// Has to be large enough for every message to turn up in every field of both rows, which
// fuzzEveryField() demands at its end.
constexpr int kPressesPerLocale = 12000;

// The index is the field's place in its row and is shared by kUpper, the boxes and the typed
// texts.
const char* const kUnits[3] = {"Hours", "Minutes", "Seconds"};
const int kUpper[3] = {23, 59, 59};

QString twoDigits(int v) { return QString::asprintf("%02d", v); }

// Either a failing field with its message, or -1 with the alarm second and caption. The members of
// the other case keep their defaults and are not compared.
struct Expected {
    int failingField = -1; // -1: the alarm is armed
    QString message;
    qint32 alarmSecond = 0;
    QString caption;
};

// What a press must do, from the reference reader and the arithmetic of the two modes.
Expected expectedPress(bool timeOfDay, const std::array<QString, 3>& texts, int nowSecond, char16_t separator)
{
    // The fields are read from left to right and the first bad one decides, so a press gives one
    // message at most.
    std::array<qint32, 3> v{};
    for (int i = 0; i < 3; ++i) {
        const std::optional<qint32> read = reference::readField(texts[size_t(i)], separator);
        Expected e;
        e.failingField = i;
        // Numbers outside the 32-bit range count as unreadable: 2147483648 gets "must be a
        // number", while 2147483647 gets "can not be more than".
        if (!read)
            e.message = QStringLiteral("%1 must be a number from 0 to %2").arg(kUnits[i]).arg(kUpper[i]);
        else if (*read > kUpper[i])
            e.message = QStringLiteral("%1 can not be more than %2").arg(kUnits[i]).arg(kUpper[i]);
        else if (*read < 0)
            e.message = QStringLiteral("%1 can not be less than 0").arg(kUnits[i]);
        else {
            v[size_t(i)] = *read;
            continue;
        }
        return e;
    }
    Expected e;
    int a = v[0] * 3600 + v[1] * 60 + v[2];
    // A time of day of 0 : 0 : 0 is armed as 86399, one second before midnight. A duration wraps
    // past midnight instead: two hours from 23:00:00 is 7200 + 82800 = 90000, which becomes 3600.
    if (timeOfDay)
        a = a == 0 ? 86399 : a;
    else
        a = (a + nowSecond) % 86400;
    e.alarmSecond = a;
    // Split back into hours, minutes and seconds: 3661 gives "01 : 01 : 01".
    e.caption = QStringLiteral("Alarm Set at: ") + twoDigits(a / 3600) + QStringLiteral(" : ") + twoDigits(a / 60 % 60)
                + QStringLiteral(" : ") + twoDigits(a % 60);
    return e;
}

QString printable(const QString& s)
{
    QString out;
    for (QChar c : s.left(60))
        out += c.unicode() >= 0x20 && c.unicode() < 0x7f
                   ? QString(c)
                   : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return s.size() > 60 ? out + QStringLiteral("...(%1 chars)").arg(s.size()) : out;
}

} // namespace

// Three data-driven tests. fuzzEveryField() presses OK on generated texts and compares messages,
// boxes, timer and buttons with expectedPress(); localesOwnSigns() calls the program's reader
// directly for signs and digits the reference does not know; reminderOfAnyContent() compares a
// window showing an odd reminder with one showing a plain word.
class TestBadInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installLookOnce(); }
    // Runs after each data row, also after a failed one, so the German default locale does not
    // reach the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void fuzzEveryField_data();
    void fuzzEveryField();
    void localesOwnSigns_data();
    void localesOwnSigns();
    void reminderOfAnyContent_data();
    void reminderOfAnyContent();
};

// otherSeparator is the one the locale does not take as its decimal separator, so the generator
// can write numbers that must be refused.
void TestBadInput::fuzzEveryField_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("otherSeparator");
    QTest::newRow("C locale, decimal point") << QLocale::c() << QChar(u',');
    QTest::newRow("German, decimal comma") << QLocale(QLocale::German, QLocale::Germany) << QChar(u'.');
}

void TestBadInput::fuzzEveryField()
{
    QFETCH(QLocale, locale);
    QFETCH(QChar, otherSeparator);
    QLocale::setDefault(locale);
    const char16_t separator = locale.decimalPoint().at(0).unicode();
    EntryGenerator gen(kSeed, QChar(separator), otherSeparator);
    std::mt19937 rng(kSeed + 1);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    AlarmFixture f;
    AlarmMain& w = *f.w;
    // outcome counts per row, field and message (armed presses under "armed")
    std::map<QString, int> outcomes;
    for (int press = 0; press < kPressesPerLocale; ++press) {
        const bool timeOfDay = below(2) == 1;
        if (timeOfDay == f.durationBoxes()[0]->isEnabled())
            w.Orr_Click();
        const auto& row = timeOfDay ? f.timeOfDayBoxes() : f.durationBoxes();
        // Fields before the target read well, so that every field is reached as often; the
        // ones after it often do, so that many presses arm.
        const int target = below(3);
        for (int i = 0; i < 3; ++i)
            row[size_t(i)]->setText(i < target || (i > target && below(3) > 0) ? gen.valid(kUpper[i]) : gen.any());
        const std::array<QString, 3> typed = {row[0]->text(), row[1]->text(), row[2]->text()};
        const QDateTime now(QDate(2026, 12, 18).addDays(below(400)),
                            QTime(below(24), below(60), below(60), below(1000)));
        f.fake.clock.set(now);
        const Expected want = expectedPress(timeOfDay, typed, platform::secondOfDay(now.time()), separator);
        const qint32 alarmBefore = w.AlarmSecond;
        const QString captionBefore = f.armedMomentLabel()->text();
        const int messagesBefore = int(f.fake.dialogs.messages.size());

        w.OK_Click();

        const QString where = QStringLiteral("press %1, %2 row: [%3] [%4] [%5]")
                                  .arg(press)
                                  .arg(timeOfDay ? "time-of-day" : "duration")
                                  .arg(printable(typed[0]), printable(typed[1]), printable(typed[2]));
        const QStringList newMessages = f.fake.dialogs.messages.mid(messagesBefore);
        QVERIFY2(w.AlarmSecond >= 0 && w.AlarmSecond <= 86399, qPrintable(where));
        if (want.failingField >= 0) {
            QVERIFY2(newMessages == QStringList{want.message},
                     qPrintable(where + QStringLiteral(": got [") + newMessages.join('|')
                                + QStringLiteral("], expected ") + want.message));
            for (int i = 0; i < 3; ++i)
                QVERIFY2(row[size_t(i)]->text() == (i == want.failingField ? QStringLiteral("0") : typed[size_t(i)]),
                         qPrintable(where));
            QCOMPARE(w.AlarmSecond, alarmBefore);
            QCOMPARE(f.armedMomentLabel()->text(), captionBefore);
            QCOMPARE(f.countdownTimer()->period(), 0);
            QVERIFY(f.okButton()->isEnabled());
            QVERIFY(!f.stopButton()->isEnabled());
            ++outcomes[QStringLiteral("%1 %2: %3")
                           .arg(timeOfDay ? "Text1" : "Text2")
                           .arg(want.failingField)
                           .arg(want.message)];
        } else {
            QVERIFY2(newMessages.isEmpty(),
                     qPrintable(where + QStringLiteral(": unexpected ") + newMessages.join('|')));
            QVERIFY2(
                w.AlarmSecond == want.alarmSecond,
                qPrintable(where
                           + QStringLiteral(": AlarmSecond %1, expected %2").arg(w.AlarmSecond).arg(want.alarmSecond)));
            QCOMPARE(f.armedMomentLabel()->text(), want.caption);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(row[size_t(i)]->text(), typed[size_t(i)]);
            QCOMPARE(f.countdownTimer()->period(), platform::kTimerPeriodMs);
            QVERIFY(f.stopButton()->isEnabled());
            ++outcomes[QStringLiteral("%1: armed").arg(timeOfDay ? "Text1" : "Text2")];
            if (timeOfDay && want.alarmSecond == 86399)
                ++outcomes[QStringLiteral("Text1: midnight armed as 23:59:59")];
            w.Stopp_Click();
        }
    }
    // Every field of both rows met every message, and both rows armed.
    for (const char* rowName : {"Text1", "Text2"}) {
        QVERIFY(outcomes[QStringLiteral("%1: armed").arg(rowName)] > 0);
        for (int i = 0; i < 3; ++i)
            for (const QString& m : {QStringLiteral("%1 must be a number from 0 to %2").arg(kUnits[i]).arg(kUpper[i]),
                                     QStringLiteral("%1 can not be more than %2").arg(kUnits[i]).arg(kUpper[i]),
                                     QStringLiteral("%1 can not be less than 0").arg(kUnits[i])})
                QVERIFY2(outcomes[QStringLiteral("%1 %2: %3").arg(rowName).arg(i).arg(m)] > 0, qPrintable(m));
    }
    QVERIFY(outcomes[QStringLiteral("Text1: midnight armed as 23:59:59")] > 0);
    QString table;
    for (const auto& [what, count] : outcomes)
        table += QStringLiteral("\n  %1  %2").arg(count, 6).arg(what);
    qInfo().noquote() << kPressesPerLocale << "presses, seed" << kSeed << table;
}

// Locales whose signs and digits are not ASCII: both kinds read alike.
void TestBadInput::localesOwnSigns_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1000: not a number
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    QTest::newRow("sv minus sign") << swedish << QStringLiteral("\u22125") << -5;
    QTest::newRow("sv hyphen-minus") << swedish << QStringLiteral("-5") << -5;
    // A tie, rounded to the even 24. The Arabic 22.5 below goes down to 22 by the same rule.
    QTest::newRow("sv 23,5") << swedish << QStringLiteral("23,5") << 24;
    // The point is not the Swedish decimal separator, so the text is refused and not read as 225
    // or 22.
    QTest::newRow("sv 22.5 is no number") << swedish << QStringLiteral("22.5") << -1000;
    QTest::newRow("ar digits") << arabic << QStringLiteral("\u0662\u0663") << 23;
    QTest::newRow("ar ASCII digits") << arabic << QStringLiteral("23") << 23;
    QTest::newRow("ar 22.5 with its separator") << arabic << QStringLiteral("\u0662\u0662\u066b\u0665") << 22;
    // The sign is preceded by an invisible direction mark, which must not spoil the number.
    QTest::newRow("ar signed") << arabic << QStringLiteral("\u061c-\u0665") << -5;
    QTest::newRow("fa digits") << persian << QStringLiteral("\u06f5\u06f9") << 59;
    QTest::newRow("C has no minus sign U+2212") << QLocale::c() << QStringLiteral("\u22125") << -1000;
}

void TestBadInput::localesOwnSigns()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(int, value);
    // The locale is passed in directly, so neither the window nor the default locale plays a part.
    const std::optional<qint32> read = platform::readEntryInt32(text, locale);
    // "Not a number" is turned into -1000 for the comparison, so no row may expect a real -1000.
    QCOMPARE(read.value_or(-1000), value);
}

void TestBadInput::reminderOfAnyContent_data()
{
    QTest::addColumn<QString>("typed");
    QString longText;
    while (longText.size() < 10000)
        longText += QStringLiteral("Pick up the parcel & sign <here>. ");
    // The loop above overshoots, as it appends whole sentences; this cuts the text to exactly
    // 10000.
    longText.truncate(10000);
    QTest::newRow("markup") << QStringLiteral("<b>bold</b> <i>x</i><br><font color=red>red</font> &nbsp; &lt;");
    QTest::newRow("a whole page") << QStringLiteral(
        "<html><body><h1>Big</h1><img src=\":/pictures/alarm/logo.bmp\"></body></html>");
    QTest::newRow("ampersands") << QStringLiteral("& && &&& &amp; Tom & Jerry");
    QTest::newRow("10 000 characters") << longText;
    QTest::newRow("right to left") << QStringLiteral(
        "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 \u202eoverride\u202c 123");
    QTest::newRow("newlines and tabs") << QStringLiteral("first line\nsecond\r\nthird\ttabbed\n\n");
    QTest::newRow("emoji") << QStringLiteral(
        "\U0001F514 \U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F1E9\U0001F1EA \u2764\uFE0F");
    // The NUL sits in the middle, so a reminder cut off there would lose its " end".
    QTest::newRow("combining and control")
        << (QStringLiteral("e\u0301\u0301\u0301 \u0007\u001b[31m ") + QChar(0) + QStringLiteral(" end"));
    QTest::newRow("lone surrogates") << (QString(QChar(0xD83D)) + QStringLiteral(" x ") + QChar(0xDC14));
    QTest::newRow("empty") << QString();
}

// The window with the one-word reminder serves as the yardstick, so apart from the label's own
// place and the window's size no layout numbers are needed here.
void TestBadInput::reminderOfAnyContent()
{
    QFETCH(QString, typed);
    // The same alarm rung twice: with a one-word reminder, and with the typed one.
    AlarmFixture plain, f;
    // The answer is queued before the click that asks for the reminder. A duration of zero is due
    // in the second it is armed, so a single tick rings. The lambda returns nothing because
    // QVERIFY leaves it with a plain return.
    const auto ring = [](AlarmFixture& fx, const QString& reminder) {
        fx.fake.dialogs.answers.push_back(reminder);
        fx.w->Label7_Click();
        fx.armDuration(0, 0, 0);
        fx.tickAt(12, 0, 0);
        QVERIFY(fx.ringing());
    };
    ring(plain, QStringLiteral("x"));
    ring(f, typed);
    AlarmMain& w = *f.w;

    // The label puts one blank on each side, so an empty reminder shows as two blanks.
    const QString shown = QLatin1Char(' ') + typed + QLatin1Char(' ');
    QCOMPARE(f.reminderLabel()->text(), shown);
    // With Qt's automatic format, a text that looks like HTML would be rendered and its tags would
    // vanish.
    QCOMPARE(f.reminderLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(f.reminderLabel()->pos(), QPoint(113, 164));
    // The label grows and shrinks with its text, which is why the geometry loop below leaves it
    // out.
    QCOMPARE(f.reminderLabel()->size(), f.reminderLabel()->sizeHint());
    QVERIFY(!w.grab().isNull()); // it paints
    // Every other control keeps its place and size.
    const QList<QWidget*> mine = w.findChildren<QWidget*>();
    const QList<QWidget*> theirs = plain.w->findChildren<QWidget*>();
    // The loop pairs the controls of both windows by index, which makes sense only if the lists
    // are equally long.
    QCOMPARE(mine.size(), theirs.size());
    for (int i = 0; i < mine.size(); ++i)
        if (mine[i] != f.reminderLabel())
            QVERIFY2(mine[i]->geometry() == theirs[i]->geometry(), mine[i]->metaObject()->className());
    // Even 10000 characters must not stretch the window.
    QCOMPARE(w.size(), QSize(392, 186));

    // It flashes, and Stop brings the prompt back at the same place and size as ever.
    f.tickAt(12, 0, 0, 502);
    QCOMPARE(f.reminderLabel()->backColor(), 0);
    // The flash changes the colour only, not the text.
    QCOMPARE(f.reminderLabel()->text(), shown);
    w.Stopp_Click();
    plain.w->Stopp_Click();
    QCOMPARE(f.reminderLabel()->text(), QStringLiteral(" Click & write a message "));
    // Both windows were stopped, so a label that kept the size of the long reminder would differ
    // here.
    QCOMPARE(f.reminderLabel()->geometry(), plain.reminderLabel()->geometry());
}

// Supplies a main() with an application object, which the widgets need before the first fixture is
// built.
QTEST_MAIN(TestBadInput)
#include "tst_bad_input.moc"
