#pragma once

// A page content item that shows one line of text in a font, as the text block does: it asks
// the write for its font while the objects are added and shows its text with the font's operand.

#include "pdf/document/FakeContent.h"

#include "PDFFont.h"
#include "PDFFontUtil.h"
#include "PDFUtil.h"

class FontTextItem : public FakeContent
{
public:
    FontTextItem(QString family, bool bold, bool italic, QString text, double x, double y, double size = 12)
        : mFamily(std::move(family)), mBold(bold), mItalic(italic), mText(std::move(text)), mX(x), mY(y),
          mSize(size)
    {
    }

    void _AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources, bool embed) override
    {
        font = PDFUtil::CreateOrGetFont(resources, objects, mFamily, mBold, mItalic, embed);
    }
    QByteArray _GetPDFCode(const PDFXObjectList &, double pageHeight, PDFGraphicsState &) override
    {
        return "BT /" + font->ResourceName() + " " + PDFUtil::FStr(mSize, 3) + " Tf "
               + PDFUtil::FStr(mX, 3) + " " + PDFUtil::FStr(pageHeight - mY, 3) + " Td "
               + PDFUtil::EncodeTextForPDFWithFont(mText, *font) + " Tj ET\n";
    }
    void _ClearReferences() override { font.reset(); }

    std::shared_ptr<PDFFont> font;

private:
    QString mFamily;
    bool mBold;
    bool mItalic;
    QString mText;
    double mX;
    double mY;
    double mSize;
};
