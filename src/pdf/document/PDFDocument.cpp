/*
 * Keeps a document's ordered page list and allows each page in it only once. Ownership is tracked
 * through the page's owner pointer: a page is claimed when added only if it has no owner, and
 * released on removal or destruction only if this document owns it. Saving and GeneratePDFCode
 * both run a PDFDocumentWriter pointed at this document, writing either to a file or to a byte
 * array.
 */
#include "PDFDocument.h"

#include <stdexcept>

#include "PDFDocumentOutlineNode.h"
#include "PDFDocumentWriter.h"
#include "PDFPage.h"

PDFDocument::PDFDocument() : Outline(std::make_shared<PDFDocumentOutlineNode>()) {}

PDFDocument::~PDFDocument()
{
    // Pages still listed give up this document as their owner, so another document can claim them
    // later.
    for (const auto &page : std::as_const(mPages))
        release(*page);
}

void PDFDocument::claim(PDFPage &page) const
{
    // A page already owned elsewhere keeps its owner; it can be listed here but is not claimed.
    if (!page._Owner())
        page._SetOwner(this);
}

void PDFDocument::release(PDFPage &page) const
{
    if (page._Owner() == this)
        page._SetOwner(nullptr);
}

bool PDFDocument::SavePDF(const QString &path)
{
    PDFDocumentWriter writer;
    writer.SourceDocument = this;
    return writer.WriteToFile(path, nullptr);
}

QByteArray PDFDocument::GeneratePDFCode()
{
    PDFDocumentWriter writer;
    writer.SourceDocument = this;
    QByteArray out;
    // A failed write returns an empty array, so emptiness is the failure signal.
    if (writer.WriteToString(out, nullptr))
        return out;
    return {};
}

void PDFDocument::AppendPage(std::shared_ptr<PDFPage> page)
{
    if (!page)
        throw std::invalid_argument("PDFDocument::AppendPage: no page");
    // The duplicate check compares pointers and runs before claim, so a rejected page's owner is
    // untouched.
    if (PageIndex(page) >= 0)
        throw std::invalid_argument("PDFDocument::AppendPage: the page is already in the document");
    claim(*page);
    mPages.append(std::move(page));
}

void PDFDocument::RemovePage(qsizetype index)
{
    if (index < 0 || index >= mPages.size())
        throw std::out_of_range("PDFDocument::RemovePage: index out of range");
    // The page is released while the list still holds it, then removed.
    release(*mPages.at(index));
    mPages.removeAt(index);
}

void PDFDocument::RemovePage(const std::shared_ptr<PDFPage> &page)
{
    const qsizetype index = PageIndex(page);
    if (index >= 0)
        RemovePage(index);
}

qsizetype PDFDocument::PageCount() const
{
    return mPages.size();
}

std::shared_ptr<PDFPage> PDFDocument::Page(qsizetype index) const
{
    if (index < 0 || index >= mPages.size())
        throw std::out_of_range("PDFDocument::Page: index out of range");
    return mPages.at(index);
}

void PDFDocument::InsertPage(qsizetype index, std::shared_ptr<PDFPage> page)
{
    if (!page)
        throw std::invalid_argument("PDFDocument::InsertPage: no page");
    // An index equal to the size is allowed and inserts at the end.
    if (index < 0 || index > mPages.size())
        throw std::out_of_range("PDFDocument::InsertPage: index out of range");
    if (PageIndex(page) >= 0)
        throw std::invalid_argument("PDFDocument::InsertPage: the page is already in the document");
    claim(*page);
    mPages.insert(index, std::move(page));
}

qsizetype PDFDocument::PageIndex(const std::shared_ptr<PDFPage> &page) const
{
    return mPages.indexOf(page);
}

void PDFDocument::AppendPages(const QList<std::shared_ptr<PDFPage>> &pages)
{
    // Pages are added one at a time: if one throws, those before it stay appended.
    for (const auto &page : pages)
        AppendPage(page);
}
