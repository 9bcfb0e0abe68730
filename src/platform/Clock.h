// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDateTime>
#include <ctime>

namespace platform {

// The local wall clock, and beside it elapsed time. Window code asks this, never the system
// directly, so tests can set both.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds of elapsed time: it counts a suspend, and no change of the wall clock or of
    // the zone moves it. Only differences mean anything.
    virtual qint64 elapsedMs() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 elapsedMs() const override
    {
        timespec t{};
        clock_gettime(CLOCK_BOOTTIME, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }
};

// a / b rounded down (b > 0). Built-in division rounds toward zero, which for an epoch value
// before 1970 lands one step late.
inline qint64 floorDiv(qint64 a, qint64 b) { return a / b - (a % b < 0 ? 1 : 0); }

// Seconds since midnight, 0..86399.
inline int secondOfDay(const QTime& t) { return t.hour() * 3600 + t.minute() * 60 + t.second(); }

} // namespace platform
