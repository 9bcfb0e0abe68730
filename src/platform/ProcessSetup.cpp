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

std::optional<QByteArray> environmentValue(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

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
    // The session bus is asked while the application is made: the one thing that may keep the
    // start waiting for good. The probe takes the bus's address before its thread starts.
    const auto asked = std::chrono::steady_clock::now();
    const SessionBusProbe bus;
    std::unique_ptr<QApplication> application = makeApplication(argc, argv);
    if (overConnection)
        qunsetenv("QT_XCB_NO_MITSHM");

    // Qt's screen-reader bridge connects the session bus on this thread as the first control is
    // made, and waits for it without a time limit: with a bus that never answered, the window
    // never showed. Where the bus has not greeted the probe by now, the bridge is made at once,
    // with an address libdbus refuses, and finds no bus. The environment changes beside Qt's
    // event thread and the probe's, which do not read it.
    if (!bus.answeredBy(asked + kBusAnswer)) {
        std::fprintf(stderr, "harnwick-alarm: the session bus does not answer: no screen reader and no desktop "
                             "notifications\n");
        const std::optional<QByteArray> usersBus = environmentValue("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
        QAccessible::isActive();
        if (usersBus)
            qputenv("DBUS_SESSION_BUS_ADDRESS", *usersBus);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    return application;
}

} // namespace platform
