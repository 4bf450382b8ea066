/*
 * Forwards the document writer's calls to subclass hooks: the object is added to the list at most
 * once, its byte offset is stored before its text is made, and writing defaults to GetPDFCode's
 * text.
 */
#include "PDFXObject.h"

#include "Writeable.h"

void PDFXObject::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    if (mObjectIndex > 0)
        return;
    if (!SubOverrideAddPDFObjects(objects))
        appendSelf(objects);
}

QByteArray PDFXObject::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    return GetPDFCode();
}

qint64 PDFXObject::_WritePDFCode(qint64 byteOffset, Writeable &out)
{
    mByteOffset = byteOffset;
    return WritePDFCode(out);
}

qint64 PDFXObject::WritePDFCode(Writeable &out)
{
    const QByteArray text = GetPDFCode();
    out.Write(text);
    return text.size();
}
