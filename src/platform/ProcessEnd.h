// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Ends the process once the program's own objects are gone, without running the libraries'
// static destructors: Qt Multimedia 6.4 disconnects from PulseAudio there without holding its
// main loop's lock, and that loop's thread can then abort the process on its way out.
[[noreturn]] void endProcess(int status);

} // namespace platform
