/*
 * Writes a page's content bytes as one numbered stream object whose /Length is the byte size of
 * Content.
 */
#include "PDFContentStream.h"

#include "PDFUtil.h"

void PDFContentStream::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    appendSelf(objects);
}

QByteArray PDFContentStream::_GetPDFCode(qint64 byteOffset)
{
    // The offset is stored for the cross-reference table.
    mByteOffset = byteOffset;
    const QByteArray lf = PDFUtil::kLF();
    return PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Length " + PDFUtil::FStr(double(Content.size()), 3) + " >>"
        + lf + "stream" + lf + Content + "endstream" + lf + "endobj" + lf;
}
