#include "platform/WindowPlacement.h"

#include <QWidget>

namespace platform {

namespace {
constexpr int kDesignFrame = 3;
constexpr int kDesignCaption = 19;
} // namespace

void placeTopmost(QWidget* window, int x, int y, int outerWidth, int outerHeight)
{
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setFixedSize(outerWidth - 2 * kDesignFrame, outerHeight - 2 * kDesignFrame - kDesignCaption);
    window->move(x, y);
    showAndRaise(window);
}

void showAndRaise(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
