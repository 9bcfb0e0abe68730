// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace platform {

// A resource built into the executable, by numeric id and type name ("WAVE"); empty if absent.
QByteArray loadResource(int id, const QString& type);

// A built-in picture by its path (":/pictures/..."), decoded by the reader its suffix names; null
// if it cannot be read. Left to find the format itself, Qt would load every image format plugin
// first, to ask whether one of them claims the format, even for those it decodes itself.
QPixmap loadPicture(const QString& path);
// The same, as an image, for pictures that are reworked before they are shown.
QImage loadImage(const QString& path);

// Qt keeps the scaled, masked and styled copies it draws in one cache for the whole process, up
// to 10 MiB, and a destroyed window's copies are never drawn again: a window that goes for good
// drops them with this. (Qt 6.4 keeps the text key of each dropped copy for good, so what is
// drawn must also be keyed alike at every opening: shared pictures and palettes.)
void forgetDrawnCopies();

// Qt fills large areas (a scroll bar's dithered groove) on threads of its global pool, whose idle
// threads stay for 30 s: a window that goes for good ends them with this.
void endIdlePaintingThreads();

} // namespace platform
