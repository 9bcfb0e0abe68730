// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessSetup.h"

#include "platform/Display.h"
#include "platform/MemoryLimit.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>

namespace platform {

namespace {

constexpr rlim_t kMainStackBytes = 8 * 1024 * 1024;

[[noreturn]] void refuseToStart(const QString& problem)
{
    std::fprintf(stderr, "harnwick-alarm: %s\n", problem.toLocal8Bit().constData());
    std::exit(2);
}

} // namespace

// In this order: the environment and the allocator change before any thread starts, since
// neither is safe to change beside other threads; a user's own value of a variable stands.
std::unique_ptr<QApplication> startProcess(int argc, char** argv)
{
    // One malloc arena: the clip's player grew the process 0.4 MB at every opening in arenas of its threads.
    mallopt(M_ARENA_MAX, 1);
    // Orc (GStreamer, under the clip) writes its code through a mapped file: SIGBUS on a full disk.
    if (!qEnvironmentVariableIsSet("ORC_CODE"))
        qputenv("ORC_CODE", "backup");
    // Fontconfig's parser, on this thread, needs more than 80 KiB of stack: under ulimit -s 64 a fault.
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur < kMainStackBytes) {
        stack.rlim_cur = std::min(kMainStackBytes, stack.rlim_max);
        setrlimit(RLIMIT_STACK, &stack);
    }

    if (std::optional<QString> problem = memoryLimitProblem())
        refuseToStart(*problem);
    if (std::optional<QString> problem = stackLimitProblem())
        refuseToStart(*problem);
    if (std::optional<QString> problem = displayProblem())
        refuseToStart(*problem);

    // Repaints over the X connection: through shared memory each cost a round trip and an event more.
    // Qt reads it only while connecting; taken out again so that no later process inherits it.
    const bool overConnection = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (overConnection)
        qputenv("QT_XCB_NO_MITSHM", "1");
    std::unique_ptr<QApplication> application = makeApplication(argc, argv);
    if (overConnection)
        qunsetenv("QT_XCB_NO_MITSHM");
    return application;
}

} // namespace platform
