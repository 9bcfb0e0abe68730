// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopNotifications.h"
#include "platform/Dialogs.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kStopAction = QStringLiteral("stop");
constexpr uchar kUrgencyNormal = 1;
constexpr uchar kUrgencyCritical = 2;
constexpr int kNeverExpires = 0;
constexpr int kExpiresAtOnceMs = 1;
// A service stopped for a while still answers once it goes on: its notification must then be
// known, to be withdrawn.
constexpr int kNoTimeLimit = std::numeric_limits<int>::max();

QDBusMessage serviceCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

QString notificationBody(const QString& text, bool serviceReadsMarkup)
{
    return serviceReadsMarkup ? text.toHtmlEscaped() : text;
}

// What the connecting thread shares with the window thread's object, which may be gone by the
// time the bus answers.
struct DesktopNotifications::Link {
    std::mutex mutex;
    DesktopNotifications* owner = nullptr;
};

DesktopNotifications::DesktopNotifications() : link_(std::make_shared<Link>()) { link_->owner = this; }

DesktopNotifications::~DesktopNotifications()
{
    const std::lock_guard<std::mutex> lock(link_->mutex);
    link_->owner = nullptr;
}

// Connected, and told what the service reads, before the firing: the firing then sends its
// notification at once.
void DesktopNotifications::prepare()
{
    if (bus_)
        askCapabilities();
    else
        connectMeanwhile();
}

void DesktopNotifications::showAlarm(const QString& summary, const QString& body)
{
    withdraw();
    wanted_ = Wanted{summary, body};
    notifySent_ = false;
    if (bus_)
        deliver();
    else
        connectMeanwhile();
}

// Connecting waits for the bus, which may never answer; subscribing waits for Qt's bus thread.
// Neither holds up the window thread. The signals are taken from any sender and checked against
// the service that showed the notification: naming the service would have Qt ask the bus for its
// owner, and wait for the answer.
void DesktopNotifications::connectMeanwhile()
{
    if (connecting_)
        return;
    connecting_ = true;
    try {
        std::thread([link = link_] {
            const QDBusConnection bus = QDBusConnection::sessionBus();
            const std::lock_guard<std::mutex> lock(link->mutex);
            DesktopNotifications* owner = link->owner;
            if (!owner || !bus.isConnected())
                return;
            QDBusConnection subscriber = bus;
            subscriber.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), owner,
                               SLOT(ActionInvoked(uint, QString)));
            subscriber.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), owner,
                               SLOT(NotificationClosed(uint, uint)));
            QMetaObject::invokeMethod(
                owner, [owner, bus] { owner->connected(bus); }, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had (a memory limit): the alarm rings without its notification.
    }
}

void DesktopNotifications::connected(const QDBusConnection& bus)
{
    bus_ = bus;
    if (wanted_)
        deliver();
    else
        askCapabilities();
}

// The service says once whether it reads markup in the body; until it has said, the
// notification waits for its answer.
void DesktopNotifications::deliver()
{
    if (!wanted_ || notifySent_)
        return;
    if (readsMarkup_)
        sendNotify(*readsMarkup_);
    else
        askCapabilities();
}

void DesktopNotifications::askCapabilities()
{
    if (readsMarkup_ || askingCapabilities_)
        return;
    askingCapabilities_ = true;
    watch(bus_->asyncCall(serviceCall(QStringLiteral("GetCapabilities")), kNoTimeLimit),
          [this](const QDBusPendingCall& call) {
              askingCapabilities_ = false;
              const QDBusPendingReply<QStringList> capabilities = call;
              if (capabilities.isValid())
                  readsMarkup_ = capabilities.value().contains(QStringLiteral("body-markup"));
              if (wanted_ && !notifySent_)
                  sendNotify(readsMarkup_.value_or(false));
          });
}

void DesktopNotifications::sendNotify(bool readsMarkup)
{
    notifySent_ = true;
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(kUrgencyCritical)}};
    if (!QGuiApplication::desktopFileName().isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    QDBusMessage notify = serviceCall(QStringLiteral("Notify"));
    notify << QString::fromLatin1(kApplicationTitle) << uint(0) << QString() << wanted_->summary
           << notificationBody(wanted_->body, readsMarkup) << QStringList{kStopAction, QStringLiteral("Stop")} << hints
           << kNeverExpires;
    const quint64 generation = generation_;
    watch(bus_->asyncCall(notify, kNoTimeLimit), [this, generation](const QDBusPendingCall& call) {
        const QDBusPendingReply<uint> shown = call;
        if (!shown.isValid())
            return;
        if (generation != generation_) {
            // Withdrawn while the service had not answered yet.
            sendClose(shown.value());
            return;
        }
        id_ = shown.value();
        service_ = shown.reply().service();
    });
}

void DesktopNotifications::withdraw()
{
    ++generation_;
    wanted_.reset();
    if (id_ != 0)
        sendClose(id_);
    id_ = 0;
}

// Debian's notification-daemon 3.20 keeps a bubble taken down by CloseNotification alone on the
// screen, and queues every later notification of any program behind it, unshown and unspoken.
// Replaced first by one that expires at once, the bubble goes; the CloseNotification after it
// takes it down on every other service, and says so to whoever listens.
void DesktopNotifications::sendClose(uint id)
{
    QDBusMessage expire = serviceCall(QStringLiteral("Notify"));
    expire << QString::fromLatin1(kApplicationTitle) << id << QString() << QString::fromLatin1(kApplicationTitle)
           << QString() << QStringList()
           << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(kUrgencyNormal)}} << kExpiresAtOnceMs;
    watch(bus_->asyncCall(expire), [](const QDBusPendingCall&) {});
    QDBusMessage close = serviceCall(QStringLiteral("CloseNotification"));
    close << id;
    watch(bus_->asyncCall(close), [](const QDBusPendingCall&) {});
}

void DesktopNotifications::withdrawBeforeEnd(int maxWaitMs)
{
    withdraw();
    if (callsInFlight_ == 0)
        return;
    QEventLoop loop;
    settled_ = [&loop] { loop.quit(); };
    QTimer::singleShot(maxWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    settled_ = nullptr;
}

void DesktopNotifications::watch(const QDBusPendingCall& call, std::function<void(const QDBusPendingCall&)> done)
{
    ++callsInFlight_;
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, done](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        done(*finished);
        if (--callsInFlight_ == 0 && settled_)
            settled_();
    });
}

bool DesktopNotifications::fromService() const { return calledFromDBus() && message().service() == service_; }

void DesktopNotifications::ActionInvoked(uint id, const QString& actionKey)
{
    if (id != 0 && id == id_ && fromService() && actionKey == kStopAction)
        emit stopChosen();
}

// Dismissed by the user, expired or withdrawn: the alarm rings on until it is stopped.
void DesktopNotifications::NotificationClosed(uint id, uint)
{
    if (id != 0 && id == id_ && fromService())
        id_ = 0;
}

} // namespace platform
