#include "PDFClasses.h"

#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontCache.h"
#include "FontLocator.h"

#include <QDebug>
#include <QHash>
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

// The characters of `drawn` a loaded face has no glyph of its own for, each looked for as the PDF
// writes it, and listed once as drawn, in the order of `drawn`. White space is not looked at.
QList<char32_t> missingCharacters(const PDFFont &font, const QString &drawn)
{
    QList<char32_t> missing;
    for (const char32_t character : drawn.toUcs4()) {
        if (!QChar::isSpace(character) && !missing.contains(character) && !font.HasGlyphFor(character))
            missing.append(character);
    }
    return missing;
}

bool isAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool isAsciiLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// A sign by its name, then the sign itself in brackets, so that it reads apart from the
// sentence's own punctuation: "comma (,)". A character without a name here is named by its code.
QString signName(char32_t c)
{
    static const QHash<char32_t, QString> names{
        {U'+', QStringLiteral("plus sign")},           {U'-', QStringLiteral("minus sign")},
        {U',', QStringLiteral("comma")},               {U'.', QStringLiteral("full stop")},
        {U':', QStringLiteral("colon")},               {U'/', QStringLiteral("slash")},
        {U'*', QStringLiteral("asterisk")},            {U'?', QStringLiteral("question mark")},
        {U'=', QStringLiteral("equals sign")},         {U'\'', QStringLiteral("apostrophe")},
        {U'\u00D7', QStringLiteral("multiplication sign")}, {U'\u00F7', QStringLiteral("division sign")},
        {U'\u00B7', QStringLiteral("middle dot")},     {U'\u2219', QStringLiteral("bullet operator")},
        {U'\u2212', QStringLiteral("minus sign")},
    };
    return names.value(c, QStringLiteral("U+%1").arg(QString::number(quint32(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
}

// Why a face cannot show the characters in `missing`: digits and letters listed as they are,
// every other character by its name; a sign the PDF writes as another character (a font that is
// not embedded has the Windows ANSI characters only) says what it is written as.
QString missingCharactersProblem(const PDFFont &font, const QString &name, const QList<char32_t> &missing)
{
    const auto character = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    QStringList digits, letters, signs;
    for (const char32_t c : missing) {
        if (isAsciiDigit(c)) {
            digits.append(character(c));
        } else if (isAsciiLetter(c)) {
            letters.append(character(c));
        } else {
            const char32_t shown = font.ShownCharacter(c);
            signs.append(shown == c ? QStringLiteral("%1 (%2)").arg(signName(c), character(c))
                                    : QStringLiteral("%1 (%2, written in a PDF as %3 %4)")
                                          .arg(signName(c), character(c), signName(shown), character(shown)));
        }
    }
    QStringList parts;
    if (!digits.isEmpty())
        parts.append((digits.size() == 1 ? QStringLiteral("digit ") : QStringLiteral("digits ")) + digits.join(QLatin1Char(' ')));
    if (!letters.isEmpty())
        parts.append((letters.size() == 1 ? QStringLiteral("letter ") : QStringLiteral("letters ")) + letters.join(QLatin1Char(' ')));
    parts += signs;
    const QString last = parts.takeLast();
    const QString listed = parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    return QStringLiteral("\"%1\" has no %2; choose a font that has %3")
        .arg(name, listed, missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

// What the font check finds of a face that was found: empty `problem` when it loads as the export
// loads it and has a glyph for each character of `drawn`. When it loaded, `loaded` is the face
// and `missing` the characters it lacks.
struct Judgement
{
    QString problem;
    std::shared_ptr<PDFFont> loaded;
    QList<char32_t> missing;
};

// Judges the face that was found. With `log`, a failure to load is also written to the debug log.
Judgement judgeFace(const std::shared_ptr<PDFFont> &font, const QString &name, bool log, const QString &drawn)
{
    Judgement judged;
    if (!font->_LocateFontFile()) {
        judged.problem = QStringLiteral("The file of \"%1\" is missing").arg(name);
        return judged;
    }
    try {
        // Many installed faces are CFF-based .otf files or collections that the PDF writer
        // cannot read: load the face now, as the export would, so that the check fails here
        // with its reason rather than half-way through writing the file.
        PDFFontCache cache;
        judged.loaded = cache.CreateOrGetCachedFont(font, name);
        // The screen borrows a character the face lacks from another face; the PDF cannot.
        judged.missing = missingCharacters(*judged.loaded, drawn);
        if (!judged.missing.isEmpty())
            judged.problem = missingCharactersProblem(*judged.loaded, name, judged.missing);
    } catch (const PDFDocumentException &e) {
        if (log && e.ErrorNumber() != PDFDocumentException::NoMatchingFont)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.Message();
        judged.problem = unreadableFileReason(name, font->FontFilePath(), e.Message());
    } catch (const std::exception &e) {
        // Out of memory or any other failure: the font is not available, the program goes on.
        if (log)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.what();
        judged.problem = QStringLiteral("\"%1\" cannot be read: %2").arg(name, QString::fromLocal8Bit(e.what()));
    }
    return judged;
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
// style alone is missing when the writer reads a face of the family in another style that has
// the characters of `drawn`. When the faces the other styles find all lack some, the reason is
// what none of them has, so that no style is offered that cannot pass either. When the writer
// reads no face that a style finds, but the family has TrueType faces of a style no choice
// reaches ("Medium Italic"), those styles are why; else what its faces are (PostScript outlines,
// a collection), whichever style was asked; only a name of which no face is installed at all is
// not installed.
QString missingFaceProblem(const QString &name, bool bold, bool italic, const QString &drawn)
{
    QString otherStyleProblem;
    std::shared_ptr<PDFFont> lacking; // the first face of another style read, which lacks characters
    QList<char32_t> lacked; // what it lacks, less what another such face has
    QSet<QString> judged; // the files of the faces the other styles found, loaded or refused
    for (const auto &[b, i] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        std::shared_ptr<PDFFont> other;
        try {
            other = std::make_shared<PDFFont>(name, b, i);
        } catch (const PDFDocumentException &) {
            continue;
        }
        // Styles fall back on one another's faces: a face already judged is not loaded again.
        const QString face = other->FontFilePath() + QLatin1Char('#') + QString::number(other->FontFaceIndex());
        if (judged.contains(face))
            continue;
        judged.insert(face);
        const Judgement judgement = judgeFace(other, name, false, drawn);
        if (judgement.problem.isEmpty()) {
            return QStringLiteral("\"%1\" has no %2 face installed; choose another font or style")
                .arg(name, styleWord(bold, italic));
        }
        if (judgement.loaded && !lacking) {
            lacking = judgement.loaded;
            lacked = judgement.missing;
        } else if (judgement.loaded) {
            // What both lack, where they share a lack.
            QList<char32_t> shared;
            for (const char32_t c : std::as_const(lacked)) {
                if (judgement.missing.contains(c))
                    shared.append(c);
            }
            if (!shared.isEmpty())
                lacked = shared;
        }
        if (otherStyleProblem.isEmpty())
            otherStyleProblem = judgement.problem;
    }
    // Faces of the other styles are read but lack characters: what none of them has is why.
    if (lacking)
        return missingCharactersProblem(*lacking, name, lacked);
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
        return missingFaceProblem(name, bold, italic, drawn);
    }
    return judgeFace(font, name, true, drawn).problem;
}

} // namespace PDFClasses
