// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>
#include <vector>

class QWidget;

namespace platform {

// The keyboard as the display has it at this moment (not as the events delivered so far tell).
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // The keys held down, by scan code, the number QKeyEvent::nativeScanCode() gives.
    virtual std::vector<quint32> keysDown() const = 0;
    // No window has the keyboard: the window manager says no window is active, or names one not
    // on the screen; without a window manager the display's focus is on none, on the root
    // window, or follows the pointer.
    virtual bool heldByNoWindow() const = 0;
    // Asks that the window get the keyboard; it gets it when the display says so.
    virtual void give(QWidget* window) = 0;
};

// Asks the X server (a round trip or two); nothing on other window systems, which do not say: no
// key down there, and no window taken to be without the keyboard.
class DisplayKeyboard final : public Keyboard {
public:
    std::vector<quint32> keysDown() const override;
    bool heldByNoWindow() const override;
    void give(QWidget* window) override;
};

} // namespace platform
