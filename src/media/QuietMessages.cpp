// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/QuietMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace media {

namespace {

QtMessageHandler previousMessageHandler = nullptr;

// What Qt Multimedia says when there is no sound server or a clip cannot be played: its player
// logs in its own categories, its list of sound devices without one.
bool isMediaBackendMessage(const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0)
        return true;
    return message.startsWith(QLatin1String("PulseAudioService:"));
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

} // namespace media
