// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SoundOutput.h"

#include <QTimeZone>
#include <QtGlobal>

// The two clocks at one moment, and the zone the window shows the wall clock in.
struct ClockReading {
    qint64 wallMs;    // the wall clock: milliseconds since the epoch, UTC
    QTimeZone zone;   // the zone of the local wall clock shown
    qint64 elapsedMs; // elapsed time: counts a suspend, no change of the wall clock or zone moves it
};

// When an armed alarm rings, asked at each tick of the countdown.
class AlarmTiming {
public:
    // Rings when the elapsed time has run the duration from the wall clock's second at arming,
    // whatever is done meanwhile to the wall clock or the zone.
    static AlarmTiming afterDuration(const ClockReading& armed, int seconds);
    // Rings at the first tick after arming at which the local wall clock, as it is then, shows the
    // time of day (seconds since midnight) or has passed over it going forward: a change of zone
    // or a clock set either way counts from what the clock shows now.
    static AlarmTiming atTimeOfDay(const ClockReading& armed, int secondOfDay);

    // Seconds left at a tick; 0 when the alarm is due. Remembers what the clock showed, so that
    // the next tick can tell whether the clock has passed the time since.
    qint64 tick(const ClockReading& now);
    // The time of day (0..86399) the clock will show as the alarm rings, if both clocks run on
    // from now undisturbed.
    int ringsAt(const ClockReading& now) const;
    // When the sound output is to ring it, if both clocks run on from now undisturbed: for a time
    // of day, with what the local clock shows then, so that a clock set back withholds the sound.
    platform::RingMoment ringMoment(const ClockReading& now) const;

private:
    AlarmTiming() = default;

    bool byDuration_ = false;
    qint64 dueElapsedMs_ = 0; // a duration: the elapsed time at which it rings
    int secondOfDay_ = 0;     // a time of day: the time
    qint64 lastShown_ = 0;    // a time of day: the local clock's second at the previous tick
};

// The wall clock of a zone at an instant: seconds since the epoch as the local clock counts them.
qint64 wallSeconds(const QTimeZone& zone, qint64 instant);

// The first instant, from an instant on (seconds since the epoch), at which the wall clock of the
// zone, ticking on undisturbed, shows the time of day or skips forward over it. A time the clock
// skips over is shown at the instant of the skip; of a time the clock shows twice, the first
// showing; the second a backward change lands on is shown.
qint64 firstShowing(const QTimeZone& zone, qint64 from, int secondOfDay);

// Whole elapsed seconds from one tick to another. Ticks come every half second, a little late or
// early: one half a second after the first still counts 0, one a second after counts 1.
qint64 wholeSecondsBetween(qint64 fromMs, qint64 toMs);
