#include "platform/QtMediaPlayer.h"

namespace platform {

namespace {
// Placeholder until the video player lands: an empty player area.
class EmptyPlayer final : public MediaPlayer {
public:
    using MediaPlayer::MediaPlayer;
    bool play(const QString&) override { return false; }
};
} // namespace

MediaPlayer* QtMediaPlayers::create(QWidget* parent)
{
    return new EmptyPlayer(parent);
}

} // namespace platform
