// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace platform {

// Marks a shown window as asking for the user's attention (the window manager's
// _NET_WM_STATE_DEMANDS_ATTENTION: task bars flag it), or takes the mark off again. Where the
// display is not X11, the mark is set as Qt sets it, and goes once the window gets the keyboard.
void demandAttention(QWidget* window, bool on);

} // namespace platform
