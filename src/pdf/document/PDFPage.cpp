/*
 * Keeps a page's sheet as its visible size plus four margins, checked when set and again before
 * writing. Each margin setter moves the difference between old and new margin into the visible
 * size, so the sheet keeps its size. Writing needs two steps in order: _AddObjects checks the
 * sheet, links the shared or a new resources dictionary, lets each item add its objects, builds
 * the content text and takes the page's number; _GetPDFCode then writes the page dictionary, and
 * throws if _AddObjects did not run first. _ClearReferences drops the write's objects afterwards.
 */
#include "PDFPage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "PDFGraphicsState.h"
#include "PDFContentStream.h"
#include "PDFDocumentException.h"
#include "PDFDocumentPagesObject.h"
#include "PDFResourcesDictionary.h"
#include "PDFUtil.h"
#include "StringBuffer.h"

namespace {

// A sheet side as the file gives it: finite, at most the largest sheet, and above 0 once
// written with three decimals (a size of 0.0004 points would be written as 0).
bool isSheetSize(double value)
{
    // AsWritten rounds through the same writer as the MediaBox, so the test is on what the file
    // gets.
    return std::isfinite(value) && value > 0 && value <= PDFPage::kLargestSize
        && PDFUtil::AsWritten(value, 3) > 0;
}

bool isMargin(double value)
{
    // Unlike a sheet side, a margin may be 0; whether the margins leave any visible area is
    // checked only in _AddObjects.
    return std::isfinite(value) && value >= 0 && value <= PDFPage::kLargestSize;
}

// Returns the value unchanged so that the constructor's initializer list can use it.
double sheetSize(double value, const char *what)
{
    if (!isSheetSize(value))
        throw std::invalid_argument(std::string("PDFPage: the ") + what
                                    + " must be a finite size above 0 and at most 14400 points");
    return value;
}

double margin(double value)
{
    if (!isMargin(value))
        throw std::invalid_argument("PDFPage: a margin must be finite, not negative and at most 14400 points");
    return value;
}

} // namespace

// The visible size starts as the whole sheet with every margin 0, and each setter then takes its
// margin out: width 612 with left and right margins of 72 gives 612 - 72 = 540, then 540 - 72 =
// 468, and PhysicalWidth 72 + 468 + 72 = 612.
PDFPage::PDFPage(double width, double height, qint32 marginLeft, qint32 marginRight, qint32 marginTop,
                 qint32 marginBottom)
    : VisibleWidth(sheetSize(width, "width")), VisibleHeight(sheetSize(height, "height"))
{
    setMarginLeft(marginLeft);
    setMarginRight(marginRight);
    setMarginTop(marginTop);
    setMarginBottom(marginBottom);
}

void PDFPage::setMarginLeft(double value)
{
    // margin(value) throws before VisibleWidth is assigned, so a refused margin leaves the page
    // unchanged; changing a margin from 10 to 30 shrinks the visible width by 20.
    VisibleWidth = VisibleWidth + (mMarginLeft - margin(value));
    mMarginLeft = value;
}

void PDFPage::setMarginRight(double value)
{
    VisibleWidth = VisibleWidth + (mMarginRight - margin(value));
    mMarginRight = value;
}

void PDFPage::setMarginTop(double value)
{
    VisibleHeight = VisibleHeight + (mMarginTop - margin(value));
    mMarginTop = value;
}

void PDFPage::setMarginBottom(double value)
{
    VisibleHeight = VisibleHeight + (mMarginBottom - margin(value));
    mMarginBottom = value;
}

void PDFPage::setPhysicalWidth(double value)
{
    // The result may be 0 or negative when the margins fill the sheet; that is refused only when
    // the page is added.
    VisibleWidth = sheetSize(value, "width") - (mMarginLeft + mMarginRight);
}

void PDFPage::setPhysicalHeight(double value)
{
    VisibleHeight = sheetSize(value, "height") - (mMarginTop + mMarginBottom);
}

void PDFPage::Append(PDFPageContentObjectPtr item)
{
    if (!item)
        throw std::invalid_argument("PDFPage::Append: no content item");
    mContents.append(std::move(item));
}

void PDFPage::Remove(const PDFPageContentObjectPtr &item)
{
    // indexOf compares pointers: only the first copy of an item listed twice is removed, and an
    // item not on the page is ignored.
    const qsizetype index = mContents.indexOf(item);
    if (index >= 0)
        Remove(index);
}

void PDFPage::Remove(qsizetype index)
{
    if (index < 0 || index >= mContents.size())
        throw std::out_of_range("PDFPage::Remove: index out of range");
    mContents.removeAt(index);
}

PDFPageContentObjectPtr PDFPage::Item(qsizetype index) const
{
    if (index < 0 || index >= mContents.size())
        throw std::out_of_range("PDFPage::Item: index out of range");
    return mContents.at(index);
}

void PDFPage::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info)
{
    // A page listed twice in one write is added once; _GetPDFCode clears the flag.
    if (AlreadyAdded)
        return;
    // The sizes are public and the margins may have been set in any order: check the sheet
    // as it is written.
    const bool visible = std::isfinite(VisibleWidth) && VisibleWidth > 0 && std::isfinite(VisibleHeight)
        && VisibleHeight > 0;
    // The physical sides are checked as well, because margins that are each in range can add up to
    // more than kLargestSize.
    if (!visible || !isMargin(mMarginLeft) || !isMargin(mMarginRight) || !isMargin(mMarginTop)
        || !isMargin(mMarginBottom) || !isSheetSize(PhysicalWidth()) || !isSheetSize(PhysicalHeight())) {
        throw PDFDocumentException(
            QStringLiteral("A page of %1 x %2 points with margins of %3, %4, %5 and %6 points (left, right, top, "
                           "bottom) cannot be written: PDF readers show sheets of at most 14400 points each way, "
                           "and the margins must leave some of the sheet visible.")
                .arg(PhysicalWidth(), 0, 'g', 17)
                .arg(PhysicalHeight(), 0, 'g', 17)
                .arg(mMarginLeft, 0, 'g', 17)
                .arg(mMarginRight, 0, 'g', 17)
                .arg(mMarginTop, 0, 'g', 17)
                .arg(mMarginBottom, 0, 'g', 17),
            PDFDocumentException::UnwritableValue);
    }
    // Set only after the checks pass, so a refused page can be added again once it is corrected.
    AlreadyAdded = true;
    // A null info counts as an empty context: no page tree, no shared resources or font cache, no
    // font embedding.
    PDFDocumentInfoForPDFPage none;
    if (!info)
        info = &none;

    mParentPagesObject = info->PagesObject;
    // Without a shared dictionary the page makes its own and appends it before the items' objects.
    if (info->ResourcesObject) {
        mResourcesObject = info->ResourcesObject;
    } else {
        mResourcesObject = std::make_shared<PDFResourcesDictionary>();
        mResourcesObject->_AddObjects(objects, nullptr);
    }
    // A cache already on the dictionary is kept; otherwise the write's cache is given to it for
    // the items' font lookups.
    if (!mResourcesObject->FontCache)
        mResourcesObject->FontCache = info->FontCache;
    for (const auto &item : std::as_const(mContents))
        item->_AddObjects(objects, *mResourcesObject, info->EmbedFonts);

    // The content text is made only after every item has added its objects, because contentText
    // hands each item the resources' XObjects list.
    mContentsObject = std::make_shared<PDFContentStream>();
    mContentsObject->_AddObjects(objects, nullptr);
    mContentsObject->Content = contentText();
    appendSelf(objects);
}

QByteArray PDFPage::contentText()
{
    // For example, 10 items reserve 10 * 64 + 256 = 896 bytes; the count is capped at 2^20, so the
    // guess stays at most 64 MiB.
    StringBuffer text;
    // Room for a typical page at once (a shape or text block writes some tens of bytes), so that
    // the buffer does not grow by doubling from empty on every page.
    text.setBufferSize(qsizetype(std::min<qsizetype>(mContents.size(), 1 << 20)) * 64 + 256);
    const QByteArray lf = PDFUtil::kLF();
    // The cm operator moves PDF's origin by the left and bottom margins; it is left out when both
    // are 0.
    if (MarginLeft() != 0 || MarginBottom() != 0)
        text.Append("1 0 0 1 " + PDFUtil::FStr(MarginLeft(), 3) + " " + PDFUtil::FStr(MarginBottom(), 3) + " cm" + lf);
    // Clips to the visible rectangle only when the margins make it smaller than the sheet; "W n"
    // sets the clip without painting.
    if (VisibleWidth != PhysicalWidth() || VisibleHeight != PhysicalHeight())
        text.Append("0 0 " + PDFUtil::FStr(VisibleWidth, 3) + " " + PDFUtil::FStr(VisibleHeight, 3) + " re W n" + lf);
    PDFGraphicsState state; // every page starts with no remembered colour, line or text state
    // VisibleHeight lets the items turn their top-down positions into PDF's bottom-up coordinates.
    for (const auto &item : std::as_const(mContents))
        item->_AppendPDFCode(text, mResourcesObject->XObjects, VisibleHeight, state);
    return text.data();
}

QByteArray PDFPage::_GetPDFCode(qint64 byteOffset)
{
    // Clearing the flag lets a later write add the page again.
    AlreadyAdded = false;
    mByteOffset = byteOffset;
    if (!mContentsObject || !mResourcesObject)
        throw PDFDocumentException(QStringLiteral("A page was written without adding its objects first."), PDFDocumentException::InternalError);
    // The page tree is held weakly; once it is gone, the parent is written as object 0.
    const auto parent = mParentPagesObject.lock();
    return PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /Type /Page /Parent "
        + PDFUtil::FStr(parent ? parent->_GetObjectIndex() : 0, 3) + " 0 R /MediaBox [ 0 0 "
        + PDFUtil::FStr(PhysicalWidth(), 3) + " " + PDFUtil::FStr(PhysicalHeight(), 3) + " ] /Contents "
        + ref(*mContentsObject) + "/Resources " + ref(*mResourcesObject) + ">> endobj" + PDFUtil::kLF();
}

void PDFPage::_ClearReferences()
{
    mContentsObject.reset();
    mParentPagesObject.reset();
    mResourcesObject.reset();
    mContents = {};
}
