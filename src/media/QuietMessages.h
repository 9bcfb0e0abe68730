// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace media {

// From the first call on, what Qt Multimedia says about a missing sound server or a clip it
// cannot play reaches no one: the video player fails silently. Safe to call from any thread.
void quietMediaMessages();

} // namespace media
