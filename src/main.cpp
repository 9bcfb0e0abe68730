// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/AlarmMain.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/LazyModuleMedia.h"
#include "platform/MemoryLimit.h"
#include "platform/Platform.h"
#include "platform/ProcessEnd.h"
#include "platform/Timer.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>

namespace {

// The intro clip's player starts a dozen threads at every opening of the information window,
// and glibc gives a new thread a malloc arena of its own while it may (eight per core): the
// arenas fragmented, and the process grew by some 0.4 MB at every opening with the clip. Set
// once fontconfig's thread has ended, not before it started: sharing the one arena with the
// application's start, its parsing and Qt's start waited on each other's allocator lock, some
// 3 ms more to the first paint. The threads started until then keep arenas of their own, and
// every later thread shares those (glibc fixes the limit at the first thread that finds none
// free): 40 openings with the clip in a row grew the process as much as with one arena.
constexpr int kMallocArenas = 1;

// Orc, the code generator of GStreamer's audio and video conversions under the intro clip's
// player, maps the code it makes from a file under XDG_RUNTIME_DIR or HOME and writes through
// the mapping: on a full disk the first such write faults (SIGBUS) and ends the program with its
// alarm. Orc then runs its portable code. Set before any thread starts; a user's own choice stands.
void keepGeneratedCodeOffDisk()
{
    if (!qEnvironmentVariableIsSet("ORC_CODE"))
        qputenv("ORC_CODE", "backup");
}

} // namespace

int main(int argc, char** argv)
{
    keepGeneratedCodeOffDisk();
    // Each arena glibc gives a thread reserves 64 MiB of address space: under a limit of 160
    // MiB, fontconfig's thread's arena left Qt no room for its X event thread, and the window
    // never saw a click. There the one arena holds from the start.
    if (platform::addressSpaceLimited())
        mallopt(M_ARENA_MAX, kMallocArenas);
    std::optional<QString> problem = platform::memoryLimitProblem();
    if (!problem)
        problem = platform::displayProblem();
    if (problem) {
        std::fprintf(stderr, "harnwick-alarm: %s\n", problem->toLocal8Bit().constData());
        return 2;
    }
    std::unique_ptr<QApplication> app;
    {
        // Set before fontconfig's thread starts and removed after it ends: it reads the
        // environment meanwhile.
        const platform::WindowContentsOverConnection whileStarting;
        const platform::ChosenPlatformWhileStarting platformWhileStarting;
        std::future<void> fontconfig = platform::startFontconfig();
        app = std::make_unique<QApplication>(argc, argv);
        // Desktops match the windows to the launcher entry of this name.
        QGuiApplication::setDesktopFileName(QStringLiteral(HARNWICK_APP_ID));
        QApplication::setQuitOnLastWindowClosed(false);
        fontconfig.wait();
    }
    mallopt(M_ARENA_MAX, kMallocArenas);
    platform::installDesignLook();

    int status = 0;
    {
        platform::SystemClock clock;
        platform::QtDialogs dialogs;
        platform::ModuleSoundOutput sound;
        platform::WallClockTimers timers;
        platform::RealFiles files;
        platform::ModuleMediaPlayers media;
        platform::Platform platform{clock, dialogs, sound, timers, files, media, [] { QCoreApplication::exit(0); }};

        AlarmMain window(platform);
        window.Form_Load();
        status = app->exec();
    }
    app.reset();
    platform::endProcess(status);
}
