// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Format.h"

#include <limits>
#include <string>

namespace platform {

// Writes integers with at least two digits and reads typed numbers into 32-bit ones. Reading takes
// two steps: EntryScanner walks the trimmed text once, left to right, into a Decimal, which
// roundToInt32 then rounds and checks against the range. Malformed text and a number out of range
// both end as no value. format00 widens to 64 bits before dropping the sign, so the smallest int
// does not overflow; -5 gives "-05".
QString format00(int value)
{
    const QString digits = QString::number(qAbs(qint64(value))).rightJustified(2, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

namespace {

// A number as written: value = digits * 10^scale, exactly. Read digit by digit, not through a
// double, so that 23.49999999999999999999 is 23 and 1e-400 is 0.
struct Decimal {
    bool negative = false;
    // Whole and fraction digits run together without the point: "12.50" gives "1250" with scale
    // -2.
    std::string digits; // ASCII
    qint64 scale = 0;
};

class EntryScanner {
public:
    EntryScanner(QStringView text, const QLocale& locale) : text_(text), locale_(locale)
    {
        // A zero digit outside the 16-bit range does not fit one QChar; localeZero_ then stays
        // ASCII.
        const QString zero = locale.zeroDigit();
        if (zero.size() == 1)
            localeZero_ = zero.at(0);
    }

    std::optional<Decimal> decimal()
    {
        Decimal d;
        d.negative = sign();
        digits(d.digits);
        qint64 fractionDigits = 0;
        if (skip(locale_.decimalPoint()))
            fractionDigits = digits(d.digits);
        // "5." and ".5" pass, a point alone does not.
        if (d.digits.empty())
            return std::nullopt;
        qint64 exponent = 0;
        if ((skip(locale_.exponential()) || skip(QStringLiteral("e"))) && !signedExponent(exponent))
            return std::nullopt;
        if (pos_ != text_.size())
            return std::nullopt;
        // For "1.25e1" the digits are "125" and the scale 1 - 2 = -1, so 12.5.
        d.scale = exponent - fractionDigits;
        return d;
    }

private:
    bool skip(const QString& token)
    {
        // An empty token would match anywhere without moving pos_, so it counts as absent.
        if (token.isEmpty() || !text_.mid(pos_).startsWith(token, Qt::CaseInsensitive))
            return false;
        pos_ += token.size();
        return true;
    }

    // An optional sign, the locale's or an ASCII one; true for a minus.
    bool sign()
    {
        if (skip(locale_.negativeSign()) || skip(QStringLiteral("-")))
            return true;
        if (!skip(locale_.positiveSign()))
            skip(QStringLiteral("+"));
        return false;
    }

    int digitAt() const
    {
        if (pos_ >= text_.size())
            return -1;
        const QChar c = text_[pos_];
        if (c >= u'0' && c <= u'9')
            return c.unicode() - u'0';
        const int d = c.unicode() - localeZero_.unicode();
        return d >= 0 && d <= 9 ? d : -1;
    }

    qint64 digits(std::string& out)
    {
        qint64 n = 0;
        for (int d; (d = digitAt()) >= 0; ++pos_, ++n)
            out += char('0' + d);
        return n;
    }

    bool signedExponent(qint64& exponent)
    {
        // Far beyond any 32-bit value either way; the cap keeps the sums from overflowing.
        constexpr qint64 kCap = 1'000'000'000;
        const bool negative = sign();
        if (digitAt() < 0)
            return false;
        for (int d; (d = digitAt()) >= 0; ++pos_)
            exponent = std::min(exponent * 10 + d, kCap);
        if (negative)
            exponent = -exponent;
        return true;
    }

    QStringView text_;
    const QLocale& locale_;
    QChar localeZero_ = u'0';
    qsizetype pos_ = 0;
};

// The nearest whole number, an exact half to the even one; nothing beyond the 32-bit range.
std::optional<qint32> roundToInt32(Decimal d)
{
    // Without leading zeros, the digit count gives the magnitude; a zero ends up empty.
    d.digits.erase(0, d.digits.find_first_not_of('0'));
    const qint64 wholeDigits = qint64(d.digits.size()) + d.scale;
    // Tested before the upper limit, so that 0e99 is 0; a negative count means a value below 0.1.
    if (d.digits.empty() || wholeDigits < 0)
        return 0;
    // Also bounds the zeros appended below and keeps std::stoll within 64 bits.
    if (wholeDigits > 10)
        return std::nullopt;
    if (d.scale > 0)
        d.digits.append(size_t(d.scale), '0');
    const std::string fraction = d.digits.substr(size_t(wholeDigits));
    qint64 whole = wholeDigits > 0 ? std::stoll(d.digits.substr(0, size_t(wholeDigits))) : 0;
    if (!fraction.empty() && fraction[0] >= '5') {
        const bool exactHalf = fraction[0] == '5' && fraction.find_first_not_of('0', 1) == std::string::npos;
        // 2.5 stays 2 and 3.5 becomes 4, while 2.51 is no exact half and becomes 3.
        if (!exactHalf || whole % 2 == 1)
            ++whole;
    }
    const qint64 value = d.negative ? -whole : whole;
    // Checked after rounding, which can itself leave the range: 2147483647.5 becomes 2147483648
    // and is refused.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

} // namespace

std::optional<qint32> readEntryInt32(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    const std::optional<Decimal> d = EntryScanner(trimmed, locale).decimal();
    return d ? roundToInt32(*d) : std::nullopt;
}

} // namespace platform
