#pragma once

#include "PDFObject.h"

// The file's first 15 bytes: the version line and a comment of four bytes above 127 that marks
// the file as binary for transfer programs. Not a numbered object.
class PDFDocumentHeader : public PDFObject
{
public:
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    qint32 _GetObjectIndex() const override { return -1; }
    qint64 _GetByteOffset() const override { return mByteOffset; }
    void _ClearReferences() override {}

protected:
    qint64 mByteOffset = 0;
};
