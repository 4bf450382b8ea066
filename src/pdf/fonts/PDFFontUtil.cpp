#include "pdf/fonts/PDFFontUtil.h"

#include "pdf/fonts/PDFFont.h"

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

} // namespace PDFUtil
