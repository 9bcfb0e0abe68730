// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

class QApplication;

namespace platform {

// Starts the process: every setting of the process, in the order they must happen, and the
// application object among them. Where the windows cannot be shown, says why in one line on
// stderr and exits with code 2.
std::unique_ptr<QApplication> startProcess(int argc, char** argv);

} // namespace platform
