// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeferredPlayer.h"

#include <QVBoxLayout>

namespace platform {

// Holds the latest clip until the first paint, then plays it through one real player, made once
// and reused. play() and paintEvent() share clip_ and painted_: whichever comes second starts
// playback.
DeferredPlayer::DeferredPlayer(MediaPlayerFactory& players, QWidget* parent) : MediaPlayer(parent), players_(players)
{
    lookLikeAnEmptyPlayer(this);
}

bool DeferredPlayer::play(const QString& path)
{
    clip_ = path;
    if (painted_)
        playClip();
    return true;
}

void DeferredPlayer::paintEvent(QPaintEvent*)
{
    if (painted_)
        return;
    // Set even without a clip, so that a later play() starts at once.
    painted_ = true;
    // Queued: the window's frame reaches the screen first.
    if (!clip_.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { playClip(); }, Qt::QueuedConnection);
}

void DeferredPlayer::playClip()
{
    if (!player_) {
        player_ = players_.create(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(player_);
        player_->show();
    }
    player_->play(clip_);
}

} // namespace platform
