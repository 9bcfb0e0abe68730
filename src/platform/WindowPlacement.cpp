// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace platform {

namespace {
constexpr int kDesignFrame = 3;
constexpr int kDesignCaption = 19;

// The X connection the program's windows live on; none on other window systems.
xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The workspace the user is looking at, as the window manager says; none without one.
std::optional<uint32_t> currentDesktop(xcb_connection_t* c)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootOf(c), atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<uint32_t> desktop;
    if (reply && xcb_get_property_value_length(reply) == 4)
        desktop = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    free(reply);
    return desktop;
}

// Puts a window on the workspace the user is looking at. A window not shown yet says so itself;
// a managed one asks the window manager, which otherwise would show it where it was, unseen.
void moveToCurrentDesktop(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const std::optional<uint32_t> desktop = currentDesktop(c);
    if (!desktop)
        return;
    const xcb_atom_t wmDesktop = atom(c, "_NET_WM_DESKTOP");
    const auto id = xcb_window_t(window->winId());
    if (!window->isVisible()) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, wmDesktop, XCB_ATOM_CARDINAL, 32, 1, &*desktop);
    } else {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = wmDesktop;
        message.data.data32[0] = *desktop;
        message.data.data32[1] = 1; // asked by an application
        xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }
    xcb_flush(c);
}

// Motif hints as window managers read them: moving and closing only, a border, a caption and a
// window menu, but no resize handles and no minimise or maximise button. Qt asks for resizing
// even of a window of fixed size.
void askCloseOnly(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    enum : uint32_t { Functions = 1, Decorations = 2 };
    enum : uint32_t { FuncMove = 4, FuncClose = 32 };
    enum : uint32_t { DecorBorder = 2, DecorTitle = 8, DecorMenu = 16 };
    const uint32_t hints[5] = {Functions | Decorations, FuncMove | FuncClose, DecorBorder | DecorTitle | DecorMenu, 0,
                               0};
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), motif, motif, 32, 5, hints);
    xcb_flush(c);
}

} // namespace

void placeTopmost(QWidget* window, int x, int y, int outerWidth, int outerHeight)
{
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setFixedSize(outerWidth - 2 * kDesignFrame, outerHeight - 2 * kDesignFrame - kDesignCaption);
    window->move(x, y);
    askCloseOnly(window);
    showAndRaise(window);
}

void showAndRaise(QWidget* window)
{
    moveToCurrentDesktop(window);
    // Minimised, maximised or full screen by the window manager: shown normal again.
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        window->setWindowState(Qt::WindowNoState);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
