// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MemoryLimit.h"

#include <sys/resource.h>

namespace platform {

namespace {

// Measured under Xvfb: with 100 MiB the program started and rang, with 92 MiB Qt could not
// start all its threads, and with 88 MiB not its platform plugin. A margin above that, for
// other displays, fonts and locales.
constexpr rlim_t kMinimumAddressSpaceMiB = 112;
constexpr rlim_t kMiB = 1024 * 1024;
// Measured under Xvfb with a hard stack limit: with 88 KiB the program started, with 80 KiB
// fontconfig's parser of its configuration overran the stack. A margin for other configurations.
constexpr rlim_t kMinimumStackKiB = 128;
// Measured: under 320 MiB the sound server's client could not map its 64 MiB shared pool and the
// alarm rang without its sound; with 384 MiB it rang with it. A margin above that.
constexpr rlim_t kRoomForSharedSoundPoolMiB = 512;
constexpr rlim_t kKiB = 1024;

std::optional<rlim_t> addressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return limit.rlim_cur;
}

} // namespace

std::optional<QString> memoryLimitProblem()
{
    const std::optional<rlim_t> limit = addressSpaceLimit();
    if (!limit || *limit >= kMinimumAddressSpaceMiB * kMiB)
        return std::nullopt;
    return QStringLiteral("needs %1 MiB of address space, but the limit (ulimit -v) is %2 MiB")
        .arg(kMinimumAddressSpaceMiB)
        .arg(*limit / kMiB);
}

bool addressSpaceLimited() { return addressSpaceLimit().has_value(); }

bool roomForSharedSoundPool()
{
    const std::optional<rlim_t> limit = addressSpaceLimit();
    return !limit || *limit >= kRoomForSharedSoundPoolMiB * kMiB;
}

std::optional<QString> stackLimitProblem()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_max == RLIM_INFINITY
        || limit.rlim_max >= kMinimumStackKiB * kKiB)
        return std::nullopt;
    return QStringLiteral("needs %1 KiB of stack, but the limit (ulimit -s) is %2 KiB")
        .arg(kMinimumStackKiB)
        .arg(limit.rlim_max / kKiB);
}

} // namespace platform
