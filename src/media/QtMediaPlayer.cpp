#include "media/QtMediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace platform {

namespace {

// The designed player rewinds and plays a clip up to this many times in a row.
constexpr int kLoops = 1000000;

// A bare video area: no controls, no context menu, clicks do nothing, the picture fills the
// rectangle whatever its aspect ratio. Playback errors are dropped: the area simply stays empty.
class QtMediaPlayer final : public MediaPlayer {
public:
    explicit QtMediaPlayer(QWidget* parent) : MediaPlayer(parent), video_(new QVideoWidget(this))
    {
        setContextMenuPolicy(Qt::NoContextMenu);
        video_->setContextMenuPolicy(Qt::NoContextMenu);
        video_->setAspectRatioMode(Qt::IgnoreAspectRatio);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(video_);

        audio_.setVolume(1.0);
        player_.setAudioOutput(&audio_);
        player_.setVideoOutput(video_);
        player_.setLoops(kLoops);
    }

    bool play(const QString& path) override
    {
        player_.setSource(QUrl::fromLocalFile(path));
        player_.play();
        return player_.error() == QMediaPlayer::NoError;
    }

private:
    QVideoWidget* video_;
    QAudioOutput audio_{this};
    QMediaPlayer player_{this};
};

} // namespace

MediaPlayer* QtMediaPlayers::create(QWidget* parent)
{
    return new QtMediaPlayer(parent);
}

} // namespace platform
