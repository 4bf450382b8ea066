#pragma once

#include "PDFObject.h"

// A page's content stream, written uncompressed. Content ends where the page's last operator
// ends: no line feed is added before "endstream".
class PDFContentStream : public PDFNumberedObject
{
public:
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override {}

    QByteArray Content;
};
