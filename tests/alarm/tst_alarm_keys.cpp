// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm window from the keyboard: the sounds as one group, and the keys that stand for the
// clicks on the logo, the message label and "Hide".

#include "AlarmFixture.h"
#include "support/KeyBindings.h"

#include "info/prginfo.h"

#include <QShortcut>
#include <QtTest>

namespace {

// The window shown and active, so that its keys reach it.
void activate(AlarmMain& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

void press(const QKeySequence& key) { QTest::keySequence(QApplication::focusWidget(), key); }

} // namespace

class TestAlarmKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installLookOnce(); }
    void soundsAreOneTabStop_data();
    void soundsAreOneTabStop();
    void arrowsChooseWithinTheSounds_data();
    void arrowsChooseWithinTheSounds();
    void keysDoWhatClicksDo();
    void keysAreDescribed();
    void windowSaysItsKeys();
};

void TestAlarmKeys::soundsAreOneTabStop_data()
{
    QTest::addColumn<int>("selected");
    for (int i = 0; i < 8; ++i)
        QTest::addRow("option %d", i) << i;
}

// From OK, the control before the sounds in the designed order, Tab lands on the selected
// sound whichever it is, and the next Tab leaves the group.
void TestAlarmKeys::soundsAreOneTabStop()
{
    QFETCH(int, selected);
    AlarmFixture f;
    activate(*f.w);
    QTest::mouseClick(f.soundOptions()[selected], Qt::LeftButton, {}, QPoint(5, 5));
    f.okButton()->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.soundOptions()[selected]);
    QVERIFY(f.soundOptions()[selected]->isChecked());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.durationBoxes()[1]);
    press(QKeySequence(Qt::SHIFT | Qt::Key_Backtab));
    QCOMPARE(QApplication::focusWidget(), f.soundOptions()[selected]);
    press(QKeySequence(Qt::SHIFT | Qt::Key_Backtab));
    QCOMPARE(QApplication::focusWidget(), f.okButton());
}

void TestAlarmKeys::arrowsChooseWithinTheSounds_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Down") << 2 << int(Qt::Key_Down) << 3;
    QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("Right") << 4 << int(Qt::Key_Right) << 5;
    QTest::newRow("Left") << 4 << int(Qt::Key_Left) << 3;
    QTest::newRow("Down onto the beep") << 6 << int(Qt::Key_Down) << 7;
    QTest::newRow("Down from the last, round") << 7 << int(Qt::Key_Down) << 0;
    QTest::newRow("Up from the first, round") << 0 << int(Qt::Key_Up) << 7;
}

void TestAlarmKeys::arrowsChooseWithinTheSounds()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    AlarmFixture f;
    activate(*f.w);
    QTest::mouseClick(f.soundOptions()[from], Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), f.soundOptions()[from]);
    f.fake.sound.clear();
    QTest::keyClick(f.soundOptions()[from], Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), f.soundOptions()[to]);
    QVERIFY(f.soundOptions()[to]->isChecked());
    QCOMPARE(f.w->SoundIndex, to);
    // Space on the selected sound keeps it.
    QTest::keyClick(f.soundOptions()[to], Qt::Key_Space);
    QCOMPARE(f.w->SoundIndex, to);
}

// Each key does what a click does, and only while the control it stands for can be clicked.
void TestAlarmKeys::keysDoWhatClicksDo()
{
    AlarmFixture f;
    AlarmMain& w = *f.w;
    activate(w);
    const QKeySequence reminderKey(Qt::CTRL | Qt::Key_M);
    // Idle: Escape does nothing ("Hide" is not shown); Ctrl+M asks for the reminder.
    press(Qt::Key_Escape);
    QVERIFY(w.isVisible());
    f.fake.dialogs.answers.push_back(QStringLiteral("Water the plants"));
    press(reminderKey);
    QCOMPARE(f.fake.dialogs.prompts.size(), 1);
    QCOMPARE(w.ReminderText, QStringLiteral(" Water the plants "));
    // Armed: the message label is hidden, so Ctrl+M asks nothing; Escape hides the window.
    f.armDuration(0, 0, 2);
    activate(w);
    press(reminderKey);
    QCOMPARE(f.fake.dialogs.prompts.size(), 1);
    press(Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    f.tickAt(12, 0, 2);
    QVERIFY(f.ringing());
    // Ringing: the label shows the reminder and a click on it asks nothing; neither does the key
    // (pressed after the second in which keys wait once the window has the keyboard).
    activate(w);
    f.tickAt(12, 0, 3);
    press(reminderKey);
    QCOMPARE(f.fake.dialogs.prompts.size(), 1);
    press(Qt::Key_Escape);
    QVERIFY(w.isVisible());
    // F1 opens the information window, and brings the same one forward later.
    QVERIFY(w.infoWindow().isNull());
    press(Qt::Key_F1);
    QPointer<prginfo> info = w.infoWindow();
    QVERIFY(info);
    QVERIFY(info->isVisible());
    info->hide();
    activate(w);
    press(Qt::Key_F1);
    QCOMPARE(w.infoWindow(), info);
    QVERIFY(info->isVisible());
}

// Screen readers say the keys: each key bound in the window, found from the bindings, on the
// control it clicks; the designed tool tip keeps its text. The arrows of the sounds are bound by
// the group's key filter, which no binding shows.
void TestAlarmKeys::keysAreDescribed()
{
    AlarmFixture f;
    QCOMPARE(f.logo()->toolTip(), QStringLiteral("Click to know about"));
    QCOMPARE(f.logo()->accessibleDescription(), QStringLiteral("Click to know about. Key: F1"));
    verifyEveryBoundKeyDescribed(f.w.get());
    for (QRadioButton* option : f.soundOptions())
        QCOMPARE(option->accessibleDescription(), QStringLiteral("Keys: Up, Down, Left, Right"));
}

// The controls with keys never take the focus: a screen reader hears the keys in the window's
// description, which it says when the window gets the focus. Each key bound is said there.
void TestAlarmKeys::windowSaysItsKeys()
{
    AlarmFixture f;
    const QString said = f.w->accessibleDescription();
    const QList<QShortcut*> bound = f.w->findChildren<QShortcut*>();
    QVERIFY(!bound.isEmpty());
    for (const QShortcut* shortcut : bound)
        QVERIFY2(said.contains(shortcut->key().toString(QKeySequence::NativeText) + QLatin1Char(' ')),
                 qPrintable(said));
    QCOMPARE(said, QStringLiteral("Keys: F1 information, Ctrl+M reminder, Esc hide"));
}

QTEST_MAIN(TestAlarmKeys)
#include "tst_alarm_keys.moc"
