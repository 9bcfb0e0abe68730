// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/MediaPlayer.h"

namespace platform {

// A video area that makes its real player only when a clip is given to it, and not before the
// area has been painted once. Until then it is a plain black area, as an empty player looks, and
// costs nothing: making the player loads the media module and starts GStreamer, with their
// threads and caches, which the window's first frame does not wait for.
class DeferredPlayer final : public MediaPlayer {
public:
    DeferredPlayer(MediaPlayerFactory& players, QWidget* parent);
    // Keeps the clip for the player, which the factory makes, filling this area, once the area
    // has been painted (at once if it has been). True: a refusal comes later, if at all, and
    // shows as the empty player.
    bool play(const QString& path) override;
    // The player once made, else nullptr.
    MediaPlayer* player() const { return player_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void playClip();

    MediaPlayerFactory& players_;
    MediaPlayer* player_ = nullptr;
    QString clip_;
    bool painted_ = false;
};

} // namespace platform
