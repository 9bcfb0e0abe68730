// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fakes of the platform layer for fast, deterministic tests: the test sets the clock, scripts
// the dialogs, fires the timers and reads what the sound output and the player were asked.

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Keyboard.h"
#include "platform/MediaPlayer.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"
#include "platform/SoundOutput.h"
#include "platform/Timer.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace fakes {

// set() sets the wall clock alone, as a user or a time service does; advance() lets time pass
// on both clocks.
class Clock final : public platform::Clock {
public:
    QDateTime now() const override { return now_; }
    qint64 elapsedMs() const override { return elapsedMs_; }
    void set(const QDateTime& moment) { now_ = moment; }
    // Today's date at the given time.
    void set(int hour, int minute, int second, int msec = 0);
    void setElapsed(qint64 milliseconds) { elapsedMs_ = milliseconds; }
    void advance(qint64 milliseconds)
    {
        now_ = now_.addMSecs(milliseconds);
        elapsedMs_ += milliseconds;
    }

private:
    QDateTime now_{QDate(2026, 12, 18), QTime(12, 0, 0)};
    qint64 elapsedMs_ = 5'000'000; // the machine has been up a while
};

class Dialogs final : public platform::Dialogs {
public:
    void messageBox(QWidget* parent, const QString& text) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt) override;

    QStringList messages;
    QStringList prompts;
    // Answers for the next input boxes, in order; nullopt is a cancel. Empty queue: cancel.
    std::deque<std::optional<QString>> answers;
};

class Sound final : public platform::SoundOutput {
public:
    void prepare() override { ++prepared; }
    void play(const QByteArray& waveFile) override
    {
        calls.push_back("play");
        played.push_back(waveFile);
    }
    void ring(const QByteArray& waveFile, const platform::RingMoment& from, int periodMs) override
    {
        calls.push_back("ring");
        played.push_back(waveFile);
        moments.push_back(from);
        ringPeriod = periodMs;
    }
    void endRepeats() override { calls.push_back("end repeats"); }
    void stop() override { calls.push_back("stop"); }
    void beep() override { calls.push_back("beep"); }
    void clear()
    {
        calls.clear();
        played.clear();
        moments.clear();
    }

    QStringList calls;                         // plays, rings, stops and beeps in order
    std::vector<QByteArray> played;            // by plays and rings
    std::vector<platform::RingMoment> moments; // by rings
    int ringPeriod = 0;
    int prepared = 0;
};

class ManualTimer final : public platform::Timer {
    Q_OBJECT
public:
    using platform::Timer::Timer;
    void setPeriod(int milliseconds) override { period_ = milliseconds; }
    int period() const override { return period_; }
    // A tick, as the real timer gives it only while running.
    void fire();

private:
    int period_ = 0;
};

class Timers final : public platform::TimerFactory {
public:
    platform::Timer* create(QObject* parent) override;
    std::vector<ManualTimer*> created;
};

class Files final : public platform::Files {
public:
    QString programFolder() const override { return folder; }
    platform::FileLength fileLength(const QString& path) const override;

    QString folder = QStringLiteral("/opt/harnwick");
    QMap<QString, platform::FileLength> lengths; // absent: not found
    mutable QStringList asked;
};

class MediaPlayer final : public platform::MediaPlayer {
    Q_OBJECT
public:
    using platform::MediaPlayer::MediaPlayer;
    bool play(const QString& path) override
    {
        clips << path;
        return accept;
    }
    QStringList clips;
    bool accept = true;
};

class MediaPlayers final : public platform::MediaPlayerFactory {
public:
    platform::MediaPlayer* create(QWidget* parent) override;
    std::vector<MediaPlayer*> created;
    bool accept = true; // what the players made from now on answer to a clip
};

// What the window asked of the desktop's notifications, in order ("prepare", "show SUMMARY | BODY",
// "withdraw", "withdraw before end within MS"); chooseStop() is the user's choice of Stop.
class Notifications final : public platform::Notifications {
    Q_OBJECT
public:
    void prepare() override { calls << QStringLiteral("prepare"); }
    void showAlarm(const QString& summary, const QString& body) override
    {
        calls << QStringLiteral("show %1 | %2").arg(summary, body);
    }
    void withdraw() override { calls << QStringLiteral("withdraw"); }
    void withdrawBeforeEnd(int maxWaitMs) override
    {
        calls << QStringLiteral("withdraw before end within %1").arg(maxWaitMs);
    }
    void chooseStop() { emit stopChosen(); }

    QStringList calls;
};

// The keys the test holds down and whether no window has the keyboard, as the display would say;
// the windows given the keyboard, in order.
class Keyboard final : public platform::Keyboard {
public:
    std::vector<quint32> keysDown() const override { return down; }
    bool heldByNoWindow() const override { return nobody; }
    void give(QWidget* window) override { given.push_back(window); }
    std::vector<quint32> down;
    bool nobody = false;
    std::vector<QWidget*> given;
};

// One of each, wired into a Platform.
struct TestPlatform {
    Clock clock;
    Dialogs dialogs;
    Sound sound;
    Timers timers;
    Files files;
    MediaPlayers media;
    Notifications notifications;
    Keyboard keyboard;
    int endProgramCalls = 0;
    // The end is told to the notifications' record too, so that a test sees what came before it.
    platform::Platform platform{clock, dialogs, sound, timers, files, media, notifications, keyboard, [this] {
                                    ++endProgramCalls;
                                    notifications.calls << QStringLiteral("end program");
                                }};
};

} // namespace fakes
