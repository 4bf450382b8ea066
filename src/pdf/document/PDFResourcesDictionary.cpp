/*
 * Writes a page's resources dictionary: a fixed ProcSet, then the XObjects named by position and
 * the fonts by resource name. Each sub-dictionary is left out when it is empty.
 */
#include "PDFResourcesDictionary.h"

#include "PDFUtil.h"
#include "PDFXObject.h"
#include "StringBuffer.h"
#include "PDFFont.h"

void PDFResourcesDictionary::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    appendSelf(objects);
}

QByteArray PDFResourcesDictionary::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    StringBuffer text;
    text.Append(PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] ");

    StringBuffer xobjects;
    // Names follow positions: the third entry is /XObj2, matching how content text refers to it.
    for (qsizetype i = 0; i < XObjects.size(); ++i)
        xobjects.Append("/XObj" + QByteArray::number(i) + " " + ref(*XObjects.at(i)));
    if (xobjects.ByteLength() > 0) {
        text.Append("/XObject << ");
        text.Append(xobjects);
        text.Append(">> ");
    }

    if (!Fonts.isEmpty()) {
        text.Append("/Font << ");
        // One font object may sit under several keys; duplicates are found by pointer, so each
        // font is listed once, at its first key in QMap order.
        QList<const PDFFont *> written;
        for (const auto &font : std::as_const(Fonts)) {
            if (written.contains(font.get()))
                continue;
            written.append(font.get());
            text.Append("/" + font->ResourceName() + " " + ref(*font));
        }
        text.Append(">> ");
    }
    text.Append(">> endobj" + PDFUtil::kLF());
    return text.data();
}

void PDFResourcesDictionary::_ClearReferences()
{
    Fonts.clear();
    FontCache.reset();
    XObjects = {};
}
