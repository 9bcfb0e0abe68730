#pragma once
#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace platform {

// A resource built into the executable, by numeric id and type name ("WAVE"); empty if absent.
QByteArray loadResource(int id, const QString& type);

// A built-in picture by its path (":/pictures/..."), decoded by the reader its suffix names; null
// if it cannot be read. Left to find the format itself, Qt would load every image format plugin
// first, to ask whether one of them claims the format, even for those it decodes itself.
QPixmap loadPicture(const QString& path);

} // namespace platform
