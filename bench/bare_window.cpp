// The yardstick: an empty Qt Widgets window of the alarm window's client size and place.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    window.setFixedSize(392, 186);
    window.move(180, 110);
    window.show();
    return app.exec();
}
