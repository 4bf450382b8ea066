/*
 * Reads a font's file from disk, takes one face out of a data-fork suitcase when needed, parses
 * the TrueType table directory and the 'cmap', and later writes a trimmed font program as a PDF
 * stream object. ParseFontFile goes through FontData (existence check, format by extension,
 * bounded read) and then ParseFontFileData, which fills mFontTables and CMap.
 * GetFontFileDataForPDF needs those tables, so it works only after parsing and before
 * _ClearReferences empties them. Every failure leaves as a PDFDocumentException whose code tells a
 * missing file, an unreadable file and damaged or non-TrueType data apart.
 */
#include "PDFFontFile.h"

#include "PDFDocumentException.h"
#include "PDFUtil.h"
#include "DataForkResourceMap.h"
#include "FontFileReader.h"
#include "PDFFont.h"
#include "PDFFontBytes.h"
#include "PDFFontUtil.h"
#include "PDFReadOnlyRAMStream.h"
#include "PDFTrueTypeCMap.h"
#include "PDFTrueTypeFontTable.h"

#include <QFileInfo>

PDFFontFile::PDFFontFile(const std::shared_ptr<PDFFont> &font, bool parse)
    : mFont(font), mFontName(font ? font->FontName() : QString())
{
    if (parse)
        ParseFontFile();
}

QString PDFFontFile::quotedName() const
{
    return QLatin1Char('"') + mFontName + QLatin1Char('"');
}

std::shared_ptr<PDFTrueTypeFontTable> PDFFontFile::GetTable(const QString &tag) const
{
    return mFontTables.value(tag);
}

void PDFFontFile::ParseFontFile()
{
    const auto font = mFont.lock();
    // A font that no longer exists is reported as a missing file: an empty path always fails
    // RequireFontFile.
    if (!font)
        RequireFontFile(mFontName, QString());
    // mFileBytes receives the whole file, while the data parsed may be one face taken from a
    // suitcase.
    ParseFontFileData(FontData(*font, &mFileBytes));
}

QByteArray PDFFontFile::FontData(const PDFFont &font, FontFileReader::Bytes *file)
{
    const QString name = font.FontName();
    const QString path = PDFUtil::FSSpecToFolderItem(font.FaceFile());
    RequireFontFile(name, path);
    // The format is decided before the file is read, so an unsupported or resource-fork file
    // throws without being read.
    const QString format = DetermineFontFileFormat(path);
    if (format.isEmpty()) {
        // A suitcase whose fonts live in a resource fork: there are none on Linux.
        throw PDFDocumentException(QStringLiteral("Could not parse font file for font \"") + name + QStringLiteral("\"."),
                                   PDFDocumentException::UnknownFontFile);
    }
    // Held while the font lives, so that the measuring of the same font shares the bytes.
    const FontFileReader::Bytes bytes = ReadFontFile(name, path);
    if (file)
        *file = bytes;
    if (format == QLatin1String("DataFork TrueType"))
        return ReadDatafork_sfnt_file(font, path, *bytes);
    return *bytes;
}

QString PDFFontFile::DetermineFontFileFormat(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // The extension starts at the first dot and is lowered: X.TTF gives .ttf, but Font.Bold.ttf
    // gives .bold.ttf, which matches nothing and throws below.
    const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
    if (extension.isEmpty() || extension == QLatin1String(".suit"))
        return QString(); // the resource fork is always empty here
    if (extension == QLatin1String(".dfont"))
        return QStringLiteral("DataFork TrueType");
    if (extension == QLatin1String(".ttf"))
        return QStringLiteral("TrueType");
    throw PDFDocumentException(QStringLiteral("Unknown font file format. File: ") + path, PDFDocumentException::UnknownFontFile);
}

void PDFFontFile::RequireFontFile(const QString &fontName, const QString &path)
{
    // An empty path, a path that does not exist and a folder all count as a missing font file.
    if (path.isEmpty() || !QFileInfo(path).exists() || QFileInfo(path).isDir()) {
        throw PDFDocumentException(QStringLiteral("Could not find font file for font \"") + fontName
                                       + QStringLiteral("\"."),
                                   PDFDocumentException::FontFileNotFound);
    }
}

FontFileReader::Bytes PDFFontFile::ReadFontFile(const QString &fontName, const QString &path)
{
    const QString quoted = QLatin1Char('"') + fontName + QLatin1Char('"');
    FontFileReader::Failure failure = FontFileReader::Failure::None;
    FontFileReader::Bytes bytes = FontFileReader::Read(path, kMaxFontFileSize, &failure);
    // Each reader failure gets its own message; only a file over kMaxFontFileSize is reported as
    // UnknownFontFile, the others as FontFileUnreadable.
    switch (failure) {
    case FontFileReader::Failure::None:
        break;
    case FontFileReader::Failure::Unopenable:
        throw PDFDocumentException(QStringLiteral("Failed to open stream for font ") + quoted
                                       + QStringLiteral(" located at ") + path + QStringLiteral("."),
                                   PDFDocumentException::FontFileUnreadable);
    case FontFileReader::Failure::NotAFile:
        throw PDFDocumentException(QStringLiteral("The font file for font ") + quoted
                                       + QStringLiteral(" located at ") + path
                                       + QStringLiteral(" is not a file that can be read (a pipe, a socket or a device)."),
                                   PDFDocumentException::FontFileUnreadable);
    case FontFileReader::Failure::TooLarge:
        throw PDFDocumentException(QStringLiteral("The font file for font ") + quoted
                                       + QStringLiteral(" located at ") + path
                                       + QStringLiteral(" is too large to be a usable font."),
                                   PDFDocumentException::UnknownFontFile);
    case FontFileReader::Failure::CutShort:
        throw PDFDocumentException(QStringLiteral("Could not read the font file for font ") + quoted
                                       + QStringLiteral(" located at ") + path + QStringLiteral("."),
                                   PDFDocumentException::FontFileUnreadable);
    }
    return bytes;
}

QByteArray PDFFontFile::ChooseSuitcaseFont(const QByteArray &suitcase, bool bold, bool italic,
                                           bool *wellFormed, qsizetype *chosen)
{
    if (chosen)
        *chosen = -1;
    DataForkResourceMap map;
    *wellFormed = map.Parse(suitcase, "sfnt");
    if (!*wellFormed)
        return QByteArray();
    const QList<DataForkResourceMap::Resource> &fonts = map.Resources();
    if (fonts.isEmpty())
        return QByteArray();
    auto has = [](const QString &name, const char *word) {
        return name.contains(QLatin1String(word), Qt::CaseInsensitive);
    };
    qsizetype place = 0;
    // The first resource whose name words match both requested styles wins, and with no match the
    // first resource is used. Helvetica Bold Oblique matches bold and italic, and Boldface also
    // counts as bold, because only substrings are looked for.
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        const bool nameBold = has(fonts[i].Name, "bold");
        const bool nameItalic = has(fonts[i].Name, "italic") || has(fonts[i].Name, "oblique");
        if (nameBold == bold && nameItalic == italic) {
            place = i;
            break;
        }
    }
    if (chosen)
        *chosen = place;
    return map.Data(fonts[place]);
}

QByteArray PDFFontFile::SuitcaseFontOf(const PDFFont &font, const QByteArray &suitcase, bool *wellFormed,
                                       qsizetype *place)
{
    // When IsListedFace is false, the face is chosen by style from the resource names.
    if (!font.IsListedFace())
        return ChooseSuitcaseFont(suitcase, font.Bold(), font.Italic(), wellFormed, place);
    if (place)
        *place = -1;
    DataForkResourceMap map;
    *wellFormed = map.Parse(suitcase, "sfnt");
    const qint32 listed = font.FontFaceIndex();
    // A listed index outside the resources gives empty data with wellFormed still true, which the
    // caller reports as a font it cannot parse.
    if (!*wellFormed || listed < 0 || listed >= map.Resources().size())
        return QByteArray();
    if (place)
        *place = listed;
    return map.Data(map.Resources().at(listed));
}

QByteArray PDFFontFile::ReadDatafork_sfnt_file(const PDFFont &font, const QString &path, const QByteArray &suitcase)
{
    // The suitcase's resource map is read straight from the data fork: no copy into the
    // resource fork of a temporary file, which Linux cannot make.
    const QString quoted = QLatin1Char('"') + font.FontName() + QLatin1Char('"');
    bool wellFormed = false;
    const QByteArray data = SuitcaseFontOf(font, suitcase, &wellFormed);
    // A resource map that does not parse and a map with no usable face get different codes:
    // FontFileUnreadable and UnknownFontFile.
    if (!wellFormed) {
        throw PDFDocumentException(QStringLiteral("Failed to open resource fork for font ") + quoted
                                       + QStringLiteral(" located at ") + path + QStringLiteral("."),
                                   PDFDocumentException::FontFileUnreadable);
    }
    if (data.isEmpty()) {
        throw PDFDocumentException(QStringLiteral("Could not parse font file for font ") + quoted
                                       + QStringLiteral("."),
                                   PDFDocumentException::UnknownFontFile);
    }
    return data;
}

void PDFFontFile::ParseFontFileData(const QByteArray &data)
{
    PDFReadOnlyRAMStream reader(data);
    reader.SetLittleEndian(false);
    // For a file under four bytes the scaler is shorter, the type is taken as 0, and the check
    // below throws NotTrueType.
    const QByteArray scaler = data.left(4);
    reader.Position = scaler.size();
    const quint32 scalerType = scaler.size() == 4 ? PDFFontBytes::RawU32(scaler.constData()) : 0;
    if (scalerType != 0x74727565 && scalerType != 0x00010000) {
        throw PDFDocumentException(
            QStringLiteral("Invalid scaler type; expecting 0x74727565 or 0x00010000, but found 0x")
                + QString::fromLatin1(PDFUtil::HexString(scaler)) + QStringLiteral("."),
            PDFDocumentException::NotTrueType);
    }
    // Read big-endian after the four scaler bytes. With 10 tables the directory check below needs
    // 12 + 160 = 172 bytes; a count below zero needs only the 12-byte header and reads no entries.
    const qint64 numTables = reader.ReadShort();
    reader.Position += 6; // searchRange, entrySelector, rangeShift
    // The whole directory must be there before any entry is read.
    PDFFontBytes::Require(data, 0, 12 + 16 * qMax<qint64>(numTables, 0),
                          QStringLiteral("the font's table directory"));

    mFontTables.clear();
    // A hostile directory may list the whole file many times over, and the font program copies
    // every table it writes: the tables together may not be much larger than the file.
    qint64 copied = 0;
    for (qint64 i = 0; i < numTables; ++i) {
        auto table = std::make_shared<PDFTrueTypeFontTable>();
        table->ReadDirectoryEntryAndLoadData(reader);
        copied += table->Data.size();
        // A 10,000-byte file may have its tables total at most 24,096 bytes before the directory
        // is called damaged.
        if (copied > 2 * qint64(data.size()) + 4096)
            PDFFontBytes::Damaged(QStringLiteral("the font's table directory"));
        // A tag listed twice keeps its last entry, since insert replaces the earlier one.
        mFontTables.insert(QString::fromLatin1(table->Tag), table);
    }

    // Only 'cmap' is required while parsing; the other program tables are checked when the font
    // program is built.
    const std::shared_ptr<PDFTrueTypeFontTable> cmap = GetTable(QStringLiteral("cmap"));
    if (!cmap) {
        // chopped(1) drops the closing quote, so the period sits inside it and the quote is added
        // after.
        throw PDFDocumentException(
            QStringLiteral("'cmap' table missing from font ") + quotedName().chopped(1)
                + QStringLiteral(".\""),
            PDFDocumentException::FontTableMissing);
    }
    CMap = std::make_shared<PDFTrueTypeCMap>();
    CMap->ParseData(cmap->Data);
}

const QList<QByteArray> &PDFFontFile::RequiredProgramTables()
{
    // These seven go into every font program before sorting; a font lacking any of them cannot be
    // embedded.
    static const QList<QByteArray> tags{"head", "cmap", "hhea", "loca", "maxp", "glyf", "hmtx"};
    return tags;
}

const QList<QByteArray> &PDFFontFile::OptionalProgramTables()
{
    static const QList<QByteArray> tags{"cvt ", "prep", "fpgm"};
    return tags;
}

PDFDocumentException PDFFontFile::MissingTableError(const QByteArray &tag) const
{
    return PDFDocumentException(QStringLiteral("The required font table \"") + QString::fromLatin1(tag)
                                    + QStringLiteral("\" was not found for font ") + quotedName()
                                    + QStringLiteral("."),
                                PDFDocumentException::FontTableMissing);
}

QByteArray PDFFontFile::UnusableProgramTable() const
{
    // Tables are checked in the listed order and the first unusable tag is returned; an empty
    // result means all seven are usable.
    for (const QByteArray &tag : RequiredProgramTables()) {
        const auto table = GetTable(QString::fromLatin1(tag));
        if (!table || table->Data.isEmpty())
            return tag; // missing, empty, or out of the file's range
    }
    return QByteArray();
}

void PDFFontFile::RequireProgramTables() const
{
    const QByteArray tag = UnusableProgramTable();
    if (tag.isEmpty())
        return;
    // Each cause gets its own error: an absent table gives MissingTableError, a table whose entry
    // pointed outside the file gives the damaged-data error, and a present but empty table gives
    // FontTableMissing with its own message.
    const auto table = GetTable(QString::fromLatin1(tag));
    if (!table)
        throw MissingTableError(tag);
    if (table->OutOfRange)
        PDFFontBytes::Damaged(QStringLiteral("the '%1' table").arg(QString::fromLatin1(tag)));
    throw PDFDocumentException(QStringLiteral("The required font table \"") + QString::fromLatin1(tag)
                                   + QStringLiteral("\" is empty in font ") + quotedName() + QStringLiteral("."),
                               PDFDocumentException::FontTableMissing);
}

bool PDFFontFile::CanBuildFontProgram() const
{
    return UnusableProgramTable().isEmpty();
}

qint32 PDFFontFile::LargestSmallerOrEqualPowerOf2(qint32 n)
{
    // n = 10 gives 8 and n = 7 gives 4; testing against n / 2 keeps power from overflowing.
    if (n < 1)
        return 0;
    qint32 power = 1;
    while (power <= n / 2)
        power *= 2;
    return power;
}

qint32 PDFFontFile::GetChecksum(const QByteArray &bytes)
{
    QByteArray padded = bytes;
    // The copy is padded to whole four-byte words: 5 bytes get 3 zeros, 8 bytes get none.
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += PDFFontBytes::RawU32(padded.constData() + i);
    return qint32(sum);
}

void PDFFontFile::SortTableArray(QList<std::shared_ptr<PDFTrueTypeFontTable>> &tables)
{
    // Insertion sort on IsGreaterThan: an element moves left only past strictly greater ones, so
    // equal tables keep their order.
    for (qsizetype j = 1; j < tables.size(); ++j) {
        const auto taken = tables[j];
        qsizetype i = j - 1;
        while (i >= 0 && tables[i]->IsGreaterThan(taken.get())) {
            tables[i + 1] = tables[i];
            --i;
        }
        tables[i + 1] = taken;
    }
}

QByteArray PDFFontFile::GetFontFileDataForPDF() const
{
    // This throws unless all required tables are present and non-empty, so the loop below never
    // appends a null table.
    RequireProgramTables();
    QList<std::shared_ptr<PDFTrueTypeFontTable>> tables;
    for (const QByteArray &tag : RequiredProgramTables())
        tables.append(GetTable(QString::fromLatin1(tag)));
    for (const QByteArray &tag : OptionalProgramTables()) {
        if (const auto table = GetTable(QString::fromLatin1(tag)))
            tables.append(table);
    }

    const qint32 n = qint32(tables.size());
    const qint32 p = LargestSmallerOrEqualPowerOf2(n);
    qint32 log2p = 0;
    // log2p is the exponent of p: p = 8 gives 3.
    while ((1 << (log2p + 1)) <= p)
        ++log2p;
    QByteArray program;
    auto u16 = [&](int v) { program.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); };
    // The header holds version 1.0 as 0x0001 0x0000, the table count, then the search fields. With
    // 10 tables p = 8, so searchRange is 128, entrySelector 3 and rangeShift 160 - 128 = 32.
    u16(0x0001);
    u16(0x0000);
    u16(n);
    u16(16 * p);
    u16(log2p);
    u16(n * 16 - 16 * p);

    SortTableArray(tables);
    // The first table's data starts past the 12-byte header and the 16-byte entries: 124 for 7
    // tables.
    qint32 offset = 12 + 16 * n;
    QByteArray directory;
    QByteArray data;
    for (const auto &table : std::as_const(tables)) {
        QByteArray entry(16, '\0');
        // Save fills the entry and returns the table's bytes; entries and data are appended in the
        // same sorted order.
        data += table->Save(entry, offset);
        directory += entry;
    }
    return program + directory + data;
}

QByteArray PDFFontFile::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    const QByteArray program = GetFontFileDataForPDF();
    // The stream is written unfiltered, so /Length and /Length1 both take the program's byte
    // count.
    const QByteArray length = PDFUtil::FStr(double(program.size()), 3);
    const QByteArray lf = PDFUtil::kLF();
    return PDFUtil::FStr(mObjectIndex, 3) + " 0 obj" + lf + "<< /Length " + length + " /Length1 "
           + length + " >>" + lf + "stream" + lf + program + lf + "endstream" + lf + "endobj" + lf;
}

void PDFFontFile::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    appendSelf(objects);
}

void PDFFontFile::_ClearReferences()
{
    // After this, GetTable returns nullptr and GetFontFileDataForPDF throws for the first required
    // tag.
    CMap.reset();
    mFont.reset();
    mFontTables.clear();
    mFileBytes.reset();
}
