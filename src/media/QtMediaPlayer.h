// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/MediaPlayer.h"

namespace media {

// Makes a looping video player, or an empty one where GStreamer falls short.
class QtMediaPlayers final : public platform::MediaPlayerFactory {
public:
    platform::MediaPlayer* create(QWidget* parent) override;
};

} // namespace media
