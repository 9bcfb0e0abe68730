// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/AlarmTiming.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kDay = 86400;

int offsetAt(const QTimeZone& zone, qint64 instant)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc()));
}

// The wall clock passes the local moment at this instant: it showed less a second before and
// shows it or more now. Ticking normally that is the instant it shows the moment; skipping
// forward over it, the instant of the skip; in an hour shown twice, each of the two passes.
bool passesAt(const QTimeZone& zone, qint64 instant, qint64 wallMoment)
{
    return wallSeconds(zone, instant - 1) < wallMoment && wallMoment <= wallSeconds(zone, instant);
}

} // namespace

qint64 wallSeconds(const QTimeZone& zone, qint64 instant) { return instant + offsetAt(zone, instant); }

AlarmTiming AlarmTiming::afterDuration(qint64 armedAt, qint64 seconds) { return AlarmTiming(armedAt + seconds); }

AlarmTiming AlarmTiming::atTimeOfDay(const QTimeZone& zone, qint64 armedAt, int secondOfDay)
{
    // Where the wall clock can pass the moment: at the moment less each offset the zone uses
    // nearby, or at one of its changes of offset.
    const qint64 from = armedAt - 2 * kDay, to = armedAt + 4 * kDay;
    std::vector<int> offsets{offsetAt(zone, from), offsetAt(zone, armedAt), offsetAt(zone, to)};
    std::vector<qint64> changes;
    for (const QTimeZone::OffsetData& change : zone.transitions(QDateTime::fromSecsSinceEpoch(from, QTimeZone::utc()),
                                                                QDateTime::fromSecsSinceEpoch(to, QTimeZone::utc()))) {
        changes.push_back(change.atUtc.toSecsSinceEpoch());
        offsets.push_back(change.offsetFromUtc);
    }
    const qint64 today = platform::floorDiv(wallSeconds(zone, armedAt), kDay);
    qint64 due = std::numeric_limits<qint64>::max();
    for (qint64 day = today - 1; day <= today + 2; ++day) {
        const qint64 wallMoment = day * kDay + secondOfDay;
        std::vector<qint64> candidates = changes;
        for (int offset : offsets)
            candidates.push_back(wallMoment - offset);
        for (qint64 instant : candidates)
            if (instant >= armedAt && instant < due && passesAt(zone, instant, wallMoment))
                due = instant;
    }
    return AlarmTiming(due);
}
