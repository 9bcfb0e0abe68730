// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <xcb/xcb_ewmh.h>

namespace platform {

// The window manager's atoms (xcb-ewmh) for the X connection the windows use, interned once, in
// one round trip; null where they could not be.
xcb_ewmh_connection_t* ewmhOf(xcb_connection_t* c);

} // namespace platform
