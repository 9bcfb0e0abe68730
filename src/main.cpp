// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/AlarmMain.h"
#include "platform/Clock.h"
#include "platform/DesktopNotifications.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Keyboard.h"
#include "platform/LazyModuleMedia.h"
#include "platform/Platform.h"
#include "platform/ProcessEnd.h"
#include "platform/ProcessSetup.h"
#include "platform/Timer.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    std::unique_ptr<QApplication> app = platform::startProcess(argc, argv);
    // Desktops match the windows to the launcher entry of this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(HARNWICK_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installDesignLook();

    int status = 0;
    {
        platform::SystemClock clock;
        platform::QtDialogs dialogs;
        platform::ModuleSoundOutput sound;
        platform::WallClockTimers timers;
        platform::RealFiles files;
        platform::ModuleMediaPlayers media;
        platform::DesktopNotifications notifications;
        platform::DisplayKeyboard keyboard;
        const auto endProgram = [] { QCoreApplication::exit(0); };
        platform::Platform platform{clock, dialogs, sound, timers, files, media, notifications, keyboard, endProgram};

        AlarmMain window(platform);
        window.Form_Load();
        status = app->exec();
    }
    app.reset();
    platform::endProcess(status);
}
