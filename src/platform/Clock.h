// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDateTime>

namespace platform {

// The local wall clock. Window code asks this, never the system directly, so tests can set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Seconds since midnight, 0..86399.
inline int secondOfDay(const QTime& t) { return t.hour() * 3600 + t.minute() * 60 + t.second(); }

} // namespace platform
