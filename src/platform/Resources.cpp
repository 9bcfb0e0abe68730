#include "platform/Resources.h"

#include <QFile>

namespace platform {

QByteArray loadResource(int id, const QString& type)
{
    QFile file(QStringLiteral(":/%1/%2").arg(type).arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace platform
