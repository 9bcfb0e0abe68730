// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <functional>
#include <set>
#include <vector>

class QWidget;

namespace platform {
class Clock;
class Keyboard;
} // namespace platform

// Which keys may act on the ringing window, so that typing meant for another window cannot stop
// the alarm. A key acts only from a press that reached the window a second or more after the
// window got the keyboard. A key that was down then, or went down within that second, acts in
// nothing until it is let go: not its repeats, not its release; nor does a repeat of a key whose
// press went to another window. Repeats are told by the keys' state: the events' own flag is
// missing on some of them.
class KeyAdmission {
public:
    static constexpr qint64 kGuardMs = 1000;

    // The window got the keyboard at that moment (elapsed ms), with these keys down (scan codes).
    void start(qint64 atMs, const std::vector<quint32>& keysDown);
    // Whether a press, a repeat's included, acts.
    bool press(quint32 key, qint64 nowMs, bool markedRepeat);
    // Whether a release acts. A release of a key held back asks whether the key is still down:
    // a repeat leaves it down.
    bool release(quint32 key, const std::function<bool()>& stillDown);
    // Whether a press about to arrive would act, deciding nothing (a shortcut's first look).
    bool wouldAct(quint32 key, qint64 nowMs, bool markedRepeat) const;

private:
    qint64 fromMs_ = 0;
    std::set<quint32> heldBack_;
    std::set<quint32> pressedHere_; // down since a press that acts
};

// Applies that to a window and all its controls while it guards; the mouse always acts.
class KeyGuard final : public QObject {
public:
    KeyGuard(QWidget* window, const platform::Clock& clock, const platform::Keyboard& keyboard);
    // The window got the keyboard: the guard starts now.
    void start();
    // Every key acts again.
    void stop() { guarding_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool acts(QEvent* event);

    const platform::Clock& clock_;
    const platform::Keyboard& keyboard_;
    bool guarding_ = false;
    KeyAdmission admission_;
};
