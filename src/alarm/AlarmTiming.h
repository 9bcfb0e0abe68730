// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QTimeZone>
#include <QtGlobal>

// When an armed alarm is due, and how far off that is. Instants are real time: seconds since
// the epoch, counted in UTC, so a suspend counts and a change of the local offset does not.
class AlarmTiming {
public:
    // Due a number of real seconds after the arming instant, whatever the local clock does.
    static AlarmTiming afterDuration(qint64 armedAt, qint64 seconds);
    // Due when the local wall clock of the zone first shows the time of day (seconds since
    // midnight) at or after the arming instant. A time the clock skips forward over is due at
    // the instant of the skip; a time the clock shows twice is due the first time.
    static AlarmTiming atTimeOfDay(const QTimeZone& zone, qint64 armedAt, int secondOfDay);

    qint64 due() const { return due_; }
    // Real seconds until the due instant; 0 once it has come or passed.
    qint64 secondsLeft(qint64 now) const { return now >= due_ ? 0 : due_ - now; }
    bool isDue(qint64 now) const { return now >= due_; }

private:
    explicit AlarmTiming(qint64 due) : due_(due) {}
    qint64 due_;
};

// The wall clock of a zone at an instant: seconds since the epoch as the local clock counts them.
qint64 wallSeconds(const QTimeZone& zone, qint64 instant);
