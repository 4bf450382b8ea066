#pragma once

#include "PDFPageContentObject.h"
#include "PDFObject.h"
#include "PDFUtil.h"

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
    // The largest sheet PDF readers show: 14400 points (200 inches) each way.
    static constexpr double kLargestSize = PDFUtil::kLargestPageSize;

    // width and height end up as the sheet size: the margins are taken out of them. A size
    // that is not finite, not above 0 as written (three decimals) or above kLargestSize, or a
    // negative margin, throws
    // std::invalid_argument (a US Letter sheet by default).
    PDFPage(double width = 612, double height = 792, qint32 marginLeft = 0, qint32 marginRight = 0,
            qint32 marginTop = 0, qint32 marginBottom = 0);

    // Appends the resources dictionary, the items' objects, the content stream and the page.
    // A sheet that no reader can show (its visible area not above 0, a side beyond
    // kLargestSize, a number that is not finite) throws PDFDocumentException 15.
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    // Drops the write's objects and empties the content list: a page is written once.
    void _ClearReferences() override;
    // Empties the content list once _AddObjects has made the content text, for a writer that
    // writes the page once: the objects' memory is then free for the pages after it.
    void _ReleaseContents() { mContents = {}; }

    // Throws std::invalid_argument for a null item.
    virtual void Append(PDFPageContentObjectPtr item);
    virtual void Remove(const PDFPageContentObjectPtr &item);
    // Throws std::out_of_range outside 0 .. Count() - 1.
    virtual void Remove(qsizetype index);
    qsizetype Count() const { return mContents.size(); }
    // Makes room for `count` items at once (a guess; the list still grows past it).
    void ReserveContents(qsizetype count) { mContents.reserve(count); }
    PDFPageContentObjectPtr Item(qsizetype index) const;

    double MarginLeft() const { return mMarginLeft; }
    double MarginRight() const { return mMarginRight; }
    double MarginTop() const { return mMarginTop; }
    double MarginBottom() const { return mMarginBottom; }
    // Each margin setter keeps the sheet size and changes the visible size. A margin that is
    // not finite, negative or above kLargestSize throws std::invalid_argument; one that leaves
    // no visible area is taken, and refused when the page is written.
    void setMarginLeft(double value);
    void setMarginRight(double value);
    void setMarginTop(double value);
    void setMarginBottom(double value);
    double PhysicalWidth() const { return (mMarginLeft + VisibleWidth) + mMarginRight; }
    double PhysicalHeight() const { return (mMarginTop + VisibleHeight) + mMarginBottom; }
    // Keep the margins and change the visible size. A size that is not finite, not above 0 as
    // written (three decimals) or above kLargestSize throws std::invalid_argument.
    void setPhysicalWidth(double value);
    void setPhysicalHeight(double value);

    // True from _AddObjects until the page has been written.
    bool IsAlreadyAdded() const { return AlreadyAdded; }

    // The document the page belongs to: the first that listed it and lists it still, or none.
    // Only compared, never used to reach the document.
    const void *_Owner() const { return mOwner; }
    void _SetOwner(const void *owner) { mOwner = owner; }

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

private:
    const void *mOwner = nullptr;
};

using PDFPagePtr = std::shared_ptr<PDFPage>;
