// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/KeyGuard.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/KeyboardArrivals.h"

#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

void KeyAdmission::start(qint64 atMs, const std::vector<quint32>& keysDown)
{
    fromMs_ = atMs;
    heldBack_ = std::set<quint32>(keysDown.begin(), keysDown.end());
    pressedHere_.clear();
}

bool KeyAdmission::wouldAct(quint32 key, qint64 nowMs, bool markedRepeat) const
{
    if (heldBack_.count(key))
        return false;
    return pressedHere_.count(key) || (!markedRepeat && nowMs - fromMs_ >= kGuardMs);
}

bool KeyAdmission::press(quint32 key, qint64 nowMs, bool markedRepeat)
{
    const bool acts = wouldAct(key, nowMs, markedRepeat);
    (acts ? pressedHere_ : heldBack_).insert(key);
    return acts;
}

bool KeyAdmission::release(quint32 key, const std::function<bool()>& stillDown)
{
    if (pressedHere_.erase(key))
        return true;
    if (heldBack_.count(key) && !stillDown())
        heldBack_.erase(key);
    // Held back, or pressed while another window had the keyboard.
    return false;
}

KeyGuard::KeyGuard(QWidget* window, const platform::Clock& clock, const platform::Keyboard& keyboard)
    : QObject(window), clock_(clock), keyboard_(keyboard)
{
    // Keys go to the control with the focus first: each gets the guard. A key event passed on to
    // a parent comes by again: each step of the rule gives the same answer the second time, or
    // holds back a release that the control has already had.
    window->installEventFilter(this);
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(this);
    // Keys pressed in another window during a moment away are down when the keyboard comes back.
    platform::watchKeyboardArrivals(window, [this] {
        if (guarding_)
            start();
    });
}

void KeyGuard::start()
{
    guarding_ = true;
    admission_.start(clock_.elapsedMs(), keyboard_.keysDown());
}

bool KeyGuard::acts(QEvent* event)
{
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const quint32 key = keyEvent->nativeScanCode();
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return admission_.wouldAct(key, clock_.elapsedMs(), keyEvent->isAutoRepeat());
    case QEvent::KeyPress:
        return admission_.press(key, clock_.elapsedMs(), keyEvent->isAutoRepeat());
    default:
        return admission_.release(key, [this, key] {
            const std::vector<quint32> down = keyboard_.keysDown();
            return std::find(down.begin(), down.end(), key) != down.end();
        });
    }
}

bool KeyGuard::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!guarding_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
        return false;
    if (acts(event))
        return false;
    // Taken here, so that no shortcut acts on it either.
    event->accept();
    return true;
}
