// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Gives screen readers the designed labels and pictures as they are: a label's name is its
// text exactly as shown (no mnemonic, no markup), a picture's name is the one given to it, or
// none for decoration. A label or picture with a click handler offers the press action, which
// does what a click does; the others offer none. Installed once, by the first label made.
void installLabelAccessibility();

} // namespace platform
