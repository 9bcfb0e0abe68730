// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program's alarm sound COUNT times, INTERVAL_MS apart, through the program's own
// sound output, and logs when each start was called and how long it took to return:
// "WALLCLOCK_S RETURN_MS" per line.
#include "media/PulseSoundOutput.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QByteArray>
#include <QTimer>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kAlarmSoundAtStartUp = 102;

void appendLe(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// A 200 ms tone that starts at full level, for builds that carry no sounds yet.
QByteArray toneWave()
{
    constexpr int rate = 22050, frames = rate / 5;
    QByteArray samples;
    for (int i = 0; i < frames; ++i) {
        auto v = qint16(std::lround(16000 * std::sin(2 * M_PI * 880 * i / rate + M_PI / 2)));
        appendLe(samples, quint16(v), 2);
    }
    QByteArray wave("RIFF");
    appendLe(wave, 36 + samples.size(), 4);
    wave.append("WAVEfmt ");
    appendLe(wave, 16, 4);
    appendLe(wave, 1, 2); // PCM
    appendLe(wave, 1, 2); // mono
    appendLe(wave, rate, 4);
    appendLe(wave, rate * 2, 4);
    appendLe(wave, 2, 2);
    appendLe(wave, 16, 2);
    wave.append("data");
    appendLe(wave, samples.size(), 4);
    return wave + samples;
}

double wallSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s COUNT INTERVAL_MS LOGFILE\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const int intervalMs = std::atoi(argv[2]);
    FILE* log = std::fopen(argv[3], "w");
    if (!log) {
        std::perror(argv[3]);
        return 2;
    }
    QApplication app(argc, argv);
    QByteArray wave = platform::loadResource(kAlarmSoundAtStartUp, QStringLiteral("WAVE"));
    std::printf("sound %s\n", wave.isEmpty() ? "tone" : "resource");
    if (wave.isEmpty())
        wave = toneWave();

    media::PulseSoundOutput sound;
    int started = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(intervalMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double calledAt = wallSeconds();
        const auto before = std::chrono::steady_clock::now();
        sound.play(wave);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
        std::fprintf(log, "%.6f %.3f\n", calledAt, took.count());
        if (++started == count) {
            ticks.stop();
            QTimer::singleShot(1000, &app, &QCoreApplication::quit);
        }
    });
    ticks.start();
    const int status = app.exec();
    sound.stop();
    std::fclose(log);
    return status;
}
