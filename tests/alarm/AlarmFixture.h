#pragma once
// An alarm window on fake platform parts, started at a chosen time of day.

#include "alarm/AlarmMain.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

struct AlarmFixture {
    fakes::TestPlatform fake;
    std::unique_ptr<AlarmMain> w;

    explicit AlarmFixture(const QDateTime& start = QDateTime(QDate(2026, 12, 18), QTime(12, 0, 0)))
    {
        fake.clock.set(start);
        w = std::make_unique<AlarmMain>(fake.platform);
        w->Form_Load();
    }

    static fakes::ManualTimer* manual(platform::Timer* t) { return static_cast<fakes::ManualTimer*>(t); }

    // One half-second boundary as the real timers give it: clock first, then countdown, then
    // the signalling tick; a timer started during this boundary waits for the next one.
    void tickAt(const QDateTime& moment)
    {
        fake.clock.set(moment);
        const bool countdownRunning = w->Timer1->period() > 0;
        const bool signallingRunning = w->Timer3->period() > 0;
        manual(w->Timer2)->fire();
        if (countdownRunning)
            manual(w->Timer1)->fire();
        if (signallingRunning)
            manual(w->Timer3)->fire();
    }
    void tickAt(int h, int m, int s, int ms = 2) { tickAt(QDateTime(fake.clock.now().date(), QTime(h, m, s, ms))); }

    void setRow(const std::array<QLineEdit*, 3>& row, const QString& a, const QString& b, const QString& c)
    {
        row[0]->setText(a);
        row[1]->setText(b);
        row[2]->setText(c);
    }
    void armDuration(int h, int m, int s)
    {
        setRow(w->Text2, QString::number(h), QString::number(m), QString::number(s));
        w->OK_Click();
    }
    // At the clock's moment: a tick, then OK with the entry in the row of the mode chosen.
    void tickAndArm(bool timeOfDay, const QList<int>& entry)
    {
        tickAt(fake.clock.now());
        if (timeOfDay)
            w->Orr_Click();
        setRow(timeOfDay ? w->Text1 : w->Text2, QString::number(entry[0]), QString::number(entry[1]),
               QString::number(entry[2]));
        w->OK_Click();
    }
    bool ringing() const { return w->Timer3->period() == 500 && w->SecondsLeft == 0; }
};

inline void installLookOnce()
{
    static bool done = false;
    if (!done) {
        platform::installDesignLook();
        done = true;
    }
}
