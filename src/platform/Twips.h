// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <cmath>

namespace platform {

// Layout numbers are kept in twips as designed; the screen has 15 of them to the pixel.
constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

inline QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

} // namespace platform
