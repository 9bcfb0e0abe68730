// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/KeyGuard.h"

#include <QKeyEvent>
#include <QWidget>

bool keyLetThrough(qint64 guardFromMs, qint64 nowMs, bool autoRepeat)
{
    return !autoRepeat && nowMs - guardFromMs >= KeyGuard::kGuardMs;
}

KeyGuard::KeyGuard(QWidget* window, std::function<qint64()> elapsedMs)
    : QObject(window), elapsedMs_(std::move(elapsedMs))
{
    // Keys go to the control with the focus first: each gets the guard.
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

void KeyGuard::start()
{
    guarding_ = true;
    fromMs_ = elapsedMs_();
}

bool KeyGuard::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!guarding_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
        return false;
    if (keyLetThrough(fromMs_, elapsedMs_(), static_cast<QKeyEvent*>(event)->isAutoRepeat()))
        return false;
    // Taken here, so that no shortcut acts on it either.
    event->accept();
    return true;
}
