#pragma once

#include <QByteArray>
#include <QString>

#include "PDFDocumentException.h"

// Checked big-endian reads inside a font's bytes. Font files come from outside: every read
// checks its range in 64-bit arithmetic, and a read that would pass the end throws
// PDFDocumentException::UnknownFontFile naming the structure that is damaged, never reading beyond the data.
class PDFFontBytes
{
public:
    // Whether `length` bytes from `offset` lie inside data.
    static bool InRange(const QByteArray &data, qint64 offset, qint64 length)
    {
        return offset >= 0 && length >= 0 && offset <= data.size() && length <= data.size() - offset;
    }
    // Throws error 10 unless `length` bytes from `offset` lie inside data.
    static void Require(const QByteArray &data, qint64 offset, qint64 length, const QString &what);
    [[noreturn]] static void Damaged(const QString &what);

    static quint8 U8(const QByteArray &data, qint64 offset, const QString &what);
    static quint16 U16(const QByteArray &data, qint64 offset, const QString &what);
    static qint16 S16(const QByteArray &data, qint64 offset, const QString &what);
    static quint32 U32(const QByteArray &data, qint64 offset, const QString &what);
    static qint32 S32(const QByteArray &data, qint64 offset, const QString &what);

    // Unchecked reads for callers that checked the range already.
    static quint16 RawU16(const char *p)
    {
        return quint16((quint8(p[0]) << 8) | quint8(p[1]));
    }
    static quint32 RawU32(const char *p)
    {
        return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16)
               | (quint32(quint8(p[2])) << 8) | quint32(quint8(p[3]));
    }
};
