#pragma once

#include "PDFObject.h"

class PDFPage;
class PDFResourcesDictionary;

// The root of the page tree (always object 2); a flat tree, every page is a direct kid.
class PDFDocumentPagesObject : public PDFNumberedObject
{
public:
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override;

    // The kids in page order; filled by the writer.
    QList<std::shared_ptr<PDFPage>> Pages;
    // A resources dictionary shared by all pages; whoever sets it must number it first.
    std::shared_ptr<PDFResourcesDictionary> ResourcesDictionary;
};
