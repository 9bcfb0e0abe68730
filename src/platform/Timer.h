// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// The period every timer of the program runs with: the clock, the countdown, the flashing and the
// repeats of the sound, the information window's motion.
constexpr int kTimerPeriodMs = 500;

// A window's timer: a period of 0 stops it, any other period starts it.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void setPeriod(int milliseconds) = 0;
    virtual int period() const = 0;
signals:
    void tick();
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual Timer* create(QObject* parent) = 0;
};

class WallClockTimer;

// The first multiple of the period after a wall-clock moment (ms since the epoch), rounding
// down for moments before 1970 as after it.
inline qint64 nextBoundaryAfter(qint64 nowMs, int period) { return (floorDiv(nowMs, period) + 1) * period; }

// How long after the boundary a tick comes: enough for the new second to be readable.
constexpr qint64 kTickLeadMs = 2;

// The wall-clock moment of a timer's first tick after nowMs.
inline qint64 nextTickAfter(qint64 nowMs, int period) { return nextBoundaryAfter(nowMs, period) + kTickLeadMs; }

// How far behind the moment a wake-up was set for the wall clock may be at the wake-up before it
// counts as set back: wake-ups run on elapsed time, and come a millisecond early at most.
constexpr qint64 kSetBackMs = 50;

// When a timer due at dueMs ticks, at a wake-up set for the wall moment wokeForMs that came at
// nowMs. A wall clock set back meanwhile: now, so that the window shows the new time at once
// (not when the old moment comes again, nor at the next boundary, which may be the next second).
inline qint64 dueAtWakeUp(qint64 dueMs, qint64 wokeForMs, qint64 nowMs, int period)
{
    if (nowMs < wokeForMs - kSetBackMs)
        return nowMs;
    return std::min(dueMs, nextTickAfter(nowMs, period));
}

// Real timers. One precise wake-up serves every running timer: ticks land just after the wall
// clock's multiples of each period (the half seconds, at kTimerPeriodMs), so a clock read on a
// tick shows the second that has just begun, and timers started at different moments tick
// together. Timers tick in the order they were created.
class WallClockTimers final : public QObject, public TimerFactory {
    Q_OBJECT
public:
    // wallMs reads the wall clock in ms since the epoch; tests hand one that they set back.
    explicit WallClockTimers(std::function<qint64()> wallMs = &QDateTime::currentMSecsSinceEpoch);
    Timer* create(QObject* parent) override;

private:
    friend class WallClockTimer;
    void reschedule();
    void dispatch();
    qint64 dueAfter(qint64 nowMs, int period) const;
    void holdNoneBeyondNextTick(qint64 nowMs);

    std::function<qint64()> wallMs_;
    QTimer wake_;
    std::vector<QPointer<WallClockTimer>> timers_;
    qint64 scheduledFor_ = 0;
    bool dispatching_ = false;
};

class WallClockTimer final : public Timer {
    Q_OBJECT
public:
    WallClockTimer(WallClockTimers& engine, QObject* parent);
    void setPeriod(int milliseconds) override;
    int period() const override { return period_; }

private:
    friend class WallClockTimers;
    WallClockTimers& engine_;
    int period_ = 0;
    qint64 due_ = 0; // wall-clock ms of the next tick
};

} // namespace platform
