// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLocale>
#include <QString>
#include <optional>

namespace platform {

// The "00" pattern: at least two digits, a leading zero below 10, a minus sign before the digits.
QString format00(int value);

// An entry field read as a signed 32-bit integer: blanks around it ignored, a fraction written
// with the locale's decimal separator rounded to the nearest whole number (halves to even).
// Empty, not a number, or outside the 32-bit range gives no value. Signs, digits and the exponent
// mark may be the locale's or ASCII ones; the decimal separator is the locale's.
std::optional<qint32> readEntryInt32(const QString& text, const QLocale& locale = QLocale());

} // namespace platform
