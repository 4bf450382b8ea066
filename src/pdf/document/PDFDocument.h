#pragma once

#include <QList>
#include <QString>
#include <memory>

class PDFPage;
class PDFDocumentOutlineNode;

// A document of pages with its metadata and outline root, and the entry point of a write.
// A write consumes the pages' content, so a document is written once: a second SavePDF or
// GeneratePDFCode fails.
class PDFDocument
{
public:
    PDFDocument();
    virtual ~PDFDocument();

    // Writes the whole file through a save file: true only when it was written completely.
    // On failure an existing file at `path` is left as it was.
    virtual bool SavePDF(const QString &path);
    // The whole file's bytes, or an empty string when the write failed.
    virtual QByteArray GeneratePDFCode();

    // Page list operations throw std::out_of_range for an index outside the list and
    // std::invalid_argument for a missing page or one that is already in the list (a page
    // stands in a document once). A page belongs to the first document that lists it, until
    // that document removes it or ends; another document that lists it cannot write it.
    virtual void AppendPage(std::shared_ptr<PDFPage> page);
    virtual void RemovePage(qsizetype index);
    virtual void RemovePage(const std::shared_ptr<PDFPage> &page);
    virtual qsizetype PageCount() const;
    virtual std::shared_ptr<PDFPage> Page(qsizetype index) const;
    virtual void InsertPage(qsizetype index, std::shared_ptr<PDFPage> page);
    // The first index of the page (by identity), or -1.
    virtual qsizetype PageIndex(const std::shared_ptr<PDFPage> &page) const;
    // Second names of the operations above; they call their partners virtually.
    void Append(std::shared_ptr<PDFPage> page) { AppendPage(std::move(page)); }
    void Insert(qsizetype index, std::shared_ptr<PDFPage> page) { InsertPage(index, std::move(page)); }
    qsizetype Count() const { return PageCount(); }
    void Remove(qsizetype index) { RemovePage(index); }
    void Remove(const std::shared_ptr<PDFPage> &page) { RemovePage(page); }
    void AppendPages(const QList<std::shared_ptr<PDFPage>> &pages);

    // True once a write has started to consume the document.
    bool IsWritten() const { return mWritten; }
    void _SetWritten() { mWritten = true; }

    QString Author;
    QString Title;
    QString Subject;
    QString Keywords;
    std::shared_ptr<PDFDocumentOutlineNode> Outline;
    QString CreatorApp;
    QString ProducerApp;

protected:
    QList<std::shared_ptr<PDFPage>> mPages;

private:
    // Makes the page this document's when it belongs to none; gives it up when it is ours.
    void claim(PDFPage &page) const;
    void release(PDFPage &page) const;

    bool mWritten = false;
};
