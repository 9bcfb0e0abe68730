#include "platform/Display.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

constexpr const char* kNoSharedMemory = "QT_XCB_NO_MITSHM";

// Qt takes X11 when nothing else is named; in a Wayland session it tries Wayland first.
bool willUseX11()
{
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!named.isEmpty())
        return named == QLatin1String("xcb") || named.startsWith(QLatin1String("xcb:"));
    return qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland")
        || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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

std::optional<QString> displayProblem()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && display.isEmpty()
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("no display to show the alarm window on: set DISPLAY (for example DISPLAY=:0)");
    QString refusal;
    if (!willUseX11() || x11Answers(refusal))
        return std::nullopt;
    if (display.isEmpty())
        return QStringLiteral("no X display to show the alarm window on: set DISPLAY (for example DISPLAY=:0)");
    if (!refusal.isEmpty())
        return QStringLiteral("cannot open the X display \"%1\": the server said \"%2\"").arg(display, refusal);
    return QStringLiteral("cannot open the X display \"%1\": no X server answers there").arg(display);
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
