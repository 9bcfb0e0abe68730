// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <optional>

namespace platform {

// Why the program cannot start within the process's address-space limit (ulimit -v), as one
// line for the user; nothing when it can. Asked before the application object exists: below
// the limit Qt fails in many ways, some of them an abort.
std::optional<QString> memoryLimitProblem();

// Whether the process's address space is limited (ulimit -v).
bool addressSpaceLimited();

// Whether the address-space limit leaves room for the sound server client's usual pool of shared
// memory, 64 MiB.
bool roomForSharedSoundPool();

// Why the program cannot start within the hard limit of its stack (ulimit -s), as one line;
// nothing when it can. A soft limit below the need is raised at start.
std::optional<QString> stackLimitProblem();

} // namespace platform
