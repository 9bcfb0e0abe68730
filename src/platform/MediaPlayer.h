// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPalette>
#include <QWidget>

namespace platform {

// A video area that plays one clip by its file path: at once, looping, full volume, no controls,
// scaled to its rectangle. Failures are silent; none reaches the user.
// Header-only, without Q_OBJECT, so that the media module implements it without linking the
// program's platform library.
class MediaPlayer : public QWidget {
public:
    using QWidget::QWidget;
    // Gives the player its clip and starts playback; false if the player refuses it at once.
    virtual bool play(const QString& path) = 0;
};

// Paints a video area as a player without a clip: black.
inline void lookLikeAnEmptyPlayer(QWidget* area)
{
    QPalette black = area->palette();
    black.setColor(QPalette::Window, Qt::black);
    area->setPalette(black);
    area->setAutoFillBackground(true);
}

// The video area where nothing can play: black, as a player without a clip, and it refuses
// every clip.
class EmptyMediaPlayer final : public MediaPlayer {
public:
    explicit EmptyMediaPlayer(QWidget* parent) : MediaPlayer(parent) { lookLikeAnEmptyPlayer(this); }
    bool play(const QString&) override { return false; }
};

class MediaPlayerFactory {
public:
    virtual ~MediaPlayerFactory() = default;
    virtual MediaPlayer* create(QWidget* parent) = 0;
};

} // namespace platform
