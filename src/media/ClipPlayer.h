// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/MediaPlayer.h"

namespace media {

// The intro clip's players. GStreamer decodes the clip and converts its frames on the CPU, and
// the player paints them itself: no OpenGL driver is loaded for a clip, and nothing the player
// starts or stops waits on the window's thread.
class ClipPlayers final : public platform::MediaPlayerFactory {
public:
    platform::MediaPlayer* create(QWidget* parent) override;
};

} // namespace media
