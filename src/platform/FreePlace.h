// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <optional>
#include <vector>

namespace platform {

// The places a window may take beside others of its kind, in order: its designed place, then
// steps of its own outer size down, column by column to the right.
constexpr int kPlacesDown = 3;
constexpr int kPlacesRight = 2;

// The first place of that list, for a window whose outer rectangle is designed, that overlaps
// none of the open rectangles and, where the screen's rectangle is known, lies whole on it.
// The designed place when none does.
QRect firstFreePlace(const QRect& designed, const std::vector<QRect>& open, const std::optional<QRect>& screen);

} // namespace platform
