#include "platform/Display.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Qt takes X11 when nothing else is named; in a Wayland session it tries Wayland first.
bool willUseX11()
{
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!named.isEmpty())
        return named == QLatin1String("xcb") || named.startsWith(QLatin1String("xcb:"));
    return qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland")
        || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Connects to the X server of DISPLAY and hangs up. Returns whether it let us in, and in
// refusal what it said: libxcb writes a refusing server's reason straight to stderr, so stderr
// goes to a pipe meanwhile (the reason is a short line, far below a pipe's capacity).
bool x11Answers(QString& refusal)
{
    int pipeFds[2];
    const bool capturing = pipe(pipeFds) == 0;
    int savedStderr = -1;
    if (capturing) {
        std::fflush(stderr);
        savedStderr = dup(STDERR_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[1]);
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (capturing) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
        QByteArray said;
        char buffer[256];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        close(pipeFds[0]);
        refusal = QString::fromLocal8Bit(said).simplified();
    }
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

} // namespace platform
