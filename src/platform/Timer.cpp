// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Timer.h"
#include "platform/Clock.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

WallClockTimers::WallClockTimers(std::function<qint64()> wallMs) : wallMs_(std::move(wallMs))
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &WallClockTimers::dispatch);
}

Timer* WallClockTimers::create(QObject* parent)
{
    auto* timer = new WallClockTimer(*this, parent);
    timers_.emplace_back(timer);
    return timer;
}

qint64 WallClockTimers::dueAfter(qint64 nowMs, int period) const { return nextTickAfter(nowMs, period); }

// A wall clock set backward must not hold a timer back until the old moment comes again, even
// when it was set back between the reading a due moment came from and this one.
void WallClockTimers::holdNoneBeyondNextTick(qint64 nowMs)
{
    for (const auto& timer : timers_)
        if (timer && timer->period_ > 0)
            timer->due_ = std::min(timer->due_, dueAfter(nowMs, timer->period_));
}

void WallClockTimers::reschedule()
{
    if (dispatching_)
        return; // dispatch() reschedules once it is done
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t.isNull(); }),
                  timers_.end());
    const qint64 now = wallMs_();
    holdNoneBeyondNextTick(now);
    qint64 next = std::numeric_limits<qint64>::max();
    for (const auto& timer : timers_)
        if (timer->period_ > 0)
            next = std::min(next, timer->due_);
    if (next == std::numeric_limits<qint64>::max()) {
        wake_.stop();
        return;
    }
    if (wake_.isActive() && next == scheduledFor_)
        return;
    scheduledFor_ = next;
    wake_.start(int(std::max<qint64>(0, next - now)));
}

void WallClockTimers::dispatch()
{
    const qint64 now = wallMs_();
    // Timers started during this dispatch wait for their next boundary; a snapshot keeps
    // creation order even if a handler creates or deletes timers.
    const std::vector<QPointer<WallClockTimer>> snapshot = timers_;
    std::vector<WallClockTimer*> due;
    for (const auto& timer : snapshot) {
        if (!timer || timer->period_ <= 0)
            continue;
        timer->due_ = dueAtWakeUp(timer->due_, scheduledFor_, now, timer->period_);
        if (timer->due_ <= now + kTickLeadMs)
            due.push_back(timer);
    }
    dispatching_ = true;
    for (const auto& timer : snapshot) {
        if (!timer || std::find(due.begin(), due.end(), timer.data()) == due.end())
            continue;
        if (timer->period_ <= 0 || timer->due_ > now + kTickLeadMs)
            continue; // stopped, or stopped and started again, by an earlier handler
        // The wall clock may have jumped: the next tick is always the next boundary from now.
        timer->due_ = dueAfter(now, timer->period_);
        emit timer->tick();
    }
    dispatching_ = false;
    reschedule();
}

WallClockTimer::WallClockTimer(WallClockTimers& engine, QObject* parent) : Timer(parent), engine_(engine) {}

void WallClockTimer::setPeriod(int milliseconds)
{
    period_ = std::max(0, milliseconds);
    if (period_ > 0)
        due_ = engine_.dueAfter(engine_.wallMs_(), period_);
    engine_.reschedule();
}

} // namespace platform
