// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <optional>

namespace platform {

// The Qt platform the windows go to: the user's QT_QPA_PLATFORM; else X11 wherever DISPLAY is
// set, a Wayland session's XWayland included, since only there can a window place itself and
// stay on top; else Wayland where WAYLAND_DISPLAY is set. Empty when there is no display.
QString chosenPlatform();

// Why the program's windows cannot be shown, as one line for the user; nothing when they can.
// Asked before the application object exists, because Qt aborts when its platform fails.
std::optional<QString> displayProblem();

// While it lives, a Qt application made meanwhile takes the chosen platform, unless the user
// has named one. Removed afterwards, so that no process started later inherits the choice.
class ChosenPlatformWhileStarting {
public:
    ChosenPlatformWhileStarting();
    ~ChosenPlatformWhileStarting();
    ChosenPlatformWhileStarting(const ChosenPlatformWhileStarting&) = delete;
    ChosenPlatformWhileStarting& operator=(const ChosenPlatformWhileStarting&) = delete;

private:
    bool set_ = false;
};

// While it lives, a Qt application made meanwhile sends its windows' contents to the X server
// over its connection rather than through shared memory, unless the user has chosen for Qt.
// The alarm window repaints a few small labels twice a second: through shared memory each
// repaint also costs a round trip to the server and a completion event, over the connection
// a copy of a few hundred bytes. Qt reads the setting only while it connects; remove it
// afterwards, so that no process started later inherits it.
class WindowContentsOverConnection {
public:
    WindowContentsOverConnection();
    ~WindowContentsOverConnection();
    WindowContentsOverConnection(const WindowContentsOverConnection&) = delete;
    WindowContentsOverConnection& operator=(const WindowContentsOverConnection&) = delete;

private:
    bool set_ = false;
};

} // namespace platform
