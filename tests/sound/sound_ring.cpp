// SPDX-License-Identifier: GPL-3.0-or-later
// Rings like the alarm: starts one WAVE resource every PERIOD milliseconds, COUNT times, on the
// real output, then prints how long the starts took to return.
//   sound_ring RESOURCE_ID PERIOD_MS COUNT
// Prints "playing" when the first start has returned, and at the end
// "starts N median M max X first F" (milliseconds; the maximum of the starts after the first,
// which alone also starts the output's loop thread).

#include "media/PulseSoundOutput.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: sound_ring RESOURCE_ID PERIOD_MS COUNT\n", stderr);
        return 2;
    }
    const QByteArray image = platform::loadResource(std::atoi(argv[1]), QStringLiteral("WAVE"));
    const int period = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    if (image.isEmpty() || period <= 0 || count <= 0) {
        std::fputs("sound_ring: no such resource, or a bad period or count\n", stderr);
        return 2;
    }

    std::vector<double> returns;
    {
        media::PulseSoundOutput output;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(period);
        const auto ring = [&] {
            QElapsedTimer clock;
            clock.start();
            output.play(image);
            returns.push_back(clock.nsecsElapsed() / 1e6);
            if (returns.size() == 1) {
                std::puts("playing");
                std::fflush(stdout);
            }
            if (int(returns.size()) == count) {
                tick.stop();
                QTimer::singleShot(period, &app, &QCoreApplication::quit);
            }
        };
        QObject::connect(&tick, &QTimer::timeout, ring);
        QTimer::singleShot(0, ring);
        tick.start();
        app.exec();
    }

    const double first = returns.front();
    const double laterMax = returns.size() > 1 ? *std::max_element(returns.begin() + 1, returns.end()) : first;
    std::sort(returns.begin(), returns.end());
    const std::size_t n = returns.size();
    const double median = n % 2 ? returns[n / 2] : (returns[n / 2 - 1] + returns[n / 2]) / 2;
    std::printf("starts %zu median %.3f max %.3f first %.3f\n", n, median, laterMax, first);
    return 0;
}
