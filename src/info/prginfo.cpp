#include "info/prginfo.h"

#include "platform/Platform.h"
#include "platform/WindowPlacement.h"

prginfo::prginfo(platform::Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform)
{
    setWindowTitle(QStringLiteral(" Program Informations"));
}

void prginfo::Form_Load()
{
    platform::placeTopmost(this, 150, 50, 442, 389);
}
