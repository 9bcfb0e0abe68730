// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records what the default PulseAudio sink plays (its monitor, through parec) and tells when
// each recorded frame reached the sink, on the steady clock.

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/types.h>

class MonitorRecorder {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int rate = 44100;

    struct Burst {
        Clock::time_point start;
        Clock::time_point end; // just after the last loud frame
        double milliseconds() const { return std::chrono::duration<double, std::milli>(end - start).count(); }
    };

    MonitorRecorder() = default;
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    // Starts parec and waits until frames arrive; false if it could not.
    bool start();
    // Ends the recording; the analysis below works on what was recorded.
    void stop();

    // Runs of loud frames between two moments; silences shorter than gapMs join runs.
    static constexpr double kJoinedGapMs = 20;
    std::vector<Burst> bursts(Clock::time_point from, Clock::time_point to, double gapMs = kJoinedGapMs) const;
    // How many frames were recorded so far; the recording thread may be adding more.
    std::size_t frames() const;

private:
    void readAll(int fd);
    Clock::time_point timeOfFrame(std::size_t frame) const;

    pid_t pid_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<bool> loud_;
    // Over all reads: the earliest moment frame 0 can have reached the sink.
    Clock::time_point firstFrameAt_ = Clock::time_point::max();
};
