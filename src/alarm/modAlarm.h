// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>

namespace platform {
class SoundOutput;
}

// The alarm's sound procedures and the buffer the playing sound reads from.
class modAlarm {
public:
    explicit modAlarm(platform::SoundOutput& output);
    ~modAlarm();

    // Loads WAVE resource ResourceId afresh and starts it, cutting off the sound still playing.
    void PlayWaveResource(qint16 ResourceId);
    // Silences the playing sound; the buffer keeps its content.
    void StopWaveSound();

    const QByteArray& WaveBuffer() const { return WaveBuffer_; }

private:
    platform::SoundOutput& output_;
    QByteArray WaveBuffer_;
};
