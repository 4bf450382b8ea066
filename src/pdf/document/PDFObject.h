#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

class PDFObject;
class PDFResourcesDictionary;
class PDFDocumentPagesObject;
class PDFFontCache;
class Writeable;

using PDFObjectPtr = std::shared_ptr<PDFObject>;
// The object array of one write: index 0 the header, 1..N the numbered objects, then the
// cross-reference table and the trailer.
using PDFObjectArray = QList<PDFObjectPtr>;

// Context handed to every page while the writer builds its object array.
struct PDFDocumentInfoForPDFPage
{
    std::shared_ptr<PDFResourcesDictionary> ResourcesObject;
    std::shared_ptr<PDFDocumentPagesObject> PagesObject;
    bool EmbedFonts = false;
    bool Compress = false;
    // The fonts of this write: one loaded font object per long font name, shared by its pages.
    std::shared_ptr<PDFFontCache> FontCache;
};

// Everything written into a PDF file. Objects live in shared_ptr (they are made with
// std::make_shared) so that an object can append itself to the object array.
class PDFObject : public std::enable_shared_from_this<PDFObject>
{
public:
    virtual ~PDFObject() = default;

    // Stores the byte offset and returns the object's complete text.
    virtual QByteArray _GetPDFCode(qint64 byteOffset) = 0;
    // Stores the byte offset and writes the object's complete text to `out`; returns the number
    // of bytes given to `out`. The same bytes as _GetPDFCode; an object with a large stream
    // writes it in parts instead of building the whole text first.
    virtual qint64 _WritePDFCode(qint64 byteOffset, Writeable &out);
    // Appends the object (and what it owns) to the array; numbered objects take their index.
    virtual void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) = 0;
    // The object number, or -1 for the header, the cross-reference table and the trailer.
    virtual qint32 _GetObjectIndex() const = 0;
    virtual qint64 _GetByteOffset() const = 0;
    // Drops references to other objects so the (cyclic) graph can be freed after a write.
    virtual void _ClearReferences() = 0;
};

// The common bookkeeping of a numbered object: its number and byte offset.
class PDFNumberedObject : public PDFObject
{
public:
    qint32 _GetObjectIndex() const override { return mObjectIndex; }
    qint64 _GetByteOffset() const override { return mByteOffset; }

protected:
    // Appends this object at the end of the array and takes its position as the object number.
    void appendSelf(PDFObjectArray &objects)
    {
        objects.append(shared_from_this());
        mObjectIndex = qint32(objects.size() - 1);
    }
    // " 0 R " reference text of another object, e.g. "12 0 R ".
    static QByteArray ref(const PDFObject &other);

    qint32 mObjectIndex = 0;
    qint64 mByteOffset = 0;
};
