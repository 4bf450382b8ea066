#include "pdf/document/PDFObject.h"

#include "pdf/document/PDFUtil.h"

QByteArray PDFNumberedObject::ref(const PDFObject &other)
{
    return PDFUtil::FStr(other._GetObjectIndex(), 3) + " 0 R ";
}
