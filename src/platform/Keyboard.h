// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>
#include <vector>

namespace platform {

// The keys held down, as the display has them at this moment (not as the events delivered so far
// tell): by scan code, the number QKeyEvent::nativeScanCode() gives.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual std::vector<quint32> keysDown() const = 0;
};

// Asks the X server (one round trip); nothing on other window systems, which do not say.
class DisplayKeyboard final : public Keyboard {
public:
    std::vector<quint32> keysDown() const override;
};

} // namespace platform
