#pragma once

#include <QByteArray>
#include <QString>

// Free functions shared by the PDF classes. The font share of this module (font cache, font
// lookup helpers) is declared in pdf/fonts/PDFFontUtil.h inside the same namespace.
namespace PDFUtil {

// The largest magnitude a number in the file may have: PDF readers keep reals in single
// precision (about 3.403e38). Numbers beyond it, infinities and NaN are refused.
constexpr double kLargestNumber = 3.4e38;
// The largest whole number written as a PDF integer; larger whole numbers get a "." so that
// readers take them as reals instead of overflowing their integers.
constexpr double kLargestInteger = 2147483647.0;
// The largest page PDF readers show: 14400 points (200 inches) each way. A length beyond it
// (a dash, a text size) draws nothing a page can show, and some readers stop on it.
constexpr double kLargestPageSize = 14400;
// The room WriteFStr needs at most.
constexpr int kNumberRoom = 64;

// A number as PDF text: rounded to `decimals` (0..10) places, "." as separator whatever the
// locale, no trailing zeros, never "-0". A value that no PDF reader can take (not finite, or
// beyond kLargestNumber) throws PDFDocumentException 15, so a write fails instead of writing it.
QByteArray FStr(double value, qint32 decimals);
// The same text written at `out`, which has room for kNumberRoom bytes; returns its end.
char *WriteFStr(char *out, double value, qint32 decimals);
// The value a reader gets from FStr(value, decimals): the number as it is written. Throws as
// FStr does.
double AsWritten(double value, qint32 decimals);
// The same text appended to `out`.
void AppendFStr(QByteArray &out, double value, qint32 decimals);
// Upper-case hexadecimal, left-padded with zeros to (or cut to the last) `digits` characters.
QByteArray FHex(qint32 value, qint32 digits);
// Every byte as two upper-case hexadecimal digits.
QByteArray HexString(const QByteArray &data);
// UTF-16BE with byte-order mark, "\", "(" and ")" escaped and byte 13 written as "\r" (a raw
// carriage return would be read back as a line feed): the body of a literal text string.
QByteArray EncodeStringForPDF(const QString &text);
// The line feed that ends every line of the file but the last.
inline QByteArray kLF() { return QByteArrayLiteral("\n"); }

} // namespace PDFUtil
