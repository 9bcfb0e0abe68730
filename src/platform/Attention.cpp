// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Attention.h"
#include "platform/Ewmh.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace platform {

// Qt sets the mark through QWindow::alert but has no call that takes it off, and keeps its own
// note of it: once taken off behind its back, its next alert would do nothing. Both ways are
// therefore asked of the window manager here, as Qt asks it.
void demandAttention(QWidget* window, bool on)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) {
        if (on && window->windowHandle())
            window->windowHandle()->alert(0);
        return;
    }
    xcb_ewmh_connection_t* ewmh = ewmhOf(c);
    if (!ewmh)
        return;
    xcb_ewmh_request_change_wm_state(
        ewmh, 0, xcb_window_t(window->winId()), on ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE,
        ewmh->_NET_WM_STATE_DEMANDS_ATTENTION, XCB_ATOM_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    xcb_flush(c);
}

} // namespace platform
