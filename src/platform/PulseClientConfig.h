// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The settings libpulse would read, the system's file and its folder of drop-ins, then the
// user's file, followed by a pool that needs no shared memory and little address space: the
// client's usual pool is 64 MiB of shared memory. libpulse reads these settings only from a
// file that replaces the user's and the system's, so they are carried over.
QByteArray clientConfigWithSmallPool(const QString& systemFile, const QString& usersFile);

// The user's own client configuration file, as libpulse finds it.
QString usersClientConfigFile();

// A file in memory only, holding text, open for the process's life: its path in /proc names it
// while the process lives, and nothing is written to a disk. Nothing when it cannot be made.
std::optional<QByteArray> memoryFilePath(const QByteArray& text);

} // namespace platform
