#pragma once

#include "PDFObject.h"
#include "FontFileReader.h"
#include "FontLocator.h"
#include "PDFDocumentException.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class PDFFont;
class PDFTrueTypeCMap;
class PDFTrueTypeFontTable;

// The font program of one font: finds the font's file, reads its TrueType data (a plain .ttf, or
// the face chosen by style from a .dfont suitcase), splits it into tables and parses its cmap.
// In a PDF with embedded fonts it is the /FontFile2 stream: a TrueType program rebuilt from the
// font's glyph tables behind a new table directory.
class PDFFontFile : public PDFNumberedObject
{
public:
    // Files larger than this are refused: no font that this program can use comes near it.
    static constexpr qint64 kMaxFontFileSize = 64 * 1024 * 1024;

    // Keeps a reference to the font; with parse, reads the font file at once (its errors leave
    // the constructor).
    PDFFontFile(const std::shared_ptr<PDFFont> &font, bool parse);

    // The table of that tag ("cmap", "OS/2"), or nullptr when the font has none.
    std::shared_ptr<PDFTrueTypeFontTable> GetTable(const QString &tag) const;
    qsizetype TableCount() const { return mFontTables.size(); }

    // Splits font data into its tables (which refer into the data and keep it) and parses the
    // cmap. Throws PDFDocumentException 2 for a scaler type that is not TrueType, 10 for damaged
    // data, 5 without a cmap table, and the cmap's errors.
    void ParseFontFileData(const QByteArray &data);

    // The format name of a font file by its extension (compared without regard to case, from
    // the first "." of the name): "TrueType", "DataFork TrueType", or "" for a suitcase kept in
    // a resource fork (which Linux does not have). Any other extension throws error 10.
    static QString DetermineFontFileFormat(const QString &path);
    // The whole file at `path`, which holds the face of the font called `fontName`, read through
    // the font file reader. A file the reader refuses throws what the writer gives for it: error
    // 3 for one that cannot be opened or read whole or is no regular file (a pipe is never
    // waited on), 10 for one larger than kMaxFontFileSize (never read), each naming the font and
    // the file.
    static FontFileReader::Bytes ReadFontFile(const QString &fontName, const QString &path);
    // Throws error 1, naming the font called `fontName`, when no file is at `path` (or it is a
    // folder); nothing is opened.
    static void RequireFontFile(const QString &fontName, const QString &path);
    // The TrueType data the writer reads for `font`: the whole file of a .ttf face; of a .dfont
    // suitcase, the "sfnt" resource that the font's bold and italic choose (ChooseSuitcaseFont),
    // or, for the font of a listed face, the one at its place. An export measures its text with
    // these very bytes. With `file`, the bytes of the file as read, which a later read of the
    // unchanged file shares while they are held. Throws what the writer gives: error 1 where no
    // file is found, the reader's errors (ReadFontFile), 10 for a format the writer does not
    // read, and the suitcase's errors (3 for no resource map, 10 for no font in it).
    static QByteArray FontData(const PDFFont &font, FontFileReader::Bytes *file = nullptr);
    // The data of the "sfnt" resource that a suitcase's resource names choose for the style:
    // the first whose name has the style words asked for, else the first. An empty result and
    // false when the bytes are not a resource map; an empty result and true without fonts.
    // With `chosen`, the place of that resource among the suitcase's fonts (-1 for none).
    static QByteArray ChooseSuitcaseFont(const QByteArray &suitcase, bool bold, bool italic,
                                         bool *wellFormed, qsizetype *chosen = nullptr);
    // The data of the "sfnt" resource of `suitcase` that the writer reads for `font`: for the
    // font of a listed face the one at its place (fontconfig lists a suitcase's fonts in the
    // order of its resource map), for any other font the one its bold and italic choose. Empty
    // and *wellFormed false when the bytes are not a resource map; empty without such a font.
    // With `place`, where that resource stands among the suitcase's fonts (-1 for none).
    static QByteArray SuitcaseFontOf(const PDFFont &font, const QByteArray &suitcase, bool *wellFormed,
                                     qsizetype *place = nullptr);

    // The tables the font program needs, in the order they are fetched; cvt, fpgm and prep
    // (the hinting programs) are copied when the font has them.
    static const QList<QByteArray> &RequiredProgramTables();
    static const QList<QByteArray> &OptionalProgramTables();
    // Whether the font has every table the font program needs, none of them empty or damaged.
    bool CanBuildFontProgram() const;
    // Throws PDFDocumentException 5 naming the first table the font program needs that the
    // font lacks or holds empty, or 10 when that table's range lies outside the font's data.
    void RequireProgramTables() const;
    // The font program: a 12-byte header, the directory in tag order and the tables, each
    // padded to four bytes. Throws as RequireProgramTables does.
    QByteArray GetFontFileDataForPDF() const;
    // The largest power of two not above n; 0 when n is below 1.
    static qint32 LargestSmallerOrEqualPowerOf2(qint32 n);
    // The TrueType checksum of the bytes (padded with zeros to four).
    static qint32 GetChecksum(const QByteArray &bytes);
    // Sorts the tables by tag (a stable insertion sort).
    static void SortTableArray(QList<std::shared_ptr<PDFTrueTypeFontTable>> &tables);

    // The stream object: "/Length" and "/Length1" the program's size, unfiltered.
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    void _ClearReferences() override;

    // The parsed cmap table.
    std::shared_ptr<PDFTrueTypeCMap> CMap;

protected:
    void ParseFontFile();

    std::weak_ptr<PDFFont> mFont;
    QString mFontName;
    QHash<QString, std::shared_ptr<PDFTrueTypeFontTable>> mFontTables;

private:
    QString quotedName() const;
    // The first table the font program needs that the font lacks, holds empty or holds out of
    // its data's range, or nothing.
    QByteArray UnusableProgramTable() const;
    // Error 5 for a table the font program needs and the font does not have.
    PDFDocumentException MissingTableError(const QByteArray &tag) const;
    // The font of the suitcase `bytes` at `path` that FontData reads for `font`.
    static QByteArray ReadDatafork_sfnt_file(const PDFFont &font, const QString &path, const QByteArray &bytes);

    // The bytes of the font's file as read, shared with other readers of the file.
    FontFileReader::Bytes mFileBytes;
};
