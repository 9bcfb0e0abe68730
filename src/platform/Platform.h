// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

namespace platform {

class Clock;
class Dialogs;
class SoundOutput;
class TimerFactory;
class Files;
class MediaPlayerFactory;
class Notifications;
class Keyboard;

// Everything a window reaches outside itself. The program passes the real parts; tests pass
// a clock, dialogs, timers, files, outputs, notifications and a keyboard of their own.
struct Platform {
    Clock& clock;
    Dialogs& dialogs;
    SoundOutput& sound;
    TimerFactory& timers;
    Files& files;
    MediaPlayerFactory& media;
    Notifications& notifications;
    Keyboard& keyboard;
    // Ends the program at once; no handler of any window runs after it.
    std::function<void()> endProgram;
};

} // namespace platform
