// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonitorRecorder.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs parec as a child process, reads its raw 16-bit output from a pipe on a thread of its own,
// and keeps one loud-or-quiet flag per frame instead of the samples. Each read also refines the
// estimate of when frame 0 reached the sink, and the time of any other frame follows from that by
// the sample rate. stop() ends the child, which closes the pipe and so lets the reader finish.
// bursts() then turns the flags into timed runs of sound.
extern char** environ;

namespace {

// Frames further from zero than rounding noise.
constexpr int loudness = 32;
// Must agree with --channels=2 in start(), because readAll() cuts the byte stream into frames by
// it.
constexpr int channels = 2;

} // namespace

// A std::thread that is still joinable when destroyed terminates the program, so the reader is
// joined here.
MonitorRecorder::~MonitorRecorder() { stop(); }

bool MonitorRecorder::start()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    // readAll() decodes exactly this format: signed 16-bit little-endian samples, interleaved, at
    // the class's rate.
    const char* argv[] = {"parec",        "--latency-msec=10", "-d",   "@DEFAULT_MONITOR@", "--raw", "--format=s16le",
                          "--rate=44100", "--channels=2",      nullptr};
    const int spawned = posix_spawnp(&pid_, "parec", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The reader sees the end of the stream only when no process holds the write end, so the
    // parent gives up its copy.
    close(pipeFds[1]);
    if (spawned != 0) {
        // stop() signals any positive pid_, so a failed spawn must not leave one behind.
        pid_ = -1;
        close(pipeFds[0]);
        return false;
    }
    reader_ = std::thread([this, fd = pipeFds[0]] { readAll(fd); });
    // Wait for a tenth of a second of frames: the recording is then running.
    for (int i = 0; i < 300; ++i) {
        // That is 4410 frames; the loop gives up after 300 sleeps of 10 ms, about three seconds.
        if (frames() >= rate / 10)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stop();
    return false;
}

void MonitorRecorder::stop()
{
    // The child goes first: its exit closes the pipe, read() returns 0 and the join below can
    // finish. Resetting pid_ makes a second call harmless.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (reader_.joinable())
        reader_.join();
}

void MonitorRecorder::readAll(int fd)
{
    constexpr std::size_t frameBytes = 2 * channels;
    std::vector<unsigned char> buffer(4096);
    std::vector<unsigned char> partial;
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Taken before waiting for the lock, so that the wait does not make the frames look later.
        const Clock::time_point arrived = Clock::now();
        // A read may end inside a frame: 10 bytes give two whole frames, and the other 2 bytes
        // wait here for the next read.
        partial.insert(partial.end(), buffer.begin(), buffer.begin() + n);
        const std::size_t whole = partial.size() / frameBytes;
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t f = 0; f < whole; ++f) {
            bool loud = false;
            for (int c = 0; c < channels; ++c) {
                const unsigned char* p = &partial[f * frameBytes + 2 * c];
                // The low byte comes first: 0x00 0xE0 makes 0xE000, which is -8192 as int16_t.
                const int sample = int16_t(p[0] | (p[1] << 8));
                loud = loud || std::abs(sample) > loudness;
            }
            loud_.push_back(loud);
        }
        partial.erase(partial.begin(), partial.begin() + whole * frameBytes);
        // Every frame read so far had reached the sink when this read returned.
        const auto recorded =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(loud_.size()) / rate));
        // Delays only make a read late, so the smallest estimate is the closest. 441 frames read
        // at 15 ms put frame 0 at 5 ms; 882 read at 24 ms put it at 4 ms, which replaces it.
        if (arrived - recorded < firstFrameAt_)
            firstFrameAt_ = arrived - recorded;
    }
    close(fd);
}

std::size_t MonitorRecorder::frames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return loud_.size();
}

// Takes no lock itself: bursts() calls it with mutex_ held, and a std::mutex cannot be locked
// twice by one thread.
MonitorRecorder::Clock::time_point MonitorRecorder::timeOfFrame(std::size_t frame) const
{
    return firstFrameAt_
           + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(frame) / rate));
}

std::vector<MonitorRecorder::Burst> MonitorRecorder::bursts(Clock::time_point from, Clock::time_point to,
                                                            double gapMs) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // 20 ms is 882 frames; 5 ms is 220.5, cut to 220.
    const auto gapFrames = std::size_t(gapMs * rate / 1000);
    std::vector<Burst> found;
    std::size_t runStart = 0;
    std::size_t lastLoud = 0;
    bool inRun = false;
    for (std::size_t f = 0; f < loud_.size(); ++f) {
        const Clock::time_point at = timeOfFrame(f);
        if (at >= to)
            break;
        if (at < from || !loud_[f])
            continue;
        // With 882, loud frames 1000 and 1882 stay in one run, while 1000 and 1883 make two.
        if (inRun && f - lastLoud > gapFrames) {
            found.push_back({timeOfFrame(runStart), timeOfFrame(lastLoud + 1)});
            inRun = false;
        }
        if (!inRun) {
            runStart = f;
            inRun = true;
        }
        lastLoud = f;
    }
    // The last run has no later loud frame to close it.
    if (inRun)
        found.push_back({timeOfFrame(runStart), timeOfFrame(lastLoud + 1)});
    return found;
}
