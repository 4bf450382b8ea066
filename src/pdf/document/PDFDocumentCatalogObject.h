#pragma once

#include "PDFObject.h"

class PDFDocumentPagesObject;
class PDFDocumentOutlineNode;

// The document catalog (always object 1): the page tree and, when written, the outline.
class PDFDocumentCatalogObject : public PDFNumberedObject
{
public:
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override;

    std::shared_ptr<PDFDocumentPagesObject> PagesObject;
    std::shared_ptr<PDFDocumentOutlineNode> OutlinesObject;
};
