// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyboardArrivals.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

namespace platform {

namespace {

class ArrivalWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    ArrivalWatch(QWidget* window, std::function<void()> arrived)
        : QObject(window), window_(window), arrived_(std::move(arrived))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ArrivalWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
            return false;
        const auto* focusIn = static_cast<const xcb_focus_in_event_t*>(message);
        // The pointer's window is told of a focus on the root: not the keyboard given to it.
        if (focusIn->detail != XCB_NOTIFY_DETAIL_POINTER && window_->internalWinId() != 0
            && focusIn->event == window_->internalWinId())
            QTimer::singleShot(0, this, arrived_);
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> arrived_;
};

} // namespace

void watchKeyboardArrivals(QWidget* window, std::function<void()> arrived)
{
    new ArrivalWatch(window, std::move(arrived));
}

} // namespace platform
