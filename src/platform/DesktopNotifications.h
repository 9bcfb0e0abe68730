// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Notifications.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <functional>
#include <memory>
#include <optional>

class QDBusPendingCall;

namespace platform {

// The reminder as a notification's body: escaped where the service reads markup there, as it
// stands where it shows the text as typed.
QString notificationBody(const QString& text, bool serviceReadsMarkup);

// The freedesktop notification service (org.freedesktop.Notifications) on the session bus.
// The bus is connected off the window thread at the first notification, and every call to the
// service is asynchronous: a bus or a service that never answers holds up nothing. A service
// that answers late still gets its notification withdrawn once the alarm has been stopped.
class DesktopNotifications final : public Notifications, protected QDBusContext {
    Q_OBJECT
public:
    DesktopNotifications();
    ~DesktopNotifications() override;

    void prepare() override;
    void showAlarm(const QString& summary, const QString& body) override;
    void withdraw() override;
    void withdrawBeforeEnd(int maxWaitMs) override;

private slots:
    // The service's signals, by their names on the bus.
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    struct Link;
    struct Wanted {
        QString summary, body;
    };
    void connectMeanwhile();
    void connected(const QDBusConnection& bus);
    void deliver();
    void askCapabilities();
    void sendNotify(bool readsMarkup);
    void sendClose(uint id);
    void watch(const QDBusPendingCall& call, std::function<void(const QDBusPendingCall&)> done);
    bool fromService() const;

    std::shared_ptr<Link> link_;
    bool connecting_ = false;
    std::optional<QDBusConnection> bus_;
    std::optional<bool> readsMarkup_; // what the service said it does, once it has said
    bool askingCapabilities_ = false;
    std::optional<Wanted> wanted_; // the notification to show, until withdrawn
    bool notifySent_ = false;      // for wanted_
    quint64 generation_ = 0;       // of wanted_: each showing and each withdrawal starts one
    uint id_ = 0;                  // the service's number of the notification up, 0 for none
    QString service_;              // the bus name of the service that showed it
    int callsInFlight_ = 0;
    std::function<void()> settled_; // while withdrawBeforeEnd waits
};

} // namespace platform
