#include "PDFDocumentWriter.h"

#include <QSet>

#include "PDFBufferedStringWriter.h"
#include "PDFDocument.h"
#include "PDFDocumentCatalogObject.h"
#include "PDFDocumentCrossReferenceTable.h"
#include "PDFDocumentException.h"
#include "PDFDocumentFooter.h"
#include "PDFDocumentHeader.h"
#include "PDFDocumentInfoObject.h"
#include "PDFDocumentOutlineNode.h"
#include "PDFDocumentPagesObject.h"
#include "PDFPage.h"
#include "PDFWriteEventListener.h"
#include "PDFFontCache.h"
#include "PDFResourcesDictionary.h"
#include "WholeFile.h"

namespace {

// Output into the program's whole-file writer, which keeps the first failure and its cause.
class WholeFileStream : public Writeable
{
public:
    explicit WholeFileStream(WholeFile &file) : mFile(file) {}
    void Write(const QByteArray &text) override { mFile.Write(text); }
    void Flush() override { mFile.Flush(); }
    bool WriteError() const override { return mFile.Failed(); }

private:
    WholeFile &mFile;
};

void reportFailure(PDFWriteEventListener *listener, const PDFDocumentException &error)
{
    if (listener)
        listener->WriteFailed(error);
}

PDFDocumentException cannotWrite(const QString &path, const WholeFile &file)
{
    return PDFDocumentException(QStringLiteral("Could not write the file %1: %2").arg(path, file.SystemText()),
                                PDFDocumentException::OutputFileFailed, file.Cause());
}

PDFDocumentException alreadyWritten()
{
    return PDFDocumentException(QStringLiteral("This document has already been written."), PDFDocumentException::AlreadyWritten);
}

} // namespace

void PDFDocumentWriter::CreateObjectArray(PDFObjectArray &objects)
{
    PDFDocument &document = *SourceDocument;
    objects.clear();

    auto header = std::make_shared<PDFDocumentHeader>();
    header->_AddObjects(objects, nullptr);
    auto catalog = std::make_shared<PDFDocumentCatalogObject>();
    catalog->_AddObjects(objects, nullptr);
    auto pages = std::make_shared<PDFDocumentPagesObject>();
    catalog->PagesObject = pages;
    pages->_AddObjects(objects, nullptr);

    const auto outline = document.Outline;
    if (outline && outline->Title.isEmpty())
        outline->Title = document.Title;
    const qsizetype outlineStart = objects.size();
    if (!outline || outline->Title.isEmpty()) {
        catalog->OutlinesObject.reset();
    } else {
        catalog->OutlinesObject = outline;
        outline->_AddObjects(objects, nullptr);
    }
    const qsizetype outlineEnd = objects.size();

    PDFDocumentInfoForPDFPage info;
    info.PagesObject = pages;
    info.ResourcesObject = pages->ResourcesDictionary;
    info.EmbedFonts = EmbedFonts;
    info.Compress = Compress;
    // The fonts belong to this write alone: no font object of an earlier write is reused, and
    // writes on other threads have fonts of their own.
    info.FontCache = std::make_shared<PDFFontCache>();
    if (info.ResourcesObject && !info.ResourcesObject->FontCache)
        info.ResourcesObject->FontCache = info.FontCache;

    const qsizetype pageCount = document.PageCount();
    // Readers refuse a page tree without pages.
    if (pageCount == 0)
        throw PDFDocumentException(QStringLiteral("The document has no pages."), PDFDocumentException::UnwritableStructure);
    QSet<const PDFPage *> written;
    for (qsizetype i = 0; i < pageCount; ++i) {
        const auto page = document.Page(i);
        // A page is written once, by its own document: written by another it would be empty in
        // one of the two files.
        if (page->_Owner() && page->_Owner() != &document)
            throw PDFDocumentException(
                QStringLiteral("Page %1 of the document belongs to another document.").arg(i + 1), PDFDocumentException::UnwritableStructure);
        // A page listed twice would be one object named twice in the page tree.
        if (written.contains(page.get()))
            throw PDFDocumentException(
                QStringLiteral("Page %1 of the document is the same page as an earlier one.").arg(i + 1), PDFDocumentException::UnwritableStructure);
        written.insert(page.get());
        try {
            page->_AddObjects(objects, &info);
        } catch (...) {
            // The page is not in the array yet, so the final clearing would not reach it.
            page->_ClearReferences();
            throw;
        }
        // The document is written once and its pages are emptied after the write anyway.
        page->_ReleaseContents();
        pages->Pages.append(page);
    }

    // An outline entry can only jump to a page that is written in this file.
    for (qsizetype i = outlineStart; i < outlineEnd; ++i) {
        const auto *node = dynamic_cast<const PDFDocumentOutlineNode *>(objects.at(i).get());
        if (node && node->TargetPage && !written.contains(node->TargetPage.get()))
            throw PDFDocumentException(
                QStringLiteral("The outline entry \"%1\" jumps to a page that is not in the document.").arg(node->Title),
                PDFDocumentException::UnwritableStructure);
    }

    auto infoObject = std::make_shared<PDFDocumentInfoObject>(&document);
    infoObject->_AddObjects(objects, nullptr);
    auto xref = std::make_shared<PDFDocumentCrossReferenceTable>();
    xref->ObjectArray = objects;
    xref->_AddObjects(objects, nullptr);
    auto footer = std::make_shared<PDFDocumentFooter>();
    footer->XrefTable = xref;
    footer->DocumentInfoObject = infoObject;
    footer->DocumentCatalogObject = catalog;
    footer->_AddObjects(objects, nullptr);
}

void PDFDocumentWriter::DeleteObjectArray(PDFObjectArray &objects)
{
    for (const PDFObjectPtr &object : std::as_const(objects)) {
        if (object)
            object->_ClearReferences();
    }
    objects.clear();
}

bool PDFDocumentWriter::WriteDocument(Writeable *stream, PDFWriteEventListener *listener)
{
    if (!SourceDocument || !stream)
        return false;
    if (SourceDocument->IsWritten()) {
        reportFailure(listener, alreadyWritten());
        return false;
    }
    SourceDocument->_SetWritten();

    PDFObjectArray objects;
    // Whatever ends the write, every object made so far drops its references (the object graph
    // has cycles) and the font cache is emptied.
    struct Clearing
    {
        PDFDocumentWriter &writer;
        PDFObjectArray &objects;
        ~Clearing()
        {
            try {
                writer.DeleteObjectArray(objects);
            } catch (...) {
                objects.clear();
            }
        }
    } clearing{*this, objects};

    bool ok = true;
    try {
        CreateObjectArray(objects);
        const qsizetype last = objects.size() - 1;
        qint64 offset = 0;
        for (qsizetype i = 0; i <= last; ++i) {
            offset += objects.at(i)->_WritePDFCode(offset, *stream);
            if (stream->WriteError()) {
                ok = false;
                break;
            }
            if (listener && listener->WriteProgress(last > 0 ? double(i) / double(last) : 1.0)) {
                ok = false;
                break;
            }
        }
        if (ok)
            ok = !stream->WriteError();
    } catch (const PDFDocumentException &error) {
        reportFailure(listener, error);
        ok = false;
    }
    return ok;
}

bool PDFDocumentWriter::WriteToFile(const QString &path, PDFWriteEventListener *listener)
{
    if (!SourceDocument)
        return false;
    if (SourceDocument->IsWritten()) {
        reportFailure(listener, alreadyWritten());
        return false;
    }

    WholeFile file(path);
    if (!file.Open()) {
        reportFailure(listener, PDFDocumentException(QStringLiteral("Could not create the file %1: %2").arg(path, file.SystemText()),
                                                     PDFDocumentException::OutputFileFailed, file.Cause()));
        return false;
    }
    WholeFileStream stream(file);
    if (!WriteDocument(&stream, listener)) {
        // A failure of the file itself is told here; one of the document was told by the write.
        if (file.Failed())
            reportFailure(listener, cannotWrite(path, file));
        file.Cancel();
        return false;
    }
    if (!file.Commit()) {
        reportFailure(listener, cannotWrite(path, file));
        return false;
    }
    return true;
}

bool PDFDocumentWriter::WriteToString(QByteArray &out, PDFWriteEventListener *listener)
{
    if (!SourceDocument)
        return false;
    PDFBufferedStringWriter writer;
    if (!WriteDocument(&writer, listener))
        return false;
    out = writer.DataString();
    return true;
}
