#pragma once

#include "PDFPageContentObject.h"
#include "PDFObject.h"

class PDFContentStream;
class PDFDocumentPagesObject;
class PDFResourcesDictionary;

// One page: its content items in drawing order, a visible area and four margins, in points.
// The sheet (physical) size is always margins plus visible size. The items draw top-down from
// the top-left corner of the visible area; the page moves PDF's origin to the visible area's
// bottom-left corner and clips to it.
class PDFPage : public PDFNumberedObject
{
public:
    // width and height end up as the sheet size: the margins are taken out of them.
    PDFPage(double width = 0, double height = 0, qint32 marginLeft = 0, qint32 marginRight = 0,
            qint32 marginTop = 0, qint32 marginBottom = 0);

    // Appends the resources dictionary, the items' objects, the content stream and the page.
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    // Drops the write's objects and empties the content list: a page is written once.
    void _ClearReferences() override;

    // Throws std::invalid_argument for a null item.
    virtual void Append(PDFPageContentObjectPtr item);
    virtual void Remove(const PDFPageContentObjectPtr &item);
    // Throws std::out_of_range outside 0 .. Count() - 1.
    virtual void Remove(qsizetype index);
    qsizetype Count() const { return mContents.size(); }
    PDFPageContentObjectPtr Item(qsizetype index) const;

    double MarginLeft() const { return mMarginLeft; }
    double MarginRight() const { return mMarginRight; }
    double MarginTop() const { return mMarginTop; }
    double MarginBottom() const { return mMarginBottom; }
    // Each margin setter keeps the sheet size and changes the visible size.
    void setMarginLeft(double value);
    void setMarginRight(double value);
    void setMarginTop(double value);
    void setMarginBottom(double value);
    double PhysicalWidth() const { return (mMarginLeft + VisibleWidth) + mMarginRight; }
    double PhysicalHeight() const { return (mMarginTop + VisibleHeight) + mMarginBottom; }
    // Keep the margins and change the visible size.
    void setPhysicalWidth(double value) { VisibleWidth = value - (mMarginLeft + mMarginRight); }
    void setPhysicalHeight(double value) { VisibleHeight = value - (mMarginTop + mMarginBottom); }

    // True from _AddObjects until the page has been written.
    bool IsAlreadyAdded() const { return AlreadyAdded; }

    double VisibleWidth = 0;
    double VisibleHeight = 0;

protected:
    QByteArray contentText();

    QList<PDFPageContentObjectPtr> mContents;
    std::shared_ptr<PDFResourcesDictionary> mResourcesObject;
    std::weak_ptr<PDFDocumentPagesObject> mParentPagesObject; // the page tree owns the page
    std::shared_ptr<PDFContentStream> mContentsObject;
    bool AlreadyAdded = false;
    double mMarginTop = 0;
    double mMarginRight = 0;
    double mMarginLeft = 0;
    double mMarginBottom = 0;
};

using PDFPagePtr = std::shared_ptr<PDFPage>;
