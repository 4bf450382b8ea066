#include "PDFUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "PDFDocumentException.h"

namespace PDFUtil {

namespace {

constexpr double kPow10[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10 };
constexpr quint64 kUnit[] = { 1ull,         10ull,         100ull,         1000ull,
                              10000ull,     100000ull,     1000000ull,     10000000ull,
                              100000000ull, 1000000000ull, 10000000000ull };

[[noreturn]] void refuse(double value)
{
    throw PDFDocumentException(
        QStringLiteral("The number %1 cannot be written into a PDF file: PDF readers take only finite "
                       "numbers from -3.4e38 to 3.4e38.")
            .arg(value, 0, 'g', 17),
        PDFDocumentException::UnwritableValue);
}

// A whole number beyond the readers' integers is marked as a real.
char *markLargeWhole(char *out, char *integerStart, bool whole)
{
    if (whole && out - integerStart >= 10) {
        double magnitude = 0;
        std::from_chars(integerStart, out, magnitude);
        if (magnitude > kLargestInteger)
            *out++ = '.';
    }
    return out;
}

// The exact rounding of the value's binary fraction, through std::to_chars, which ignores the
// locale. Used for exact and near ties and for large magnitudes.
char *writeExactly(char *out, double value, int d)
{
    char buf[kNumberRoom];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, d);
    char *end = res.ptr;
    char *point = nullptr;
    if (d > 0) {
        point = std::find(buf, end, '.');
        while (end > point + 1 && end[-1] == '0')
            --end;
        if (end == point + 1)
            end = point, point = nullptr;
    }
    const bool negative = buf[0] == '-';
    char *digits = buf + (negative ? 1 : 0);
    if (std::all_of(digits, end, [](char c) { return c == '0' || c == '.'; })) {
        *out++ = '0';
        return out;
    }
    const size_t n = size_t(end - buf);
    std::memcpy(out, buf, n);
    char *integerStart = out + (negative ? 1 : 0);
    return markLargeWhole(out + n, integerStart, point == nullptr);
}

} // namespace

double AsWritten(double value, qint32 decimals)
{
    char text[kNumberRoom];
    const char *end = WriteFStr(text, value, decimals);
    double written = 0;
    std::from_chars(text, end, written);
    return written;
}

char *WriteFStr(char *out, double value, qint32 decimals)
{
    const int d = decimals <= 0 ? 0 : (decimals > 10 ? 10 : decimals);
    if (!(std::fabs(value) <= kLargestNumber))
        refuse(value); // NaN fails the comparison too
    // Fast path: the product below is off the exact value by at most half a unit in the last
    // place, under 0.0005 for magnitudes below 2^43; away from a tie its nearest whole number is
    // then exactly the rounding of the exact value that std::to_chars would give.
    const double scaled = value * kPow10[d];
    if (std::fabs(scaled) < 0x1p43) {
        const double nearest = std::nearbyint(scaled);
        if (std::fabs(scaled - nearest) < 0.499) {
            const qint64 n = qint64(nearest);
            if (n == 0) {
                *out++ = '0';
                return out;
            }
            if (n < 0)
                *out++ = '-';
            const quint64 magnitude = quint64(n < 0 ? -n : n);
            char *integerStart = out;
            out = std::to_chars(out, out + 24, magnitude / kUnit[d]).ptr;
            quint64 fraction = magnitude % kUnit[d];
            if (fraction == 0)
                return markLargeWhole(out, integerStart, true);
            int digits = d;
            while (fraction % 10 == 0) {
                fraction /= 10;
                --digits;
            }
            *out++ = '.';
            for (int i = digits - 1; i >= 0; --i) {
                out[i] = char('0' + fraction % 10);
                fraction /= 10;
            }
            return out + digits;
        }
    }
    return writeExactly(out, value, d);
}

void AppendFStr(QByteArray &out, double value, qint32 decimals)
{
    char buf[kNumberRoom];
    out.append(buf, WriteFStr(buf, value, decimals) - buf);
}

QByteArray FStr(double value, qint32 decimals)
{
    char buf[kNumberRoom];
    return QByteArray(buf, WriteFStr(buf, value, decimals) - buf);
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
