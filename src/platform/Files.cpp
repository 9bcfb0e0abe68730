// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

// Asks Qt for the executable's folder and for file lengths; a folder given as a file counts as
// Failed, a dangling link as NotFound.
QString RealFiles::programFolder() const { return QCoreApplication::applicationDirPath(); }

FileLength RealFiles::fileLength(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return {FileLength::Status::NotFound, 0};
    if (!info.isFile())
        return {FileLength::Status::Failed, 0};
    return {FileLength::Status::Ok, info.size()};
}

} // namespace platform
