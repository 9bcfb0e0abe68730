// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/AlarmTiming.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

#include <QDateTime>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kDay = 86400;
constexpr qint64 kSecondMs = 1000;
// How far a tick may stray from its moment and still be counted as that tick: half a period.
constexpr qint64 kTickSlackMs = platform::kTimerPeriodMs / 2;

qint64 floorMod(qint64 a, qint64 b) { return a - platform::floorDiv(a, b) * b; }

int offsetAt(const QTimeZone& zone, qint64 instant)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc()));
}

// The wall clock shows the local moment at this instant, or has just skipped forward over it.
bool showsAt(const QTimeZone& zone, qint64 instant, qint64 wallMoment)
{
    const qint64 shown = wallSeconds(zone, instant);
    return shown == wallMoment || (wallSeconds(zone, instant - 1) < wallMoment && wallMoment <= shown);
}

qint64 shownSecond(const ClockReading& reading)
{
    return wallSeconds(reading.zone, platform::floorDiv(reading.wallMs, kSecondMs));
}

} // namespace

qint64 wallSeconds(const QTimeZone& zone, qint64 instant) { return instant + offsetAt(zone, instant); }

qint64 firstShowing(const QTimeZone& zone, qint64 from, int secondOfDay)
{
    // Where the wall clock can show the moment: at the moment less each offset the zone uses
    // nearby, or at one of its changes of offset.
    const qint64 before = from - 2 * kDay, after = from + 4 * kDay;
    std::vector<int> offsets{offsetAt(zone, before), offsetAt(zone, from), offsetAt(zone, after)};
    std::vector<qint64> changes;
    for (const QTimeZone::OffsetData& change :
         zone.transitions(QDateTime::fromSecsSinceEpoch(before, QTimeZone::utc()),
                          QDateTime::fromSecsSinceEpoch(after, QTimeZone::utc()))) {
        changes.push_back(change.atUtc.toSecsSinceEpoch());
        offsets.push_back(change.offsetFromUtc);
    }
    const qint64 today = platform::floorDiv(wallSeconds(zone, from), kDay);
    qint64 due = std::numeric_limits<qint64>::max();
    for (qint64 day = today - 1; day <= today + 2; ++day) {
        const qint64 wallMoment = day * kDay + secondOfDay;
        std::vector<qint64> candidates = changes;
        for (int offset : offsets)
            candidates.push_back(wallMoment - offset);
        for (qint64 instant : candidates)
            if (instant >= from && instant < due && showsAt(zone, instant, wallMoment))
                due = instant;
    }
    return due;
}

qint64 wholeSecondsBetween(qint64 fromMs, qint64 toMs)
{
    return std::max<qint64>(0, platform::floorDiv(toMs - fromMs + kTickSlackMs, kSecondMs));
}

AlarmTiming AlarmTiming::afterDuration(const ClockReading& armed, int seconds)
{
    AlarmTiming timing;
    timing.byDuration_ = true;
    timing.dueElapsedMs_ = armed.elapsedMs - floorMod(armed.wallMs, kSecondMs) + seconds * kSecondMs;
    return timing;
}

AlarmTiming AlarmTiming::atTimeOfDay(const ClockReading& armed, int secondOfDay)
{
    AlarmTiming timing;
    timing.secondOfDay_ = secondOfDay;
    // The second shown at arming counts as shown after it.
    timing.lastShown_ = shownSecond(armed) - 1;
    return timing;
}

qint64 AlarmTiming::tick(const ClockReading& now)
{
    if (byDuration_) {
        const qint64 leftMs = dueElapsedMs_ - now.elapsedMs;
        return leftMs <= 0 ? 0 : platform::floorDiv(leftMs + kSecondMs - 1, kSecondMs);
    }
    const qint64 shown = shownSecond(now);
    const qint64 nextAfterLast = lastShown_ + 1 + floorMod(secondOfDay_ - (lastShown_ + 1), kDay);
    const bool due = floorMod(shown, kDay) == secondOfDay_ || (shown > lastShown_ && nextAfterLast <= shown);
    lastShown_ = shown;
    if (due)
        return 0;
    const qint64 instant = platform::floorDiv(now.wallMs, kSecondMs);
    return firstShowing(now.zone, instant + 1, secondOfDay_) - instant;
}

int AlarmTiming::ringsAt(const ClockReading& now) const
{
    if (!byDuration_)
        return secondOfDay_;
    const qint64 dueWallMs = now.wallMs + (dueElapsedMs_ - now.elapsedMs);
    // It rings at the first tick from the due moment on: timers tick on the wall clock's multiples
    // of their period.
    const qint64 firstTick = platform::nextBoundaryAfter(dueWallMs - 1, platform::kTimerPeriodMs);
    const qint64 ringingSecond = platform::floorDiv(firstTick, kSecondMs);
    return int(floorMod(wallSeconds(now.zone, ringingSecond), kDay));
}

platform::RingMoment AlarmTiming::ringMoment(const ClockReading& now) const
{
    if (byDuration_)
        return {dueElapsedMs_, std::nullopt};
    // The second shown now rings at this tick if no tick has counted it yet.
    const qint64 instant = platform::floorDiv(now.wallMs, kSecondMs);
    const qint64 from = shownSecond(now) > lastShown_ ? instant : instant + 1;
    const qint64 due = firstShowing(now.zone, from, secondOfDay_);
    return {now.elapsedMs + due * kSecondMs - now.wallMs, wallSeconds(now.zone, due) * kSecondMs};
}
