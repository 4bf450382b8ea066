#include "PDFUtil.h"

#include <charconv>
#include <cmath>

namespace PDFUtil {

QByteArray FStr(double value, qint32 decimals)
{
    const int d = decimals <= 0 ? 0 : (decimals > 10 ? 10 : decimals);
    if (!std::isfinite(value))
        return QByteArrayLiteral("0");
    char buf[400];
    // std::to_chars ignores the locale; fixed notation rounds to d places.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, d);
    if (res.ec != std::errc())
        return QByteArrayLiteral("0");
    QByteArray text(buf, int(res.ptr - buf));
    if (d > 0) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (text == "-0" || text.isEmpty())
        return QByteArrayLiteral("0");
    return text;
}

QByteArray FHex(qint32 value, qint32 digits)
{
    QByteArray hex = QByteArray::number(quint32(value), 16).toUpper();
    if (digits <= 0)
        return hex;
    hex = QByteArray(10, '0') + hex;
    return hex.right(digits);
}

QByteArray HexString(const QByteArray &data)
{
    return data.toHex().toUpper();
}

QByteArray EncodeStringForPDF(const QString &text)
{
    QByteArray out;
    out.reserve(2 + text.size() * 2);
    out.append(char(0xFE)).append(char(0xFF));
    for (QChar ch : text) {
        const ushort u = ch.unicode();
        for (char byte : {char(u >> 8), char(u & 0xFF)}) {
            if (byte == '\\' || byte == '(' || byte == ')') {
                out.append('\\');
                out.append(byte);
            } else if (byte == '\r') {
                // A raw carriage return in a literal string reads back as a line feed.
                out.append("\\r");
            } else {
                out.append(byte);
            }
        }
    }
    return out;
}

} // namespace PDFUtil
