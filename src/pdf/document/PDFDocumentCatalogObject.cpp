/*
 * Writes the catalog dictionary pointing at the page tree and, when set, the outline root.
 * _ClearReferences drops both pointers.
 */
#include "PDFDocumentCatalogObject.h"

#include "PDFDocumentOutlineNode.h"
#include "PDFDocumentPagesObject.h"
#include "PDFUtil.h"

void PDFDocumentCatalogObject::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    appendSelf(objects);
}

QByteArray PDFDocumentCatalogObject::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    // PagesObject is dereferenced without a check, so it must be set before writing.
    QByteArray text = PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Type /Catalog /Pages " + ref(*PagesObject);
    if (OutlinesObject)
        text += "/Outlines " + ref(*OutlinesObject);
    return text + ">> endobj" + PDFUtil::kLF();
}

void PDFDocumentCatalogObject::_ClearReferences()
{
    OutlinesObject.reset();
    PagesObject.reset();
}
