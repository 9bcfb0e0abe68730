// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SoundOutput.h"

#include <QByteArray>

// The alarm's sound procedures and the buffer the playing sound reads from.
class modAlarm {
public:
    // The sounds to choose from: the built-in ones, then the system beep as the last. Every array
    // and loop over the sound choices takes its size from here.
    static constexpr int kSounds = 8;
    static_assert(kSounds == 8, "the design offers eight sounds");

    explicit modAlarm(platform::SoundOutput& output);
    ~modAlarm();

    // Loads WAVE resource ResourceId afresh and hands it to the sound output, which rings it from
    // the moment on, every period, on a thread of its own (see SoundOutput::ring).
    void PlayWaveResource(qint16 ResourceId, const platform::RingMoment& from, int periodMs);
    // Ends the repeats, or withdraws a ringing not yet begun; the sound playing plays on.
    void EndRepeats();
    // Silences the playing sound and withdraws the ringing; the buffer keeps its content.
    void StopWaveSound();

    const QByteArray& WaveBuffer() const { return WaveBuffer_; }

private:
    platform::SoundOutput& output_;
    QByteArray WaveBuffer_;
};
