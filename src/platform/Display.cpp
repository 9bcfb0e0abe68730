// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Display.h"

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
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

constexpr const char* kNoSharedMemory = "QT_XCB_NO_MITSHM";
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

// What the code run meanwhile writes to stderr, read back afterwards (a short text only: it
// must fit in a pipe). Without a pipe, stderr stays as it is and nothing is caught.
class StderrCatch {
public:
    StderrCatch()
    {
        if (pipe(pipe_) != 0)
            return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        if (saved_ < 0 || dup2(pipe_[1], STDERR_FILENO) < 0) {
            close(pipe_[0]);
            pipe_[0] = -1;
            if (saved_ >= 0)
                close(saved_);
        }
        close(pipe_[1]);
    }

    QString finish()
    {
        if (pipe_[0] < 0)
            return {};
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        QByteArray said;
        char buffer[256];
        for (ssize_t n; (n = read(pipe_[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        close(pipe_[0]);
        pipe_[0] = -1;
        return QString::fromLocal8Bit(said).simplified();
    }

private:
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

// Connects to the X server of DISPLAY and hangs up. Returns whether it let us in, and in
// refusal what it said: libxcb writes a refusing server's reason straight to stderr.
bool x11Answers(QString& refusal)
{
    StderrCatch caught;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    refusal = caught.finish();
    return answers;
}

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
    const QString display = qEnvironmentVariable("DISPLAY");
    QString refusal;
    if (x11Answers(refusal))
        return std::nullopt;
    if (display.isEmpty())
        return QStringLiteral("no X display to show the alarm window on: set DISPLAY (for example DISPLAY=:0)");
    if (!refusal.isEmpty())
        return QStringLiteral("cannot open the X display \"%1\": the server said \"%2\"").arg(display, refusal);
    return QStringLiteral("cannot open the X display \"%1\": no X server answers there").arg(display);
}

ChosenPlatformWhileStarting::ChosenPlatformWhileStarting()
{
    const QString chosen = chosenPlatform();
    set_ = qEnvironmentVariableIsEmpty(kPlatform) && !chosen.isEmpty();
    if (set_)
        qputenv(kPlatform, chosen.toLocal8Bit());
}

ChosenPlatformWhileStarting::~ChosenPlatformWhileStarting()
{
    if (set_)
        qunsetenv(kPlatform);
}

WindowContentsOverConnection::WindowContentsOverConnection() : set_(!qEnvironmentVariableIsSet(kNoSharedMemory))
{
    if (set_)
        qputenv(kNoSharedMemory, "1");
}

WindowContentsOverConnection::~WindowContentsOverConnection()
{
    if (set_)
        qunsetenv(kNoSharedMemory);
}

} // namespace platform
