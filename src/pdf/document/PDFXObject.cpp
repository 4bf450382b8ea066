#include "PDFXObject.h"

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
