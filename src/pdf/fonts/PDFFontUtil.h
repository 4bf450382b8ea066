#pragma once

#include "FontLocator.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>

class PDFFont;
class PDFTrueTypeCMapSubtable;

// The font share of the PDF helpers (see pdf/document/PDFUtil.h).
namespace PDFUtil {

// The long font name that keys the font cache and a page's fonts: the family name, then " Bold"
// when bold, then " Italic" when italic.
QString GenerateLongFontName(const QString &name, bool bold, bool italic);

// The process-wide font cache: one font object per long font name within one write. The writer
// empties it at the start and end of every write. Thread-safe: an export runs on a worker thread.
class FontCache
{
public:
    // The cached font of that long name, or nullptr.
    static std::shared_ptr<PDFFont> Find(const QString &longName);
    // Stores `font` under longName unless a font is already stored there; returns the font that
    // the cache holds afterwards, and sets `inserted` to whether it is the given one.
    static std::shared_ptr<PDFFont> Insert(const QString &longName, std::shared_ptr<PDFFont> font,
                                           bool *inserted = nullptr);
    static qsizetype Count();
    // Forgets every font.
    static void Clear();

private:
    static QMutex &mutex();
    static QHash<QString, std::shared_ptr<PDFFont>> &fonts();
};

// Empties the font cache, so fonts made earlier are no longer found.
void ClearFontCache();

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
