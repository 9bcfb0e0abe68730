// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Display.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr const char* kPlatform = "QT_QPA_PLATFORM";

// The folders where Qt looks for its platform plugins.
QStringList platformPluginFolders()
{
    QStringList folders{qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")};
    for (const QString& folder : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':')))
        folders << folder + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    folders.removeAll(QString());
    folders.removeAll(QStringLiteral("/platforms"));
    return folders;
}

// Whether a platform plugin for this name is installed, read from the plugins' metadata
// without loading any of them.
bool platformPluginInstalled(const QString& name)
{
    for (const QString& folder : platformPluginFolders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
            if (!meta.value(QLatin1String("IID"))
                     .toString()
                     .startsWith(QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
                continue;
            for (const QJsonValue key :
                 meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
                if (key.toString().compare(name, Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

// Connects to the Wayland compositor's socket where libwayland looks for it, and hangs up.
std::optional<QString> waylandProblem()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return std::nullopt; // a connection handed over: there is nothing to look for
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    const QString cannot = QStringLiteral("cannot open the Wayland display \"%1\": ").arg(name);
    QString path = name;
    if (!QDir::isAbsolutePath(name)) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return cannot + QStringLiteral("XDG_RUNTIME_DIR is not set");
        path = runtime + QLatin1Char('/') + name;
    }
    const QByteArray file = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.size() >= qsizetype(sizeof address.sun_path))
        return cannot + QStringLiteral("its path is too long");
    std::memcpy(address.sun_path, file.constData(), std::size_t(file.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    if (!answers)
        return cannot + QStringLiteral("no compositor answers there");
    return std::nullopt;
}

// What is written to stderr meanwhile, raw, kept in memory and read back afterwards: libxcb
// writes a refusing server's reason straight to stderr. Without the memory file, stderr stays
// as it is and nothing is caught.
class StderrCatch {
public:
    StderrCatch()
    {
        caught_ = memfd_create("harnwick-stderr", MFD_CLOEXEC);
        if (caught_ < 0)
            return;
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ < 0 || dup2(caught_, STDERR_FILENO) < 0) {
            close(caught_);
            caught_ = -1;
        }
    }

    QByteArray finish()
    {
        if (caught_ < 0)
            return {};
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        QByteArray said;
        char buffer[4096];
        lseek(caught_, 0, SEEK_SET);
        for (ssize_t n; (n = read(caught_, buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        close(caught_);
        caught_ = -1;
        return said;
    }

private:
    int caught_ = -1;
    int saved_ = -1;
};

// While the application object is made: Qt's messages are held back, so that a failure says
// one line only, and are passed on once it stands.
struct Making {
    QtMessageHandler passOn = nullptr;
    StderrCatch stderrCatch;
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString message;
    };
    std::vector<Held> held;
};
Making* making = nullptr;

QString x11Failure(const QString& refusal)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (!refusal.isEmpty())
        return QStringLiteral("cannot open the X display \"%1\": the server said \"%2\"").arg(display, refusal);
    return QStringLiteral("cannot open the X display \"%1\": no X server answers there").arg(display);
}

void passOnHeld()
{
    const QByteArray raw = making->stderrCatch.finish();
    if (!raw.isEmpty())
        std::fwrite(raw.constData(), 1, std::size_t(raw.size()), stderr);
    qInstallMessageHandler(making->passOn);
    for (const Making::Held& held : making->held) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        making->passOn(held.type, context, held.message);
    }
    making->held.clear();
}

void holdWhileMaking(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        making->held.push_back({type, QByteArray(context.category), message});
        return;
    }
    if (chosenPlatform() == QLatin1String("xcb")) {
        const QString refusal = QString::fromLocal8Bit(making->stderrCatch.finish()).simplified();
        std::fprintf(stderr, "harnwick-alarm: %s\n", x11Failure(refusal).toLocal8Bit().constData());
        std::fflush(stderr);
        _exit(2);
    }
    passOnHeld();
    making->passOn(type, context, message);
}

// Qt keeps the argument count and list for the application's life.
struct Arguments {
    int count = 0;
    std::vector<QByteArray> owned;
    std::vector<char*> list;
};

} // namespace

QString chosenPlatform()
{
    const QString named = qEnvironmentVariable(kPlatform);
    if (!named.isEmpty())
        return named;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("xcb");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("wayland");
    return {};
}

std::optional<QString> displayProblem()
{
    const QString chosen = chosenPlatform();
    if (chosen.isEmpty())
        return QStringLiteral("no display to show the alarm window on: set DISPLAY (for example DISPLAY=:0)");
    // A list of platforms to try in turn is Qt's business.
    if (chosen.contains(QLatin1Char(';')))
        return std::nullopt;
    const QString name = chosen.section(QLatin1Char(':'), 0, 0);
    if (name.startsWith(QLatin1String("wayland"))) {
        // A package of its own, unlike X11's plugin, which comes with Qt's platform plugins.
        if (!platformPluginInstalled(name))
            return QStringLiteral("cannot show windows on Wayland: Qt's Wayland platform plugin \"%1\" is not "
                                  "installed (Debian package qt6-wayland)")
                .arg(name);
        return waylandProblem();
    }
    if (name != QLatin1String("xcb"))
        return std::nullopt;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("no X display to show the alarm window on: set DISPLAY (for example DISPLAY=:0)");
    return std::nullopt;
}

QByteArrayList platformArguments()
{
    const QString chosen = chosenPlatform();
    if (!qEnvironmentVariableIsEmpty(kPlatform) || chosen.isEmpty())
        return {};
    return {QByteArrayLiteral("-platform"), chosen.toLocal8Bit()};
}

std::unique_ptr<QApplication> makeApplication(int argc, char** argv)
{
    static Arguments arguments;
    arguments.owned.assign(argv, argv + argc);
    for (const QByteArray& added : platformArguments())
        arguments.owned.push_back(added);
    for (QByteArray& argument : arguments.owned)
        arguments.list.push_back(argument.data());
    arguments.list.push_back(nullptr);
    arguments.count = int(arguments.owned.size());

    Making whileMaking;
    making = &whileMaking;
    whileMaking.passOn = qInstallMessageHandler(holdWhileMaking);
    auto application = std::make_unique<QApplication>(arguments.count, arguments.list.data());
    passOnHeld();
    making = nullptr;
    return application;
}

} // namespace platform
