// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Resources.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <QThreadPool>

namespace platform {

QByteArray loadResource(int id, const QString& type)
{
    QFile file(QStringLiteral(":/%1/%2").arg(type).arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QPixmap loadPicture(const QString& path) { return QPixmap::fromImage(loadImage(path)); }

QImage loadImage(const QString& path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void forgetDrawnCopies() { QPixmapCache::clear(); }

void endIdlePaintingThreads()
{
    // Every such fill waits for its threads' parts, but a thread that has just done its part may
    // not yet count itself idle: a moment's grace, then the idle ones end.
    constexpr int kGraceMs = 100;
    QThreadPool::globalInstance()->waitForDone(kGraceMs);
}

} // namespace platform
