// The yardstick: an empty Qt Widgets window of the alarm window's client size and place.
// With --label it shows one line of text, the least a window with text pays (font set-up).
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0)
        (new QLabel(QStringLiteral("Harnwick"), &window))->move(10, 10);
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    window.setFixedSize(392, 186);
    window.move(180, 110);
    window.show();
    return app.exec();
}
