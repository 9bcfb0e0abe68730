// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Ends the process once the program's own objects are gone, without running the libraries'
// static destructors: a closed clip's pipeline may still be stopping on a thread of its own, and
// GStreamer's and PulseAudio's threads must not see their libraries torn down under them.
[[noreturn]] void endProcess(int status);

} // namespace platform
