#pragma once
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

class MediaPlayerFactory {
public:
    virtual ~MediaPlayerFactory() = default;
    virtual MediaPlayer* create(QWidget* parent) = 0;
};

} // namespace platform
