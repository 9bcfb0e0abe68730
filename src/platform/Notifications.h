// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>

namespace platform {

// The desktop's notifications: the user's notification service shows them over every window,
// and screen readers read them whatever window has the keyboard. Every call returns at once,
// whether a service answers or not, but withdrawBeforeEnd, which waits a bounded time.
class Notifications : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // A notification may be shown soon: get ready, so that it shows sooner. Returns at once.
    virtual void prepare() = 0;
    // Shows the ringing alarm: it stays until withdrawn or dismissed by the user, and offers
    // one action, Stop. A notification of this program still up is withdrawn first.
    virtual void showAlarm(const QString& summary, const QString& body) = 0;
    // Takes the notification down again; nothing when none is up.
    virtual void withdraw() = 0;
    // As withdraw, for a program about to end: waits until the service has taken it, at most
    // maxWaitMs.
    virtual void withdrawBeforeEnd(int maxWaitMs) = 0;

signals:
    // The user chose Stop in the notification that is up.
    void stopChosen();
};

} // namespace platform
