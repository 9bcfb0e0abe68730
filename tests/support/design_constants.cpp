// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the design's numbers, as the program's headers state them, as shell variables for the
// script tests, into the file named (the build's tests/design_constants.sh).

#include "alarm/AlarmMain.h"
#include "platform/Timer.h"
#include "platform/Widgets.h"

#include <QColor>
#include <cstdio>

namespace {

// "R G B", as the tests read a pixel of a screenshot.
void writeColour(std::FILE* out, const char* name, int bgr)
{
    const QColor colour = platform::colorFromBgr(bgr);
    std::fprintf(out, "%s='%d %d %d'\n", name, colour.red(), colour.green(), colour.blue());
}

} // namespace

int main(int argc, char** argv)
{
    std::FILE* out = argc == 2 ? std::fopen(argv[1], "w") : nullptr;
    if (!out)
        return 1;
    std::fprintf(out, "# Written by the build from the program's headers (tests/support/design_constants.cpp).\n");
    std::fprintf(out, "DESIGN_PERIOD_MS=%d\n", platform::kTimerPeriodMs);
    std::fprintf(out, "DESIGN_KEY_GUARD_MS=%lld\n", static_cast<long long>(KeyAdmission::kGuardMs));
    writeColour(out, "DESIGN_FLASH_RED", AlarmMain::kFlashRed);
    writeColour(out, "DESIGN_FLASH_BLACK", AlarmMain::kFlashBlack);
    return std::fclose(out) == 0 ? 0 : 1;
}
