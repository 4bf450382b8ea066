/*
 * Writes the trailer using the object count and byte offset that the cross-reference table stored
 * during its own write. The table's _GetPDFCode must therefore run before this one, or the footer
 * reads zero for both.
 */
#include "PDFDocumentFooter.h"

#include "PDFDocumentCatalogObject.h"
#include "PDFDocumentCrossReferenceTable.h"
#include "PDFDocumentInfoObject.h"
#include "PDFUtil.h"

void PDFDocumentFooter::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    objects.append(shared_from_this());
}

QByteArray PDFDocumentFooter::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    const QByteArray lf = PDFUtil::kLF();
    // /Size is the entry count plus one for object 0, matching the xref subsection.
    return "trailer" + lf + "<< /Size " + PDFUtil::FStr(XrefTable->GetDocumentObjectCount() + 1.0, 3) + " /Root "
        + PDFUtil::FStr(DocumentCatalogObject->_GetObjectIndex(), 3) + " 0 R /Info "
        + PDFUtil::FStr(DocumentInfoObject->_GetObjectIndex(), 3) + " 0 R >>" + lf + "startxref" + lf
        + PDFUtil::FStr(double(XrefTable->_GetByteOffset()), 3) + lf + "%%EOF";
}

void PDFDocumentFooter::_ClearReferences()
{
    DocumentCatalogObject.reset();
    DocumentInfoObject.reset();
    XrefTable.reset();
}
