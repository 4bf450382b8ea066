#include "FontLocator.h"

#include "FontFileReader.h"
#include "FontHeadTable.h"
#include "PDFFontBytes.h"
#include "PDFFontFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFont>
#include <QMutexLocker>
#include <QRawFont>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

#include <fontconfig/fontconfig.h>

namespace {

QMutex gInstanceMutex;
std::shared_ptr<FontLocator> gInstance;

// Every fontconfig object the locator makes is held from the call that makes it by an owner
// that destroys it, on every way out of the function, an exception's too.
template <auto Destroy>
struct FcDestroyer
{
    template <typename T>
    void operator()(T *object) const
    {
        Destroy(object);
    }
};
using OwnedPattern = std::unique_ptr<FcPattern, FcDestroyer<&FcPatternDestroy>>;
using OwnedObjectSet = std::unique_ptr<FcObjectSet, FcDestroyer<&FcObjectSetDestroy>>;
using OwnedFontSet = std::unique_ptr<FcFontSet, FcDestroyer<&FcFontSetDestroy>>;

// The installed faces fontconfig ranks for the family (and the style, when there is one), best
// first, as it orders faces to draw them; null when it sorts none.
OwnedFontSet sortedFaces(const QString &family, const QString &style = QString())
{
    const OwnedPattern pattern(FcPatternCreate());
    if (!pattern)
        return nullptr;
    const QByteArray familyUtf8 = family.toUtf8();
    const QByteArray styleUtf8 = style.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(familyUtf8.constData()));
    if (!style.isEmpty())
        FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8 *>(styleUtf8.constData()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return OwnedFontSet(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
}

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

// Whether the PDF writer can read the face: the first face of a .ttf file that starts with a
// TrueType scaler type, or of a .dfont suitcase.
bool readableTrueType(const QString &path, int index)
{
    if (fileRank(path, index) != 0)
        return false;
    if (QFileInfo(path).suffix().compare(QLatin1String("dfont"), Qt::CaseInsensitive) == 0)
        return true;
    QFile file;
    // Unbuffered: four bytes are read, not a buffer's worth of the file.
    if (FontFileReader::Open(path, file, QIODevice::ReadOnly | QIODevice::Unbuffered) != FontFileReader::Failure::None)
        return false;
    const QByteArray scaler = file.read(4);
    return scaler == QByteArray("\x00\x01\x00\x00", 4) || scaler == "true";
}

// The bytes of the 'head' table of a plain TrueType or OpenType file (not a collection), read
// through its table directory without the rest of the file; nothing where that cannot be told
// for certain: another kind of file, a directory that does not lie inside the file, or a 'head'
// entry that is missing, repeated, empty, out of the file or larger than any head table.
std::optional<QByteArray> plainHeadTable(const QString &path)
{
    QFile file;
    FontFileReader::Status status;
    if (FontFileReader::Open(path, file, QIODevice::ReadOnly | QIODevice::Unbuffered, &status)
        != FontFileReader::Failure::None)
        return std::nullopt;
    const qint64 size = status.size;
    const QByteArray header = file.read(12);
    if (header.size() != 12)
        return std::nullopt;
    const quint32 scaler = PDFFontBytes::RawU32(header.constData());
    if (scaler != 0x00010000 && scaler != 0x74727565 && scaler != 0x4F54544F) // 1.0, 'true', 'OTTO'
        return std::nullopt;
    const qint64 numTables = PDFFontBytes::RawU16(header.constData() + 4);
    const QByteArray directory = file.read(16 * numTables);
    if (directory.size() != 16 * numTables)
        return std::nullopt;
    qint64 offset = -1;
    qint64 length = 0;
    for (qint64 i = 0; i < numTables; ++i) {
        const char *entry = directory.constData() + 16 * i;
        if (PDFFontBytes::RawU32(entry) != 0x68656164) // 'head'
            continue;
        if (offset >= 0)
            return std::nullopt;
        offset = PDFFontBytes::RawU32(entry + 8);
        length = PDFFontBytes::RawU32(entry + 12);
    }
    if (offset < 0 || length <= 0 || length > 4096 || offset > size || length > size - offset
        || !file.seek(offset))
        return std::nullopt;
    QByteArray head = file.read(length);
    if (head.size() != length)
        return std::nullopt;
    return head;
}

} // namespace

std::optional<QByteArray> FontHeadTable::OfPlainFile(const QString &path)
{
    return plainHeadTable(path);
}

namespace {

// A family name that itself names a width ("DejaVu Sans Condensed").
bool namesWidth(const QString &family)
{
    static const char *const kWords[] = {"condensed", "narrow", "compressed", "expanded",
                                         "extended", "wide"};
    for (const char *word : kWords) {
        if (family.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Whether the face's family and style, paired as fontconfig lists them, make the name: each
// family with the style of the same place (a face listed as "Cantarell, Cantarell Light" and
// "Light, Regular" is Cantarell Light and Cantarell Light Regular, never Cantarell Regular), or
// with the first style where fontconfig lists fewer styles than families.
bool familyAndStyleMake(const QStringList &families, const QStringList &styles, const QString &name)
{
    for (qsizetype i = 0; i < families.size(); ++i) {
        const QString style = styles.value(i, styles.value(0));
        const QString made = style.isEmpty() ? families.at(i) : families.at(i) + QLatin1Char(' ') + style;
        if (made.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The family and the foundry of a name the font list gives the faces of one foundry of a family
// that several foundries ship: "Family [Foundry]", the foundry as fontconfig reports it, blanks
// included. Nothing for any other name.
std::optional<std::pair<QString, QString>> familyOfFoundry(const QString &name)
{
    if (!name.contains(QLatin1Char('[')))
        return std::nullopt; // no foundry named: spares the pattern match for every plain family
    static const QRegularExpression withFoundry(QStringLiteral("^(.+) \\[([^\\]]+)\\]$"));
    const QRegularExpressionMatch match = withFoundry.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1), match.captured(2)};
}

// The standard PDF families are not installed here; metric-compatible faces stand in for them.
QString standardStandIn(const QString &family)
{
    if (family.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (family.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return QString();
}

} // namespace

std::shared_ptr<FontLocator> FontLocator::Instance()
{
    QMutexLocker lock(&gInstanceMutex);
    if (!gInstance)
        gInstance = std::make_shared<FontconfigLocator>();
    return gInstance;
}

std::shared_ptr<FontLocator> FontLocator::Install(std::shared_ptr<FontLocator> locator)
{
    QMutexLocker lock(&gInstanceMutex);
    return std::exchange(gInstance, std::move(locator));
}

qint32 FontconfigLocator::FindFromName(const QString &family, const QString &style)
{
    if (family.isEmpty())
        return 0;
    if (const qint32 handle = findInstalled(family, style))
        return handle;
    const QString standIn = standardStandIn(family);
    return standIn.isEmpty() ? 0 : findInstalled(standIn, style);
}

qint32 FontconfigLocator::findInstalled(const QString &family, const QString &style)
{
    if (const qint32 handle = findFace(family, style, QString(), family))
        return handle;
    // A name the font list gives one foundry's faces: that foundry's faces only.
    const auto ofFoundry = familyOfFoundry(family);
    return ofFoundry ? findFace(ofFoundry->first, style, ofFoundry->second, family) : 0;
}

QList<FontLocator::FontFile> FontconfigLocator::FamilyFaces(const QString &family)
{
    if (family.isEmpty())
        return {};
    QList<FontFile> faces = installedFamilyFaces(family, QString());
    if (faces.isEmpty()) {
        if (const auto ofFoundry = familyOfFoundry(family))
            faces = installedFamilyFaces(ofFoundry->first, ofFoundry->second);
    }
    const QString standIn = standardStandIn(family);
    if (faces.isEmpty() && !standIn.isEmpty())
        faces = installedFamilyFaces(standIn, QString());
    return faces;
}

QList<FontLocator::FontFile> FontconfigLocator::installedFamilyFaces(const QString &family,
                                                                     const QString &foundry)
{
    QMutexLocker lock(&mMutex);
    QList<FontFile> faces;
    for (const Listed &font : listing()) {
        if ((foundry.isNull() || font.foundry == foundry) && containsNoCase(font.families, family))
            faces.append(FontFile{font.path, font.index, font.styles.value(0)});
    }
    return faces;
}

bool FontLocator::IsReadableTrueType(const FontFile &file)
{
    return readableTrueType(file.Path, file.FaceIndex);
}

const QList<FontconfigLocator::Listed> &FontconfigLocator::listing()
{
    // Fontconfig looks for changed font folders now and then and, finding any, makes a new
    // configuration: the list is made again for it. A write asks for a handful of faces, each
    // of which would otherwise list every installed font.
    FcInitBringUptoDate();
    const void *config = FcConfigGetCurrent();
    if (config == mListingConfig && !mListing.isEmpty())
        return mListing;
    mListing.clear();
    mListingConfig = config;
    mFound.clear();
    const OwnedPattern pattern(FcPatternCreate());
    const OwnedObjectSet objects(FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_WIDTH, FC_FILE,
                                                  FC_INDEX, FC_FOUNDRY, nullptr));
    if (!pattern || !objects)
        return mListing;
    const OwnedFontSet set(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!set)
        return mListing;
    mListing.reserve(set->nfont);
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern *font = set->fonts[i];
        FcChar8 *file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        Listed face;
        face.path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
        face.width = FC_WIDTH_NORMAL;
        FcPatternGetInteger(font, FC_WIDTH, 0, &face.width);
        face.fullNames = stringValues(font, FC_FULLNAME);
        face.families = stringValues(font, FC_FAMILY);
        face.styles = stringValues(font, FC_STYLE);
        face.foundry = stringValues(font, FC_FOUNDRY).value(0);
        mListing.append(face);
    }
    return mListing;
}

qint32 FontconfigLocator::findFace(const QString &family, const QString &style, const QString &foundry,
                                   const QString &screenName)
{
    QMutexLocker lock(&mMutex);
    const QList<Listed> &installed = listing();
    // The same face is asked for again and again (the font check, the measuring and the write
    // each look up their fonts): each question is answered once for the listing it was asked of.
    const QString question = family + QLatin1Char('\n') + style + QLatin1Char('\n')
                             + (foundry.isNull() ? QStringLiteral("*") : QLatin1Char('=') + foundry)
                             + QLatin1Char('\n') + screenName;
    if (const auto known = mFound.constFind(question); known != mFound.constEnd())
        return *known;
    const qint32 found = findListedFace(installed, family, style, foundry, screenName);
    mFound.insert(question, found);
    return found;
}

qint32 FontconfigLocator::findListedFace(const QList<Listed> &installed, const QString &family,
                                         const QString &style, const QString &foundry,
                                         const QString &screenName)
{
    const QString fullName = style.isEmpty() ? family : family + QLatin1Char(' ') + style;
    // The full name decides. Where no face carries it, a face whose family and style make it
    // ("DejaVu Math TeX Gyre" and "Regular", full name "DejaVuMathTeXGyre-Regular"), or, for a
    // face without a full name, whose families and styles hold them; never a face of another
    // width class (a condensed bold is not the bold).
    // Several files may hold the same face (two versions of one family installed side by side):
    // all of them are kept, and the one the screen draws is taken, else fontconfig's first.
    QList<FontFile> best;
    QString bestFamily;
    QString bestStyle;
    int bestRank = 0;
    for (const Listed &font : installed) {
        // A named instance of a variable font (index above 0xFFFF) is not a face of its own in
        // the file: reading the file would give the default instance, a silent substitute.
        if (font.index < 0 || font.index > 0xFFFF)
            continue;
        if (!foundry.isNull() && font.foundry != foundry)
            continue;
        int rank = 0;
        if (containsNoCase(font.fullNames, fullName)) {
            rank = 0;
        } else if (familyAndStyleMake(font.families, font.styles, fullName)
                   || (font.fullNames.isEmpty() && !style.isEmpty() && containsNoCase(font.families, family)
                       && containsNoCase(font.styles, style))) {
            if (font.width != FC_WIDTH_NORMAL && !namesWidth(family))
                continue;
            rank = 1;
        } else {
            continue;
        }
        rank = rank * 2 + fileRank(font.path, font.index);
        if (best.isEmpty() || rank < bestRank) {
            best.clear();
            bestRank = rank;
            bestFamily = font.families.value(0);
            bestStyle = font.styles.value(0);
        }
        if (rank == bestRank)
            best.append(FontFile{font.path, font.index, font.styles.value(0)});
    }
    if (best.isEmpty())
        return 0;

    FontFile chosen = best.constFirst();
    if (best.size() > 1) {
        // A file that has become a pipe, a socket or a device since fontconfig listed it is passed
        // over, and the screen is not asked then: it might open that very file and wait on it.
        QList<FontFile> files;
        for (const FontFile &file : std::as_const(best)) {
            if (FontFileReader::IsRegularFile(file.Path))
                files.append(file);
        }
        if (files.size() < best.size()) {
            chosen = files.isEmpty() ? best.constFirst() : firstInFontconfigOrder(files, bestFamily, bestStyle);
        } else {
            const qsizetype screen = screenFace(best, foundry.isNull() ? bestFamily : screenName, style);
            chosen = screen >= 0 ? best.at(screen) : firstInFontconfigOrder(best, bestFamily, bestStyle);
        }
    }
    const QString key = chosen.Path + QLatin1Char('#') + QString::number(chosen.FaceIndex);
    auto it = mHandles.constFind(key);
    if (it != mHandles.constEnd())
        return *it;
    const qint32 handle = qint32(mFiles.size()) + 1;
    mFiles.insert(handle, chosen);
    mHandles.insert(key, handle);
    return handle;
}

qsizetype FontconfigLocator::screenFace(const QList<FontFile> &files, const QString &family,
                                        const QString &style)
{
    // The screen, the printer and the pictures draw one of the files; the PDF draws that one
    // too, so that it shows what the preview shows. Which one it is is told by the face's
    // tables, which QRawFont reads of the face the screen draws.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return -1;
    QFont font(family);
    font.setPixelSize(12);
    font.setBold(style.contains(QLatin1String("Bold"), Qt::CaseInsensitive));
    font.setItalic(style.contains(QLatin1String("Italic"), Qt::CaseInsensitive)
                   || style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive));
    const QRawFont screen = QRawFont::fromFont(font);
    if (!screen.isValid())
        return -1;
    const QByteArray head = screen.fontTable("head");
    const QByteArray name = screen.fontTable("name");
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files.at(i).FaceIndex != 0)
            continue;
        // A file whose 'head' table is not the screen's is not the face the screen draws: its
        // table directory tells so without loading the whole file.
        if (const std::optional<QByteArray> own = plainHeadTable(files.at(i).Path); own && *own != head)
            continue;
        // Read as the PDF writer reads it, so that a file that is no regular file is never opened
        // by QRawFont, which would wait on a pipe.
        FontFileReader::Failure failure = FontFileReader::Failure::None;
        const FontFileReader::Bytes bytes = FontFileReader::Read(files.at(i).Path, PDFFontFile::kMaxFontFileSize, &failure);
        if (!bytes)
            continue;
        const QRawFont candidate(*bytes, 12);
        if (candidate.isValid() && candidate.fontTable("head") == head && candidate.fontTable("name") == name)
            return i;
    }
    return -1;
}

FontLocator::FontFile FontconfigLocator::firstInFontconfigOrder(const QList<FontFile> &files,
                                                                const QString &family,
                                                                const QString &style)
{
    // Where no screen tells which file it draws, fontconfig's own order decides: it sorts the
    // faces of one family and style by its rules, the newer version first. Path order would be
    // an accident of the folder names.
    FontFile chosen = files.constFirst();
    if (const OwnedFontSet sorted = sortedFaces(family, style)) {
        bool found = false;
        for (int i = 0; i < sorted->nfont && !found; ++i) {
            FcChar8 *file = nullptr;
            int index = 0;
            if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
            const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
            for (const FontFile &candidate : files) {
                if (candidate.Path == path && candidate.FaceIndex == index) {
                    chosen = candidate;
                    found = true;
                    break;
                }
            }
        }
    }
    return chosen;
}

FontLocator::FontFile FontconfigLocator::FileOfFont(qint32 handle)
{
    QMutexLocker lock(&mMutex);
    return mFiles.value(handle);
}

QString FontconfigLocator::DesktopFamily(const QString &name)
{
    // The desktop's fonts by the names that stand for them, and the generic family each falls
    // back on. "Sans Serif", "Serif" and "Monospace" are the names the font list gives the
    // generic families.
    enum class Kind { General, SmallestReadable, Generic };
    struct Entry
    {
        const char *name;
        Kind kind;
        const char *generic;
    };
    static const Entry kNames[] = {{"System", Kind::General, "sans-serif"},
                                   {"SmallSystem", Kind::SmallestReadable, "sans-serif"},
                                   {"Sans Serif", Kind::Generic, "sans-serif"},
                                   {"Serif", Kind::Generic, "serif"},
                                   {"Monospace", Kind::Generic, "monospace"}};
    const Entry *entry = nullptr;
    for (const Entry &e : kNames) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            entry = &e;
    }
    if (!entry)
        return QString();
    const QString generic = QLatin1String(entry->generic);

    // Asked once per name: the first ask comes from the font check on the GUI thread, and the
    // export's worker thread then reuses the answer instead of asking the desktop theme itself.
    const QString key = QLatin1String(entry->name);
    {
        QMutexLocker lock(&mMutex);
        if (const auto known = mDesktopFamilies.constFind(key); known != mDesktopFamilies.constEnd())
            return *known;
    }
    // The font as the screen draws it: the desktop names a family or an alias ("Sans Serif"),
    // or one that is not installed at all, and the face the screen actually draws tells the
    // real family. Without a GUI application, the family fontconfig offers first.
    QString desktop;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QFont font;
        switch (entry->kind) {
        case Kind::General:
            font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
            break;
        case Kind::SmallestReadable:
            font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
            break;
        case Kind::Generic:
            font = QFont(key);
            break;
        }
        desktop = QRawFont::fromFont(font).familyName();
    }
    if (desktop.isEmpty())
        desktop = resolveFamily(generic, true);

    // The PDF writer needs a TrueType face it can read: when the desktop's face is not one (a
    // CFF .otf, a collection), the first readable TrueType face that fontconfig offers for the
    // generic family takes its place.
    QString result = desktop;
    if (desktop.isEmpty() || !hasReadablePlainFace(desktop)) {
        result = resolveFamily(generic, false);
        if (result.isEmpty())
            result = desktop.isEmpty() ? generic : desktop;
    }
    QMutexLocker lock(&mMutex);
    mDesktopFamilies.insert(key, result);
    return result;
}

bool FontconfigLocator::hasReadablePlainFace(const QString &family)
{
    // The plain face by the names the font lookup tries for it.
    qint32 handle = 0;
    for (const char *style : {"", "Regular", "Roman"}) {
        if ((handle = findInstalled(family, QLatin1String(style))) != 0)
            break;
    }
    if (handle == 0)
        return false;
    const FontFile file = FileOfFont(handle);
    return readableTrueType(file.Path, file.FaceIndex);
}

QString FontconfigLocator::resolveFamily(const QString &wanted, bool firstOnly)
{
    QStringList candidates;
    {
        QMutexLocker lock(&mMutex);
        if (const OwnedFontSet sorted = sortedFaces(wanted)) {
            for (int i = 0; i < sorted->nfont && (!firstOnly || candidates.isEmpty()); ++i) {
                FcPattern *font = sorted->fonts[i];
                FcChar8 *family = nullptr;
                FcChar8 *file = nullptr;
                int index = 0;
                if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch)
                    continue;
                const QString name = QString::fromUtf8(reinterpret_cast<const char *>(family));
                if (firstOnly) {
                    candidates.append(name);
                    break;
                }
                if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
                    continue;
                FcPatternGetInteger(font, FC_INDEX, 0, &index);
                if (readableTrueType(QString::fromUtf8(reinterpret_cast<const char *>(file)), index)
                    && !candidates.contains(name))
                    candidates.append(name);
            }
        }
    }
    if (firstOnly)
        return candidates.value(0);
    for (const QString &family : std::as_const(candidates)) {
        if (hasReadablePlainFace(family))
            return family;
    }
    return QString();
}
