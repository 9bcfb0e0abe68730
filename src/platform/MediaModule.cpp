#include "platform/MediaModule.h"

#include <QDir>
#include <QLibrary>

namespace platform {

namespace {

const MediaModule* loadMediaModule(const QString& programFolder)
{
    // Never unloaded: the module's objects and threads live until the program ends.
    static QLibrary* const library = new QLibrary(QDir(programFolder).filePath(QLatin1String(kMediaModuleFile)));
    const auto entry = reinterpret_cast<MediaModuleEntry>(library->resolve(kMediaModuleEntry));
    return entry ? entry() : nullptr;
}

} // namespace

const MediaModule* mediaModule(const QString& programFolder)
{
    static const MediaModule* const module = loadMediaModule(programFolder);
    return module;
}

} // namespace platform
