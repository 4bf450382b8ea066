#pragma once

#include <QByteArray>
#include <QString>

// Free functions shared by the PDF classes. The font share of this module (font cache, font
// lookup helpers) is declared in pdf/fonts/PDFFontUtil.h inside the same namespace.
namespace PDFUtil {

// A number as PDF text: rounded to `decimals` (0..10) places, "." as separator whatever the
// locale, no trailing zeros, never "-0". Non-finite values are written as 0.
QByteArray FStr(double value, qint32 decimals);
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
