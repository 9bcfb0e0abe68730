// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArrayList>
#include <QString>
#include <memory>
#include <optional>

class QApplication;

namespace platform {

// The Qt platform the windows go to: the user's QT_QPA_PLATFORM; else X11 wherever DISPLAY is
// set, a Wayland session's XWayland included, since only there can a window place itself and
// stay on top; else Wayland where WAYLAND_DISPLAY is set. Empty when there is no display.
QString chosenPlatform();

// Qt's arguments that take the chosen platform: none where the user has named one, or where
// there is no display.
QByteArrayList platformArguments();

// Why the program's windows cannot be shown, as far as can be told without connecting: one
// line for the user; nothing when Qt may try.
std::optional<QString> displayProblem();

// The application object on the chosen platform. Where Qt cannot open the X display it ends
// the process itself (qFatal): instead, the reason in one line and exit code 2.
std::unique_ptr<QApplication> makeApplication(int argc, char** argv);

} // namespace platform
