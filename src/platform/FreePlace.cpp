// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FreePlace.h"

#include <algorithm>

namespace platform {

// Walks a small grid of candidate rectangles and returns the first that passes both tests.
QRect firstFreePlace(const QRect& designed, const std::vector<QRect>& open, const std::optional<QRect>& screen)
{
    for (int right = 0; right < kPlacesRight; ++right) {
        for (int down = 0; down < kPlacesDown; ++down) {
            // Whole-size steps share no pixel: a 200 by 100 window at (0, 0) tries (0, 100), (0,
            // 200), then (200, 0).
            const QRect place = designed.translated(right * designed.width(), down * designed.height());
            const bool onScreen = !screen || screen->contains(place);
            const bool free =
                std::none_of(open.begin(), open.end(), [&](const QRect& r) { return r.intersects(place); });
            if (onScreen && free)
                return place;
        }
    }
    return designed;
}

} // namespace platform
