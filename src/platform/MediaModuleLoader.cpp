// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MediaModuleLoader.h"

#include <QDir>
#include <QLibrary>

namespace platform {

namespace {

// The installed module's folder relative to the installed program's, set by the build.
constexpr const char* kInstalledMediaModuleFolder = HARNWICK_INSTALLED_MODULE_FOLDER;

const MediaModule* loadFrom(const QString& folder)
{
    // Never unloaded: the module's objects and threads live until the program ends.
    static QLibrary* const library = new QLibrary;
    library->setFileName(QDir(folder).filePath(QLatin1String(kMediaModuleFile)));
    const auto entry = reinterpret_cast<MediaModuleEntry>(library->resolve(kMediaModuleEntry));
    return entry ? entry() : nullptr;
}

const MediaModule* loadMediaModule(const QString& programFolder)
{
    // Beside the program in the build tree and in a copy of the two files.
    if (const MediaModule* module = loadFrom(programFolder))
        return module;
    return loadFrom(QDir(programFolder).filePath(QLatin1String(kInstalledMediaModuleFolder)));
}

} // namespace

const MediaModule* mediaModule(const QString& programFolder)
{
    static const MediaModule* const module = loadMediaModule(programFolder);
    return module;
}

} // namespace platform
