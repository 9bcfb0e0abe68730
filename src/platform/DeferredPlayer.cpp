// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeferredPlayer.h"

#include <QVBoxLayout>

namespace platform {

DeferredPlayer::DeferredPlayer(MediaPlayerFactory& players, QWidget* parent) : MediaPlayer(parent), players_(players)
{
    lookLikeAnEmptyPlayer(this);
}

bool DeferredPlayer::play(const QString& path)
{
    if (!player_) {
        player_ = players_.create(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(player_);
        player_->show();
    }
    return player_->play(path);
}

} // namespace platform
