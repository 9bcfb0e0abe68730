// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessSetup.h"

#include "platform/Display.h"
#include "platform/MemoryLimit.h"
#include "platform/PulseClientConfig.h"
#include "platform/SessionBus.h"

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

namespace platform {

namespace {

constexpr rlim_t kMainStackBytes = 8 * 1024 * 1024;
constexpr std::size_t kThreadStackBytesUnderLimit = 1024 * 1024;
const QString kSystemClientConfig = QStringLiteral("/etc/pulse/client.conf");
// How long the start waits for the session bus to answer: the window shows within 2 s of the
// start whatever the bus does.
constexpr std::chrono::milliseconds kBusAnswer{1000};
// An address libdbus refuses at once.
constexpr const char* kNoBus = "disabled:";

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
    // libpulse's 64 MiB shared pool did not fit under ulimit -v 320 (no sound): a small private one.
    if (!roomForSharedSoundPool()) {
        if (const std::optional<QByteArray> config =
                memoryFilePath(clientConfigWithSmallPool(kSystemClientConfig, usersClientConfigFile())))
            qputenv("PULSE_CLIENTCONFIG", *config);
        // Threads' stacks of 8 MiB each left the sound no room under ulimit -v 112: 1 MiB is ample.
        pthread_attr_t threads;
        if (pthread_attr_init(&threads) == 0) {
            if (pthread_attr_setstacksize(&threads, kThreadStackBytesUnderLimit) == 0)
                pthread_setattr_default_np(&threads);
            pthread_attr_destroy(&threads);
        }
    }
    // Fontconfig's parser, on this thread, needs more than 80 KiB of stack: under ulimit -s 64 a fault.
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur < kMainStackBytes) {
        stack.rlim_cur = std::min(kMainStackBytes, stack.rlim_max);
        setrlimit(RLIMIT_STACK, &stack);
    }

    // Asked meanwhile; the bus is the one thing that may keep the start waiting for good.
    const auto asked = std::chrono::steady_clock::now();
    const SessionBusProbe bus;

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
    // Qt's screen-reader bridge connects the session bus on this thread when the first control is
    // made, and waits for it without a time limit: with a bus that never answered, the window never
    // showed. The bridge, made now, then finds no bus. Set beside the probe's thread, which read
    // the environment as it started and waits on the bus since.
    const bool busSilent = !bus.answeredBy(asked + kBusAnswer);
    const bool usersBusSet = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray usersBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (busSilent) {
        std::fprintf(stderr, "harnwick-alarm: the session bus does not answer: no screen reader and no desktop "
                             "notifications\n");
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    }
    std::unique_ptr<QApplication> application = makeApplication(argc, argv);
    if (overConnection)
        qunsetenv("QT_XCB_NO_MITSHM");
    if (busSilent) {
        QAccessible::isActive();
        if (!usersBusSet)
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", usersBus);
    }
    return application;
}

} // namespace platform
