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
    // Returns at once; stops any sound still playing, plays this one now if startNow, and again
    // on every tick of a window timer of this period (see Timer.h), until stop(), play(),
    // endRepeats() or another ring(). The repeats are timed off the caller's thread: a caller
    // held up (a window thread waiting on a display that does not answer) holds up none of them.
    virtual void ring(const QByteArray& waveFile, int periodMs, bool startNow) = 0;
    // Ends the repeats of ring(); the sound playing plays on.
    virtual void endRepeats() = 0;
    // Silences the playing sound at once, and ends the repeats.
    virtual void stop() = 0;
    // The system beep.
    virtual void beep() = 0;
};

} // namespace platform
