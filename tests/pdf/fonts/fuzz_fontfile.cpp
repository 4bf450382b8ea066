// libFuzzer target for the font file reader. Every input is read as TrueType data and as a
// data-fork suitcase, from memory and as a font file the way a PDF font reads its file: several
// fonts of the one file share its bytes, one of them goes before the others are read, and the
// tables are read once their fonts are gone. The locator's read of an installed file's 'head'
// table through its table directory reads the same file. Each file is then written into a small
// document as an export writes it, with fonts embedded and not: the font is looked up, loaded,
// measured and turned into PDF objects (the embedding decision, the font descriptor, the widths,
// the ToUnicode map, the font program). Each face is also asked what the font check asks of it
// for the sheets' characters, and the check itself is asked of the file's families in every
// style, alone and beside a complete face. A fuzzer with -DORVANTO_FUZZ=ON and clang
// (scripts/fuzz fontfile); in every other build a test that replays its seeds. The seeds, in
// tests/data/pdf/fonts, are written by make_font_seeds.py beside this file.

#include "FontPipeline.h"
#include "FontVariants.h"
#include "support/FakeFontLocator.h"

#include "FontFileReader.h"
#include "FontHeadTable.h"
#include "PDFClasses.h"
#include "PDFDocument.h"
#include "PDFDocumentWriter.h"
#include "PDFFont.h"
#include "PDFPage.h"
#include "PDFText.h"
#include "PDFWriteEventListener.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

#include <signal.h>
#include <unistd.h>

namespace {

// For the whole run: the folder of the input's files and the locator that finds them.
QString gFolder;
std::shared_ptr<FakeFontLocator> gFake;
std::optional<FontLocator::Scoped> gLocator;

const QString kTrueType = QStringLiteral("Fuzz TrueType");
const QString kSuitcase = QStringLiteral("Fuzz Suitcase");
// The input's TrueType face as the bold face of a family whose regular face is complete.
const QString kMixed = QStringLiteral("Fuzz Mixed");

// The characters the sheets draw, as the font check is given them.
QString gSheet;

QString filePath(const QString &name)
{
    return QDir(gFolder).filePath(name);
}

const QString kFolderPrefix = QStringLiteral("orvanto-fuzz-fontfile-");

// The process's own folder in the temporary folder, named by its process id. A run that a crash
// or a signal ends leaves its folder behind: each run first removes those of processes gone.
QString makeFolder()
{
    const QDir temp(QDir::tempPath());
    for (const QString &name : temp.entryList({kFolderPrefix + QLatin1Char('*')}, QDir::Dirs)) {
        bool number = false;
        const qint64 pid = name.mid(kFolderPrefix.size()).toLongLong(&number);
        if (number && pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(temp.filePath(name)).removeRecursively();
    }
    const QString folder = temp.filePath(kFolderPrefix + QString::number(getpid()));
    if (!QDir().mkpath(folder))
        return QString();
    return folder;
}

// A broken promise of the reader: stops the run with the input that shows it.
void fail(const char *what)
{
    std::fprintf(stderr, "font file fuzzer: %s\n", what);
    std::abort();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        fail("cannot write the input's file");
}

// The styles of the three reads of a file: regular, bold, then italic (bold or not).
struct Style
{
    bool bold;
    bool italic;
};

// The error number of a read's parse of the font data, and of the whole read; 0 for none.
struct Outcome
{
    qint32 parse = 0;
    qint32 whole = 0;
};

// Reads font data from memory as the writer would; with `head`, keeps the parse's head table.
Outcome readData(const QByteArray &data, std::shared_ptr<PDFTrueTypeFontTable> *head = nullptr)
{
    PDFFontFile file(nullptr, false);
    try {
        file.ParseFontFileData(data);
    } catch (const PDFDocumentException &e) {
        return {e.ErrorNumber(), e.ErrorNumber()};
    }
    if (head)
        *head = file.GetTable(QStringLiteral("head"));
    return {0, FontPipeline::ReadParsedFont(file)};
}

// Reads a suitcase's face for the style from memory as the writer would.
Outcome readSuitcaseData(const QByteArray &suitcase, Style style)
{
    bool wellFormed = false;
    qsizetype chosen = -2;
    const QByteArray font = PDFFontFile::ChooseSuitcaseFont(suitcase, style.bold, style.italic, &wellFormed, &chosen);
    bool again = false;
    if (PDFFontFile::ChooseSuitcaseFont(suitcase, style.bold, style.italic, &again) != font || again != wellFormed)
        fail("the suitcase's choice of a font differs when its place is asked for");
    if (chosen < -1 || (!wellFormed && chosen != -1) || (!font.isEmpty() && chosen < 0))
        fail("the place of the suitcase's chosen font is not where the font was found");
    if (!wellFormed)
        return {PDFDocumentException::FontFileUnreadable, PDFDocumentException::FontFileUnreadable};
    if (font.isEmpty())
        return {PDFDocumentException::UnknownFontFile, PDFDocumentException::UnknownFontFile};
    return readData(font);
}

struct Read
{
    qint32 error = 0;
    std::shared_ptr<PDFFont> font;
    std::shared_ptr<PDFFontFile> file;
};

// Reads the family's file as a PDF font of that style does; with `whole`, reads all the writer
// reads of it too.
Read readFont(const QString &family, Style style, bool whole)
{
    Read read;
    try {
        read.font = std::make_shared<PDFFont>(family, style.bold, style.italic);
        read.file = std::make_shared<PDFFontFile>(read.font, true);
    } catch (const PDFDocumentException &e) {
        read.error = e.ErrorNumber();
        read.file.reset();
        return read;
    }
    if (whole)
        read.error = FontPipeline::ReadParsedFont(*read.file);
    return read;
}

// The tables a font file has of those the writer reads.
void collectTables(const PDFFontFile &file, QList<std::shared_ptr<PDFTrueTypeFontTable>> &tables)
{
    for (const char *tag : {"head", "cmap", "hhea", "hmtx", "loca", "maxp", "glyf", "name",
                            "OS/2", "post", "cvt ", "fpgm", "prep"}) {
        if (auto table = file.GetTable(QString::fromLatin1(tag)))
            tables.append(table);
    }
}

// Reads the file in three styles, the first read gone before the third; what each read finds
// must be what reading the data from memory found for that style (`expected`).
void readFile(const QString &family, const QString &path, const QByteArray &data,
              const Style (&styles)[3], const Outcome (&expected)[3])
{
    Read first = readFont(family, styles[0], false);
    if (first.error != expected[0].parse)
        fail("the file's first read differs from reading its data");
    Read second = readFont(family, styles[1], false);
    if (second.error != expected[1].parse)
        fail("a second read of the file differs from reading its data");
    first = Read();
    Read third = readFont(family, styles[2], true);
    if (third.error != expected[2].whole)
        fail("a read after another's end differs from reading its data");

    // While a font keeps them, the file's bytes are shared, not read again: the tables of a
    // plain file lie in them.
    QList<std::shared_ptr<PDFTrueTypeFontTable>> tables;
    std::shared_ptr<PDFTrueTypeCMap> cmap;
    for (const Read *read : {&second, &third}) {
        if (!read->file)
            continue;
        collectTables(*read->file, tables);
        cmap = read->file->CMap;
    }
    if (family == kTrueType && !tables.isEmpty()) {
        FontFileReader::Failure failure = FontFileReader::Failure::None;
        const FontFileReader::Bytes held = FontFileReader::Read(path, PDFFontFile::kMaxFontFileSize, &failure);
        if (!held || *held != data)
            fail("the file's shared bytes are not the file");
        const char *start = held->constData();
        for (const auto &table : tables) {
            if (!table->Data.isEmpty()
                && (table->Data.constData() < start || table->Data.constData() >= start + held->size()))
                fail("a table does not lie in the file's shared bytes");
        }
    }

    // Every font gone: the tables and the cmap keep what they need.
    second = Read();
    third = Read();
    qint64 sum = 0;
    for (const auto &table : tables) {
        // Its first and last bytes: the whole of the table is in one block, alive or not.
        if (!table->Data.isEmpty())
            sum += table->Data.at(0) + table->Data.at(table->Data.size() - 1);
    }
    if (cmap) {
        for (const auto &subtable : cmap->EncodingTablesList()) {
            sum += subtable->RawData.size();
            for (qint32 code : {0, 32, 65, 0xE9, 0x20AC, 0xFFFF, 0x10000})
                sum += subtable->GetGlyphIndex(code);
        }
    }
    tables.clear();
    cmap.reset();

    // With no holder left, the next read reads the file again.
    FontFileReader::Failure failure = FontFileReader::Failure::None;
    const FontFileReader::Bytes again = FontFileReader::Read(path, PDFFontFile::kMaxFontFileSize, &failure);
    if (!again || *again != data)
        fail("a read after the last holder is not the file");
    if (sum == 1)
        std::fputc(' ', stderr); // keeps the sum
}

// The locator reads only the table directory and the 'head' table of the file; what it finds
// must be the head table of the whole file's parse (`parsed`, when the parse succeeded).
void readHeadTable(const QString &path, bool parseSucceeded,
                   const std::shared_ptr<PDFTrueTypeFontTable> &parsed)
{
    const std::optional<QByteArray> head = FontHeadTable::OfPlainFile(path);
    if (head && parseSucceeded && (!parsed || parsed->Data != *head))
        fail("the head table read through the table directory is not the font's");
}

// Keeps the number of the error that ended a write.
class ErrorListener : public PDFWriteEventListener
{
public:
    bool WriteProgress(double) override { return false; }
    void WriteFailed(const PDFDocumentException &error) override { number = error.ErrorNumber(); }

    qint32 number = 0;
};

// What the sheets draw: the digits, the operator signs in each of their forms ("+", "-", which
// is also the minus of a negative number, the multiply signs, the divide signs), the thousands
// separator, "Inf" of a division by zero, the name line and "Page N". Beyond these, characters
// that reach the other ways the writer shows a character: letters beyond ASCII, the euro sign
// (a Windows ANSI byte that is not its code point), the minus sign U+2212 (no Windows ANSI byte:
// a simple font shows "?") and a character beyond the BMP (a surrogate pair in UTF-16). The
// digits lie past the last horizontal metric in the seed faces that have more glyphs than
// metrics, so their widths are that metric's.
const QString kText = QStringLiteral("Name: 0123456789 + - \u00D7 \u2219 * x \u00F7 : / 1,234 -Inf\nPage 2 "
                                     "\u00C9t\u00E9 \u20AC \u2212 \U0001D7CE");

// Writes a page with a wrapped block of text in the family's font. A font the writer cannot use
// ends the write with an error, never a crash; a font whose data could not be read (`parse`, the
// error of reading it from memory) is never written.
void writeDocument(const QString &family, Style style, bool embed, qint32 parse)
{
    PDFDocument document;
    auto page = std::make_shared<PDFPage>();
    auto text = std::make_shared<PDFText>(kText, family, 14, 36, 60);
    text->Bold = style.bold;
    text->Italic = style.italic;
    text->Width = 120;
    text->Underline = embed;
    text->StrikeThrough = !embed;
    page->Append(text);
    document.AppendPage(page);
    PDFDocumentWriter writer;
    writer.SourceDocument = &document;
    writer.EmbedFonts = embed;
    ErrorListener listener;
    QByteArray pdf;
    const bool written = writer.WriteToString(pdf, &listener);
    if (written && (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF")))
        fail("a written document is not whole");
    if (written && parse != 0)
        fail("a font whose data cannot be read was written");
    if (!written && listener.number == 0)
        fail("a write failed without an error");
}

// What the font check asks of the face that a choice of the family finds: whether it loads, and
// whether it shows each character of the sheets, but white space, with a glyph of its own that the
// PDF readers agree on.
struct FaceAnswer
{
    bool loads = false;
    bool showsSheet = false;
};

FaceAnswer askFace(const QString &family, Style style)
{
    std::shared_ptr<PDFFont> font;
    try {
        font = std::make_shared<PDFFont>(family, style.bold, style.italic);
        font->LoadFontData();
    } catch (const std::exception &) {
        return {};
    }
    FaceAnswer answer{true, true};
    const auto sheet = gSheet.toUcs4();
    QList<bool> glyphs;
    for (const char32_t c : sheet) {
        // Written with WinAnsiEncoding, the font shows the character of its Windows ANSI byte.
        const char32_t shown = font->ShownCharacter(c);
        if (shown != (c == U'\u2219' ? U'\u00B7' : c == U'\u2212' ? U'?' : c))
            fail("a simple font shows another character than that of the Windows ANSI byte");
        const bool has = font->HasGlyphFor(c);
        const bool agreed = font->ReadersAgreeOn(c);
        if (has != font->HasGlyphFor(shown) || agreed != font->ReadersAgreeOn(shown))
            fail("a character is answered otherwise than the character shown for it");
        if (shown < 0x80 && !agreed)
            fail("the readers disagree on an ASCII character");
        glyphs.append(has);
        if (!QChar::isSpace(c) && !(has && agreed))
            answer.showsSheet = false;
    }
    // Embedded, the font shows each character itself, and the readers agree on all of them.
    font->ShouldEmbed = true;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const char32_t c = sheet[i];
        if (font->ShownCharacter(c) != c || !font->ReadersAgreeOn(c))
            fail("an embedded font shows another character than the one asked for");
        if (font->HasGlyphFor(c) != glyphs[i] && c != U'\u2219' && c != U'\u2212')
            fail("an embedded font has another glyph for a Windows ANSI character than a simple one");
    }
    return answer;
}

// Asks the font check of the family in the choice, with the sheets' characters and without. It
// never throws; it refuses the choice when, and only when, its face does not load or, with the
// characters, does not show one of them; a refusal is one line that names the family.
void checkFamily(const QString &family, Style style)
{
    const FaceAnswer face = askFace(family, style);
    for (const bool withSheet : {false, true}) {
        QString problem;
        try {
            problem = PDFClasses::FontProblem(family, style.bold, style.italic, withSheet ? gSheet : QString());
        } catch (...) {
            fail("the font check threw");
        }
        const bool passes = withSheet ? face.showsSheet : face.loads;
        if (passes && !problem.isEmpty())
            fail("the font check refuses a face that can be written");
        if (!passes && problem.isEmpty())
            fail("the font check passes a face that cannot be written");
        if (!problem.isEmpty()
            && (!problem.contains(QLatin1Char('"') + family + QLatin1Char('"')) || problem.contains(QLatin1Char('\n'))))
            fail("the font check's refusal is not one line naming the family");
    }
}

// A face with a glyph for every character of the sheets.
QByteArray completeFace()
{
    QList<QPair<int, int>> glyphs;
    for (const QChar c : std::as_const(gSheet))
        glyphs.append({c.unicode(), 1});
    return FontBuilder::WithCMap(FontBuilder::TinyFont().Data(),
                                 FontBuilder::CMap({{3, 1, FontBuilder::Format4Of(glyphs)}}));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The font check writes a line to the debug log for each face it cannot read, which is most
    // inputs: only critical and fatal messages are shown.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    gFolder = makeFolder();
    if (gFolder.isEmpty())
        fail("cannot make a temporary folder");
    auto locator = std::make_shared<FakeFontLocator>();
    for (const char *style : {"", "Bold", "Italic", "Bold Italic"}) {
        locator->Install(kTrueType, QLatin1String(style), filePath(QStringLiteral("fuzz.ttf")));
        locator->Install(kSuitcase, QLatin1String(style), filePath(QStringLiteral("fuzz.dfont")));
    }
    // Of the mixed family, the italic choice finds the regular face, the bold italic one the bold.
    gSheet = FontVariants::SheetCharacters();
    writeFile(filePath(QStringLiteral("complete.ttf")), completeFace());
    locator->Install(kMixed, QString(), filePath(QStringLiteral("complete.ttf")));
    locator->Install(kMixed, QStringLiteral("Bold"), filePath(QStringLiteral("fuzz.ttf")));
    gFake = locator;
    gLocator.emplace(locator);
    // The folder and the locator go at the end of the run, the folder with its files.
    std::atexit([] {
        gLocator.reset();
        gFake.reset();
        QDir(gFolder).removeRecursively();
    });
    if (!PDFClasses::FontProblem(kMixed, false, false, gSheet).isEmpty())
        fail("the complete face does not show the sheets' characters");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Style styles[3] = {{false, false}, {true, false}, {size % 2 == 1, true}};
    std::shared_ptr<PDFTrueTypeFontTable> head;
    const Outcome fontData = readData(bytes, &head);
    const Outcome trueTypeExpected[3] = {fontData, fontData, fontData};
    Outcome suitcaseExpected[3];
    for (int i = 0; i < 3; ++i)
        suitcaseExpected[i] = readSuitcaseData(bytes, styles[i]);

    const QString trueType = filePath(QStringLiteral("fuzz.ttf"));
    const QString suitcase = filePath(QStringLiteral("fuzz.dfont"));
    writeFile(trueType, bytes);
    writeFile(suitcase, bytes);
    readFile(kTrueType, trueType, bytes, styles, trueTypeExpected);
    readFile(kSuitcase, suitcase, bytes, styles, suitcaseExpected);
    readHeadTable(trueType, fontData.parse == 0, head);
    for (const bool embed : {false, true}) {
        writeDocument(kTrueType, styles[2], embed, fontData.parse);
        writeDocument(kSuitcase, styles[2], embed, suitcaseExpected[2].parse);
    }
    for (const Style style : {Style{false, false}, Style{true, false}, Style{false, true}, Style{true, true}}) {
        checkFamily(kTrueType, style);
        checkFamily(kSuitcase, style);
    }
    for (const Style style : {Style{true, false}, Style{true, true}})
        checkFamily(kMixed, style);
    QFile::remove(trueType);
    QFile::remove(suitcase);
    gFake->Asked.clear(); // the fake keeps every name asked for
    return 0;
}
