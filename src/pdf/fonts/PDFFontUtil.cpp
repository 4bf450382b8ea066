/*
 * Font helpers used while writing a PDF. They name fonts and escape PDF names, get a page's font
 * through the write's font cache, turn text into the operand a text-showing operator takes, read a
 * PostScript name from a "name" table, and pick the cmap subtable reader by format. An embedded
 * font whose CIDFont is not yet set makes EncodeTextForPDFWithFont throw an internal error.
 */
#include "PDFFontUtil.h"

#include "PDFDocumentException.h"
#include "PDFUtil.h"
#include "PDFCIDFont.h"
#include "PDFFont.h"
#include "PDFFontCache.h"
#include "PDFResourcesDictionary.h"
#include "PDFFontBytes.h"
#include "PDFTextEncoding.h"
#include "PDFTrueTypeCMapSubtableType0.h"
#include "PDFTrueTypeCMapSubtableType10.h"
#include "PDFTrueTypeCMapSubtableType12.h"
#include "PDFTrueTypeCMapSubtableType2.h"
#include "PDFTrueTypeCMapSubtableType4.h"
#include "PDFTrueTypeCMapSubtableType6.h"
#include "PDFTrueTypeCMapSubtableType8.h"

#include <QFileInfo>

namespace PDFUtil {

QString GenerateLongFontName(const QString &name, bool bold, bool italic)
{
    // Example: "Arial" with bold and italic gives "Arial Bold Italic"; with neither, the name
    // comes back unchanged.
    QString longName = name;
    if (bold)
        longName += QLatin1String(" Bold");
    if (italic)
        longName += QLatin1String(" Italic");
    return longName;
}

QByteArray EscapeName(const QString &name)
{
    static const QByteArray kDelimiters("()<>[]{}/%#");
    QByteArray escaped;
    // Works on UTF-8 bytes, so a non-ASCII character becomes several escapes, one per byte; "My
    // Font" becomes "My#20Font".
    for (char c : name.toUtf8()) {
        const quint8 b = quint8(c);
        if (b < 0x21 || b > 0x7E || kDelimiters.contains(c))
            escaped += '#' + PDFUtil::FHex(b, 2);
        else
            escaped += c;
    }
    return escaped;
}

std::shared_ptr<PDFFont> CreateOrGetFont(PDFResourcesDictionary &resources, PDFObjectArray &objects,
                                         const QString &name, bool bold, bool italic, bool embed)
{
    // The cache is made on first use and is then used by every later call with these resources.
    if (!resources.FontCache)
        resources.FontCache = std::make_shared<PDFFontCache>();
    // The write's font for this request (looked up and loaded on its first request only).
    const auto shared = resources.FontCache->GetFont(name, bold, italic);
    // A page holds a font or two: the font already in its resources is found without making
    // its long name again.
    for (const auto &font : std::as_const(resources.Fonts)) {
        // Compared by pointer identity, so only this very object matches here.
        if (font == shared)
            return shared;
    }
    // The key is built from the loaded font's own name and style, not from the request's. Two
    // requests whose fonts report the same name and style therefore find one entry.
    const QString key = GenerateLongFontName(shared->FontName(), shared->Bold(), shared->Italic());
    const auto known = resources.Fonts.constFind(key);
    if (known != resources.Fonts.constEnd())
        return *known;
    PDFDocumentInfoForPDFPage info;
    info.EmbedFonts = embed;
    // Objects are added before the font is named and entered, so if _AddObjects throws, the page's
    // fonts stay unchanged.
    shared->_AddObjects(objects, &info);
    resources.FontCache->AssignResourceName(*shared);
    resources.Fonts.insert(key, shared);
    return shared;
}

QByteArray EncodeTextForPDFWithFont(const QString &text, PDFFont &font)
{
    if (text.isEmpty())
        return QByteArray();
    const QList<uint> characters = text.toUcs4();
    // An embedded font is shown through glyph indices, so the string is hex. For example, glyphs
    // 18 and 37 give "<00120025>".
    if (font.ShouldEmbed) {
        if (!font.CIDFont)
            throw PDFDocumentException(QStringLiteral("The font \"%1\" was used before it was loaded.")
                                           .arg(font.FontName()),
                                       PDFDocumentException::InternalError);
        QByteArray operand;
        // Two bytes for the brackets plus four hex digits per character.
        operand.reserve(2 + 4 * characters.size());
        operand += '<';
        for (uint character : characters) {
            operand += FHex(font.CIDFont->GlyphForCharacter(character), 4);
            // Each character shown is recorded with the font.
            font.NoteShownCharacter(character);
        }
        operand += '>';
        return operand;
    }
    QByteArray operand;
    operand.reserve(2 + 2 * characters.size());
    operand += '(';
    for (uint character : characters) {
        // Each character becomes one Windows ANSI byte; for example, "a(b)" is written "(a\(b\))".
        const char byte = char(PDFTextEncoding::WinAnsiByteFor(character));
        if (byte == '\\' || byte == '(' || byte == ')')
            operand += '\\';
        // A bare carriage return inside a literal string would be read as an end of line, so it is
        // written as the escape \r.
        if (byte == '\r')
            operand += "\\r";
        else
            operand += byte;
    }
    operand += ')';
    return operand;
}

QString MacRomanToString(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    // Each byte is mapped on its own, through the Mac Roman table, to one UTF-16 unit.
    for (char c : bytes)
        text.append(QChar(char16_t(PDFTextEncoding::MacRomanToUnicode(quint8(c)))));
    return text;
}

QString ReadPostScriptName(const QByteArray &nameTable)
{
    const QString what = QStringLiteral("the 'name' table");
    // A table too short for its six-byte header gives an empty name rather than an error.
    if (!PDFFontBytes::InRange(nameTable, 0, 6))
        return QString();
    const qint64 count = PDFFontBytes::U16(nameTable, 2, what);
    const qint64 storage = PDFFontBytes::U16(nameTable, 4, what);
    for (qint64 i = 0; i < count; ++i) {
        // Records are 12 bytes each after the header; the third record, i = 2, starts at 6 + 24 =
        // 30. The first record out of range ends the search.
        const qint64 record = 6 + 12 * i;
        if (!PDFFontBytes::InRange(nameTable, record, 12))
            break;
        const char *r = nameTable.constData() + record;
        // The name ID sits 6 bytes into the record; only ID 6 is wanted.
        if (PDFFontBytes::RawU16(r + 6) != 6)
            continue;
        const quint16 platform = PDFFontBytes::RawU16(r);
        const qint64 length = PDFFontBytes::RawU16(r + 8);
        // String offsets count from the storage area whose start the header gives, not from the
        // start of the table.
        const qint64 offset = storage + PDFFontBytes::RawU16(r + 10);
        if (!PDFFontBytes::InRange(nameTable, offset, length))
            continue;
        QByteArray bytes = nameTable.mid(offset, length);
        if (platform == 0 || platform == 3) {
            // An odd length is padded with a zero byte so the last pair still forms a unit.
            if (bytes.size() % 2)
                bytes.append('\0');
            QString text;
            for (qsizetype k = 0; k < bytes.size(); k += 2)
                text.append(QChar(PDFFontBytes::RawU16(bytes.constData() + k)));
            return text;
        }
        if (platform == 1)
            return MacRomanToString(bytes);
        return QString::fromUtf8(bytes);
    }
    return QString();
}

QString FSSpecToFolderItem(const FontLocator::FontFile &face)
{
    // The empty path is checked first, so no existence check runs on it.
    if (face.Path.isEmpty() || !QFileInfo::exists(face.Path))
        return QString();
    return face.Path;
}

std::shared_ptr<PDFTrueTypeCMapSubtable> ParseEncodingSubtable(const QByteArray &data,
                                                               qint32 recordOffset)
{
    const QString what = QStringLiteral("an encoding record of the 'cmap' table");
    // An encoding record holds its platform and encoding IDs, then at +4 the 32-bit offset of its
    // subtable, counted from the start of the cmap data.
    const qint64 start = PDFFontBytes::U32(data, qint64(recordOffset) + 4, what);
    const quint16 format = PDFFontBytes::U16(data, start, what);
    switch (format) {
    case 0:
        return std::make_shared<PDFTrueTypeCMapSubtableType0>(data, recordOffset);
    case 2:
        return std::make_shared<PDFTrueTypeCMapSubtableType2>(data, recordOffset);
    case 4:
        return std::make_shared<PDFTrueTypeCMapSubtableType4>(data, recordOffset);
    case 6:
        return std::make_shared<PDFTrueTypeCMapSubtableType6>(data, recordOffset);
    default:
        break;
    }
    // Formats 8, 10 and 12 start with a 16.16 fixed-point version.
    const double version = PDFFontBytes::S32(data, start, what) / 65536.0;
    if (version == 8.0)
        return std::make_shared<PDFTrueTypeCMapSubtableType8>(data, recordOffset);
    if (version == 10.0)
        return std::make_shared<PDFTrueTypeCMapSubtableType10>(data, recordOffset);
    if (version == 12.0)
        return std::make_shared<PDFTrueTypeCMapSubtableType12>(data, recordOffset);
    // A format that neither test matches throws UnreadableCMap.
    throw PDFDocumentException(QStringLiteral("Invalid encoding subtable version ")
                                   + QString::fromLatin1(FStr(format, 3)) + QStringLiteral(" (int) or ")
                                   + QString::fromLatin1(FStr(version, 3))
                                   + QStringLiteral(" (float)."),
                               PDFDocumentException::UnreadableCMap);
}

} // namespace PDFUtil
