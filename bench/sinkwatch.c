// SPDX-License-Identifier: GPL-3.0-or-later
/* Listens to a PulseAudio source (a sink's monitor) and logs the wall-clock moment at which
 * each sound begins: the first sample above a threshold after at least 50 ms of silence.
 *
 *   bench-sinkwatch SOURCE LOGFILE
 *
 * LOGFILE: one line per onset, "WALLCLOCK_S PEAK". Runs until SIGTERM/SIGINT. */
#define _GNU_SOURCE
#include <pulse/error.h>
#include <pulse/simple.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum {
    kRate = 44100,
    kChannels = 2,
    kFramesPerRead = 220, /* 5 ms */
    kThreshold = 328,     /* 1 % of full scale */
    kSilenceFrames = kRate / 20,
};

static volatile sig_atomic_t stopRequested;

static void requestStop(int signo)
{
    (void)signo;
    stopRequested = 1;
}

static double wallNow(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static int loudness(const int16_t* frame)
{
    int peak = 0;
    for (int c = 0; c < kChannels; ++c) {
        int v = abs((int)frame[c]);
        if (v > peak)
            peak = v;
    }
    return peak;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s SOURCE LOGFILE\n", argv[0]);
        return 2;
    }
    FILE* log = fopen(argv[2], "w");
    if (!log) {
        perror(argv[2]);
        return 2;
    }
    const pa_sample_spec spec = {PA_SAMPLE_S16LE, kRate, kChannels};
    const pa_buffer_attr attr = {(uint32_t)-1, (uint32_t)-1, (uint32_t)-1, (uint32_t)-1,
                                 kFramesPerRead * kChannels * sizeof(int16_t)};
    int error = 0;
    pa_simple* stream =
        pa_simple_new(NULL, "bench-sinkwatch", PA_STREAM_RECORD, argv[1], "onsets", &spec, NULL, &attr, &error);
    if (!stream) {
        fprintf(stderr, "bench-sinkwatch: %s\n", pa_strerror(error));
        return 1;
    }
    signal(SIGTERM, requestStop);
    signal(SIGINT, requestStop);

    int16_t buffer[kFramesPerRead * kChannels];
    long quietFrames = kSilenceFrames;
    while (!stopRequested) {
        if (pa_simple_read(stream, buffer, sizeof buffer, &error) < 0) {
            fprintf(stderr, "bench-sinkwatch: %s\n", pa_strerror(error));
            break;
        }
        double readAt = wallNow();
        /* The latency of a record stream is the age of the sample that follows what was read. */
        double nextSampleAt = readAt - (double)pa_simple_get_latency(stream, &error) / 1e6;
        for (int i = 0; i < kFramesPerRead; ++i) {
            int peak = loudness(buffer + i * kChannels);
            if (peak <= kThreshold) {
                ++quietFrames;
                continue;
            }
            if (quietFrames >= kSilenceFrames) {
                fprintf(log, "%.6f %d\n", nextSampleAt - (double)(kFramesPerRead - i) / kRate, peak);
                fflush(log);
            }
            quietFrames = 0;
        }
    }
    pa_simple_free(stream);
    fclose(log);
    return 0;
}
