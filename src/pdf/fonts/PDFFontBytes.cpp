/*
 * Holds the out-of-line checked reads: each sized read asks Require whether its bytes lie inside
 * the data before touching them, and Require hands a failed range to Damaged, which throws.
 */
#include "PDFFontBytes.h"

#include "PDFDocumentException.h"

void PDFFontBytes::Damaged(const QString &what)
{
    throw PDFDocumentException(QStringLiteral("Damaged font data: %1 is cut short or points past "
                                              "its end.")
                                   .arg(what),
                               PDFDocumentException::UnknownFontFile);
}

void PDFFontBytes::Require(const QByteArray &data, qint64 offset, qint64 length, const QString &what)
{
    if (!InRange(data, offset, length))
        Damaged(what);
}

quint8 PDFFontBytes::U8(const QByteArray &data, qint64 offset, const QString &what)
{
    Require(data, offset, 1, what);
    return quint8(data[offset]);
}

quint16 PDFFontBytes::U16(const QByteArray &data, qint64 offset, const QString &what)
{
    // Two bytes are checked before RawU16 joins them high byte first, so bytes 01 02 at the offset
    // give 258.
    Require(data, offset, 2, what);
    return RawU16(data.constData() + offset);
}

qint16 PDFFontBytes::S16(const QByteArray &data, qint64 offset, const QString &what)
{
    // The unsigned value is reinterpreted, so bytes FF FE give 65534 and then -2.
    return qint16(U16(data, offset, what));
}

quint32 PDFFontBytes::U32(const QByteArray &data, qint64 offset, const QString &what)
{
    Require(data, offset, 4, what);
    return RawU32(data.constData() + offset);
}

qint32 PDFFontBytes::S32(const QByteArray &data, qint64 offset, const QString &what)
{
    return qint32(U32(data, offset, what));
}
