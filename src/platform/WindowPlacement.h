// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

class QWidget;

namespace platform {

// Places a window above all windows that are not topmost, its outer rectangle (frame and caption
// bar included) at (x, y) with the given size, and shows it. The client area gets the outer size
// less the designed frame (3 pixels each side) and caption bar (19 pixels). The window asks the
// window manager for a close button only and no resizing.
void placeTopmost(QWidget* window, int x, int y, int outerWidth, int outerHeight);

// As placeTopmost, for a program of which several may run: where other windows of its class and
// title are open, the window goes to the first place beside them that none of them covers
// (FreePlace.h), found from the windows the X server shows. The designed place for the first of
// them, and where the window system lists no windows (Wayland).
void placeTopmostClearOfOthers(QWidget* window, int x, int y, int outerWidth, int outerHeight);

// Makes a window visible and brings it forward, as far as the window system lets it: back from
// hidden or minimised, shown normal, onto the workspace the user is looking at, above the others.
void showAndRaise(QWidget* window);

// The same without taking the keyboard from the window in use: the window is not activated, and
// one that was hidden or minimised is mapped anew as a window that does not ask for the keyboard,
// once the window manager has let go of it. thenForward is called when the window is forward,
// at once or, for a window mapped anew, later from the event loop.
void bringForwardWithoutKeyboard(QWidget* window, const std::function<void()>& thenForward);

} // namespace platform
