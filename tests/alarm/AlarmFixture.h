// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An alarm window on fake platform parts, started at a chosen time of day.

#include "alarm/AlarmMain.h"
#include "platform/Fonts.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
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

    // The window's controls, by what they are.
    platform::Frame* settingFrame() const { return w->Frame2; }
    platform::Frame* soundFrame() const { return w->Frame1; }
    platform::Label* clockTitle() const { return w->Label5; }
    // Hour, minute, second.
    std::array<platform::Label*, 3> clockDigits() const { return {w->Label2[0], w->Label2[1], w->Label2[2]}; }
    // "Hr:", "min:", "sec".
    std::array<platform::Label*, 3> clockUnits() const { return {w->Label2[5], w->Label2[4], w->Label2[3]}; }
    platform::Label* durationTitle() const { return w->Label4; }
    const std::array<QLineEdit*, 3>& durationBoxes() const { return w->Text2; }
    platform::Label* timeOfDayTitle() const { return w->Label3; }
    const std::array<QLineEdit*, 3>& timeOfDayBoxes() const { return w->Text1; }
    QPushButton* orButton() const { return w->Orr; }
    platform::Label* armedMomentLabel() const { return w->Label1; }
    QPushButton* okButton() const { return w->OK; }
    QPushButton* stopButton() const { return w->Stopp; }
    platform::Label* countdownLabel() const { return w->Label6[2]; }
    platform::Label* reminderLabel() const { return w->Label7; }
    platform::Label* ringingSecondsLabel() const { return w->Label10; }
    platform::Label* hideLabel() const { return w->Label8; }
    const std::array<QRadioButton*, modAlarm::kSounds>& soundOptions() const { return w->Option1; }
    platform::Image* logo() const { return w->Picture1; }
    platform::Image* blackBanner() const { return w->Image1[1]; }
    platform::Image* redBanner() const { return w->Image1[0]; }
    platform::Timer* clockTimer() const { return w->Timer2; }
    platform::Timer* countdownTimer() const { return w->Timer1; }
    platform::Timer* ringingTimer() const { return w->Timer3; }

    static fakes::ManualTimer* manual(platform::Timer* t) { return static_cast<fakes::ManualTimer*>(t); }

    // Time passes until the moment, on the wall clock and in elapsed time alike, then one tick.
    void tickAt(const QDateTime& moment)
    {
        fake.clock.setElapsed(fake.clock.elapsedMs() + std::max<qint64>(0, fake.clock.now().msecsTo(moment)));
        fake.clock.set(moment);
        tick();
    }
    // The wall clock is set to the moment (elapsed time stands), then one tick.
    void tickAfterSettingClock(const QDateTime& moment)
    {
        fake.clock.set(moment);
        tick();
    }
    // One half-second boundary as the real timers give it: clock first, then countdown, then
    // the signalling tick; a timer started during this boundary waits for the next one.
    void tick()
    {
        const bool countdownRunning = countdownTimer()->period() > 0;
        const bool signallingRunning = ringingTimer()->period() > 0;
        manual(clockTimer())->fire();
        if (countdownRunning)
            manual(countdownTimer())->fire();
        if (signallingRunning)
            manual(ringingTimer())->fire();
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
        setRow(durationBoxes(), QString::number(h), QString::number(m), QString::number(s));
        w->OK_Click();
    }
    // At the clock's moment: a tick, then OK with the entry in the row of the mode chosen.
    void tickAndArm(bool timeOfDay, const QList<int>& entry)
    {
        tickAt(fake.clock.now());
        if (timeOfDay)
            w->Orr_Click();
        setRow(timeOfDay ? timeOfDayBoxes() : durationBoxes(), QString::number(entry[0]), QString::number(entry[1]),
               QString::number(entry[2]));
        w->OK_Click();
    }
    bool ringing() const { return ringingTimer()->period() > 0 && w->SecondsLeft == 0; }
};

inline void installLookOnce()
{
    static bool done = false;
    if (!done) {
        platform::installDesignLook();
        done = true;
    }
}
