#include "PDFDocumentOutlineNode.h"

#include <stdexcept>

#include "PDFVector.h"
#include "PDFPage.h"
#include "PDFUtil.h"

PDFDocumentOutlineNode::PDFDocumentOutlineNode(const QString &title, std::shared_ptr<PDFPage> targetPage)
    : Title(title), TargetPage(std::move(targetPage)), PositionOnPage(std::make_shared<PDFVector>(0, 0))
{
}

void PDFDocumentOutlineNode::Append(std::shared_ptr<PDFDocumentOutlineNode> node)
{
    mChildren.append(std::move(node));
}

void PDFDocumentOutlineNode::Remove(const std::shared_ptr<PDFDocumentOutlineNode> &node)
{
    const qsizetype index = mChildren.indexOf(node);
    if (index >= 0)
        Remove(index);
}

void PDFDocumentOutlineNode::Remove(qsizetype index)
{
    if (index < 0 || index >= mChildren.size())
        throw std::out_of_range("PDFDocumentOutlineNode::Remove: index out of range");
    mChildren.removeAt(index);
}

void PDFDocumentOutlineNode::Insert(qsizetype index, std::shared_ptr<PDFDocumentOutlineNode> node)
{
    if (index < 0 || index > mChildren.size())
        throw std::out_of_range("PDFDocumentOutlineNode::Insert: index out of range");
    mChildren.insert(index, std::move(node));
}

std::shared_ptr<PDFDocumentOutlineNode> PDFDocumentOutlineNode::Child(qsizetype index) const
{
    if (index < 0 || index >= mChildren.size())
        throw std::out_of_range("PDFDocumentOutlineNode::Child: index out of range");
    return mChildren.at(index);
}

void PDFDocumentOutlineNode::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    appendSelf(objects);
    const auto self = std::static_pointer_cast<PDFDocumentOutlineNode>(shared_from_this());
    if (mParent.expired()) {
        // The root: one top-level item carries its title and holds all of its entries.
        mTopLevelNode = std::make_shared<PDFDocumentOutlineNode>();
        mTopLevelNode->Title = Title;
        mTopLevelNode->TargetPage = TargetPage;
        mTopLevelNode->_SetParent(self);
        mTopLevelNode->_SetPrevSibling(nullptr);
        mTopLevelNode->_SetNextSibling(nullptr);
        for (const auto &child : std::as_const(mChildren))
            mTopLevelNode->Append(child);
        mTopLevelNode->_AddObjects(objects, nullptr);
        return;
    }
    std::shared_ptr<PDFDocumentOutlineNode> previous;
    for (const auto &child : std::as_const(mChildren)) {
        child->_SetParent(self);
        child->_SetPrevSibling(previous);
        if (previous)
            previous->_SetNextSibling(child);
        child->_AddObjects(objects, nullptr);
        previous = child;
    }
}

QByteArray PDFDocumentOutlineNode::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    if (!PositionOnPage)
        PositionOnPage = std::make_shared<PDFVector>(0, 0);
    return mParent.expired() ? AppendPDFCodeAsRootNode() : AppendPDFCodeAsChildNode();
}

QByteArray PDFDocumentOutlineNode::AppendPDFCodeAsRootNode()
{
    const QByteArray lf = PDFUtil::kLF();
    const QByteArray top = mTopLevelNode ? ref(*mTopLevelNode) : QByteArrayLiteral("0 0 R ");
    return PDFUtil::FStr(mObjectIndex, 3) + " 0 obj" + lf + "<< /Type /Outlines /First " + top + "/Last " + top
        + ">>" + lf + "endobj" + lf;
}

QByteArray PDFDocumentOutlineNode::AppendPDFCodeAsChildNode()
{
    const QByteArray lf = PDFUtil::kLF();
    QByteArray text = PDFUtil::FStr(mObjectIndex, 3) + " 0 obj" + lf + "<< /Title ("
        + PDFUtil::EncodeStringForPDF(Title) + ") /Parent " + ref(*mParent.lock());
    if (const auto prev = mPrevSibling.lock())
        text += "/Prev " + ref(*prev);
    if (const auto next = mNextSibling.lock())
        text += "/Next " + ref(*next);
    if (Count() > 0) {
        text += "/First " + ref(*mChildren.first()) + "/Last " + ref(*mChildren.last()) + "/Count "
            + PDFUtil::FStr(-double(Count()), 3) + " ";
    }
    if (TargetPage) {
        text += "/Dest [ " + ref(*TargetPage) + "/XYZ " + PDFUtil::FStr(PositionOnPage->X, 3) + " "
            + PDFUtil::FStr(TargetPage->PhysicalHeight() - PositionOnPage->Y, 3) + " 0 ]";
    }
    return text + ">>" + lf + "endobj" + lf;
}

void PDFDocumentOutlineNode::_ClearReferences()
{
    mChildren = {};
    mNextSibling.reset();
    mPrevSibling.reset();
    mParent.reset();
    mTopLevelNode.reset();
}
