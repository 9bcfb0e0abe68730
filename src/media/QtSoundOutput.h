#pragma once
#include "platform/SoundOutput.h"

class QThread;

namespace platform {

// Plays WAVE file images on the default audio output. The audio objects live on a thread of
// their own, made on the first play: a start only hands the image over and returns, and a
// slow or missing sound server never holds up the caller.
class QtSoundOutput final : public SoundOutput {
public:
    QtSoundOutput() = default;
    ~QtSoundOutput() override;
    QtSoundOutput(const QtSoundOutput&) = delete;
    QtSoundOutput& operator=(const QtSoundOutput&) = delete;

    void play(const QByteArray& waveFile) override;
    void stop() override;
    void beep() override;

private:
    class Player;
    void startThread();

    QThread* thread_ = nullptr;
    Player* player_ = nullptr;
};

} // namespace platform
