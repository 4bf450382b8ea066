#pragma once

#include <QByteArray>

class PDFReadOnlyRAMStream;

// One table of a TrueType font: its tag, the checksum its directory entry gives, and its bytes.
class PDFTrueTypeFontTable
{
public:
    // The four tag bytes as in the file ("cmap", "cvt ", "OS/2").
    QByteArray Tag;
    // The checksum from the table directory (the unsigned value's bits).
    qint32 Checksum = 0;
    // The table's bytes, exactly as long as the directory says; empty when the directory's
    // offset and length do not lie inside the font data. As loaded from a font, they lie inside
    // the font's data, which the table keeps: a copy of them is good while the table lives.
    QByteArray Data;
    // True when the directory gives the table a length of one byte or more whose range does not
    // lie inside the font data (past its end, wrapping, or 0xFFFFFFFF long): the table is
    // damaged, not empty, though its Data is empty as well.
    bool OutOfRange = false;

    // Reads the 16-byte directory entry at the reader's position and points Data at the
    // table's bytes in the reader's data, which the table keeps; leaves the reader on the byte
    // after the entry. The reader's data must hold its own bytes (not QByteArray::fromRawData).
    void ReadDirectoryEntryAndLoadData(PDFReadOnlyRAMStream &stream);
    // A hook run after every load; accepts any data.
    virtual void ValidateData() {}
    // The TrueType checksum of Data: the sum of its big-endian 32-bit words, the last one
    // padded with zeros.
    qint32 CalculateChecksum() const;
    // Writes the table's directory entry (tag, checksum, `offset`, length) into the first 16
    // bytes of `entry`, advances `offset` past the table padded to a multiple of four, and
    // returns Data followed by that padding.
    QByteArray Save(QByteArray &entry, qint32 &offset) const;
    // True when `other` is null or this tag sorts after the other's.
    bool IsGreaterThan(const PDFTrueTypeFontTable *other) const;

    virtual ~PDFTrueTypeFontTable() = default;

private:
    QByteArray mFontData; // the font's data that Data points into, once loaded
};
