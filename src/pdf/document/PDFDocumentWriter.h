#pragma once

#include <QByteArray>
#include <QString>

#include "PDFObject.h"

class PDFDocument;
class PDFWriteEventListener;
class Writeable;

// Writes one PDFDocument as a PDF file: builds the numbered object array, writes every object's
// text in array order with its exact byte offset, then clears every object. A write consumes
// the document; it can be written only once.
//
// Errors beyond those of the document's objects reach the listener as PDFDocumentException:
// 12 the file cannot be created, written or completed, 13 the file is too large for its
// cross-reference table, 14 the document has already been written.
class PDFDocumentWriter
{
public:
    virtual ~PDFDocumentWriter() = default;

    // Writes the whole file through the program's whole-file writer: the file at `path` is
    // replaced only when every object was written and the file was completed; otherwise it is
    // left as it was, and nothing is left beside it.
    virtual bool WriteToFile(const QString &path, PDFWriteEventListener *listener);
    // On success `out` receives the whole file; on failure it is left unchanged.
    virtual bool WriteToString(QByteArray &out, PDFWriteEventListener *listener);
    // The write itself, into any stream. The objects are cleared on every way out.
    virtual bool WriteDocument(Writeable *stream, PDFWriteEventListener *listener);

    bool EmbedFonts = false;
    PDFDocument *SourceDocument = nullptr;

protected:
    // Builds and numbers the object array in `objects` (filled in place, so that the objects
    // made before a failure can still be cleared).
    virtual void CreateObjectArray(PDFObjectArray &objects);
    // Clears every object and empties the array (the write's fonts go with it).
    virtual void DeleteObjectArray(PDFObjectArray &objects);

private:
    bool Compress = false;
};
