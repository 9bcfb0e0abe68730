// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/MediaPlayer.h"

namespace platform {

class QtMediaPlayers final : public MediaPlayerFactory {
public:
    MediaPlayer* create(QWidget* parent) override;
};

} // namespace platform
