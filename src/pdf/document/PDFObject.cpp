#include "PDFObject.h"

#include "PDFUtil.h"

QByteArray PDFNumberedObject::ref(const PDFObject &other)
{
    return PDFUtil::FStr(other._GetObjectIndex(), 3) + " 0 R ";
}
