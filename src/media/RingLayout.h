// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/SoundOutput.h"

#include <QtGlobal>
#include <algorithm>
#include <limits>
#include <optional>

namespace media {

// Milliseconds until a handed ringing may start, from the two clocks as they are now: 0 once
// it may. A local wall clock short of the moment's (set back, or a zone moved back) holds it as
// long as the wall clock lags.
inline qint64 msUntilRing(const platform::RingMoment& moment, qint64 elapsedNowMs, qint64 localWallNowMs)
{
    qint64 wait = std::max<qint64>(0, moment.elapsedMs - elapsedNowMs);
    if (moment.localWallMs)
        wait = std::max(wait, *moment.localWallMs - localWallNowMs);
    return wait;
}

// What a ringing writes into its stream, frame by frame from the frame its writing began at:
// silence up to the first burst, then a burst at every repeat, each repeat a whole number of
// frames from the first (rounded down where the period is not one), so that the repeats do not
// wander from the period however long it rings. A burst is a lead of silence, then the sound,
// cut where the next burst begins; the last burst's sound plays to its end and is followed by a
// trail of silence, and then the ringing ends.
class RingLayout {
public:
    static constexpr qint64 kNever = std::numeric_limits<qint64>::max();

    struct Run {
        qint64 soundOffset; // the first frame of the sound this run plays, or -1 for silence
        qint64 frames;      // how many frames it lasts; 0 at the end of the ringing
    };

    RingLayout(qint64 soundFrames, int sampleRate, int periodMs, qint64 leadFrames, qint64 trailFrames,
               qint64 firstBurstFrame)
        : soundFrames_(soundFrames), rate_(sampleRate), periodMs_(periodMs), lead_(leadFrames), trail_(trailFrames),
          first_(firstBurstFrame)
    {
    }

    // A sound played once.
    static RingLayout once(qint64 soundFrames, int sampleRate, qint64 leadFrames, qint64 trailFrames)
    {
        RingLayout layout(soundFrames, sampleRate, 0, leadFrames, trailFrames, 0);
        layout.last_ = 0;
        return layout;
    }

    qint64 burstStart(qint64 burst) const { return first_ + burst * rate_ * periodMs_ / 1000; }

    // The burst whose span holds the frame; -1 before the first.
    qint64 burstAt(qint64 frame) const
    {
        if (frame < first_)
            return -1;
        if (periodMs_ <= 0)
            return 0;
        qint64 burst = (frame - first_) * 1000 / (qint64(rate_) * periodMs_);
        while (burstStart(burst + 1) <= frame)
            ++burst;
        while (burst > 0 && burstStart(burst) > frame)
            --burst;
        return last_ ? std::min(burst, *last_) : burst;
    }

    // The repeats end with this burst; with none, before the first.
    void endWith(qint64 burst) { last_ = std::max<qint64>(-1, burst); }
    bool ending() const { return last_.has_value(); }

    // The frames from one on that are all silence or all one stretch of the sound.
    Run runAt(qint64 frame) const
    {
        if (last_ && *last_ < 0)
            return {-1, 0};
        const qint64 burst = burstAt(frame);
        if (burst < 0)
            return {-1, first_ - frame};
        const qint64 soundFrom = burstStart(burst) + lead_;
        if (frame < soundFrom)
            return {-1, soundFrom - frame};
        const qint64 soundTo = soundEnd(burst);
        if (frame < soundTo)
            return {frame - soundFrom, soundTo - frame};
        const qint64 next = isLast(burst) ? soundTo + trail_ : burstStart(burst + 1);
        return {-1, std::max<qint64>(0, next - frame)};
    }

private:
    bool isLast(qint64 burst) const { return last_ && burst == *last_; }

    qint64 soundEnd(qint64 burst) const
    {
        const qint64 soundFrom = burstStart(burst) + lead_;
        if (isLast(burst))
            return soundFrom + soundFrames_;
        return soundFrom + std::clamp<qint64>(burstStart(burst + 1) - soundFrom, 0, soundFrames_);
    }

    qint64 soundFrames_;
    qint64 rate_;
    qint64 periodMs_;
    qint64 lead_;
    qint64 trail_;
    qint64 first_;
    std::optional<qint64> last_;
};

} // namespace media
