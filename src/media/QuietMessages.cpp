#include "media/QuietMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace platform {

namespace {

QtMessageHandler previousMessageHandler = nullptr;

// What Qt's media back ends say when there is no sound server, it goes away, or a clip cannot
// be played.
bool isMediaBackendMessage(const QMessageLogContext& context, const QString& message)
{
    static const char* const prefixes[] = {"PulseAudioService:", "No audio device", "Stream error:",
                                           "QAudioSink", "pa_stream", "Failed to get"};
    if (context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0)
        return true;
    // Some come quoted, from streaming a QString into qWarning().
    const QStringView text = message.startsWith(QLatin1Char('"')) ? QStringView(message).mid(1) : QStringView(message);
    for (const char* prefix : prefixes) {
        if (text.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

void dropMediaMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg && isMediaBackendMessage(context, message))
        return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void quietMediaMessages()
{
    static const bool installed = [] {
        previousMessageHandler = qInstallMessageHandler(dropMediaMessages);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace platform
