#include "PDFClasses.h"

#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontCache.h"
#include "FontLocator.h"

#include <QDebug>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <utility>

namespace {

// Why the file of a face cannot be written, as far as its first bytes tell: PostScript outlines
// or a collection; empty for any other file.
QString fileKindReason(const QString &name, const QString &path)
{
    QFile file(path);
    const QByteArray tag = file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    // CFF outlines, or Type 1 outlines (a binary .pfb segment or a .pfa/.t1 text).
    if (tag == "OTTO" || tag.startsWith("\x80\x01") || tag.startsWith("%!"))
        return QStringLiteral("\"%1\" has PostScript outlines; choose a TrueType font").arg(name);
    if (tag == "ttcf")
        return QStringLiteral("\"%1\" is kept in a font collection; choose a font of a file of its own")
            .arg(name);
    return QString();
}

// Why the file of a face that was found cannot be read, from its first bytes.
QString unreadableFileReason(const QString &name, const QString &path, const QString &message)
{
    const QString reason = fileKindReason(name, path);
    return reason.isEmpty() ? QStringLiteral("\"%1\" cannot be read: %2").arg(name, message) : reason;
}

QString styleWord(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("bold italic");
    if (bold)
        return QStringLiteral("bold");
    return italic ? QStringLiteral("italic") : QStringLiteral("regular");
}

// Why a loaded face cannot show `drawn`: the characters it has no glyph of its own for, each
// named once as the PDF writes it, in the order of `drawn`; empty when it has them all.
QString missingGlyphsProblem(const PDFFont &font, const QString &name, const QString &drawn)
{
    QList<char32_t> missing;
    for (const char32_t character : drawn.toUcs4()) {
        if (QChar::isSpace(character))
            continue;
        const char32_t shown = font.ShownCharacter(character);
        if (!missing.contains(shown) && !font.HasGlyphFor(character))
            missing.append(shown);
    }
    if (missing.isEmpty())
        return QString();
    QStringList named;
    for (const char32_t character : std::as_const(missing))
        named.append(QString::fromUcs4(&character, 1));
    return QStringLiteral("\"%1\" has no %2; choose a font that has them").arg(name, named.join(QLatin1Char(' ')));
}

// Why the face that was found cannot be written; empty when it loads as the export loads it and
// has a glyph for each character of `drawn`. With `log`, a failure to load is also written to
// the debug log.
QString loadProblem(const std::shared_ptr<PDFFont> &font, const QString &name, bool log,
                    const QString &drawn = QString())
{
    if (!font->_LocateFontFile())
        return QStringLiteral("The file of \"%1\" is missing").arg(name);
    try {
        // Many installed faces are CFF-based .otf files or collections that the PDF writer
        // cannot read: load the face now, as the export would, so that the check fails here
        // with its reason rather than half-way through writing the file.
        PDFFontCache cache;
        const std::shared_ptr<PDFFont> loaded = cache.CreateOrGetCachedFont(font, name);
        // The screen borrows a character the face lacks from another face; the PDF cannot.
        return missingGlyphsProblem(*loaded, name, drawn);
    } catch (const PDFDocumentException &e) {
        if (log && e.ErrorNumber() != PDFDocumentException::NoMatchingFont)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.Message();
        return unreadableFileReason(name, font->FontFilePath(), e.Message());
    } catch (const std::exception &e) {
        // Out of memory or any other failure: the font is not available, the program goes on.
        if (log)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.what();
        return QStringLiteral("\"%1\" cannot be read: %2").arg(name, QString::fromLocal8Bit(e.what()));
    }
}

// Why a family whose only TrueType faces are of styles that no choice of bold and italic finds
// ("Medium Italic") cannot be written: those styles, named in alphabetical order.
QString unreachableStylesProblem(const QString &name, QStringList styles)
{
    styles.sort(Qt::CaseInsensitive);
    if (styles.isEmpty()) {
        return QStringLiteral("\"%1\" has only TrueType faces of styles a PDF cannot choose; choose another font")
            .arg(name);
    }
    const QString last = styles.takeLast();
    const QString named = styles.isEmpty() ? last : styles.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("\"%1\" has only %2 TrueType faces, which a PDF cannot choose; choose another font")
        .arg(name, named);
}

// Why a family in which the lookup finds no face of the style asked for cannot be written. The
// style alone is missing when the writer reads a face of the family in another style. When it
// reads none that a style finds, but the family has TrueType faces of a style no choice reaches
// ("Medium Italic"), those styles are why; else what its faces are (PostScript outlines, a
// collection), whichever style was asked; only a name of which no face is installed at all is
// not installed.
QString missingFaceProblem(const QString &name, bool bold, bool italic)
{
    const QString missingStyle =
        QStringLiteral("\"%1\" has no %2 face installed; choose another font or style")
            .arg(name, styleWord(bold, italic));
    QString otherStyleProblem;
    QSet<QString> judged; // the files of the faces the other styles found, loaded or refused
    for (const auto &[b, i] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        std::shared_ptr<PDFFont> other;
        try {
            other = std::make_shared<PDFFont>(name, b, i);
        } catch (const PDFDocumentException &) {
            continue;
        }
        const QString problem = loadProblem(other, name, false);
        if (problem.isEmpty())
            return missingStyle;
        if (otherStyleProblem.isEmpty())
            otherStyleProblem = problem;
        judged.insert(other->FontFilePath() + QLatin1Char('#') + QString::number(other->FontFaceIndex()));
    }
    // Faces that no style finds ("Medium Italic", "Light") belong to the family too. When the
    // only ones the writer reads are of such styles, no choice of bold and italic reaches them.
    const QList<FontLocator::FontFile> faces =
        FontLocator::Instance()->FamilyFaces(PDFFont::LocatorFamily(name));
    QStringList unreachableStyles;
    bool unreachable = false;
    for (const FontLocator::FontFile &face : faces) {
        if (!judged.contains(face.Path + QLatin1Char('#') + QString::number(face.FaceIndex))
            && FontLocator::IsReadableTrueType(face)) {
            unreachable = true;
            if (!face.Style.isEmpty() && !unreachableStyles.contains(face.Style, Qt::CaseInsensitive))
                unreachableStyles.append(face.Style);
        }
    }
    if (unreachable)
        return unreachableStylesProblem(name, unreachableStyles);
    if (!otherStyleProblem.isEmpty())
        return otherStyleProblem;
    for (const FontLocator::FontFile &face : faces) {
        if (const QString reason = fileKindReason(name, face.Path); !reason.isEmpty())
            return reason;
    }
    if (!faces.isEmpty())
        return QStringLiteral("\"%1\" cannot be read: none of its faces is a TrueType font").arg(name);
    return QStringLiteral("No installed font is named \"%1\"").arg(name);
}

} // namespace

namespace PDFClasses {

QString FontProblem(const QString &name, bool bold, bool italic, const QString &drawn)
{
    std::shared_ptr<PDFFont> font;
    try {
        font = std::make_shared<PDFFont>(name, bold, italic);
    } catch (const PDFDocumentException &) {
        return missingFaceProblem(name, bold, italic);
    }
    return loadProblem(font, name, true, drawn);
}

bool IsFontAvailable(const QString &name, bool bold, bool italic)
{
    return FontProblem(name, bold, italic).isEmpty();
}

} // namespace PDFClasses
