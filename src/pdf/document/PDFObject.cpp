/*
 * _WritePDFCode by default builds the whole text through _GetPDFCode and writes it at once; ref
 * formats references.
 */
#include "PDFObject.h"

#include "PDFUtil.h"
#include "Writeable.h"

qint64 PDFObject::_WritePDFCode(qint64 byteOffset, Writeable &out)
{
    const QByteArray text = _GetPDFCode(byteOffset);
    out.Write(text);
    return text.size();
}

QByteArray PDFNumberedObject::ref(const PDFObject &other)
{
    return PDFUtil::FStr(other._GetObjectIndex(), 3) + " 0 R ";
}
