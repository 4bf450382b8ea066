#include "Globals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Globals {

QString fmt(qint64 n)
{
    // Work on the magnitude as unsigned so the smallest value has a magnitude too.
    const bool negative = n < 0;
    quint64 magnitude = negative ? quint64(0) - quint64(n) : quint64(n);
    QString digits = QString::number(magnitude);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return negative ? QLatin1Char('-') + out : out;
}

QString fmt(qint32 n)
{
    return fmt(qint64(n));
}

double Val(const QString &text, NumberText form)
{
    // Collect the longest prefix that spells a number, leaving out grouping commas, and let the
    // C library read that (the text is ASCII by then, so no locale plays a part).
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    QByteArray number;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number += char(text.at(i++).unicode());
    bool anyDigit = false;
    // Integer part: digits, with commas allowed only between digits.
    while (i < n) {
        const QChar c = text.at(i);
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            number += char(c.unicode());
            anyDigit = true;
            ++i;
        } else if (form == NumberText::Grouped && c == QLatin1Char(',') && anyDigit && i + 1 < n && text.at(i + 1).unicode() >= '0'
                   && text.at(i + 1).unicode() <= '9') {
            ++i;
        } else {
            break;
        }
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        qsizetype j = i + 1;
        QByteArray fraction;
        while (j < n && text.at(j).unicode() >= '0' && text.at(j).unicode() <= '9')
            fraction += char(text.at(j++).unicode());
        if (!fraction.isEmpty() || anyDigit) {
            number += '.';
            number += fraction;
            anyDigit = anyDigit || !fraction.isEmpty();
            i = j;
        }
    }
    if (!anyDigit)
        return 0;
    // Exponent: every digit counts (leading zeros too); its value saturates far beyond any
    // double, where the result is infinite or 0 whatever the digits before it.
    constexpr qint64 kExponentCap = 1'000'000'000'000'000;
    qint64 exponent = 0;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool negative = false;
        if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
            negative = text.at(j++) == QLatin1Char('-');
        bool expDigit = false;
        while (j < n && text.at(j).unicode() >= '0' && text.at(j).unicode() <= '9') {
            exponent = std::min(exponent * 10 + (text.at(j++).unicode() - '0'), kExponentCap);
            expDigit = true;
        }
        if (expDigit) {
            if (negative)
                exponent = -exponent;
            number += 'e';
            number += QByteArray::number(exponent);
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // Out of the double's range: toDouble refuses it. Where the first significant digit stands
    // (with the exponent) tells a value too large, saturated by the sign, from one too small to
    // tell from 0.
    const bool negativeNumber = number.startsWith('-');
    const qsizetype start = (negativeNumber || number.startsWith('+')) ? 1 : 0;
    const qsizetype point = number.indexOf('.');
    const qsizetype end = number.indexOf('e') < 0 ? number.size() : number.indexOf('e');
    const qsizetype units = point < 0 ? end : point; // one past the units digit
    qint64 magnitude = 0; // the power of ten of the first significant digit, plus one
    bool significant = false;
    for (qsizetype k = start; k < end && !significant; ++k) {
        if (number.at(k) >= '1' && number.at(k) <= '9') {
            magnitude = k < units ? qint64(units - k) : -qint64(k - units - 1);
            significant = true;
        }
    }
    if (!significant || magnitude + exponent <= 0)
        return 0;
    return negativeNumber ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

qint32 ClampInt32(qint64 value)
{
    if (value > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (value < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

static qint32 saturate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

qint32 ToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    return saturate(std::round(value));
}

qint32 TruncInt32(double value)
{
    if (std::isnan(value))
        return 0;
    return saturate(std::trunc(value));
}

qint32 ReadInt32(const QString &text, NumberText form)
{
    if (form == NumberText::Grouped)
        return ToInt32(Val(text, form));
    return TruncInt32(Val(text.trimmed(), form));
}

} // namespace Globals
