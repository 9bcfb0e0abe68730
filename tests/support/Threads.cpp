// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Threads.h"

#include <QDir>
#include <QFile>

namespace support {

// Lists the process's task directories, one per thread, and reads each name from its comm file.
QStringList threadNames()
{
    QStringList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        // A thread may end after the listing; its name is then left out.
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromLatin1(comm.readAll().trimmed());
    }
    return names;
}

} // namespace support
