/*
 * Tests the reading of TrueType and suitcase font files: where a face file is found, which files
 * are refused and with which error number and message, how the table directory is parsed, and what
 * widths and metrics come out of the tables. Each test puts a fake locator in place, through
 * readFont, so that the family "F" resolves to a file the test wrote into a temporary folder, or
 * parses bytes built by FontBuilder directly with parseData. The locator stays installed until
 * cleanup resets it after each test function, or after each data row.
 */
#include "support/FakeFontLocator.h"
#include "support/NamedPipe.h"
#include "FontBuilder.h"

#include "FontFileReader.h"
#include "FontHeadTable.h"
#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontFile.h"
#include "PDFFontMetrics.h"
#include "PDFFontUtil.h"
#include "PDFGlyphWidths.h"
#include "PDFTrueTypeCMap.h"
#include "PDFTrueTypeCMapSubtable.h"
#include "PDFTrueTypeFontTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <utility>

using namespace FontBuilder;

namespace {

// The result of one read: an error number of 0 and an empty message when nothing was thrown,
// otherwise the number and message of the PDFDocumentException caught.
struct Outcome
{
    qint32 error = 0;
    QString message;
};

// The fake locator of the last readFont, until the test ends.
std::optional<FontLocator::Scoped> gScopedLocator;

// Reads the file at `path` as the font "F" in the style asked for.
Outcome readFont(const QString &path, bool bold = false, bool italic = false,
                 std::shared_ptr<PDFFontFile> *file = nullptr)
{
    // Every style of "F" is installed at the same path, so a bold or italic request still lands on
    // the file under test.
    auto locator = std::make_shared<FakeFontLocator>();
    locator->Install("F", "", path);
    locator->Install("F", "Bold", path);
    locator->Install("F", "Italic", path);
    locator->Install("F", "Bold Italic", path);
    // Kept in the global so that the fake locator stays in place past this call, until cleanup
    // resets it.
    gScopedLocator.emplace(locator);
    try {
        auto font = std::make_shared<PDFFont>("F", bold, italic);
        // Only a file that parsed without throwing reaches the caller through `file`; on an
        // exception it is left as it was.
        auto parsed = std::make_shared<PDFFontFile>(font, true);
        if (file)
            *file = parsed;
    } catch (const PDFDocumentException &e) {
        return {e.ErrorNumber(), e.Message()};
    }
    return {};
}

Outcome parseData(const QByteArray &data, PDFFontFile *file = nullptr)
{
    // Used only when the caller gives no file of its own; it has no font behind it.
    PDFFontFile own(nullptr, false);
    try {
        (file ? file : &own)->ParseFontFileData(data);
    } catch (const PDFDocumentException &e) {
        return {e.ErrorNumber(), e.Message()};
    }
    return {};
}

// A failed QVERIFY or QCOMPARE here returns from this helper only; the failure is still recorded
// for the running test.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// Reads the name straight from the raw bytes of the parsed 'name' table.
QString psNameOf(const PDFFontFile &file)
{
    return PDFUtil::ReadPostScriptName(file.GetTable("name")->Data);
}

} // namespace

class TestFontFile : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    // All files of all tests go into the one temporary folder that lives as long as the test
    // object.
    QString path(const QString &name) const { return mDir.filePath(name); }

private slots:
    // Runs after every test function and data row, so no row sees the locator of the one before
    // it.
    void cleanup() { gScopedLocator.reset(); }

    void fileNamesAndFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message"); // %1 = the path
        // Suffixes are matched without regard to case: ".TTF" reads like ".ttf".
        QTest::newRow("upper-case .TTF") << "Geneva.TTF" << 0 << "";
        QTest::newRow(".ttf") << "Tiny.ttf" << 0 << "";
        // The suffix is taken from the first dot, so "Font.old.ttf" counts as ".old.ttf" and is
        // refused although it ends in ".ttf".
        QTest::newRow("first dot counts") << "Font.old.ttf" << 10
                                          << "Unknown font file format. File: %1";
        QTest::newRow(".otf") << "Font.otf" << 10 << "Unknown font file format. File: %1";
        QTest::newRow(".ttc") << "Font.ttc" << 10 << "Unknown font file format. File: %1";
        QTest::newRow(".dfont.bak") << "Font.dfont.bak" << 10
                                    << "Unknown font file format. File: %1";
        // A name without a suffix, or with ".suit", is not refused as an unknown format; it gets
        // as far as parsing and fails there.
        QTest::newRow("no extension") << "Font" << 10
                                      << "Could not parse font file for font \"F\".";
        QTest::newRow(".suit") << "Font.suit" << 10
                               << "Could not parse font file for font \"F\".";
    }

    void fileNamesAndFormats()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        QFETCH(QString, message);
        // Every row writes the same valid tiny font, so only the file name decides the outcome.
        writeFile(path(name), TinyFont().Data());
        const Outcome got = readFont(path(name));
        QCOMPARE(got.error, error);
        QCOMPARE(got.message, message.arg(path(name)));
    }

    void missingFileOrFolder_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("no file") << "gone.ttf";
        QTest::newRow("folder") << "folder.ttf";
        QTest::newRow("no path") << "";
    }

    void missingFileOrFolder()
    {
        QFETCH(QString, where);
        // Made in every row; after the first, mkdir returns false because the folder is already
        // there.
        QDir(mDir.path()).mkdir("folder.ttf");
        const Outcome got = readFont(where.isEmpty() ? QString() : path(where));
        // A missing file, a folder and an empty path all give error 1 and the same message.
        QCOMPARE(got.error, 1);
        QCOMPARE(got.message, QString("Could not find font file for font \"F\"."));
    }

    void notAFileIsRefusedAtOnce_data()
    {
        // A face file that fontconfig listed and that was replaced since by something that is no
        // file: every reader of font files refuses it, and none waits on a pipe for a writer.
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("socket") << "socket";
        QTest::newRow("device") << "device";
    }

    void notAFileIsRefusedAtOnce()
    {
        QFETCH(QString, kind);
        const QString file = path(kind + ".ttf");
        // The device case is a symbolic link to /dev/null under a ".ttf" name.
        if (kind == "pipe")
            QVERIFY(NamedPipe::Make(file));
        else if (kind == "socket")
            QVERIFY(NamedPipe::MakeSocket(file));
        else
            QVERIFY(QFile::link("/dev/null", file));

        // Unblocked runs the call with the special file in place; as the checks below read it, an
        // empty result means the call waited for a writer.
        const auto read = NamedPipe::Unblocked(file, [&] {
            FontFileReader::Failure failure = FontFileReader::Failure::None;
            // The size cap handed to the reader is the one PDFFontFile uses itself.
            const bool bytes = FontFileReader::Read(file, PDFFontFile::kMaxFontFileSize, &failure) != nullptr;
            return std::pair(bytes, failure);
        });
        QVERIFY2(read, "the font file reader waited for a writer");
        QVERIFY(!read->first);
        QVERIFY(read->second == FontFileReader::Failure::NotAFile);

        // Bold is asked here, and every style is installed at the same path, so the special file
        // is what gets opened.
        const auto font = NamedPipe::Unblocked(file, [&] { return readFont(file, true); });
        QVERIFY2(font, "reading the font waited for a writer");
        QCOMPARE(font->error, 3);
        QCOMPARE(font->message, QString("The font file for font \"F\" located at %1 is not a file that can be read "
                                        "(a pipe, a socket or a device).")
                                    .arg(file));

        const auto readable = NamedPipe::Unblocked(file, [&] {
            // Face index 0 of the file.
            return FontLocator::IsReadableTrueType(FontLocator::FontFile{file, 0, QString()});
        });
        QVERIFY2(readable, "the locator waited for a writer");
        QVERIFY(!*readable);
        const auto head = NamedPipe::Unblocked(file, [&] { return FontHeadTable::OfPlainFile(file); });
        QVERIFY2(head, "the head table's reader waited for a writer");
        QVERIFY(!*head);
    }

    void scalerTypes_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        const QByteArray tiny = TinyFont().Data();
        // Only the first four bytes change, so the tag alone decides the error; the message prints
        // the tag as hex.
        QTest::newRow("OTTO") << QByteArray("OTTO" + tiny.mid(4)) << 2
                              << "Invalid scaler type; expecting 0x74727565 or 0x00010000, but "
                                 "found 0x4F54544F.";
        QTest::newRow("ttcf") << QByteArray("ttcf" + tiny.mid(4)) << 2
                              << "Invalid scaler type; expecting 0x74727565 or 0x00010000, but "
                                 "found 0x74746366.";
        // With only two bytes, the message shows the value as four hex digits, 0x0001, rather than
        // eight.
        QTest::newRow("two bytes") << QByteArray::fromHex("0001") << 2
                                   << "Invalid scaler type; expecting 0x74727565 or 0x00010000, "
                                      "but found 0x0001.";
        QTest::newRow("true") << QByteArray("true" + tiny.mid(4)) << 0 << "";
        QTest::newRow("0x00010000") << tiny << 0 << "";
        // A directory with 'head' only parses up to the 'cmap' check and fails with error 5.
        QTest::newRow("no cmap") << Sfnt({{"head", QByteArray(54, '\0')}}) << 5
                                 << "'cmap' table missing from font \".\"";
        // A directory takes 12 header bytes and 16 per entry, so 40 bytes hold the header and one
        // and a half entries, and the second entry is cut off.
        QTest::newRow("directory cut short") << tiny.left(40) << 10
                                             << "Damaged font data: the font's table directory is "
                                                "cut short or points past its end.";
    }

    void scalerTypes()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, error);
        QFETCH(QString, message);
        const Outcome got = parseData(data);
        QCOMPARE(got.error, error);
        QCOMPARE(got.message, message);
    }

    void directoryTables()
    {
        PDFFontFile file(nullptr, false);
        QByteArray cmap = TinyFont().Tables().first().second;
        // The tag "name" appears twice; the table count of 2 below shows that the later entry
        // replaces the earlier one.
        QCOMPARE(parseData(Sfnt({{"name", "first"}, {"cmap", cmap}, {"name", "second"}}), &file)
                     .error,
                 0);
        QCOMPARE(file.TableCount(), 2);
        QCOMPARE(file.GetTable("name")->Data, QByteArray("second"));
        // A tag absent from the directory gives a null pointer rather than an exception.
        QCOMPARE(file.GetTable("glyf"), nullptr);

        PDFFontFile empty(nullptr, false);
        // A directory with no entries fails on the missing 'cmap', error 5, and keeps no tables.
        QCOMPARE(parseData(Sfnt({}), &empty).error, 5);
        QCOMPARE(empty.TableCount(), 0);
    }

    void hostileDirectoryIsRefused()
    {
        // 2000 entries that each claim the whole file: copying them would take gigabytes.
        QByteArray data = TinyFont().Data();
        data += QByteArray(100000, 'x');
        Bytes font;
        // Header: the 0x00010000 scaler, 2000 tables, and three zero search fields.
        font.u32(0x00010000).u16(2000).u16(0).u16(0).u16(0);
        for (int i = 0; i < 2000; ++i)
            font.u32(quint32(i)).u32(0).u32(0).u32(quint32(data.size() + 32012));
        // No entry reaches past the end, yet the read fails with error 10.
        QCOMPARE(parseData(font.b + data).error, 10);
    }

    void suitcaseChoosesTheStyle_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("chosen");
        const QStringList helvetica{"Helvetica", "Helvetica Bold", "Helvetica Oblique",
                                    "Helvetica BoldOblique"};
        QTest::newRow("bold italic") << helvetica << true << true << "Helvetica BoldOblique";
        QTest::newRow("bold") << helvetica << true << false << "Helvetica Bold";
        QTest::newRow("italic") << helvetica << false << true << "Helvetica Oblique";
        QTest::newRow("plain") << helvetica << false << false << "Helvetica";
        // Neither "Times" nor "Times Bold Italic" is bold without italic, so the first font in the
        // suitcase is taken.
        QTest::newRow("no name matches: the first")
            << QStringList{"Times", "Times Bold Italic"} << true << false << "Times";
        QTest::newRow("case does not matter")
            << QStringList{"X", "X BOLD ITALIC"} << true << true << "X BOLD ITALIC";
    }

    void suitcaseChoosesTheStyle()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, chosen);
        QList<SuitcaseFont> fonts;
        for (const QString &name : names) {
            TinyFont tiny;
            // Each font gets the style's name without spaces as its PostScript name, which is how
            // the chosen font is recognised afterwards.
            tiny.psName = QString(name).remove(' ');
            fonts.append({name, tiny.Data()});
        }
        writeFile(path("Suitcase.dfont"), Dfont(fonts));
        std::shared_ptr<PDFFontFile> file;
        const Outcome got = readFont(path("Suitcase.dfont"), bold, italic, &file);
        QCOMPARE(got.message, QString());
        QCOMPARE(psNameOf(*file), QString(chosen).remove(' '));
        // The chosen font must have a Windows Unicode (3, 1) encoding table.
        QVERIFY(file->CMap->GetEncodingTable(3, 1));
    }

    void damagedSuitcase_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("error");
        const QByteArray good = Dfont({{"A", TinyFont().Data()}});
        QTest::newRow("not a resource map") << QByteArray("hello, this is no suitcase at all")
                                            << 3;
        QTest::newRow("empty") << QByteArray() << 3;
        // Dropping the last 20 bytes cuts into the resource map.
        QTest::newRow("cut in the map") << good.left(good.size() - 20) << 3;
        QTest::newRow("no sfnt resources")
            << Dfont({{"A", TinyFont().Data()}}).replace(QByteArray("sfnt"), QByteArray("snd "))
            << 10;
        QByteArray lying = good;
        lying[256 + 3] = char(0x7F); // the font's length claims more than the data holds
        QTest::newRow("resource longer than the data") << lying << 3;
    }

    void damagedSuitcase()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, error);
        writeFile(path("Bad.dfont"), data);
        const Outcome got = readFont(path("Bad.dfont"));
        QCOMPARE(got.error, error);
        // Only failures to open the resource fork have their message checked.
        if (error == 3) {
            QCOMPARE(got.message, QString("Failed to open resource fork for font \"F\" located at "
                                          "%1.")
                                      .arg(path("Bad.dfont")));
        }
    }

    void glyphWidthsAndMetrics()
    {
        TinyFont tiny;
        tiny.unitsPerEm = 2048;
        tiny.ascender = 1854;
        tiny.descender = -434;
        tiny.lineGap = 67;
        // Given negative; the metric below comes out positive.
        tiny.underlineThickness = -150;
        PDFFontFile file(nullptr, false);
        file.ParseFontFileData(tiny.Data());
        const PDFGlyphWidths widths(file, "F");
        QCOMPARE(widths.UnitsPerEM, 2048);
        // The tiny font has three metrics; glyphs past the last one take the last advance width,
        // and a negative glyph gets 0.
        QCOMPARE(widths.mGlyphWidths.size(), 3);
        // Widths are scaled to 1000 units per em: 500 / 2048 * 1000 = 244.140625.
        QCOMPARE(widths.GlyphWidth(0), 500 / 2048.0 * 1000);
        QCOMPARE(widths.GlyphWidth(2), 700 / 2048.0 * 1000);
        QCOMPARE(widths.GlyphWidth(8), 700 / 2048.0 * 1000); // past the last metric
        // 16 and 16384 are accepted here; 15 and 16385 are refused in unmeasurableFonts.
        for (int unitsPerEm : {16, 16384}) { // the ends of the range TrueType allows
            TinyFont edge;
            edge.unitsPerEm = unitsPerEm;
            PDFFontFile edgeFile(nullptr, false);
            edgeFile.ParseFontFileData(edge.Data());
            QCOMPARE(PDFGlyphWidths(edgeFile, "F").UnitsPerEM, unitsPerEm);
        }
        QCOMPARE(widths.GlyphWidth(-1), 0.0);
        QCOMPARE(widths.CharacterWidth('B'), 700 / 2048.0 * 1000); // glyph 2
        QCOMPARE(widths.CharacterWidth('1'), 500 / 2048.0 * 1000); // unmapped: glyph 0

        PDFFontMetrics m;
        m.GetInfoFromFontFile(file, widths);
        // 1854 / 2048 * 1000 = 905.2734375; descent and leading scale the same way.
        QCOMPARE(m.Ascent, 905.2734375f);
        QCOMPARE(m.Descent, -211.9140625f);
        QCOMPARE(m.Leading, 32.71484375f);
        QCOMPARE(m.ItalicAngle, -11.5f);
        QCOMPARE(m.UnderlineThickness, 73.2421875f);
        // 54.931640625 is three quarters of the underline thickness of 73.2421875.
        QCOMPARE(m.StrikeoutThickness, 54.931640625f);
        // 271.58203125 is three tenths of the ascent of 905.2734375.
        QCOMPARE(m.StrikeoutPosition, 271.58203125f);
        QCOMPARE(m.StemV, float(widths.CharacterWidth('l')));
        // The four are checked together through their sum.
        QCOMPARE(m.AvgAdvanceWidth + m.CapHeight + m.xHeight + m.StemH, 0.0f);
    }

    void metricsFromOs2AndWithoutPost()
    {
        TinyFont tiny;
        tiny.os2 = true;
        tiny.post = false;
        PDFFontFile file(nullptr, false);
        file.ParseFontFileData(tiny.Data());
        const PDFGlyphWidths widths(file, "F");
        PDFFontMetrics m;
        m.GetInfoFromFontFile(file, widths);
        // With an 'OS/2' table present and no 'post' table, the strikeout values and the ascent
        // come out as below, and the italic angle is 0.
        QCOMPARE(m.StrikeoutThickness, 70.0f);
        QCOMPARE(m.StrikeoutPosition, 300.0f);
        QCOMPARE(m.ItalicAngle, 0.0f);
        QCOMPARE(m.Ascent, 800.0f);
    }

    void unmeasurableFonts_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        auto without = [](const QByteArray &tag) {
            auto tables = TinyFont().Tables();
            tables.removeIf([&](const auto &t) { return t.first == tag; });
            return Sfnt(tables);
        };
        auto replaced = [](const QByteArray &tag, const QByteArray &data) {
            auto tables = TinyFont().Tables();
            for (auto &t : tables) {
                if (t.first == tag)
                    t.second = data;
            }
            return Sfnt(tables);
        };
        TinyFont zero;
        zero.unitsPerEm = 0;
        // The font name in these messages is written as "F." with the full stop inside the quotes.
        QTest::newRow("no hhea") << without("hhea") << 5 << "'hhea' table missing from font \"F.\"";
        QTest::newRow("no head") << without("head") << 5 << "'head' table missing from font \"F.\"";
        QTest::newRow("no hmtx") << without("hmtx") << 5 << "'hmtx' table missing from font \"F.\"";
        QTest::newRow("units per em 0") << zero.Data() << 10
                                        << "The font \"F\" gives 0 units per em.";
        TinyFont tiny15;
        tiny15.unitsPerEm = 15;
        TinyFont huge;
        huge.unitsPerEm = 16385;
        QTest::newRow("units per em 15") << tiny15.Data() << 10 << "The font \"F\" gives 15 units per em.";
        QTest::newRow("units per em 16385") << huge.Data() << 10 << "The font \"F\" gives 16385 units per em.";
        // A cmap with only a (3, 0) format 6 table gives no usable encoding.
        QTest::newRow("symbol font only")
            << replaced("cmap", CMap({{3, 0, Format6(32, {1})}})) << 5
            << "Could not find a usable encoding table for font F.";
        QTest::newRow("hmtx shorter than its count")
            << replaced("hmtx", QByteArray(6, '\0')) << 10
            << "Damaged font data: the 'hmtx' table is cut short or points past its end.";
        QTest::newRow("hhea cut short") << replaced("hhea", QByteArray(20, '\0')) << 10
                                        << "Damaged font data: the 'hhea' table is cut short or "
                                           "points past its end.";
    }

    void unmeasurableFonts()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, error);
        QFETCH(QString, message);
        PDFFontFile file(nullptr, false);
        // Outside the try: parsing must succeed, and only the measuring below may throw.
        file.ParseFontFileData(data);
        try {
            PDFGlyphWidths widths(file, "F");
            QFAIL("the font was measured");
        } catch (const PDFDocumentException &e) {
            QCOMPARE(e.ErrorNumber(), error);
            QCOMPARE(e.Message(), message);
        }
    }

    void postScriptNames_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("name");
        auto table = [](const QList<QPair<QList<int>, QByteArray>> &records) {
            Bytes head, strings;
            // The strings start after the 6-byte header and 12 bytes per record; with two records,
            // at 30.
            head.u16(0).u16(int(records.size())).u16(6 + 12 * int(records.size()));
            for (const auto &r : records) {
                // Each record holds platform, encoding, language 0 and name ID, followed by the
                // string's length and its offset from the start of the strings.
                head.u16(r.first[0]).u16(r.first[1]).u16(0).u16(r.first[2]);
                head.u16(int(r.second.size())).u16(int(strings.b.size()));
                strings.raw(r.second);
            }
            return head.b + strings.b;
        };
        // The first record with name ID 6 wins, even though a Windows one follows; Mac platform
        // strings are decoded from Mac Roman.
        QTest::newRow("mac first") << table({{{1, 0, 1}, "Family"}, {{1, 0, 6}, "Caf\x8E-Bold"},
                                             {{3, 1, 6}, QByteArray("\0X", 2)}})
                                   << QString::fromUtf8("Café-Bold");
        QTest::newRow("windows first") << table({{{3, 1, 6}, QByteArray("\0A\0b", 4)},
                                                 {{1, 0, 6}, "Mac"}})
                                       << "Ab";
        // A UTF-16 string of odd length keeps its last byte as a character of its own, here a NUL.
        QTest::newRow("odd UTF-16 length") << table({{{0, 3, 6}, QByteArray("\0A\0", 3)}})
                                           << QString("A") + QChar(0);
        QTest::newRow("other platform is UTF-8") << table({{{2, 0, 6}, "Ab"}}) << "Ab";
        QTest::newRow("no name 6") << table({{{3, 1, 4}, QByteArray("\0A", 2)}}) << "";
        QTest::newRow("string outside: next record")
            << table({{{3, 1, 6}, ""}, {{1, 0, 6}, "Ok"}}).replace(16, 2, "\xFF\xFF") << "Ok";
        // A count of 500 with no records behind it gives an empty name rather than a read past the
        // end.
        QTest::newRow("count past the end") << Bytes().u16(0).u16(500).u16(0).b << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void postScriptNames()
    {
        QFETCH(QByteArray, table);
        QFETCH(QString, name);
        QCOMPARE(PDFUtil::ReadPostScriptName(table), name);
    }
};

// No QApplication object is made; the tests need none.
QTEST_APPLESS_MAIN(TestFontFile)
#include "tst_fontfile.moc"
