#pragma once

#include <QString>

#include "PDFObject.h"

class PDFPage;
class PDFVector;

// One node of the document outline (bookmarks). The document's root node becomes the outline
// dictionary; when it is written it makes one top-level item with its title that holds all of
// its entries. Parent and sibling links exist only during a write.
class PDFDocumentOutlineNode : public PDFNumberedObject
{
public:
    PDFDocumentOutlineNode(const QString &title = {}, std::shared_ptr<PDFPage> targetPage = {});
    ~PDFDocumentOutlineNode() override;

    QByteArray _GetPDFCode(qint64 byteOffset) override;
    // Numbers this node and then its subtree in pre-order, setting the links. A node met twice
    // (in two children lists, or below itself) throws PDFDocumentException 16.
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    // Drops the children and every link; title, target page and position stay.
    void _ClearReferences() override;

    void Append(std::shared_ptr<PDFDocumentOutlineNode> node);
    // Removes the first occurrence of node; nothing when it is not a child.
    void Remove(const std::shared_ptr<PDFDocumentOutlineNode> &node);
    // Index outside the children list: std::out_of_range.
    void Remove(qsizetype index);
    qsizetype Count() const { return mChildren.size(); }
    void Insert(qsizetype index, std::shared_ptr<PDFDocumentOutlineNode> node);
    std::shared_ptr<PDFDocumentOutlineNode> Child(qsizetype index) const;

    void _SetNextSibling(const std::shared_ptr<PDFDocumentOutlineNode> &node) { mNextSibling = node; }
    void _SetPrevSibling(const std::shared_ptr<PDFDocumentOutlineNode> &node) { mPrevSibling = node; }
    void _SetParent(const std::shared_ptr<PDFDocumentOutlineNode> &node) { mParent = node; }

    QString Title;
    std::shared_ptr<PDFPage> TargetPage;
    // The point shown on the target page, in points from its top-left corner (y downwards).
    std::shared_ptr<PDFVector> PositionOnPage;

protected:
    QByteArray AppendPDFCodeAsRootNode();
    QByteArray AppendPDFCodeAsChildNode();

    QList<std::shared_ptr<PDFDocumentOutlineNode>> mChildren;
    // Back-links are weak: the children lists (and the object array) own the nodes.
    std::weak_ptr<PDFDocumentOutlineNode> mNextSibling;
    std::weak_ptr<PDFDocumentOutlineNode> mPrevSibling;
    std::weak_ptr<PDFDocumentOutlineNode> mParent;
    std::shared_ptr<PDFDocumentOutlineNode> mTopLevelNode;
};
