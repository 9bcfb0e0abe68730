// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an entry field must read as, worked out from the rules alone and kept apart from the
// program's reader: white space around the number is ignored; then an optional "+" or "-",
// decimal digits with the locale's decimal separator, an optional exponent; the exact value is
// rounded to the nearest whole number, an exact half to the even one. Anything else, and any
// result outside the signed 32-bit range, is not a number.

#include <QString>
#include <optional>
#include <string>

namespace reference {

inline bool isWhiteSpace(char16_t c)
{
    // The Unicode White_Space characters.
    static const char16_t white[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                                     0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                     0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (char16_t w : white)
        if (c == w)
            return true;
    return false;
}

inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The field's value, or nullopt for every text that must get the "must be a number" message.
inline std::optional<qint32> readField(const QString& text, char16_t decimalSeparator)
{
    const std::u16string s = text.toStdU16String();
    size_t i = 0, end = s.size();
    while (i < end && isWhiteSpace(s[i]))
        ++i;
    while (end > i && isWhiteSpace(s[end - 1]))
        --end;
    const auto at = [&](size_t k) { return k < end ? s[k] : char16_t(0); };

    bool negative = false;
    if (at(i) == u'+' || at(i) == u'-')
        negative = s[i++] == u'-';
    std::string mantissa; // every digit, the fraction's included
    long long fractionDigits = 0;
    while (isDigit(at(i)))
        mantissa += char(s[i++]);
    if (at(i) == decimalSeparator) {
        ++i;
        while (isDigit(at(i))) {
            mantissa += char(s[i++]);
            ++fractionDigits;
        }
    }
    if (mantissa.empty())
        return std::nullopt;
    long long exponent = 0;
    if (at(i) == u'e' || at(i) == u'E') {
        ++i;
        bool negativeExponent = false;
        if (at(i) == u'+' || at(i) == u'-')
            negativeExponent = s[i++] == u'-';
        if (!isDigit(at(i)))
            return std::nullopt;
        while (isDigit(at(i)))
            exponent = std::min(exponent * 10 + (s[i++] - u'0'), 1000000000LL);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;

    // value = mantissa * 10^scale, exactly.
    mantissa.erase(0, mantissa.find_first_not_of('0'));
    if (mantissa.empty())
        return 0;
    const long long scale = exponent - fractionDigits;
    const long long integerDigits = (long long)mantissa.size() + scale;
    if (integerDigits > 12)
        return std::nullopt;
    long long whole = 0;
    std::string fraction;
    if (integerDigits <= 0) {
        if (integerDigits < 0)
            return 0; // below 0.1
        fraction = mantissa;
    } else {
        std::string digits = mantissa;
        if (scale > 0)
            digits.append(size_t(scale), '0');
        whole = std::stoll(digits.substr(0, size_t(integerDigits)));
        fraction = digits.substr(size_t(integerDigits));
    }
    if (!fraction.empty()) {
        const bool overHalf =
            fraction[0] > '5' || (fraction[0] == '5' && fraction.find_first_not_of('0', 1) != std::string::npos);
        const bool exactHalf = fraction[0] == '5' && !overHalf;
        if (overHalf || (exactHalf && whole % 2 == 1))
            ++whole;
    }
    const long long value = negative ? -whole : whole;
    if (value < -2147483648LL || value > 2147483647LL)
        return std::nullopt;
    return qint32(value);
}

} // namespace reference
