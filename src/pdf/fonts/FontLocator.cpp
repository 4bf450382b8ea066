#include "FontLocator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace {

QMutex gInstanceMutex;
std::shared_ptr<FontLocator> gInstance;

QStringList stringValues(FcPattern *pattern, const char *object)
{
    QStringList values;
    FcChar8 *value = nullptr;
    for (int n = 0; FcPatternGetString(pattern, object, n, &value) == FcResultMatch; ++n)
        values.append(QString::fromUtf8(reinterpret_cast<const char *>(value)));
    return values;
}

bool containsNoCase(const QStringList &values, const QString &wanted)
{
    for (const QString &value : values) {
        if (value.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Files the TrueType reader can read come first, so a face installed both as .otf and .ttf is
// found as the .ttf.
int fileRank(const QString &path, int index)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if ((suffix == QLatin1String("ttf") || suffix == QLatin1String("dfont")) && index == 0)
        return 0;
    return 1;
}

} // namespace

std::shared_ptr<FontLocator> FontLocator::Instance()
{
    QMutexLocker lock(&gInstanceMutex);
    if (!gInstance)
        gInstance = std::make_shared<FontconfigLocator>();
    return gInstance;
}

void FontLocator::SetInstance(std::shared_ptr<FontLocator> locator)
{
    QMutexLocker lock(&gInstanceMutex);
    gInstance = std::move(locator);
}

qint32 FontconfigLocator::FindFromName(const QString &family, const QString &style)
{
    if (family.isEmpty())
        return 0;
    const QString fullName = style.isEmpty() ? family : family + QLatin1Char(' ') + style;

    QMutexLocker lock(&mMutex);
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects =
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, FC_INDEX, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set)
        return 0;

    bool found = false;
    FontFile best;
    int bestRank = 0;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern *font = set->fonts[i];
        FcChar8 *file = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // A named instance of a variable font (index above 0xFFFF) is not a face of its own in
        // the file: reading the file would give the default instance, a silent substitute.
        if (index < 0 || index > 0xFFFF)
            continue;
        // Found by its full name, or by family and style.
        const bool byFullName = containsNoCase(stringValues(font, FC_FULLNAME), fullName);
        const bool byStyle = !style.isEmpty() && containsNoCase(stringValues(font, FC_FAMILY), family)
                             && containsNoCase(stringValues(font, FC_STYLE), style);
        if (!byFullName && !byStyle)
            continue;
        const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        // A face whose full name is the one asked for beats one that only shares family and
        // style (DejaVu Sans Condensed Oblique also lists family "DejaVu Sans", style "Oblique").
        const int rank = fileRank(path, index) * 2 + (byFullName ? 0 : 1);
        if (!found || rank < bestRank || (rank == bestRank && path < best.Path)) {
            found = true;
            best = FontFile{path, index};
            bestRank = rank;
        }
    }
    FcFontSetDestroy(set);
    if (!found)
        return 0;

    const QString key = best.Path + QLatin1Char('#') + QString::number(best.FaceIndex);
    auto it = mHandles.constFind(key);
    if (it != mHandles.constEnd())
        return *it;
    const qint32 handle = qint32(mFiles.size()) + 1;
    mFiles.insert(handle, best);
    mHandles.insert(key, handle);
    return handle;
}

FontLocator::FontFile FontconfigLocator::FileOfFont(qint32 handle)
{
    QMutexLocker lock(&mMutex);
    return mFiles.value(handle);
}

QString FontconfigLocator::SystemFamily()
{
    // Asked once: the first ask comes from the font check on the GUI thread, and the export's
    // worker thread then reuses the answer instead of asking the desktop theme itself.
    {
        QMutexLocker lock(&mMutex);
        if (!mSystemFamily.isEmpty())
            return mSystemFamily;
    }
    // The desktop's general font; without a GUI application the generic sans-serif family.
    QString wanted = QStringLiteral("sans-serif");
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        if (!family.isEmpty())
            wanted = family;
    }

    // The desktop names a family or an alias ("Sans Serif"); fontconfig tells the installed
    // family that it stands for.
    QMutexLocker lock(&mMutex);
    QString result = wanted;
    FcPattern *pattern = FcPatternCreate();
    const QByteArray utf8 = wanted.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &res)) {
        FcChar8 *family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
            result = QString::fromUtf8(reinterpret_cast<const char *>(family));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    mSystemFamily = result;
    return result;
}
