#include "alarm/AlarmMain.h"

#include "platform/Platform.h"
#include "platform/WindowPlacement.h"

AlarmMain::AlarmMain(platform::Platform& platform) : platform_(platform)
{
    setWindowTitle(QStringLiteral("Harnwick Alarm"));
}

void AlarmMain::Form_Load()
{
    platform::placeTopmost(this, 180, 110, 398, 211);
}
