#pragma once

#include "PDFObject.h"

// The cross-reference table: one subsection from object 0, one 20-byte line per numbered
// object of the array, giving the byte offset that object recorded when it was written.
class PDFDocumentCrossReferenceTable : public PDFObject
{
public:
    // Offsets have ten digits in the table; a larger file cannot be indexed.
    static constexpr qint64 kMaxOffset = 9999999999LL;

    qint64 _GetByteOffset() const override { return mByteOffset; }
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    qint32 _GetObjectIndex() const override { return -1; }
    // Throws PDFDocumentException 13 when an offset does not fit in ten digits.
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    // Entries written for numbered objects by the last _GetPDFCode (0 before).
    qint32 GetDocumentObjectCount() const { return mDocumentObjectCount; }
    void _ClearReferences() override { ObjectArray.clear(); }

    // The writer's whole object array.
    PDFObjectArray ObjectArray;

protected:
    qint64 mByteOffset = 0;
    qint32 mDocumentObjectCount = 0;
};
