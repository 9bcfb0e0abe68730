#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// A resource built into the executable, by numeric id and type name ("WAVE"); empty if absent.
QByteArray loadResource(int id, const QString& type);

} // namespace platform
