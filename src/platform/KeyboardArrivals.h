// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

class QWidget;

namespace platform {

// Calls back, once Qt has handled it, each time the display gives the window the keyboard, also
// when the window had it a moment before: Qt reports no activation for a window that loses the
// keyboard and gets it back within about 0.4 s. Nothing on other window systems.
void watchKeyboardArrivals(QWidget* window, std::function<void()> arrived);

} // namespace platform
