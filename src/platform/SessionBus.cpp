// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SessionBus.h"

#include <QByteArray>
#include <QtGlobal>
#include <condition_variable>
#include <dbus/dbus.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>

namespace platform {

struct SessionBusProbe::Answer {
    std::mutex mutex;
    std::condition_variable given;
    bool answered = false;
};

namespace {

// Where the session bus is, as libdbus finds it: the address given, else the user's bus in the
// runtime folder, else one launched for the display.
QByteArray sessionBusAddress()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtimeBus = qgetenv("XDG_RUNTIME_DIR") + "/bus";
    struct stat file {};
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && stat(runtimeBus.constData(), &file) == 0
        && S_ISSOCK(file.st_mode))
        return "unix:path=" + runtimeBus;
    return "autolaunch:";
}

// Not dbus_bus_get_private: libdbus holds a lock of its own over that call's whole wait, and Qt's
// connection then waited on it.
void greetSessionBus(const QByteArray& address)
{
    DBusError error;
    dbus_error_init(&error);
    if (DBusConnection* connection = dbus_connection_open_private(address.constData(), &error)) {
        dbus_connection_set_exit_on_disconnect(connection, false);
        dbus_bus_register(connection, &error);
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
    dbus_error_free(&error);
}

} // namespace

SessionBusProbe::SessionBusProbe() : answer_(std::make_shared<Answer>())
{
    try {
        std::thread([answer = answer_, address = sessionBusAddress()] {
            greetSessionBus(address);
            const std::lock_guard<std::mutex> lock(answer->mutex);
            answer->answered = true;
            answer->given.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had (a memory limit): Qt asks the bus itself, as it always did.
        answer_->answered = true;
    }
}

bool SessionBusProbe::answeredBy(std::chrono::steady_clock::time_point deadline) const
{
    std::unique_lock<std::mutex> lock(answer_->mutex);
    return answer_->given.wait_until(lock, deadline, [this] { return answer_->answered; });
}

} // namespace platform
