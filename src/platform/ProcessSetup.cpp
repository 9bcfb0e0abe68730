// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessSetup.h"

#include "platform/Display.h"
#include "platform/Fonts.h"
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

// The default stack of the threads started from now on.
void setThreadStacks(std::size_t bytes)
{
    pthread_attr_t threads;
    if (pthread_attr_init(&threads) != 0)
        return;
    if (pthread_attr_setstacksize(&threads, bytes) == 0)
        pthread_setattr_default_np(&threads);
    pthread_attr_destroy(&threads);
}

} // namespace

// In this order: the environment and the allocator change while no other thread reads them;
// a user's own value of a variable stands.
std::unique_ptr<QApplication> startProcess(int argc, char** argv)
{
    // Orc (GStreamer, under the clip) writes its code through a mapped file: SIGBUS on a full disk.
    if (!qEnvironmentVariableIsSet("ORC_CODE"))
        qputenv("ORC_CODE", "backup");
    const bool tightAddressSpace = !roomForSharedSoundPool();
    if (tightAddressSpace) {
        // libpulse's 64 MiB shared pool did not fit under ulimit -v 320 (no sound): a small private one.
        if (const std::optional<QByteArray> config =
                memoryFilePath(clientConfigWithSmallPool(kSystemClientConfig, usersClientConfigFile())))
            qputenv("PULSE_CLIENTCONFIG", *config);
        // Threads' stacks of 8 MiB each left the sound no room under ulimit -v 112: 1 MiB is ample.
        setThreadStacks(kThreadStackBytesUnderLimit);
    }
    // Each thread's malloc arena reserves 64 MiB: under 160 MiB Qt's X event thread found no room.
    if (addressSpaceLimited())
        mallopt(M_ARENA_MAX, 1);
    // Fontconfig's parser needs more than 80 KiB of stack: under ulimit -s 64 a fault.
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur < kMainStackBytes) {
        stack.rlim_cur = std::min(kMainStackBytes, stack.rlim_max);
        setrlimit(RLIMIT_STACK, &stack);
        if (!tightAddressSpace)
            setThreadStacks(stack.rlim_cur);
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
    // Qt takes the launcher's DESKTOP_STARTUP_ID out while it connects, as fontconfig's thread reads
    // the environment: put last, its removal moves no other variable.
    if (const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID"); !startupId.isNull()) {
        qunsetenv("DESKTOP_STARTUP_ID");
        qputenv("DESKTOP_STARTUP_ID", startupId);
    }
    // The session bus is asked while the application is made: the one thing that may keep the
    // start waiting for good. The probe takes the bus's address before its thread starts.
    const auto asked = std::chrono::steady_clock::now();
    const SessionBusProbe bus;
    // Fontconfig's start on a thread of its own while Qt connects: 4-5 ms sooner to the first paint.
    std::future<void> fontconfig = startFontconfig();
    std::unique_ptr<QApplication> application = makeApplication(argc, argv);
    fontconfig.wait();
    if (overConnection)
        qunsetenv("QT_XCB_NO_MITSHM");
    // One malloc arena for the threads from now on: the clip's player grew the process 0.4 MB at
    // every opening in arenas of its threads. Not before: sharing fontconfig's arena cost 3 ms.
    mallopt(M_ARENA_MAX, 1);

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
