#include "platform/MediaModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace platform {

namespace {

const MediaModule* loadMediaModule()
{
    // Never unloaded: the module's objects and threads live until the program ends.
    static QLibrary* const library =
        new QLibrary(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kMediaModuleFile)));
    const auto entry = reinterpret_cast<MediaModuleEntry>(library->resolve(kMediaModuleEntry));
    return entry ? entry() : nullptr;
}

} // namespace

const MediaModule* mediaModule()
{
    static const MediaModule* const module = loadMediaModule();
    return module;
}

} // namespace platform
