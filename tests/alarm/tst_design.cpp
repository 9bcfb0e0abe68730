// SPDX-License-Identifier: GPL-3.0-or-later
// The design's numbers, stated here once, against the program's constants: every other test, and
// through the build's tests/design_constants.sh every script, takes them from the program.

#include "alarm/AlarmMain.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"

#include <QtTest>

class TestDesign : public QObject {
    Q_OBJECT

private slots:
    void timersTickEveryHalfSecond() { QCOMPARE(platform::kTimerPeriodMs, 500); }
    void reminderFlashesRedAndBlack()
    {
        QCOMPARE(platform::colorFromBgr(AlarmMain::kFlashRed), QColor(255, 0, 0));
        QCOMPARE(platform::colorFromBgr(AlarmMain::kFlashBlack), QColor(0, 0, 0));
    }
};

QTEST_APPLESS_MAIN(TestDesign)
#include "tst_design.moc"
