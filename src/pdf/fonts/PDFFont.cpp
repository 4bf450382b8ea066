#include "PDFFont.h"

#include "PDFDocumentException.h"
#include "FontLocator.h"
#include "PDFFontUtil.h"

#include <QFileInfo>

namespace {

// The family the locator is asked for: "System" and "SmallSystem" mean the desktop's font.
QString lookupFamily(const QString &name, FontLocator &locator)
{
    if (name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return locator.SystemFamily();
    return name;
}

} // namespace

PDFFont::PDFFont(const QString &name, bool bold, bool italic)
    : mBold(bold), mFontName(name), mItalic(italic)
{
    FindATSFontHandle();
}

void PDFFont::FindATSFontHandle()
{
    const std::shared_ptr<FontLocator> locator = FontLocator::Instance();
    const QString family = lookupFamily(mFontName, *locator);
    auto tryStyle = [&](const char *style) {
        mATSFontHandle = locator->FindFromName(family, QLatin1String(style));
        return mATSFontHandle != 0;
    };

    bool found = false;
    if (mBold && mItalic) {
        found = tryStyle("Bold Italic") || tryStyle("Bold Oblique") || tryStyle("Italic")
                || tryStyle("Oblique");
        if (!found) {
            mItalic = false;
            found = tryStyle("Bold");
        }
    } else if (mBold) {
        found = tryStyle("Bold");
    } else if (mItalic) {
        found = tryStyle("Italic") || tryStyle("Oblique");
    }
    if (!found) {
        mBold = false;
        mItalic = false;
        found = tryStyle("") || tryStyle("Regular") || tryStyle("Roman");
    }
    if (!found) {
        throw PDFDocumentException(
            QStringLiteral("Could not find font \"%1.\"").arg(mFontName), 7);
    }
}

bool PDFFont::Matches(const PDFFont &other) const
{
    return mFontName.compare(other.mFontName, Qt::CaseInsensitive) == 0 && mBold == other.mBold
           && mItalic == other.mItalic;
}

QString PDFFont::FontFilePath() const
{
    return FontLocator::Instance()->FileOfFont(mATSFontHandle).Path;
}

qint32 PDFFont::FontFaceIndex() const
{
    return FontLocator::Instance()->FileOfFont(mATSFontHandle).FaceIndex;
}

bool PDFFont::_LocateFontFile() const
{
    const QString path = PDFUtil::FSSpecToFolderItem(FontLocator::Instance()->FileOfFont(mATSFontHandle));
    return !path.isEmpty() && QFileInfo(path).exists();
}

bool PDFFont::IsStandardFont() const
{
    static const char *const kStandard[] = {"Times", "Helvetica", "Courier", "Symbol",
                                            "Zapf Dingbats"};
    for (const char *standard : kStandard) {
        if (mFontName.compare(QLatin1String(standard), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString PDFFont::MakeStandardFontPostScriptName() const
{
    QString name = mFontName;
    name.remove(QLatin1Char(' '));
    QString word;
    const QString family = mFontName.toLower();
    if (family == QLatin1String("times")) {
        word = mBold ? (mItalic ? QStringLiteral("BoldItalic") : QStringLiteral("Bold"))
                     : (mItalic ? QStringLiteral("Italic") : QStringLiteral("Roman"));
    } else if (family == QLatin1String("helvetica") || family == QLatin1String("courier")) {
        word = mBold ? (mItalic ? QStringLiteral("BoldOblique") : QStringLiteral("Bold"))
                     : (mItalic ? QStringLiteral("Oblique") : QString());
    }
    return word.isEmpty() ? name : name + QLatin1Char('-') + word;
}

QByteArray PDFFont::_GetPDFCode(qint64)
{
    throw PDFDocumentException(QStringLiteral("font objects are not written yet"), -1);
}

void PDFFont::_AddObjects(PDFObjectArray &, PDFDocumentInfoForPDFPage *)
{
    throw PDFDocumentException(QStringLiteral("font objects are not written yet"), -1);
}

void PDFFont::_ClearReferences()
{
    // Nothing is referenced yet.
}
