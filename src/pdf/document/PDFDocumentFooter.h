#pragma once

#include "PDFObject.h"

class PDFDocumentCrossReferenceTable;
class PDFDocumentInfoObject;
class PDFDocumentCatalogObject;

// The trailer: size, root and information dictionary, startxref and the closing "%%EOF"
// (the file's last five bytes, without a line feed). Not a numbered object.
class PDFDocumentFooter : public PDFObject
{
public:
    qint64 _GetByteOffset() const override { return mByteOffset; }
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    qint32 _GetObjectIndex() const override { return -1; }
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override;

    std::shared_ptr<PDFDocumentCrossReferenceTable> XrefTable;
    std::shared_ptr<PDFDocumentInfoObject> DocumentInfoObject;
    std::shared_ptr<PDFDocumentCatalogObject> DocumentCatalogObject;

protected:
    qint64 mByteOffset = 0;
};
