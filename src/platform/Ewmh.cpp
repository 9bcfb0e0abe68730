// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Ewmh.h"

namespace platform {

xcb_ewmh_connection_t* ewmhOf(xcb_connection_t* c)
{
    static xcb_ewmh_connection_t ewmh{};
    static xcb_connection_t* internedFor = nullptr;
    if (internedFor != c) {
        if (internedFor)
            xcb_ewmh_connection_wipe(&ewmh);
        internedFor = nullptr;
        if (!xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(c, &ewmh), nullptr))
            return nullptr;
        internedFor = c;
    }
    return &ewmh;
}

} // namespace platform
