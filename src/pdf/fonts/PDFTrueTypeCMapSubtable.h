#pragma once

#include <QByteArray>

#include <memory>

// The reader of one encoding subtable of a font's "cmap" table: character code to glyph index.
// The format classes read their format's data in ParseData and answer lookups in GlyphIndex.
class PDFTrueTypeCMapSubtable
{
public:
    virtual ~PDFTrueTypeCMapSubtable() = default;

    // A copy that shares the parsed data (Qt's implicit sharing): several encoding records may
    // point at one subtable, which is parsed once and then copied for each further record.
    virtual std::shared_ptr<PDFTrueTypeCMapSubtable> Clone() const = 0;

    // The two IDs of the subtable's encoding record (platform 0 Unicode, 1 Macintosh, 3 Windows).
    qint32 PlatformID = 0;
    qint32 PlatformSpecificID = 0;
    // A copy of the subtable's bytes from its format field on, as long as its header says (cut at
    // the end of the cmap table when the header claims more).
    QByteArray RawData;
    // The format number (0, 2, 4, 6, 8, 10 or 12).
    float Format = 0;
    qint32 Language = 0;

    // Reads the encoding record at recordOffset of the whole cmap table `data`, the subtable's
    // header and bytes, then the format's data. Damaged data throws PDFDocumentException 10.
    void Parse(const QByteArray &data, qint32 recordOffset);
    // The glyph index of the code, or 0 (the missing glyph) when the subtable does not map it.
    qint32 GetGlyphIndex(qint32 code) const { return GlyphIndex(code); }

protected:
    PDFTrueTypeCMapSubtable() = default;

    // Reads the format's data from RawData; formats read only for their header keep nothing more.
    virtual void ParseData() {}
    virtual qint32 GlyphIndex(qint32 code) const;

    // Checked reads inside RawData (offsets from the start of the subtable).
    quint16 rawU16(qint64 offset) const;
    void requireRaw(qint64 offset, qint64 length) const;
};
