// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <functional>

class QWidget;

// Whether a key may act on the ringing alarm window: not a key held down from before (an
// auto-repeat), and none in the first second after the window got the keyboard (guardFromMs), so
// that typing meant for another window cannot stop the alarm before it is seen.
bool keyLetThrough(qint64 guardFromMs, qint64 nowMs, bool autoRepeat);

// Holds such keys back from a window and all its controls while it guards; the mouse always acts.
class KeyGuard final : public QObject {
public:
    static constexpr qint64 kGuardMs = 1000;

    KeyGuard(QWidget* window, std::function<qint64()> elapsedMs);
    // The window got the keyboard: the guard starts now.
    void start();
    // Every key acts again.
    void stop() { guarding_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<qint64()> elapsedMs_;
    bool guarding_ = false;
    qint64 fromMs_ = 0;
};
