// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Keyboard.h"
#include "platform/Ewmh.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool windowManagerRuns(xcb_ewmh_connection_t* ewmh)
{
    xcb_window_t check = XCB_NONE;
    const xcb_window_t root = ewmh->screens[0]->root;
    return xcb_ewmh_get_supporting_wm_check_reply(ewmh, xcb_ewmh_get_supporting_wm_check(ewmh, root), &check, nullptr)
           && check != XCB_NONE;
}

// The window manager names no window active, or one that is not on the screen: openbox keeps
// naming the window that had the keyboard once it is hidden, while it keeps the keyboard itself.
bool noActiveWindow(xcb_ewmh_connection_t* ewmh)
{
    xcb_window_t active = XCB_NONE;
    if (!xcb_ewmh_get_active_window_reply(ewmh, xcb_ewmh_get_active_window(ewmh, 0), &active, nullptr))
        return true; // the window manager has not said of any window yet
    if (active == XCB_NONE)
        return true;
    xcb_connection_t* c = ewmh->connection;
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, active), nullptr), &free);
    return !attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE;
}

// The focus on the root window, as it reverts when a focused window goes, is on no program's
// window either.
bool focusOnNoWindow(xcb_connection_t* c)
{
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&free)> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &free);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    return reply && (reply->focus == XCB_NONE || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT || reply->focus == root);
}

} // namespace

bool DisplayKeyboard::heldByNoWindow() const
{
    xcb_connection_t* c = x11Connection();
    xcb_ewmh_connection_t* ewmh = c ? ewmhOf(c) : nullptr;
    if (!ewmh)
        return false;
    // A window manager may keep the display's focus on a window of its own while no program's
    // window is active (openbox does): its word counts, not the display's.
    return windowManagerRuns(ewmh) ? noActiveWindow(ewmh) : focusOnNoWindow(c);
}

void DisplayKeyboard::give(QWidget* window) { window->activateWindow(); }

std::vector<quint32> DisplayKeyboard::keysDown() const
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return {};
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> reply(
        xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr), &std::free);
    std::vector<quint32> down;
    if (!reply)
        return down;
    // One bit a key code, lowest first.
    for (quint32 code = 0; code < 8 * sizeof(reply->keys); ++code)
        if (reply->keys[code / 8] & (1u << (code % 8)))
            down.push_back(code);
    return down;
}

} // namespace platform
