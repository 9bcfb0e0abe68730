// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>

namespace platform {
class SoundOutput;
}

// The alarm's sound procedures and the buffer the playing sound reads from.
class modAlarm {
public:
    // The sounds to choose from: the built-in ones, then the system beep as the last. Every array
    // and loop over the sound choices takes its size from here.
    static constexpr int kSounds = 8;
    static_assert(kSounds == 8, "the design offers eight sounds");

    explicit modAlarm(platform::SoundOutput& output);
    ~modAlarm();

    // Loads WAVE resource ResourceId afresh and starts it on every tick of a window timer of the
    // period (now as well if startNow), cutting off the sound still playing; the sound output
    // times the repeats.
    void PlayWaveResource(qint16 ResourceId, int periodMs, bool startNow);
    // Ends the repeats; the sound playing plays on.
    void EndRepeats();
    // Silences the playing sound; the buffer keeps its content.
    void StopWaveSound();

    const QByteArray& WaveBuffer() const { return WaveBuffer_; }

private:
    platform::SoundOutput& output_;
    QByteArray WaveBuffer_;
};
