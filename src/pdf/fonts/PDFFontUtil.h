#pragma once

#include "FontLocator.h"
#include "PDFObject.h"

#include <QString>
#include <memory>

class PDFFont;
class PDFResourcesDictionary;
class PDFTrueTypeCMapSubtable;

// The font share of the PDF helpers (see pdf/document/PDFUtil.h).
namespace PDFUtil {

// The long font name that keys the font cache and a page's fonts: the family name, then " Bold"
// when bold, then " Italic" when italic.
QString GenerateLongFontName(const QString &name, bool bold, bool italic);

// A name as PDF name syntax (without the leading slash): its UTF-8 bytes, each delimiter, blank,
// "#" and byte outside 0x21..0x7E written as "#" and two hexadecimal digits.
QByteArray EscapeName(const QString &name);

// A text object's way to its font during a write: finds the face, then takes the font of that
// long font name from the page's fonts, else from the write's font cache (loading it on a miss),
// enters it into the page's fonts and adds its objects once per write; `embed` asks for an
// embedded font program. Errors (7 no such face, the font file's errors) pass through and change
// nothing. The write's cache is the resources dictionary's FontCache (made when missing).
std::shared_ptr<PDFFont> CreateOrGetFont(PDFResourcesDictionary &resources, PDFObjectArray &objects,
                                         const QString &name, bool bold, bool italic, bool embed);

// The operand of a text-showing operator for one line of text in the font: for a simple or
// standard font a literal string of Windows ANSI bytes ("∙" as 0xB7, anything without a byte
// as "?"; "\", "(" and ")" escaped, a carriage return as "\r"); for an embedded font a hex string
// of the glyph index of each character (four digits each). Empty for an empty text.
QByteArray EncodeTextForPDFWithFont(const QString &text, PDFFont &font);

// The file of a located font face: its path when the file (or a folder) exists there, else an
// empty path. The font service hands over a path here, so no catalog walk is needed.
QString FSSpecToFolderItem(const FontLocator::FontFile &face);

// The PostScript name of a font from its "name" table: the first record of name ID 6, decoded
// by its platform (Unicode and Windows UTF-16BE, Macintosh Mac Roman, others UTF-8). Empty when
// there is no such record; records that point outside the table are passed over.
QString ReadPostScriptName(const QByteArray &nameTable);
// Mac Roman bytes as text.
QString MacRomanToString(const QByteArray &bytes);

// The reader of the encoding subtable whose record is at recordOffset of the cmap table `data`,
// chosen by the subtable's format (0, 2, 4, 6, 8, 10, 12). Another format throws
// PDFDocumentException 6 "Invalid encoding subtable version ..."; damaged data throws 10.
std::shared_ptr<PDFTrueTypeCMapSubtable> ParseEncodingSubtable(const QByteArray &data,
                                                               qint32 recordOffset);

} // namespace PDFUtil
