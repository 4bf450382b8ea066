#pragma once

#include <QMap>
#include <QString>

#include "PDFPageContentObject.h"
#include "PDFObject.h"

class PDFFont;
class PDFFontCache;

// A page's resources: the image XObjects its operators paint (named "/XObj" and their
// position in XObjects) and its fonts (named by their resource names, each font once).
class PDFResourcesDictionary : public PDFNumberedObject
{
public:
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override;

    // In the order they were added; an entry's position is its name.
    PDFXObjectList XObjects;
    // Keyed by long font name ("Family Bold Italic").
    QMap<QString, std::shared_ptr<PDFFont>> Fonts;
    // The font cache of the write that the page belongs to (PDFUtil::CreateOrGetFont uses it).
    std::shared_ptr<PDFFontCache> FontCache;
};
