// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Keyboard.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

std::vector<quint32> DisplayKeyboard::keysDown() const
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return {};
    xcb_connection_t* c = x11->connection();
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
