// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PulseClientConfig.h"

#include <QDir>
#include <QFile>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kSmallPool = "enable-shm = no\n"
                                   "enable-memfd = no\n"
                                   "shm-size-bytes = 2097152\n";

void appendFile(QByteArray& text, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    text += file.readAll();
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
}

} // namespace

QByteArray clientConfigWithSmallPool(const QString& systemFile, const QString& usersFile)
{
    QByteArray text;
    appendFile(text, systemFile);
    const QDir dropIns(systemFile + QStringLiteral(".d"));
    for (const QString& name : dropIns.entryList({QStringLiteral("*.conf")}, QDir::Files | QDir::Readable, QDir::Name))
        appendFile(text, dropIns.filePath(name));
    appendFile(text, usersFile);
    return text + kSmallPool;
}

QString usersClientConfigFile()
{
    const QString named = qEnvironmentVariable("PULSE_CLIENTCONFIG");
    if (!named.isEmpty())
        return named;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/pulse/client.conf");
}

std::optional<QByteArray> memoryFilePath(const QByteArray& text)
{
    // Not closed on exec: a program the process starts finds the same file at the same path.
    const int fd = memfd_create("harnwick-pulse-client.conf", 0);
    if (fd < 0)
        return std::nullopt;
    if (write(fd, text.constData(), std::size_t(text.size())) != text.size()) {
        close(fd);
        return std::nullopt;
    }
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

} // namespace platform
