#pragma once
#include "platform/SoundOutput.h"

namespace platform {

// Plays WAVE file images on the default audio output.
class QtSoundOutput final : public SoundOutput {
public:
    void play(const QByteArray& waveFile) override;
    void stop() override;
    void beep() override;
};

} // namespace platform
