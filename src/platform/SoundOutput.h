// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <optional>

namespace platform {

// When a ringing alarm is due, as its window reckons it.
struct RingMoment {
    // Elapsed time (Clock::elapsedMs) of the first ring.
    qint64 elapsedMs = 0;
    // An alarm at a time of day: what the local wall clock (milliseconds since the epoch as the
    // local clock counts them) shows at that moment. A clock or zone set back before it withholds
    // the start: the sound never comes before the window's own rule says the alarm is due.
    std::optional<qint64> localWallMs;

    bool operator==(const RingMoment& other) const
    {
        return elapsedMs == other.elapsedMs && localWallMs == other.localWallMs;
    }
    bool operator!=(const RingMoment& other) const { return !(*this == other); }
};

// Asynchronous playback of a complete WAVE file image held in memory.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // A sound will be played soon: get ready, so that it starts sooner. Returns at once.
    virtual void prepare() {}
    // Returns at once; stops any sound still playing and any ringing, then plays this one. Data
    // that cannot be played gives silence, never an error.
    virtual void play(const QByteArray& waveFile) = 0;
    // Returns at once. From the moment on, on a thread of its own, plays the sound and again
    // every period after the first, until stop(), play() or endRepeats(): a caller held up (a
    // window thread waiting on a display that does not answer) holds up none of it. Handing the
    // same sound again moves the moment: a ringing that has begun goes on if the new moment has
    // come too, and falls silent until it if not. Another sound handed while it rings silences
    // the sound playing at once and rings the new one from the next repeat on.
    virtual void ring(const QByteArray& waveFile, const RingMoment& from, int periodMs) = 0;
    // Ends the repeats of ring(); the sound playing plays on. A ringing not begun is withdrawn.
    virtual void endRepeats() = 0;
    // Silences the playing sound at once, and ends or withdraws the ringing.
    virtual void stop() = 0;
    // The system beep.
    virtual void beep() = 0;
};

// The local wall clock of a moment: milliseconds since the epoch as the local clock counts them.
inline qint64 localWallMs(qint64 utcMs, int offsetFromUtcSeconds)
{
    return utcMs + qint64(offsetFromUtcSeconds) * 1000;
}

} // namespace platform
