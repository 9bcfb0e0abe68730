// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: an empty Qt Widgets window of the alarm window's client size and place.
// With --label it shows one line of text, the least a window with text pays: fontconfig's
// start, the font database and one font. Fontconfig starts on a thread of its own while the
// application connects, as it does in the program, so that only what cannot overlap is counted.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <future>

int main(int argc, char** argv)
{
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    std::future<FcBool> fontconfig;
    if (label)
        fontconfig = std::async(std::launch::async, FcInit);
    QApplication app(argc, argv);
    if (label)
        fontconfig.wait();
    QWidget window;
    if (label)
        (new QLabel(QStringLiteral("Harnwick"), &window))->move(10, 10);
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    window.setFixedSize(392, 186);
    window.move(180, 110);
    window.show();
    return app.exec();
}
