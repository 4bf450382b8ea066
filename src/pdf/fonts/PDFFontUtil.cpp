#include "pdf/fonts/PDFFontUtil.h"

#include "pdf/document/PDFDocumentException.h"
#include "pdf/document/PDFUtil.h"
#include "pdf/fonts/PDFFont.h"
#include "pdf/fonts/PDFFontBytes.h"
#include "pdf/fonts/PDFTrueTypeCMapSubtableType0.h"
#include "pdf/fonts/PDFTrueTypeCMapSubtableType10.h"
#include "pdf/fonts/PDFTrueTypeCMapSubtableType12.h"
#include "pdf/fonts/PDFTrueTypeCMapSubtableType2.h"
#include "pdf/fonts/PDFTrueTypeCMapSubtableType4.h"
#include "pdf/fonts/PDFTrueTypeCMapSubtableType6.h"
#include "pdf/fonts/PDFTrueTypeCMapSubtableType8.h"

#include <QMutexLocker>

namespace PDFUtil {

QString GenerateLongFontName(const QString &name, bool bold, bool italic)
{
    QString longName = name;
    if (bold)
        longName += QLatin1String(" Bold");
    if (italic)
        longName += QLatin1String(" Italic");
    return longName;
}

QMutex &FontCache::mutex()
{
    static QMutex m;
    return m;
}

QHash<QString, std::shared_ptr<PDFFont>> &FontCache::fonts()
{
    static QHash<QString, std::shared_ptr<PDFFont>> f;
    return f;
}

std::shared_ptr<PDFFont> FontCache::Find(const QString &longName)
{
    QMutexLocker lock(&mutex());
    return fonts().value(longName);
}

std::shared_ptr<PDFFont> FontCache::Insert(const QString &longName, std::shared_ptr<PDFFont> font,
                                           bool *inserted)
{
    QMutexLocker lock(&mutex());
    auto it = fonts().find(longName);
    if (it != fonts().end()) {
        if (inserted)
            *inserted = false;
        return *it;
    }
    fonts().insert(longName, font);
    if (inserted)
        *inserted = true;
    return font;
}

qsizetype FontCache::Count()
{
    QMutexLocker lock(&mutex());
    return fonts().size();
}

void FontCache::Clear()
{
    // The fonts are released outside the lock: a font's destructor may be long.
    QHash<QString, std::shared_ptr<PDFFont>> old;
    {
        QMutexLocker lock(&mutex());
        old.swap(fonts());
    }
}

void ClearFontCache()
{
    FontCache::Clear();
}

std::shared_ptr<PDFTrueTypeCMapSubtable> ParseEncodingSubtable(const QByteArray &data,
                                                               qint32 recordOffset)
{
    const QString what = QStringLiteral("an encoding record of the 'cmap' table");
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
    throw PDFDocumentException(QStringLiteral("Invalid encoding subtable version ")
                                   + QString::fromLatin1(FStr(format, 3)) + QStringLiteral(" (int) or ")
                                   + QString::fromLatin1(FStr(version, 3))
                                   + QStringLiteral(" (float)."),
                               6);
}

} // namespace PDFUtil
