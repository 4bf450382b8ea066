/*
 * Writes the version line and a comment line of four high bytes, and records its offset like every
 * other object.
 */
#include "PDFDocumentHeader.h"

#include "PDFUtil.h"

QByteArray PDFDocumentHeader::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    return QByteArrayLiteral("%PDF-1.5") + PDFUtil::kLF() + "%" + QByteArrayLiteral("\x82\x9D\xF3\xC7")
        + PDFUtil::kLF();
}

void PDFDocumentHeader::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    objects.append(shared_from_this());
}
