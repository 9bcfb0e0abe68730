// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The threads of the test's own process, by the names the system knows them by.

#include <QLatin1String>
#include <QStringList>

namespace support {

// What Qt names the threads of its thread pools.
inline constexpr QLatin1String kPooledThreadName("Thread (pooled)");

// The names of this process's threads, from /proc/self/task.
QStringList threadNames();

} // namespace support
