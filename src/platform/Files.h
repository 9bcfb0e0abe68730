// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

namespace platform {

struct FileLength {
    enum class Status { Ok, NotFound, Failed };
    Status status = Status::Failed;
    qint64 bytes = 0;
};

class Files {
public:
    virtual ~Files() = default;
    // The folder of the program's executable, without a trailing separator (except at the root).
    virtual QString programFolder() const = 0;
    // The length of a file, with a missing file told apart from other failures.
    virtual FileLength fileLength(const QString& path) const = 0;
};

class RealFiles final : public Files {
public:
    QString programFolder() const override;
    FileLength fileLength(const QString& path) const override;
};

} // namespace platform
