// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random and adversarial texts for an entry field, from a fixed seed: plausible numbers of every
// shape, the values at the edges, junk, very long texts, and numbers with a character changed.

#include <QString>
#include <QStringList>
#include <random>

// Draws texts for an entry field from one seeded Mersenne Twister. any() picks by weight among
// well-formed numbers, listed edge values, junk, very long texts and mutated numbers, while
// valid() keeps to texts that read as a whole number within a limit. All random choices go through
// below(), so the texts depend on the seed and on the order of calls: one extra draw anywhere
// shifts every text after it. The two separators let the same code write numbers for a decimal
// point or a decimal comma, and now and then the wrong one.
class EntryGenerator {
public:
    // decimalSeparator must be the one the reader under test accepts, because valid() writes it
    // and promises a readable number. otherSeparator goes only into texts that may be rejected.
    EntryGenerator(quint32 seed, QChar decimalSeparator, QChar otherSeparator)
        : rng_(seed), decimal_(decimalSeparator), other_(otherSeparator)
    {
    }

    // Any text at all.
    QString any()
    {
        // The limits below are cumulative: 35% numbers, 15% edge values, 21% junk, 4% very long,
        // and the last 25% mutated numbers.
        const int kind = below(100);
        if (kind < 35)
            return number(999);
        if (kind < 50)
            return edgeValue();
        if (kind < 71)
            return junk();
        if (kind < 75)
            return veryLong();
        return mutated(number(99));
    }

    // A text that reads as a whole number in 0..upper, written in any of the accepted shapes;
    // often 0, so that the time of day 0 : 0 : 0 comes up.
    QString valid(int upper)
    {
        // upper must lie in 0..99, see the "E2" shape below. Zero gets its own 25% on top of its
        // fair share, so with upper 59 it comes up in about 26% of the calls.
        const int value = chance(25) ? 0 : below(upper + 1);
        switch (below(8)) {
        case 0:
            return blanks() + QString::number(value) + blanks();
        case 1:
            return QStringLiteral("+") + QString::number(value);
        case 2:
            // The fraction stays under one half, so it rounds down: 23.4999 reads as 23.
            return QString::number(value) + decimal_ + QStringLiteral("4999");
        case 3:
            return QString(below(30), QLatin1Char('0')) + QString::number(value);
        case 4:
            return QString::number(value) + QStringLiteral("e0");
        case 5:
            // Only zero can carry this half: -0.5 is a tie and goes to the even 0, whereas 23.5
            // would become 24 and leave the range.
            return value == 0 ? QStringLiteral("-0") + decimal_ + QStringLiteral("5") : QString::number(value);
        case 6:
            // Appends a digit 1, pads to three digits and shifts back by the exponent: 23 gives
            // 231 and 0.231E2 = 23.1, 5 gives 051 and 5.1, 0 gives 001 and 0.1. A value of 100 or
            // more would have four digits here and read wrongly.
            return QStringLiteral("0") + decimal_ + QString::number(value * 10 + 1).rightJustified(3, QLatin1Char('0'))
                   + QStringLiteral("E2");
        default:
            return QString::number(value);
        }
    }

private:
    // Uniform in 0..n-1. n must be at least 1, since the distribution's upper bound may not fall
    // below its lower one.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // True for the draws 0 to percent - 1. It uses up a draw whatever the percentage.
    bool chance(int percent) { return below(100) < percent; }
    QChar pickFrom(const QString& pool) { return pool[below(int(pool.size()))]; }

    // White space to put around a number, empty in 60% of the calls and otherwise one to four
    // characters long.
    QString blanks()
    {
        // Each character here is also in the reference reader's white-space table. One that is not
        // would turn the texts of valid() into non-numbers.
        static const QString pool = QStringLiteral(" \t\n\r\v\f\u00a0\u2003\u3000\u2028\u0085\u1680\u202f");
        QString s;
        const int n = chance(60) ? 0 : 1 + below(4);
        for (int i = 0; i < n; ++i)
            s += chance(70) ? QChar(u' ') : pickFrom(pool);
        return s;
    }

    // One to maxLength digits, each drawn on its own, so leading zeros occur and the value can be
    // far beyond any integer type.
    QString digits(int maxLength)
    {
        QString s;
        const int n = 1 + below(maxLength);
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + below(10));
        return s;
    }

    // 70% up to the usual limit, 20% up to 99999, and 10% with as many as 30 digits to overflow
    // 64-bit arithmetic.
    QString integerPart(int usualUpper)
    {
        const int kind = below(10);
        if (kind < 7)
            return QString::number(below(usualUpper + 1));
        if (kind < 9)
            return QString::number(below(100000));
        return digits(30);
    }

    QString fraction()
    {
        // Mostly fractions at or near a rounding border. The long ones differ from one half only
        // in the 22nd place, which a double can not hold, so a reader that goes through floating
        // point would take them for exact ties.
        static const char* const shapes[] = {"5",  "50", "5000000000000000000001", "4999999999999999999999", "49",
                                             "51", "0",  "00000000000000000001",   "9999999999999999999999"};
        if (chance(50))
            return QString::fromLatin1(shapes[below(int(std::size(shapes)))]);
        return digits(25);
    }

    QString exponent()
    {
        // The exponents of 400 go past the range of a double and the 20-digit ones past a 64-bit
        // integer, while the zero-padded one is still a plain 1.
        static const char* const values[] = {"0",
                                             "1",
                                             "2",
                                             "-1",
                                             "+1",
                                             "-2",
                                             "10",
                                             "-400",
                                             "400",
                                             "99999999999999999999",
                                             "-99999999999999999999",
                                             "00000000000000000000001"};
        return QString(chance(50) ? u'e' : u'E') + QString::fromLatin1(values[below(int(std::size(values)))]);
    }

    // Writes blanks, sign, integer part, separator, fraction, exponent and blanks in that order,
    // leaving out parts at random. usualUpper steers the size of the integer part but does not
    // limit it.
    QString number(int usualUpper)
    {
        QString s = blanks();
        const int sign = below(10);
        if (sign == 0)
            s += u'-';
        else if (sign == 1)
            s += u'+';
        // Such a text has no integer part, so the fraction below is then written without a further
        // draw: ".5" can come out, a bare separator can not.
        const bool leadingSeparator = chance(5);
        if (!leadingSeparator)
            s += integerPart(usualUpper);
        if (leadingSeparator || chance(30)) {
            s += chance(80) ? decimal_ : other_;
            // Without a fraction the text ends in its separator, as in "23.", which still reads as
            // 23.
            if (leadingSeparator || chance(90))
                s += fraction();
        }
        if (chance(10))
            s += exponent();
        return s + blanks();
    }

    QString edgeValue()
    {
        // Built on the first call only and without any draws, so it does not disturb the sequence.
        // The values sit on both sides of the field limits and of the 32-bit and 64-bit ranges;
        // 2.35e1 is 23.5, which rounds to 24 and is just too much for hours.
        static const QStringList edges = [] {
            QStringList l;
            for (const char* v : {"23",
                                  "24",
                                  "59",
                                  "60",
                                  "0",
                                  "-0",
                                  "00",
                                  "-1",
                                  "2147483647",
                                  "2147483648",
                                  "-2147483648",
                                  "-2147483649",
                                  "4294967296",
                                  "9223372036854775807",
                                  "9223372036854775808",
                                  "99999999999999999999999999",
                                  "1e9",
                                  "1e10",
                                  "2.3e1",
                                  "2.35e1",
                                  "5.95e1",
                                  "0.235E2",
                                  "1e-400",
                                  "-1e-400",
                                  "1e400",
                                  "-1e400",
                                  "5e-1",
                                  "1.5e-1",
                                  "0e99999999999999999999"})
                l << QString::fromLatin1(v);
            return l;
        }();
        // The "@" marks where the separator goes. Ties go to the even number: 22@5 reads as 22 but
        // 23@5 as 24, and 2147483647@5 rounds out of the 32-bit range while 2147483646@5 stays
        // inside it.
        static const char* const halves[] = {"22@5",
                                             "23@5",
                                             "58@5",
                                             "59@5",
                                             "-0@5",
                                             "-0@51",
                                             "0@5",
                                             "1@5",
                                             "-2@5",
                                             "2147483647@5",
                                             "2147483646@5",
                                             "-2147483648@5",
                                             "-2147483648@50001",
                                             "23@4999999999999999999999",
                                             "59@5000000000000000000001",
                                             "2@5000000000000000000001",
                                             "23@",
                                             "@5",
                                             "@"};
        if (chance(50))
            return edges[below(int(edges.size()))];
        QString s = QString::fromLatin1(halves[below(int(std::size(halves)))]);
        return s.replace(u'@', chance(80) ? decimal_ : other_);
    }

    QString junk()
    {
        // Not all of these are rejected: "1.000" is 1 where the point is the decimal separator.
        // The expected result therefore has to come from the reference reader, not from the name
        // of this list. Where a literal is split before a digit, the split keeps that digit out of
        // the hex escape.
        static const QStringList junks = [] {
            QStringList l;
            for (const char* v : {"",
                                  " ",
                                  "   ",
                                  "\t",
                                  "abc",
                                  "1a",
                                  "a1",
                                  "0x10",
                                  "0b1",
                                  "1_0",
                                  "1'0",
                                  "inf",
                                  "-inf",
                                  "+inf",
                                  "infinity",
                                  "nan",
                                  "NaN",
                                  "1e",
                                  "e1",
                                  "1e+",
                                  "-",
                                  "+",
                                  "--1",
                                  "+-1",
                                  "1-",
                                  "1+",
                                  "1 2",
                                  "1\t2",
                                  "1..2",
                                  "1,,2",
                                  ".",
                                  ",",
                                  "1.2.3",
                                  "1,2,3",
                                  "1,000",
                                  "1.000",
                                  "\xe2\x88\x92"
                                  "5",
                                  "\xef\xbc\x95",
                                  "\xd9\xa3",
                                  "\xe0\xa5\xa8",
                                  "\xc2\xb2",
                                  "\xe2\x85\xa2",
                                  "\xe2\x91\xa0",
                                  "5\xcc\x81",
                                  "\xef\xbb\xbf"
                                  "5",
                                  "5\xe2\x80\x8b",
                                  "true",
                                  "$5",
                                  "5%",
                                  "(5)",
                                  "1/2",
                                  "\xc2\xbd",
                                  "0.5.",
                                  "<b>5</b>",
                                  "&#53;",
                                  "5;"})
                l << QString::fromUtf8(v);
            // Added apart from the list because fromUtf8() on a plain C string stops at the first
            // NUL.
            l << QString(QChar(0)) << (QStringLiteral("5") + QChar(0)) << (QChar(0) + QStringLiteral("5"));
            // Half a surrogate pair has no valid UTF-8 form, so these are put together from
            // QChars.
            l << QString(QChar(0xD800)) + QStringLiteral("5") << QStringLiteral("5") + QChar(0xDC00);
            return l;
        }();
        return junks[below(int(junks.size()))];
    }

    QString veryLong()
    {
        // 100 to 25 600 characters, and now and then more than a text box holds (32 767).
        const int n = chance(10) ? 40000 : 100 << below(9);
        // Zeros before a small number leave its value alone, so the first and third shapes can
        // still be accepted; the fourth is a tiny fraction that rounds to 0.
        switch (below(5)) {
        case 0:
            return QString(n, QLatin1Char('0')) + QString::number(below(70));
        case 1:
            return digits(n);
        case 2:
            return QString(n, QLatin1Char(' ')) + QString::number(below(70)) + QString(below(100), QLatin1Char(' '));
        case 3:
            return QStringLiteral("0") + decimal_ + QString(n, QLatin1Char('0')) + QStringLiteral("1");
        default:
            return QString(n, QChar(u'a' + below(26)));
        }
    }

    // Makes one to three single-character edits on its own copy. An edit may put back the same
    // character, so the result can still be a good number.
    QString mutated(QString s)
    {
        static const QString pool = QStringLiteral(
            "\u0000\u0001\u0008\u001b\u001f\u007f\u0085\u00a0\u00ad\u200b\u200e\u202e\u2212\u2060\ufeff\ufffd"
            "e.,-+ 0123456789\u0663\uff15\u0e53\u0967xX#");
        const int edits = 1 + below(3);
        for (int k = 0; k < edits; ++k) {
            // One past the last character is allowed, so that an insertion can also append.
            const int at = below(int(s.size()) + 1);
            const int op = below(3);
            // An empty text can only be inserted into. For removing and replacing, the position is
            // clamped to the last character: in "5" both 0 and 1 become 0.
            if (op == 0 || s.isEmpty())
                s.insert(at, pickFrom(pool));
            else if (op == 1)
                s.remove(std::min(at, int(s.size()) - 1), 1);
            else
                s[std::min(at, int(s.size()) - 1)] = pickFrom(pool);
        }
        return s;
    }

    // The only state that changes between calls.
    std::mt19937 rng_;
    QChar decimal_;
    QChar other_;
};
