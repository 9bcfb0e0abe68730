// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm window at start-up and while the user sets an alarm.

#include "AlarmFixture.h"
#include "support/ControlNames.h"

#include <QStyle>
#include <QtTest>

// Drives the alarm window through a fixture whose fake clock, dialogs and sound output replace the
// real ones, then checks the state left behind. Tests build their own AlarmFixture, so nothing
// passes from one to the next. User actions are direct calls of the window's handlers, such as
// OK_Click() and Stopp_Click(); results are read from control texts, enabled and hidden flags,
// timer periods and the fake's records. A timer period of 0 stands for a stopped timer. The _data
// functions supply rows to the tests of the same name, which run once per row.
class TestAlarmSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installLookOnce(); }
    void startUp();
    void placementAndLayout();
    void controlsNamedAfterTheirMembers();
    void tabOrder();
    void armedTimeFitsFrame();
    void okArms_data();
    void okArms();
    void okRejects_data();
    void okRejects();
    void failedOkChangesNothingElse();
    void orSwitchesModesAndStopsTimers();
    void reminderInput_data();
    void reminderInput();
    void reminderClickIgnoredWhileRinging();
    void closingEndsProgram();
};

void TestAlarmSetting::startUp()
{
    AlarmFixture f(QDateTime(QDate(2026, 12, 18), QTime(9, 5, 3)));
    AlarmMain& w = *f.w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Harnwick Alarm"));
    QCOMPARE(f.clockDigits()[0]->text(), QStringLiteral("09"));
    QCOMPARE(f.clockDigits()[1]->text(), QStringLiteral("05"));
    QCOMPARE(f.clockDigits()[2]->text(), QStringLiteral("03"));
    QCOMPARE(f.timeOfDayBoxes()[0]->text(), QStringLiteral("9"));
    QCOMPARE(f.timeOfDayBoxes()[1]->text(), QStringLiteral("5"));
    QCOMPARE(f.timeOfDayBoxes()[2]->text(), QStringLiteral("3"));
    QCOMPARE(f.durationBoxes()[0]->text(), QStringLiteral("0"));
    QCOMPARE(f.durationBoxes()[1]->text(), QStringLiteral("0"));
    QCOMPARE(f.durationBoxes()[2]->text(), QStringLiteral("10"));
    QVERIFY(f.soundOptions()[2]->isChecked());
    QCOMPARE(w.SoundIndex, qint16(2));
    QCOMPARE(w.SecondsLeft, -1);
    QCOMPARE(f.clockTimer()->period(), platform::kTimerPeriodMs);
    QCOMPARE(f.countdownTimer()->period(), 0);
    QCOMPARE(f.ringingTimer()->period(), 0);
    QVERIFY(w.isVisible());
    QVERIFY(f.hideLabel()->isHidden());
    QVERIFY(f.ringingSecondsLabel()->isHidden());
    QVERIFY(f.countdownLabel()->isHidden());
    QVERIFY(f.okButton()->isEnabled());
    QVERIFY(!f.stopButton()->isEnabled());
    QVERIFY(f.durationTitle()->isEnabled());
    QVERIFY(!f.timeOfDayTitle()->isEnabled());
    QCOMPARE(f.armedMomentLabel()->text(), QStringLiteral("<Time Set>"));
    QCOMPARE(f.armedMomentLabel()->textFormat(), Qt::PlainText);
    // The prompt's "&&" reads as one ampersand.
    QCOMPARE(f.reminderLabel()->text(), QStringLiteral(" Click & write a message "));
    QCOMPARE(f.logo()->toolTip(), QStringLiteral("Click to know about"));
    QVERIFY(f.fake.sound.calls.isEmpty());
    // Start-up leaves the sound output alone: readying it loads the media libraries.
    QCOMPARE(f.fake.sound.prepared, 0);
}

// Geometry is given in the coordinates of the direct parent, so a control inside a frame is
// measured from that frame's corner and not from the window's. For the same reason the containment
// check looks at direct children only.
void TestAlarmSetting::placementAndLayout()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    QCOMPARE(w.pos(), QPoint(180, 110));
    QCOMPARE(w.size(), QSize(392, 186));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Controls of fixed size stand exactly at their designed rectangles (15 twips to the pixel).
    const struct {
        QWidget* control;
        QRect expected;
    } rects[] = {
        {f.settingFrame(), QRect(4, 6, 231, 151)},       {f.soundFrame(), QRect(239, 6, 149, 151)},
        {f.okButton(), QRect(145, 112, 33, 21)},         {f.stopButton(), QRect(180, 112, 39, 21)},
        {f.orButton(), QRect(20, 62, 32, 19)},           {f.durationBoxes()[0], QRect(73, 40, 30, 20)},
        {f.durationBoxes()[1], QRect(120, 40, 30, 20)},  {f.durationBoxes()[2], QRect(167, 40, 30, 20)},
        {f.timeOfDayBoxes()[0], QRect(73, 84, 30, 20)},  {f.timeOfDayBoxes()[1], QRect(120, 84, 30, 20)},
        {f.timeOfDayBoxes()[2], QRect(168, 84, 30, 20)}, {f.soundOptions()[0], QRect(7, 16, 137, 17)},
        {f.soundOptions()[7], QRect(7, 130, 137, 17)},   {f.logo(), QRect(3, 110, 27, 38)},
    };
    for (const auto& r : rects)
        QCOMPARE(r.control->geometry(), r.expected);
    // Auto-size labels keep their designed top-left corner and fit their captions; those hidden
    // at first fit theirs once the window has painted.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Retries while the event loop runs. Measured at once, a label hidden at start-up could still
    // have its old size, and the loop over the labels below relies on this wait.
    QTRY_COMPARE(f.countdownLabel()->size(), f.countdownLabel()->sizeHint());
    const struct {
        platform::Label* label;
        QPoint topLeft;
    } labels[] = {
        {f.reminderLabel(), {113, 164}},      {f.countdownLabel(), {2, 165}}, {f.hideLabel(), {366, 167}},
        {f.armedMomentLabel(), {101, 66}},    {f.clockTitle(), {10, 18}},     {f.clockUnits()[0], {101, 17}},
        {f.ringingSecondsLabel(), {77, 114}},
    };
    for (const auto& l : labels) {
        QCOMPARE(l.label->pos(), l.topLeft);
        QCOMPARE(l.label->size(), l.label->sizeHint());
    }
    // Every caption fits inside its container.
    for (QWidget* container :
         {static_cast<QWidget*>(&w), static_cast<QWidget*>(f.soundFrame()), static_cast<QWidget*>(f.settingFrame())})
        for (QWidget* child : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(container->rect().contains(child->geometry()), qPrintable(child->objectName()));
    // A radio button draws its indicator, a gap and then the text, so these three widths together
    // must not exceed the option's width. The metrics come from the style in use, so the check
    // holds for that style and font only.
    const int indicator = w.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
                          + w.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    for (QRadioButton* option : f.soundOptions())
        QVERIFY2(indicator + option->fontMetrics().horizontalAdvance(option->text()) <= option->width(),
                 qPrintable(option->text()));
    // The red banner lies beneath the black one, one pixel further left.
    QCOMPARE(f.redBanner()->geometry().translated(1, 0), f.blackBanner()->geometry());
    // children() lists sibling widgets in stacking order, later ones drawn over earlier ones, so a
    // higher index means nearer to the viewer.
    const QList<QObject*> order = f.settingFrame()->children();
    QVERIFY(order.indexOf(f.blackBanner()) > order.indexOf(f.redBanner()));
}

// Looks controls up by objectName and compares pointers, so two swapped names fail as well as a
// missing one. The brackets in Label2[0] are plain characters of the name, since findChild()
// matches the whole string.
void TestAlarmSetting::controlsNamedAfterTheirMembers()
{
    AlarmFixture f;
    verifyEveryControlNamedOnce(f.w.get());
    QCOMPARE(f.w->findChild<QWidget*>(QStringLiteral("Label2[0]")), f.w->Label2[0]);
    QCOMPARE(f.w->findChild<QWidget*>(QStringLiteral("Label6[2]")), f.w->Label6[2]);
    QCOMPARE(f.w->findChild<QWidget*>(QStringLiteral("Stopp")), f.w->Stopp);
    QCOMPARE(f.w->Timer3->objectName(), QStringLiteral("Timer3"));
}

// Every armed time, in both modes, stands whole inside the frame's border and clear of OR.
void TestAlarmSetting::armedTimeFitsFrame()
{
    // From midnight, a duration arms the very time typed: 7, 5, 5 gives 07 : 05 : 05. Both modes
    // thus walk through the same captions, apart from 0, 0, 0 by time of day, which arms 23 : 59 :
    // 59.
    AlarmFixture f(QDateTime(QDate(2026, 12, 18), QTime(0, 0, 0)));
    AlarmMain& w = *f.w;
    // The frame's rectangle includes its drawn border, so the border's width is taken off each
    // side before the captions are measured.
    const int border = f.settingFrame()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, f.settingFrame());
    const QRect inside = f.settingFrame()->rect().adjusted(border, border, -border, -border);
    // Duration comes first because it is the mode at start-up; one Orr_Click() then changes to
    // time of day for the second pass. Each mode is armed 24 * 60 = 1440 times.
    for (bool timeOfDay : {false, true}) {
        if (timeOfDay)
            w.Orr_Click();
        // Each digit in each place: h : m : m for every hour and minute.
        for (int h = 0; h < 24; ++h)
            for (int m = 0; m < 60; ++m) {
                f.setRow(timeOfDay ? f.timeOfDayBoxes() : f.durationBoxes(), QString::number(h), QString::number(m),
                         QString::number(m));
                w.OK_Click();
                QVERIFY2(inside.contains(f.armedMomentLabel()->geometry()), qPrintable(f.armedMomentLabel()->text()));
                QVERIFY(f.armedMomentLabel()->x() > f.orButton()->geometry().right());
                // Arming disables OK, so the alarm is stopped again before the next entry.
                w.Stopp_Click();
            }
    }
    // A refused entry would leave the previous caption in place, and the checks above would
    // measure that one again. An empty list shows that each entry was accepted.
    QVERIFY(f.fake.dialogs.messages.isEmpty());
}

// Compares each control with its direct successor, so an extra widget between two of them fails.
// nextInFocusChain() returns disabled widgets too, which is why Stop and the time-of-day row are
// listed although they start disabled. The link from the last control back to the first is not
// compared.
void TestAlarmSetting::tabOrder()
{
    AlarmFixture f;
    const std::vector<QWidget*> expected = {
        f.soundOptions()[6], f.soundOptions()[5],  f.soundOptions()[4],   f.soundOptions()[3],   f.soundOptions()[2],
        f.soundOptions()[1], f.soundOptions()[0],  f.stopButton(),        f.durationBoxes()[1],  f.durationBoxes()[2],
        f.orButton(),        f.durationBoxes()[0], f.timeOfDayBoxes()[2], f.timeOfDayBoxes()[1], f.timeOfDayBoxes()[0],
        f.okButton(),        f.soundOptions()[7]};
    for (size_t i = 1; i < expected.size(); ++i)
        QCOMPARE(expected[i - 1]->nextInFocusChain(), expected[i]);
}

// fields holds the texts typed for hours, minutes and seconds; alarmSecond is the second of the
// day to be armed, from 0 to 86399. Values in a row must follow the order and types of the
// columns.
void TestAlarmSetting::okArms_data()
{
    QTest::addColumn<bool>("timeOfDay");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("alarmSecond");
    QTest::addColumn<QString>("caption");

    QTest::newRow("duration 10 s at 10:00:00")
        << false << QStringList{"0", "0", "10"} << QTime(10, 0, 0) << 36010 << "Alarm Set at: 10 : 00 : 10";
    // The sum wraps at the end of the day: 82800 + 7200 = 90000, less 86400 leaves 3600.
    QTest::newRow("2 h past midnight") << false << QStringList{"2", "0", "0"} << QTime(23, 0, 0) << 3600
                                       << "Alarm Set at: 01 : 00 : 00";
    QTest::newRow("duration 0") << false << QStringList{"0", "0", "0"} << QTime(12, 34, 56) << 45296
                                << "Alarm Set at: 12 : 34 : 56";
    // Halves go to the even neighbour: 22.5 becomes 22, and 22 * 3600 = 79200. Rounding halves up
    // would give 23 and 82800.
    QTest::newRow("22.5 h rounds to even")
        << false << QStringList{"22.5", "0", "0"} << QTime(0, 0, 0) << 79200 << "Alarm Set at: 22 : 00 : 00";
    QTest::newRow("blanks around") << false << QStringList{" 1 ", "  2", "3  "} << QTime(0, 0, 0) << 3723
                                   << "Alarm Set at: 01 : 02 : 03";
    QTest::newRow("time of day 7:05:00") << true << QStringList{"7", "5", "0"} << QTime(12, 0, 0) << 25500
                                         << "Alarm Set at: 07 : 05 : 00";
    // Midnight by time of day is armed one second early, as 86399, the last second of the day. As
    // a duration, the same three zeros mean the present moment.
    QTest::newRow("time of day midnight")
        << true << QStringList{"0", "0", "0"} << QTime(12, 0, 0) << 86399 << "Alarm Set at: 23 : 59 : 59";
    // The even neighbour of 23.5 is 24, so 3600 + 120 + 24 = 3744.
    QTest::newRow("time of day 23.5 s rounds up")
        << true << QStringList{"1", "2", "23.5"} << QTime(12, 0, 0) << 3744 << "Alarm Set at: 01 : 02 : 24";
}

void TestAlarmSetting::okArms()
{
    QFETCH(bool, timeOfDay);
    QFETCH(QStringList, fields);
    QFETCH(QTime, now);
    QFETCH(int, alarmSecond);
    QFETCH(QString, caption);

    AlarmFixture f(QDateTime(QDate(2026, 12, 18), now));
    AlarmMain& w = *f.w;
    if (timeOfDay)
        w.Orr_Click();
    const auto& row = timeOfDay ? f.timeOfDayBoxes() : f.durationBoxes();
    f.setRow(row, fields[0], fields[1], fields[2]);
    w.OK_Click();

    QVERIFY2(f.fake.dialogs.messages.isEmpty(), qPrintable(f.fake.dialogs.messages.join('|')));
    QCOMPARE(w.AlarmSecond, alarmSecond);
    QCOMPARE(f.armedMomentLabel()->text(), caption);
    // The boxes keep what the user typed.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(row[i]->text(), fields[i]);
    QCOMPARE(w.ReminderText, QStringLiteral(" REMINDING FOR THE MORE IMPORTANT JOB "));
    QCOMPARE(f.countdownTimer()->period(), platform::kTimerPeriodMs);
    QVERIFY(f.stopButton()->isEnabled());
    QVERIFY(!f.okButton()->isEnabled());
    QVERIFY(!f.hideLabel()->isHidden());
    QVERIFY(!f.countdownLabel()->isHidden());
    QVERIFY(f.reminderLabel()->isHidden());
    // Readied for the first ring, which must sound at once.
    QCOMPARE(f.fake.sound.prepared, 1);
}

// Fields are checked from hours to seconds, and the check ends at the first bad one. That box
// becomes 0 and the later ones keep their text, even a bad one such as the 99 seconds behind 60
// minutes.
void TestAlarmSetting::okRejects_data()
{
    QTest::addColumn<bool>("timeOfDay");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("fieldsAfter");

    QTest::newRow("hours 24 and minutes 75: hours first")
        << false << QStringList{"24", "75", "0"} << "Hours can not be more than 23" << QStringList{"0", "75", "0"};
    // The range applies after rounding: 23.5 becomes 24 and is refused, though it is below 24 as
    // typed.
    QTest::newRow("23.5 h rounds to 24") << false << QStringList{"23.5", "0", "0"} << "Hours can not be more than 23"
                                         << QStringList{"0", "0", "0"};
    QTest::newRow("minutes 60") << false << QStringList{"1", "60", "99"} << "Minutes can not be more than 59"
                                << QStringList{"1", "0", "99"};
    QTest::newRow("seconds 60, time of day")
        << true << QStringList{"1", "2", "60"} << "Seconds can not be more than 59" << QStringList{"1", "2", "0"};
    QTest::newRow("negative hours") << false << QStringList{"-1", "0", "0"} << "Hours can not be less than 0"
                                    << QStringList{"0", "0", "0"};
    QTest::newRow("negative time of day")
        << true << QStringList{"-25", "0", "0"} << "Hours can not be less than 0" << QStringList{"0", "0", "0"};
    // -0.6 rounds to -1, so it is still below zero after rounding.
    QTest::newRow("negative minutes") << false << QStringList{"0", "-0.6", "0"} << "Minutes can not be less than 0"
                                      << QStringList{"0", "0", "0"};
    QTest::newRow("negative seconds") << true << QStringList{"0", "0", "-5"} << "Seconds can not be less than 0"
                                      << QStringList{"0", "0", "0"};
    // Text that yields no number gets a message of its own, with the whole range. An empty box is
    // not read as 0.
    QTest::newRow("empty hours") << false << QStringList{"", "0", "0"} << "Hours must be a number from 0 to 23"
                                 << QStringList{"0", "0", "0"};
    QTest::newRow("letters in minutes") << true << QStringList{"1", "abc", "0"}
                                        << "Minutes must be a number from 0 to 59" << QStringList{"1", "0", "0"};
    // The value is above 2147483647, the largest signed 32-bit number, and is reported as no
    // number instead of as more than 59.
    QTest::newRow("seconds beyond 32 bits") << false << QStringList{"0", "0", "99999999999"}
                                            << "Seconds must be a number from 0 to 59" << QStringList{"0", "0", "0"};
    QTest::newRow("blank seconds") << false << QStringList{"0", "0", "   "} << "Seconds must be a number from 0 to 59"
                                   << QStringList{"0", "0", "0"};
}

void TestAlarmSetting::okRejects()
{
    QFETCH(bool, timeOfDay);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    QFETCH(QStringList, fieldsAfter);

    AlarmFixture f;
    AlarmMain& w = *f.w;
    if (timeOfDay)
        w.Orr_Click();
    const auto& row = timeOfDay ? f.timeOfDayBoxes() : f.durationBoxes();
    f.setRow(row, fields[0], fields[1], fields[2]);
    w.OK_Click();
    // Comparing the whole list also shows that one press gives one message, even with two bad
    // fields.
    QCOMPARE(f.fake.dialogs.messages, QStringList{message});
    for (int i = 0; i < 3; ++i)
        QCOMPARE(row[i]->text(), fieldsAfter[i]);
    QVERIFY(f.okButton()->isEnabled());
    QCOMPARE(f.countdownTimer()->period(), 0);
    QCOMPARE(f.fake.sound.prepared, 0);
}

// Arms and stops first, so that there is an earlier alarm (10:00:05, second 36005) and a caption
// which a refused OK could damage. The first press on 24, 75, 3 puts 0 in the hours, which lets
// the second press get as far as the minutes.
void TestAlarmSetting::failedOkChangesNothingElse()
{
    AlarmFixture f(QDateTime(QDate(2026, 12, 18), QTime(10, 0, 0)));
    AlarmMain& w = *f.w;
    f.armDuration(0, 0, 5);
    w.Stopp_Click();
    const int alarm = w.AlarmSecond;
    const QString caption = f.armedMomentLabel()->text();
    f.setRow(f.durationBoxes(), "24", "75", "3");
    w.OK_Click();
    QCOMPARE(f.fake.dialogs.messages, QStringList{"Hours can not be more than 23"});
    // The next press reports the minutes.
    w.OK_Click();
    QCOMPARE(f.fake.dialogs.messages.last(), QStringLiteral("Minutes can not be more than 59"));
    QCOMPARE(f.durationBoxes()[2]->text(), QStringLiteral("3"));
    QCOMPARE(w.AlarmSecond, alarm);
    QCOMPARE(f.armedMomentLabel()->text(), caption);
    QCOMPARE(f.countdownTimer()->period(), 0);
    QVERIFY(!f.stopButton()->isEnabled());
}

// Switches there and back with a different time on the clock. Both switches write the current time
// into the time-of-day row, also the one that leaves that mode, and both leave the duration row at
// 0, not at the 10 seconds of start-up.
void TestAlarmSetting::orSwitchesModesAndStopsTimers()
{
    AlarmFixture f(QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0)));
    AlarmMain& w = *f.w;
    f.fake.clock.set(8, 1, 2);
    w.Orr_Click();
    QVERIFY(f.timeOfDayTitle()->isEnabled());
    QVERIFY(!f.durationTitle()->isEnabled());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!f.durationBoxes()[i]->isEnabled());
        QCOMPARE(f.durationBoxes()[i]->text(), QStringLiteral("0"));
        QVERIFY(f.timeOfDayBoxes()[i]->isEnabled());
    }
    // The three texts are joined: 08:01:02 without padding gives 8, 1 and 2, so 812.
    QCOMPARE(f.timeOfDayBoxes()[0]->text() + f.timeOfDayBoxes()[1]->text() + f.timeOfDayBoxes()[2]->text(),
             QStringLiteral("812"));
    f.fake.clock.set(9, 3, 4);
    w.Orr_Click();
    QVERIFY(!f.timeOfDayTitle()->isEnabled());
    QVERIFY(f.durationTitle()->isEnabled());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(f.durationBoxes()[i]->isEnabled());
        QCOMPARE(f.durationBoxes()[i]->text(), QStringLiteral("0"));
        QVERIFY(!f.timeOfDayBoxes()[i]->isEnabled());
    }
    QCOMPARE(f.timeOfDayBoxes()[0]->text() + f.timeOfDayBoxes()[1]->text() + f.timeOfDayBoxes()[2]->text(),
             QStringLiteral("934"));

    // While armed: the countdown stops, the armed controls stay.
    f.armDuration(0, 0, 30);
    // The switch stops the timers without giving OK back, so the window still has to be released
    // with Stop.
    w.Orr_Click();
    QCOMPARE(f.countdownTimer()->period(), 0);
    QCOMPARE(f.ringingTimer()->period(), 0);
    QVERIFY(!f.okButton()->isEnabled());
    QVERIFY(f.stopButton()->isEnabled());
    QVERIFY(!f.hideLabel()->isHidden());
}

// An answer is stored between two added spaces. A confirmed empty answer thus becomes two spaces,
// which is not an empty text, so OK keeps it; a cancel leaves ReminderText as it was.
void TestAlarmSetting::reminderInput_data()
{
    QTest::addColumn<QList<QVariant>>("answers"); // null QVariant: cancel
    QTest::addColumn<QString>("reminder");

    QTest::newRow("typed") << QList<QVariant>{QStringLiteral("Call Ada")} << " Call Ada ";
    QTest::newRow("confirmed empty") << QList<QVariant>{QString()} << "  ";
    QTest::newRow("cancel keeps the earlier one") << QList<QVariant>{QStringLiteral("tea"), QVariant()} << " tea ";
    QTest::newRow("cancel before any") << QList<QVariant>{QVariant()} << "";
    QTest::newRow("markup and ampersands kept")
        << QList<QVariant>{QStringLiteral("<b>x</b> & y && z")} << " <b>x</b> & y && z ";
}

void TestAlarmSetting::reminderInput()
{
    QFETCH(QList<QVariant>, answers);
    QFETCH(QString, reminder);

    AlarmFixture f;
    AlarmMain& w = *f.w;
    for (const QVariant& answer : answers) {
        // A null QVariant becomes std::nullopt, the fake's cancel. The row with an empty string
        // depends on isNull() being false for a QVariant that holds a QString; otherwise it would
        // run as a cancel.
        if (answer.isNull())
            f.fake.dialogs.answers.push_back(std::nullopt);
        else
            f.fake.dialogs.answers.push_back(answer.toString());
        // The answer is queued before the click because the handler asks for it during the call.
        w.Label7_Click();
    }
    QCOMPARE(f.fake.dialogs.prompts.size(), answers.size());
    QCOMPARE(f.fake.dialogs.prompts.first(),
             QStringLiteral("WRITE A SMALL MESSAGE THAT WILL REMIND YOU THE PURPOSE OF THIS ALARM SETTING"));
    QCOMPARE(w.ReminderText, reminder);
    // The label keeps its prompt until the alarm fires.
    QCOMPARE(f.reminderLabel()->text(), QStringLiteral(" Click & write a message "));
    // OK puts the default in only when nothing was written.
    f.armDuration(0, 0, 10);
    QCOMPARE(w.ReminderText, reminder.isEmpty() ? QStringLiteral(" REMINDING FOR THE MORE IMPORTANT JOB ") : reminder);
}

// A duration of 0 is due at once, so the first tick rings. The second click, after Stop, shows
// that the block lasts no longer than the ringing.
void TestAlarmSetting::reminderClickIgnoredWhileRinging()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    f.armDuration(0, 0, 0);
    f.tickAt(12, 0, 0);
    QVERIFY(f.ringing());
    w.Label7_Click();
    QVERIFY(f.fake.dialogs.prompts.isEmpty());
    w.Stopp_Click();
    f.fake.dialogs.answers.push_back(QStringLiteral("again"));
    w.Label7_Click();
    QCOMPARE(w.ReminderText, QStringLiteral(" again "));
}

// Closes the window while a countdown is running. The fake counts the request to end the program,
// so the test goes on and can check that it came exactly once.
void TestAlarmSetting::closingEndsProgram()
{
    AlarmFixture f;
    f.armDuration(0, 0, 5);
    f.w->close();
    QCOMPARE(f.fake.endProgramCalls, 1);
}

// Widgets need a QApplication, which this macro creates in main(). The .moc file is included
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAlarmSetting)
#include "tst_alarm_setting.moc"
