/*
 * Builds and writes the document outline tree. Each node owns its children in a list. During a
 * write it also gets weak parent and sibling links and an object number. _AddObjects must run
 * first: it numbers the root and every entry in pre-order and sets the links that _GetPDFCode then
 * reads to write /Parent, /Prev, /Next, /First and /Last. _ClearReferences drops children and
 * links afterwards. The destructor frees deep trees without recursion.
 */
#include "PDFDocumentOutlineNode.h"

#include <QSet>
#include <stdexcept>
#include <vector>

#include "PDFDocumentException.h"

#include "PDFVector.h"
#include "PDFPage.h"
#include "PDFUtil.h"

// PositionOnPage starts at (0, 0), the target page's top-left corner.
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
    // indexOf compares the shared pointers, so only this very node matches, not an equal one.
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
    // An index equal to the size is allowed and appends at the end.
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

PDFDocumentOutlineNode::~PDFDocumentOutlineNode()
{
    // A deep outline would be freed by as deep a chain of nested destructor calls: take the
    // children of every node that is about to go away before it goes.
    std::vector<std::shared_ptr<PDFDocumentOutlineNode>> pending(mChildren.cbegin(), mChildren.cend());
    mChildren = {};
    if (mTopLevelNode)
        pending.push_back(std::move(mTopLevelNode));
    while (!pending.empty()) {
        std::shared_ptr<PDFDocumentOutlineNode> node = std::move(pending.back());
        pending.pop_back();
        // Only when pending holds the last owner are the node's children taken; a node still owned
        // elsewhere keeps its subtree.
        if (node && node.use_count() == 1) {
            pending.insert(pending.end(), node->mChildren.cbegin(), node->mChildren.cend());
            node->mChildren = {};
            if (node->mTopLevelNode)
                pending.push_back(std::move(node->mTopLevelNode));
        }
    }
}

void PDFDocumentOutlineNode::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    const auto self = std::static_pointer_cast<PDFDocumentOutlineNode>(shared_from_this());
    // Every node is numbered once: a node met again stands in two children lists, or below
    // itself, and would be written twice under two numbers.
    QSet<const PDFDocumentOutlineNode *> numbered;
    auto number = [&](PDFDocumentOutlineNode &node) {
        if (numbered.contains(&node))
            throw PDFDocumentException(
                QStringLiteral("The outline entry \"%1\" stands in more than one place of the outline, or below "
                               "itself.")
                    .arg(node.Title),
                PDFDocumentException::UnwritableStructure);
        numbered.insert(&node);
        node.appendSelf(objects);
    };

    // The root is numbered before its top-level item, so the outline dictionary gets the lower
    // number.
    number(*this);
    std::shared_ptr<PDFDocumentOutlineNode> start = self;
    // A node without a live parent link is taken as the root.
    if (mParent.expired()) {
        // The root: one top-level item carries its title and holds all of its entries.
        mTopLevelNode = std::make_shared<PDFDocumentOutlineNode>();
        mTopLevelNode->Title = Title;
        mTopLevelNode->TargetPage = TargetPage;
        mTopLevelNode->_SetParent(self);
        mTopLevelNode->_SetPrevSibling(nullptr);
        mTopLevelNode->_SetNextSibling(nullptr);
        // The children are shared, not moved: the root's list still holds them, but the walk
        // starts at the top-level item, so each is numbered once with that item as its parent.
        for (const auto &child : std::as_const(mChildren))
            mTopLevelNode->Append(child);
        number(*mTopLevelNode);
        start = mTopLevelNode;
    }

    // Pre-order without recursion (an outline may be any depth): each entry, then its whole
    // subtree, then its next sibling, with the parent and sibling links set on the way.
    struct Level
    {
        std::shared_ptr<PDFDocumentOutlineNode> node;
        qsizetype next = 0;
        std::shared_ptr<PDFDocumentOutlineNode> previous;
    };
    std::vector<Level> path{ { start, 0, nullptr } };
    while (!path.empty()) {
        // Level is taken again on each pass, because push_back may move the vector's elements.
        Level &level = path.back();
        // All children of this level are done: go back to the parent's level.
        if (level.next >= level.node->mChildren.size()) {
            path.pop_back();
            continue;
        }
        const std::shared_ptr<PDFDocumentOutlineNode> child = level.node->mChildren.at(level.next++);
        if (!child)
            throw PDFDocumentException(QStringLiteral("The outline entry \"%1\" has an empty child.")
                                           .arg(level.node->Title),
                                       PDFDocumentException::UnwritableStructure);
        child->_SetParent(level.node);
        child->_SetPrevSibling(level.previous);
        if (level.previous)
            level.previous->_SetNextSibling(child);
        level.previous = child;
        number(*child);
        // Descending before the next sibling gives pre-order; the new level starts with no
        // previous sibling.
        path.push_back({ child, 0, nullptr });
    }
}

QByteArray PDFDocumentOutlineNode::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    // A position set to null is restored to the top-left corner.
    if (!PositionOnPage)
        PositionOnPage = std::make_shared<PDFVector>(0, 0);
    // The links set by _AddObjects decide which form is written, so it must have run before.
    return mParent.expired() ? AppendPDFCodeAsRootNode() : AppendPDFCodeAsChildNode();
}

QByteArray PDFDocumentOutlineNode::AppendPDFCodeAsRootNode()
{
    const QByteArray lf = PDFUtil::kLF();
    const QByteArray top = mTopLevelNode ? ref(*mTopLevelNode) : QByteArrayLiteral("0 0 R ");
    // /First and /Last both name the single top-level item.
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
    // The count is negated, marking the entry closed in readers; three children give a count of
    // minus three.
    if (Count() > 0) {
        text += "/First " + ref(*mChildren.first()) + "/Last " + ref(*mChildren.last()) + "/Count "
            + PDFUtil::FStr(-double(Count()), 3) + " ";
    }
    if (TargetPage) {
        // PDF's y axis points up, so the top is the page height less Y: height 842 and Y 100 give
        // 742; zoom 0 keeps the reader's zoom.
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
    // The top-level item goes too; the next write makes a new one.
    mTopLevelNode.reset();
}
