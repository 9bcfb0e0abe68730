// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>
#include <QString>

#include <future>

namespace platform {

// Reads fontconfig's configuration and font caches, the longest single step of start-up, on a
// thread of its own. It needs no display, so it runs while the application object connects to
// one. Start it before the application object; wait for it before installDesignLook().
std::future<void> startFontconfig();

// Maps the designed font families to installed look-alikes with close metrics. Call once, after
// the application object exists and before any window is built.
void installDesignFonts();

// The designed look of every window: the fonts above, the classic dialog style with its
// compact indicators, and the default control font. Call once, before any window is built.
void installDesignLook();

// A designed font: family, size in points at 96 dots per inch, weight 700 when bold. After
// installDesignFonts() the font names the installed look-alike of a family that is missing.
QFont designFont(const QString& family, double points, bool bold = false, bool underline = false);

} // namespace platform
