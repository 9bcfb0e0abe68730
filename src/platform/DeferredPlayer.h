// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/MediaPlayer.h"

namespace platform {

// A video area that makes its real player only when a clip is given to it. Until then it is a
// plain black area, as an empty player looks, and costs nothing: making Qt's player loads and
// starts Qt Multimedia and GStreamer, with their threads and caches.
class DeferredPlayer final : public MediaPlayer {
public:
    DeferredPlayer(MediaPlayerFactory& players, QWidget* parent);
    // Makes the player from the factory, filling this area, and hands it the clip.
    bool play(const QString& path) override;
    // The player once made, else nullptr.
    MediaPlayer* player() const { return player_; }

private:
    MediaPlayerFactory& players_;
    MediaPlayer* player_ = nullptr;
};

} // namespace platform
