#include "PDFFontUtil.h"

#include "PDFDocumentException.h"
#include "PDFUtil.h"
#include "PDFFont.h"
#include "PDFFontBytes.h"
#include "PDFTrueTypeCMapSubtableType0.h"
#include "PDFTrueTypeCMapSubtableType10.h"
#include "PDFTrueTypeCMapSubtableType12.h"
#include "PDFTrueTypeCMapSubtableType2.h"
#include "PDFTrueTypeCMapSubtableType4.h"
#include "PDFTrueTypeCMapSubtableType6.h"
#include "PDFTrueTypeCMapSubtableType8.h"

#include <QFileInfo>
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

QString MacRomanToString(const QByteArray &bytes)
{
    static const char16_t kUpper[128] = {
        0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4,
        0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF,
        0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020,
        0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4,
        0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202,
        0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1,
        0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3,
        0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
        0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A,
        0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC,
        0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF,
        0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const quint8 b = quint8(c);
        text.append(b < 0x80 ? QChar(b) : QChar(kUpper[b - 0x80]));
    }
    return text;
}

QString ReadPostScriptName(const QByteArray &nameTable)
{
    const QString what = QStringLiteral("the 'name' table");
    if (!PDFFontBytes::InRange(nameTable, 0, 6))
        return QString();
    const qint64 count = PDFFontBytes::U16(nameTable, 2, what);
    const qint64 storage = PDFFontBytes::U16(nameTable, 4, what);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 record = 6 + 12 * i;
        if (!PDFFontBytes::InRange(nameTable, record, 12))
            break;
        const char *r = nameTable.constData() + record;
        if (PDFFontBytes::RawU16(r + 6) != 6)
            continue;
        const quint16 platform = PDFFontBytes::RawU16(r);
        const qint64 length = PDFFontBytes::RawU16(r + 8);
        const qint64 offset = storage + PDFFontBytes::RawU16(r + 10);
        if (!PDFFontBytes::InRange(nameTable, offset, length))
            continue;
        QByteArray bytes = nameTable.mid(offset, length);
        if (platform == 0 || platform == 3) {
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
    if (face.Path.isEmpty() || !QFileInfo::exists(face.Path))
        return QString();
    return face.Path;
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
