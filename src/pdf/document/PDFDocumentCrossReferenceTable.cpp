/*
 * Builds the xref section: a free entry for object 0, then one in-use entry per numbered object of
 * ObjectArray, in array order, each a ten-digit offset with generation 00000.
 */
#include "PDFDocumentCrossReferenceTable.h"

#include "PDFDocumentException.h"
#include "PDFUtil.h"
#include "StringBuffer.h"

void PDFDocumentCrossReferenceTable::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    objects.append(shared_from_this());
}

QByteArray PDFDocumentCrossReferenceTable::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    // The count is reset on each call, so a repeated write does not add to an earlier one.
    mDocumentObjectCount = 0;
    // The table's own offset must fit as well, since the footer writes it after startxref.
    if (byteOffset > kMaxOffset)
        throw PDFDocumentException(QStringLiteral("The PDF file is too large for its cross-reference table."), PDFDocumentException::FileTooLarge);

    StringBuffer entries;
    entries.Append(QByteArrayLiteral("0000000000 65535 f ") + PDFUtil::kLF());
    for (const PDFObjectPtr &object : std::as_const(ObjectArray)) {
        // Objects with index -1, such as this table, and null slots get no entry.
        if (!object || object->_GetObjectIndex() == -1)
            continue;
        const qint64 offset = object->_GetByteOffset();
        if (offset < 0 || offset > kMaxOffset)
            throw PDFDocumentException(QStringLiteral("The PDF file is too large for its cross-reference table."), PDFDocumentException::FileTooLarge);
        // Example: offset 15 becomes "0000000015 00000 n " followed by the line feed.
        entries.Append(QByteArray::number(offset).rightJustified(10, '0') + " 00000 n " + PDFUtil::kLF());
        ++mDocumentObjectCount;
    }

    StringBuffer text;
    // The subsection size counts object 0 as well: five numbered objects give "0 6".
    text.Append(QByteArrayLiteral("xref") + PDFUtil::kLF() + "0 " + PDFUtil::FStr(mDocumentObjectCount + 1.0, 3)
                + PDFUtil::kLF());
    text.Append(entries);
    return text.data();
}
