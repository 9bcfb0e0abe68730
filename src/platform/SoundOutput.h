// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>

namespace platform {

// Asynchronous playback of a complete WAVE file image held in memory.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // A sound will be played soon: get ready, so that it starts sooner. Returns at once.
    virtual void prepare() {}
    // Returns at once; stops any sound still playing, then plays this one. Data that cannot be
    // played gives silence, never an error.
    virtual void play(const QByteArray& waveFile) = 0;
    // Silences the playing sound at once.
    virtual void stop() = 0;
    // The system beep.
    virtual void beep() = 0;
};

} // namespace platform
