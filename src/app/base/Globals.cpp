#include "Globals.h"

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
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QByteArray exponent = "e";
        if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
            exponent += char(text.at(j++).unicode());
        bool expDigit = false;
        while (j < n && text.at(j).unicode() >= '0' && text.at(j).unicode() <= '9' && exponent.size() < 8) {
            exponent += char(text.at(j++).unicode());
            expDigit = true;
        }
        if (expDigit)
            number += exponent;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // Out of the double's range: toDouble refuses it. A large negative exponent means a value
    // too small to tell from 0; anything else is too large, so saturate by the sign.
    if (number.contains("e-"))
        return 0;
    return number.startsWith('-') ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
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
