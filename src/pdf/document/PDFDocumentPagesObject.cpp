/*
 * Writes the page tree's root. _AddObjects only numbers this object. _GetPDFCode then lists every
 * page in Pages by reference, adds the shared resources dictionary when one is set, and writes the
 * page count.
 */
#include "PDFDocumentPagesObject.h"

#include "PDFPage.h"
#include "PDFResourcesDictionary.h"
#include "PDFUtil.h"
#include "StringBuffer.h"

void PDFDocumentPagesObject::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    appendSelf(objects);
}

QByteArray PDFDocumentPagesObject::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    StringBuffer text;
    text.Append(PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Type /Pages ");
    if (ResourcesDictionary)
        text.Append("/Resources " + ref(*ResourcesDictionary));
    text.Append("/Kids [ ");
    for (const auto &page : std::as_const(Pages))
        text.Append(ref(*page));
    // The tree is flat, so the count of kids is the page count.
    text.Append("] /Count " + PDFUtil::FStr(double(Pages.size()), 3) + " >> endobj" + PDFUtil::kLF());
    return text.data();
}

void PDFDocumentPagesObject::_ClearReferences()
{
    ResourcesDictionary.reset();
    // Dropping the pages and resources lets the object graph be freed.
    Pages = {};
}
