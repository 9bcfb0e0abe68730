// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Caption.h"

namespace platform {

// Copies the caption character by character, dropping a lone "&" and keeping the second of a pair:
// "A&&B &C" gives "A&B C", and a trailing "&" vanishes.
QString captionText(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                shown += caption[++i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

} // namespace platform
