#include "PDFClasses.h"

#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontCache.h"
#include "PDFFontFile.h"
#include "FontFileReader.h"
#include "FontLocator.h"

#include <QDebug>
#include <QHash>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <array>
#include <utility>

namespace {

// The four choices of bold and italic, in the order in which a face is named after the first
// that finds it.
struct Choice
{
    bool bold;
    bool italic;
};
constexpr std::array<Choice, 4> kChoices{{{false, false}, {true, false}, {false, true}, {true, true}}};

qsizetype choiceIndex(bool bold, bool italic)
{
    return (bold ? 1 : 0) + (italic ? 2 : 0);
}

QString styleWord(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("bold italic");
    if (bold)
        return QStringLiteral("bold");
    return italic ? QStringLiteral("italic") : QStringLiteral("regular");
}

QString styleWord(const Choice &choice)
{
    return styleWord(choice.bold, choice.italic);
}

// "a, b or c"; "" for no item.
QString listed(QStringList items, const QString &lastJoin = QStringLiteral(" or "))
{
    if (items.isEmpty())
        return QString();
    const QString last = items.takeLast();
    return items.isEmpty() ? last : items.join(QStringLiteral(", ")) + lastJoin + last;
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Why the check refuses a face, or that it passes.
enum class Reason {
    Passes,
    Lacks,       // characters it has no glyph of its own for, or that readers draw each their own way
    FileMissing, // the file fontconfig names is gone
    PostScript,  // CFF or Type 1 outlines
    Collection,  // kept in a font collection
    Unreadable,  // any other failure to read it, with the reader's message
};

// What the check finds of one face.
struct Verdict
{
    Reason reason = Reason::Passes;
    // With Lacks: the characters drawn that the face has no glyph of its own for, and those beyond
    // ASCII that PDF readers look up in its Macintosh character map each in their own way; each
    // once, in the order drawn, and at least one of the two lists is not empty.
    QList<char32_t> missing;
    QList<char32_t> disputed;
    std::shared_ptr<PDFFont> loaded; // with Lacks: the face, which tells what the PDF writes
    QString message; // with Unreadable: the reader's message

    bool sameAs(const Verdict &other) const
    {
        return reason == other.reason && missing == other.missing && disputed == other.disputed
               && message == other.message;
    }
};

// What a file's first bytes tell of why the writer cannot read it: PostScript outlines or a
// collection; else Unreadable, as is a file that is no regular file, which is never read.
Reason fileKind(const QString &path)
{
    QFile file;
    const bool opened = FontFileReader::Open(path, file, QIODevice::ReadOnly | QIODevice::Unbuffered)
                        == FontFileReader::Failure::None;
    const QByteArray tag = opened ? file.read(4) : QByteArray();
    // CFF outlines, or Type 1 outlines (a binary .pfb segment or a .pfa/.t1 text).
    if (tag == "OTTO" || tag.startsWith("\x80\x01") || tag.startsWith("%!"))
        return Reason::PostScript;
    if (tag == "ttcf")
        return Reason::Collection;
    return Reason::Unreadable;
}

bool isAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool isAsciiLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

QString character(char32_t c)
{
    return QString::fromUcs4(&c, 1);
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
    const auto named = names.constFind(c);
    if (named == names.constEnd()) {
        return QStringLiteral("U+%1 (%2)")
            .arg(QString::number(quint32(c), 16).toUpper().rightJustified(4, QLatin1Char('0')), character(c));
    }
    return QStringLiteral("%1 (%2)").arg(*named, character(c));
}

// A named sign with its article: "the bullet operator (∙)"; a character named by its code has none.
QString theSign(char32_t c)
{
    const QString name = signName(c);
    return name.startsWith(QLatin1String("U+")) ? name : QStringLiteral("the ") + name;
}

// The characters of `drawn` as what the PDF writes of them (a font that is not embedded has the
// Windows ANSI characters only, so "∙" is written as "·"): digits and letters listed as they
// are, every other character by its name. A character written for another one drawn is listed
// once, last, and says what it is written for. The last item is joined with `lastJoin`. With
// `items`, how many were listed.
QString characterList(const PDFFont &font, const QList<char32_t> &drawn,
                      const QString &lastJoin = QStringLiteral(" or "), qsizetype *items = nullptr)
{
    struct Written
    {
        char32_t shown;
        QList<char32_t> standsFor; // characters drawn that the PDF writes as `shown`
        bool drawnItself = false;
    };
    QList<Written> written;
    for (const char32_t c : drawn) {
        const char32_t shown = font.ShownCharacter(c);
        auto it = std::find_if(written.begin(), written.end(), [&](const Written &w) { return w.shown == shown; });
        if (it == written.end())
            it = written.insert(written.end(), Written{shown, {}, false});
        if (shown == c)
            it->drawnItself = true;
        else if (!it->standsFor.contains(c))
            it->standsFor.append(c);
    }
    QStringList digits, letters, signs, standIns;
    QList<const Written *> notes;
    for (const Written &w : std::as_const(written)) {
        if (isAsciiDigit(w.shown)) {
            digits.append(character(w.shown));
        } else if (isAsciiLetter(w.shown)) {
            letters.append(character(w.shown));
        } else if (w.standsFor.isEmpty()) {
            signs.append(signName(w.shown));
        } else {
            standIns.append(signName(w.shown));
            notes.append(&w);
        }
    }
    QStringList parts;
    if (!digits.isEmpty())
        parts.append((digits.size() == 1 ? QStringLiteral("digit ") : QStringLiteral("digits ")) + digits.join(QLatin1Char(' ')));
    if (!letters.isEmpty())
        parts.append((letters.size() == 1 ? QStringLiteral("letter ") : QStringLiteral("letters ")) + letters.join(QLatin1Char(' ')));
    parts += signs;
    parts += standIns;
    if (items)
        *items = written.size();
    const auto sources = [](const Written &w) {
        QStringList named;
        for (const char32_t c : w.standsFor)
            named.append(theSign(c));
        return listed(named, QStringLiteral(" and "));
    };
    QString text = listed(parts, lastJoin);
    if (notes.size() == 1) {
        // Listed last, so that the note reads as the last item's.
        text += QStringLiteral(", which a PDF writes for ") + sources(*notes.first())
                + (notes.first()->drawnItself ? QStringLiteral(" too") : QString());
    } else if (notes.size() > 1) {
        QStringList each;
        for (const Written *w : std::as_const(notes))
            each.append(theSign(w->shown) + QStringLiteral(" for ") + sources(*w));
        text += QStringLiteral(" (a PDF writes ") + each.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    return text;
}

// What `verdict` says of the face or family called `subject` ("\"F\"", "its bold face"), as a
// clause without the advice that follows it.
QString clause(const Verdict &verdict, const QString &subject)
{
    switch (verdict.reason) {
    case Reason::Passes:
        return QString();
    case Reason::Lacks: {
        QStringList said;
        if (!verdict.missing.isEmpty())
            said.append(QStringLiteral("has no ") + characterList(*verdict.loaded, verdict.missing));
        if (!verdict.disputed.isEmpty()) {
            // Beyond ASCII: signs, named with their article, or characters named by their code.
            const QString signs = characterList(*verdict.loaded, verdict.disputed, QStringLiteral(" and "));
            said.append(QStringLiteral("is drawn in a PDF through its Macintosh character map, in which PDF readers "
                                       "each look up in their own way ")
                        + (signs.startsWith(QLatin1String("U+")) ? signs : QStringLiteral("the ") + signs));
        }
        return subject + QLatin1Char(' ') + said.join(QStringLiteral(", and "));
    }
    case Reason::FileMissing:
        return QStringLiteral("the file of %1 is missing").arg(subject);
    case Reason::PostScript:
        return subject + QStringLiteral(" has PostScript outlines");
    case Reason::Collection:
        return subject + QStringLiteral(" is kept in a font collection");
    case Reason::Unreadable: {
        // The reader's words, without the full stop that ends its own sentence: the refusal goes
        // on after them.
        QString message = verdict.message.trimmed();
        if (message.endsWith(QLatin1Char('.')))
            message.chop(1);
        return QStringLiteral("%1 cannot be read: %2").arg(subject, message);
    }
    }
    return QString();
}

// The signs within ASCII that the Preferences offer in place of the disputed ones, as a choice
// followed by ", or ": "the multiplication sign x or * in the Preferences, or "; empty where a
// character disputed is not a sign.
QString asciiSigns(const QList<char32_t> &disputed)
{
    bool multiply = false, divide = false;
    for (const char32_t c : disputed) {
        if (c == U'\u00D7' || c == U'\u2219' || c == U'\u00B7')
            multiply = true;
        else if (c == U'\u00F7')
            divide = true;
        else
            return QString();
    }
    QStringList signs;
    if (multiply)
        signs.append(QStringLiteral("the multiplication sign x or *"));
    if (divide)
        signs.append(QStringLiteral("the division sign : or /"));
    return listed(signs, QStringLiteral(" and ")) + QStringLiteral(" in the Preferences, or ");
}

// What to choose instead, for the face's reason: "a TrueType font"; empty where only another font helps.
QString remedy(const Verdict &verdict)
{
    switch (verdict.reason) {
    case Reason::Lacks: {
        // As many as are listed: a character and another one written as it are one.
        qsizetype missing = 0;
        characterList(*verdict.loaded, verdict.missing, {}, &missing);
        const QString has = missing == 1 ? QStringLiteral("has it") : QStringLiteral("has them");
        if (verdict.disputed.isEmpty())
            return QStringLiteral("a font that ") + has;
        // The face has the glyphs the readers dispute: what helps is a face whose map they agree
        // on or, with a face that lacks nothing, signs within ASCII.
        const QString windowsMap = QStringLiteral("a font with a Windows character map");
        if (!verdict.missing.isEmpty())
            return windowsMap + QStringLiteral(" that ") + has;
        return asciiSigns(verdict.disputed) + windowsMap;
    }
    case Reason::PostScript:
        return QStringLiteral("a TrueType font");
    case Reason::Collection:
        return QStringLiteral("a font of a file of its own");
    default:
        return QString();
    }
}

// The refusal of a whole family: what `verdict` says holds for every face a style finds.
QString familySentence(const QString &name, const Verdict &verdict)
{
    const QString advice = remedy(verdict);
    return capitalized(clause(verdict, QStringLiteral("\"%1\"").arg(name)))
           + (advice.isEmpty() ? QString() : QStringLiteral("; choose ") + advice);
}

// The characters of `drawn` a loaded face cannot show in a PDF, each once, in the order drawn:
// those it has no glyph of its own for as the PDF writes them, and those the readers draw each
// in their own way. White space is not looked at.
void judgeCharacters(const PDFFont &font, const QString &drawn, Verdict &verdict)
{
    for (const char32_t c : drawn.toUcs4()) {
        if (QChar::isSpace(c) || verdict.missing.contains(c) || verdict.disputed.contains(c))
            continue;
        if (!font.HasGlyphFor(c))
            verdict.missing.append(c);
        else if (!font.ReadersAgreeOn(c))
            verdict.disputed.append(c);
    }
}

// Judges the face that was found. With `log`, a failure to load is also written to the debug log.
Verdict judgeFace(const std::shared_ptr<PDFFont> &font, const QString &name, bool log, const QString &drawn)
{
    Verdict verdict;
    if (!font->_LocateFontFile()) {
        verdict.reason = Reason::FileMissing;
        return verdict;
    }
    try {
        // Many installed faces are CFF-based .otf files or collections that the PDF writer
        // cannot read: load the face now, as the export would, so that the check fails here
        // with its reason rather than half-way through writing the file.
        PDFFontCache cache;
        const std::shared_ptr<PDFFont> loaded = cache.CreateOrGetCachedFont(font, name);
        // The screen borrows a character the face lacks from another face; the PDF cannot.
        judgeCharacters(*loaded, drawn, verdict);
        if (!verdict.missing.isEmpty() || !verdict.disputed.isEmpty()) {
            verdict.reason = Reason::Lacks;
            verdict.loaded = loaded;
        }
        return verdict;
    } catch (const PDFDocumentException &e) {
        if (log && e.ErrorNumber() != PDFDocumentException::NoMatchingFont)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.Message();
        verdict = Verdict();
        verdict.reason = fileKind(font->FontFilePath());
        verdict.message = e.Message();
    } catch (const std::exception &e) {
        // Out of memory or any other failure: the font is not available, the program goes on.
        if (log)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.what();
        verdict = Verdict();
        verdict.reason = Reason::Unreadable;
        verdict.message = QString::fromLocal8Bit(e.what());
    }
    if (verdict.reason != Reason::Unreadable)
        verdict.message.clear();
    return verdict;
}

// The file of the face a font found and its place in it, as fontconfig lists faces.
QString fileKey(const QString &path, qint32 index)
{
    return path + QLatin1Char('#') + QString::number(index);
}

// Which face a font found is, as the writer reads it: its file and place in it, as fontconfig
// lists faces; for a suitcase, whose fonts the writer chooses by the style's words whichever of
// them the lookup found, the place of the font inside it that the writer reads.
QString faceKey(const PDFFont &font)
{
    const QString path = font.FontFilePath();
    try {
        if (PDFFontFile::DetermineFontFileFormat(path) == QLatin1String("DataFork TrueType")) {
            FontFileReader::Failure failure = FontFileReader::Failure::None;
            const FontFileReader::Bytes bytes = FontFileReader::Read(path, PDFFontFile::kMaxFontFileSize, &failure);
            qsizetype place = -1;
            bool wellFormed = false;
            if (bytes)
                PDFFontFile::SuitcaseFontOf(font, *bytes, &wellFormed, &place);
            return fileKey(path, qint32(place));
        }
    } catch (const PDFDocumentException &) {
        // Not a file the writer reads at all: the path tells the face.
    }
    return fileKey(path, font.FontFaceIndex());
}

// A face that a choice of bold and italic finds.
struct Face
{
    QString key;
    QString style; // the style word of the first choice that finds it
    Verdict verdict;
};

// The faces the four choices find, each judged once.
struct Family
{
    QList<Face> faces;              // in the order of the choices that first find them
    std::array<qsizetype, 4> faceOf{-1, -1, -1, -1}; // per choice: its face, or -1 for none
    QSet<QString> files; // every file and place in it that a choice finds, as fontconfig lists faces

    const Verdict *verdictOf(qsizetype choice) const
    {
        return faceOf[choice] < 0 ? nullptr : &faces[faceOf[choice]].verdict;
    }
};

// Finds and judges the face of every choice; the face of the choice asked for is judged already.
Family judgeFamily(const QString &name, const QString &drawn, qsizetype asked, const QString &askedKey,
                   const QString &askedFile, const Verdict &askedVerdict)
{
    Family family;
    for (qsizetype c = 0; c < qsizetype(kChoices.size()); ++c) {
        std::shared_ptr<PDFFont> font;
        QString key, file;
        if (c == asked) {
            key = askedKey;
            file = askedFile;
        } else {
            try {
                font = std::make_shared<PDFFont>(name, kChoices[c].bold, kChoices[c].italic);
            } catch (const PDFDocumentException &) {
                continue;
            }
            key = faceKey(*font);
            file = fileKey(font->FontFilePath(), font->FontFaceIndex());
        }
        if (key.isEmpty())
            continue;
        family.files.insert(file);
        const auto known = std::find_if(family.faces.cbegin(), family.faces.cend(),
                                        [&](const Face &face) { return face.key == key; });
        if (known != family.faces.cend()) {
            family.faceOf[c] = known - family.faces.cbegin();
            continue;
        }
        // Styles fall back on one another's faces: a face already judged is not loaded again.
        family.faceOf[c] = family.faces.size();
        family.faces.append(Face{key, styleWord(kChoices[c]),
                                 c == asked ? askedVerdict : judgeFace(font, name, false, drawn)});
    }
    return family;
}

// What `common` and `v` say alike: for faces that lack characters, those that both lack; for
// faces refused for one other reason, that reason. Passes where they share nothing.
Verdict shared(Verdict common, const Verdict &v)
{
    if (v.reason != common.reason)
        return {};
    if (v.reason == Reason::Lacks) {
        const auto keepShared = [](QList<char32_t> &kept, const QList<char32_t> &other) {
            kept.removeIf([&](char32_t c) { return !other.contains(c); });
        };
        keepShared(common.missing, v.missing);
        keepShared(common.disputed, v.disputed);
        if (common.missing.isEmpty() && common.disputed.isEmpty())
            return {};
    } else if (v.message != common.message) {
        return {};
    }
    return common;
}

// The reason that holds for every face the choices find, when there is one: what every face
// lacks (the characters none has), or one reason that every face is refused for. Empty `reason`
// Passes when the faces are refused for different reasons, or when there is no face.
Verdict commonVerdict(const Family &family)
{
    if (family.faces.isEmpty())
        return {};
    Verdict common = family.faces.first().verdict;
    for (const Face &face : family.faces.sliced(1)) {
        common = shared(std::move(common), face.verdict);
        if (common.reason == Reason::Passes)
            break;
    }
    return common;
}

// The installed faces of the family that no choice of bold and italic finds: those whose file
// no choice finds and whose style is none of the styles of the faces the choices find (a second
// version of a found face is of a style a PDF can choose). Fontconfig's style names.
QList<FontLocator::FontFile> unreachedFaces(const Family &family, const QList<FontLocator::FontFile> &faces)
{
    QStringList reachedStyles;
    for (const FontLocator::FontFile &face : faces) {
        if (family.files.contains(fileKey(face.Path, face.FaceIndex)))
            reachedStyles.append(face.Style);
    }
    QList<FontLocator::FontFile> unreached;
    for (const FontLocator::FontFile &face : faces) {
        if (!family.files.contains(fileKey(face.Path, face.FaceIndex))
            && !reachedStyles.contains(face.Style, Qt::CaseInsensitive))
            unreached.append(face);
    }
    return unreached;
}

// The reason that holds for every face of the family that the locator lists (`faces`), each
// judged as itself, the faces no choice finds (`unreached`) included: what each of them lacks,
// or the one kind of file they all are (PostScript outlines, a collection). Passes where there
// is none. A face that the choices find as the writer reads it keeps its verdict; any other
// (a face no choice finds, a second version of a face, the font of a suitcase that the style's
// words do not choose) is loaded from its own file and place, never looked up again by its
// style, which may find another face. Another reason speaks of the family only where no face
// is of a style no choice finds, as before.
Verdict familyVerdict(const QString &name, const QString &drawn, const Family &family,
                      const QList<FontLocator::FontFile> &faces, const QList<FontLocator::FontFile> &unreached)
{
    Verdict common = commonVerdict(family);
    if (common.reason == Reason::Passes)
        return common;
    if (!unreached.isEmpty() && common.reason != Reason::Lacks && common.reason != Reason::PostScript
        && common.reason != Reason::Collection)
        return {};
    const auto judged = [&](const FontLocator::FontFile &face) {
        const QString key = fileKey(face.Path, face.FaceIndex);
        return std::any_of(family.faces.cbegin(), family.faces.cend(), [&](const Face &f) { return f.key == key; });
    };
    for (const FontLocator::FontFile &face : faces) {
        if (judged(face))
            continue;
        common = shared(std::move(common), judgeFace(std::make_shared<PDFFont>(name, face), name, false, drawn));
        if (common.reason == Reason::Passes)
            break;
    }
    return common;
}

// The styles of faces, each once, in alphabetical order; faces without a style name are left out.
QStringList stylesOf(const QList<FontLocator::FontFile> &faces)
{
    QStringList styles;
    for (const FontLocator::FontFile &face : faces) {
        if (!face.Style.isEmpty() && !styles.contains(face.Style, Qt::CaseInsensitive))
            styles.append(face.Style);
    }
    styles.sort(Qt::CaseInsensitive);
    return styles;
}

// Why a family that no choice can write cannot be written when none of the faces the choices
// find is a TrueType face (they have PostScript outlines, are kept in a collection or are gone)
// but faces of a style no choice reaches (`unreached`) are: those styles ("has only Medium
// Italic TrueType faces"). Empty otherwise: a TrueType face that a choice finds and the writer
// cannot read is named with its own reason.
QString unreachableProblem(const QString &name, const Family &family, const QList<FontLocator::FontFile> &faces,
                           QList<FontLocator::FontFile> unreached)
{
    for (const Face &face : family.faces) {
        if (face.verdict.reason == Reason::Lacks)
            return QString();
    }
    for (const FontLocator::FontFile &face : faces) {
        if (family.files.contains(fileKey(face.Path, face.FaceIndex)) && FontLocator::IsReadableTrueType(face))
            return QString();
    }
    unreached.removeIf([](const FontLocator::FontFile &face) { return !FontLocator::IsReadableTrueType(face); });
    if (unreached.isEmpty())
        return QString();
    const QStringList styles = stylesOf(unreached);
    if (styles.isEmpty()) {
        return QStringLiteral("\"%1\" has only TrueType faces of styles a PDF cannot choose; choose another font")
            .arg(name);
    }
    return QStringLiteral("\"%1\" has only %2 TrueType faces, which a PDF cannot choose; choose another font")
        .arg(name, listed(styles, QStringLiteral(" and ")));
}

// Each face a choice finds with its reason, faces refused for one reason together ("its bold
// face has no plus sign (+); each of its italic and bold italic faces is kept in a font
// collection"), then the faces that no choice reaches ("its Medium face is of a style a PDF
// cannot choose").
QString eachFace(const Family &family, const QList<FontLocator::FontFile> &unreached)
{
    struct Group
    {
        const Verdict *verdict;
        QStringList styles;
    };
    QList<Group> groups;
    for (const Face &face : family.faces) {
        const auto same = std::find_if(groups.begin(), groups.end(),
                                       [&](const Group &group) { return group.verdict->sameAs(face.verdict); });
        if (same != groups.end())
            same->styles.append(face.style);
        else
            groups.append(Group{&face.verdict, {face.style}});
    }
    QStringList each;
    for (const Group &group : std::as_const(groups)) {
        each.append(clause(*group.verdict, group.styles.size() == 1
                                               ? QStringLiteral("its %1 face").arg(group.styles.first())
                                               : QStringLiteral("each of its %1 faces")
                                                     .arg(listed(group.styles, QStringLiteral(" and ")))));
    }
    if (!unreached.isEmpty()) {
        const QStringList styles = stylesOf(unreached);
        if (styles.isEmpty())
            each.append(QStringLiteral("its other faces are of styles a PDF cannot choose"));
        else if (styles.size() == 1)
            each.append(QStringLiteral("its %1 face is of a style a PDF cannot choose").arg(styles.first()));
        else
            each.append(QStringLiteral("its %1 faces are of styles a PDF cannot choose")
                            .arg(listed(styles, QStringLiteral(" and "))));
    }
    return each.join(QStringLiteral("; "));
}

// Why the choice `asked` of the family cannot be written, once its own face is refused or it
// finds none. A refusal that speaks of the family holds for every face it has; else it names
// the faces. In order:
// - another choice passes: the style asked is missing, or its face is named with its reason,
//   and the choices that pass are offered;
// - none of the faces the choices find is TrueType, but faces of a style no choice reaches are:
//   those styles;
// - one reason holds for every face of the family, those no choice reaches included (what none
//   of them has, or one kind of file): that reason, with its advice;
// - else each face the choices find with its reason, and the styles of those no choice reaches;
// - no choice finds a face: what the family's faces are (PostScript outlines, a collection),
//   or that no font of that name is installed.
QString familyProblem(const QString &name, const QString &drawn, qsizetype asked, const Family &family)
{
    const QString askedStyle = styleWord(kChoices[asked]);
    const qsizetype askedFace = family.faceOf[asked];
    QStringList passing;
    for (qsizetype c = 0; c < qsizetype(kChoices.size()); ++c) {
        if (const Verdict *v = family.verdictOf(c); v && v->reason == Reason::Passes)
            passing.append(styleWord(kChoices[c]));
    }
    if (!passing.isEmpty()) {
        if (askedFace < 0) {
            return QStringLiteral("\"%1\" has no %2 face installed; choose another font or style")
                .arg(name, askedStyle);
        }
        const Face &face = family.faces[askedFace];
        const QString said = face.style == askedStyle
                                 ? capitalized(clause(face.verdict, QStringLiteral("the %1 face of \"%2\"").arg(face.style, name)))
                                 : QStringLiteral("\"%1\" has no %2 face, and ").arg(name, askedStyle)
                                       + clause(face.verdict, QStringLiteral("its %1 face").arg(face.style));
        const QString advice = remedy(face.verdict);
        return said + QStringLiteral("; choose the %1 style").arg(listed(passing))
               + (advice.isEmpty() ? QString() : QStringLiteral(", or ") + advice);
    }
    const QList<FontLocator::FontFile> faces = FontLocator::Instance()->FamilyFaces(PDFFont::LocatorFamily(name));
    const QList<FontLocator::FontFile> unreached = unreachedFaces(family, faces);
    if (const QString unreachable = unreachableProblem(name, family, faces, unreached); !unreachable.isEmpty())
        return unreachable;
    if (const Verdict common = familyVerdict(name, drawn, family, faces, unreached); common.reason != Reason::Passes)
        return familySentence(name, common);
    if (!family.faces.isEmpty()) {
        const QString opening = askedFace < 0 ? QStringLiteral("\"%1\" has no %2 face installed, and no other style "
                                                               "can be used in a PDF: ").arg(name, askedStyle)
                                              : QStringLiteral("No style of \"%1\" can be used in a PDF: ").arg(name);
        return opening + eachFace(family, unreached) + QStringLiteral("; choose another font");
    }
    for (const FontLocator::FontFile &face : faces) {
        Verdict kind;
        kind.reason = fileKind(face.Path);
        if (kind.reason != Reason::Unreadable)
            return familySentence(name, kind);
    }
    if (!faces.isEmpty())
        return QStringLiteral("\"%1\" cannot be read: none of its faces is a TrueType font").arg(name);
    return QStringLiteral("No installed font is named \"%1\"").arg(name);
}

} // namespace

namespace PDFClasses {

QString FontProblem(const QString &name, bool bold, bool italic, const QString &drawn)
{
    const qsizetype asked = choiceIndex(bold, italic);
    QString askedKey, askedFile;
    Verdict askedVerdict;
    try {
        const auto font = std::make_shared<PDFFont>(name, bold, italic);
        askedVerdict = judgeFace(font, name, true, drawn);
        if (askedVerdict.reason == Reason::Passes)
            return QString();
        askedKey = faceKey(*font);
        askedFile = fileKey(font->FontFilePath(), font->FontFaceIndex());
    } catch (const PDFDocumentException &) {
        // No face of the style: the other styles tell why.
    }
    return familyProblem(name, drawn, asked, judgeFamily(name, drawn, asked, askedKey, askedFile, askedVerdict));
}

} // namespace PDFClasses
