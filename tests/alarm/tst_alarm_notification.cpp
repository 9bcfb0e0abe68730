// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's notification of the ringing alarm: one at each firing with the reminder, taken
// down at Stop and before the program ends, and its Stop doing what the Stop button does.

#include "AlarmFixture.h"

#include "platform/Timer.h"

#include <QCloseEvent>
#include <QtTest>

namespace {
const QString kPrepared = QStringLiteral("prepare");
const QString kShown = QStringLiteral("show The alarm rings | Water the plants");

// Armed at 12:00:00 for two seconds with the reminder "Water the plants".
void armWithReminder(AlarmFixture& f)
{
    f.fake.dialogs.answers.push_back(QStringLiteral("Water the plants"));
    f.w->Label7_Click();
    f.armDuration(0, 0, 2);
}

void ringAt12_00_02(AlarmFixture& f)
{
    armWithReminder(f);
    f.tickAt(12, 0, 1);
    // Armed, the notifications get ready; nothing is shown before the alarm second.
    QCOMPARE(f.fake.notifications.calls, QStringList{kPrepared});
    f.tickAt(12, 0, 2);
    QVERIFY(f.ringing());
}
} // namespace

class TestAlarmNotification : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installLookOnce(); }
    void oneAtEachFiring();
    void stopWithdrawsIt_data();
    void stopWithdrawsIt();
    void stopInTheNotificationOnlyWhileRinging();
    void withdrawnBeforeTheEnd();
};

void TestAlarmNotification::oneAtEachFiring()
{
    AlarmFixture f;
    ringAt12_00_02(f);
    QCOMPARE(f.fake.notifications.calls, (QStringList{kPrepared, kShown}));
    for (int s = 3; s < 6; ++s)
        f.tickAt(12, 0, s);
    QCOMPARE(f.fake.notifications.calls, (QStringList{kPrepared, kShown}));
    f.w->Stopp_Click();
    f.armDuration(0, 0, 1);
    f.tickAt(12, 0, 7);
    QCOMPARE(f.fake.notifications.calls,
             (QStringList{kPrepared, kShown, QStringLiteral("withdraw"), kPrepared, kShown}));
}

// The Stop button and the notification's Stop leave the window, the sound and the notification
// alike.
void TestAlarmNotification::stopWithdrawsIt_data()
{
    QTest::addColumn<bool>("fromNotification");
    QTest::newRow("Stop button") << false;
    QTest::newRow("Stop in the notification") << true;
}

void TestAlarmNotification::stopWithdrawsIt()
{
    QFETCH(bool, fromNotification);
    AlarmFixture f;
    ringAt12_00_02(f);
    f.fake.sound.clear();
    if (fromNotification)
        f.fake.notifications.chooseStop();
    else
        f.w->Stopp_Click();
    QVERIFY(!f.ringing());
    QCOMPARE(f.ringingTimer()->period(), 0);
    QCOMPARE(f.fake.sound.calls, QStringList{QStringLiteral("stop")});
    QVERIFY(!f.stopButton()->isEnabled());
    QVERIFY(f.okButton()->isEnabled());
    QCOMPARE(f.reminderLabel()->text(), QStringLiteral(" Click & write a message "));
    QCOMPARE(f.fake.notifications.calls, (QStringList{kPrepared, kShown, QStringLiteral("withdraw")}));
}

// Stop in a notification left from a firing before does not disarm the alarm set since.
void TestAlarmNotification::stopInTheNotificationOnlyWhileRinging()
{
    AlarmFixture f;
    armWithReminder(f);
    f.fake.notifications.chooseStop();
    QVERIFY(f.stopButton()->isEnabled());
    QCOMPARE(f.countdownTimer()->period(), platform::kTimerPeriodMs);
    f.tickAt(12, 0, 2);
    QVERIFY(f.ringing());
}

void TestAlarmNotification::withdrawnBeforeTheEnd()
{
    AlarmFixture f;
    ringAt12_00_02(f);
    QCloseEvent close;
    QCoreApplication::sendEvent(f.w.get(), &close);
    QCOMPARE(f.fake.notifications.calls,
             (QStringList{kPrepared, kShown,
                          QStringLiteral("withdraw before end within %1").arg(AlarmMain::kWithdrawalWaitMs),
                          QStringLiteral("end program")}));
}

QTEST_MAIN(TestAlarmNotification)
#include "tst_alarm_notification.moc"
