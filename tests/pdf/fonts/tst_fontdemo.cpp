// Pages of worksheet text in DejaVu Sans, Liberation Serif bold italic and Helvetica, written
// with simple and with embedded fonts and checked with the PDF tools a person would use: qpdf,
// pdffonts, pdftotext and its word boxes. The files stay in the test's build folder
// (fontdemo/), so they can be opened and looked at.

#include "FontTextItem.h"

#include "FontLocator.h"
#include "PDFDocument.h"
#include "PDFDocumentWriter.h"
#include "PDFFont.h"
#include "PDFCIDFont.h"
#include "PDFFontCache.h"
#include "PDFTextEncoding.h"
#include "PDFPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

struct Line
{
    QString family;
    bool bold;
    bool italic;
    QString text;
};

const QList<Line> &lines()
{
    static const QList<Line> l{
        {"DejaVu Sans", false, false, QStringLiteral("7 × 8 = 56")},
        {"DejaVu Sans", false, false, QStringLiteral("9 ÷ 3 = 3")},
        {"Liberation Serif", true, true, QStringLiteral("Name: (Anna) ______")},
        {"Liberation Serif", true, true, QStringLiteral("6 ∙ 4 = 24")},
        // Helvetica's middle dot (278) and divide sign (584) differ from those of Liberation Sans
        // (333, 549), which measures Helvetica here, so they stay out of the Helvetica lines.
        {"Helvetica", false, false, QStringLiteral("12 × 3 = 36")},
        {"Helvetica", false, false, QStringLiteral("Größe: 5 € – fünf")},
    };
    return l;
}

constexpr double kSize = 18;

// What a simple font shows of a text: "∙" as its middle dot.
QString shownSimple(const QString &text)
{
    QString s = text;
    s.replace(QChar(0x2219), QChar(0x00B7));
    return s;
}

// What an embedded font shows of a text. Its ToUnicode map gives each glyph the lowest of the
// characters that the font draws with it (of the first 256 codes and the characters the document
// shows in that font), so where a font draws two characters with one glyph (Liberation 1.x draws
// "∙" and "·" alike), the text reads back with the lower one. Which characters share a glyph
// is read from the font itself.
QString shownEmbedded(const QString &text, const PDFFont &font, const QString &fontText)
{
    const PDFCIDFont &cid = *font.CIDFont;
    QList<char32_t> candidates;
    for (int code = 0; code < 256; ++code)
        candidates.append(cid.UsesMacRoman() ? PDFTextEncoding::MacRomanToUnicode(quint8(code)) : char32_t(code));
    for (const QChar c : fontText)
        candidates.append(c.unicode());
    std::sort(candidates.begin(), candidates.end());
    QString s;
    for (const QChar c : text) {
        const qint32 glyph = cid.GlyphForCharacter(c.unicode());
        char32_t shown = c.unicode();
        for (const char32_t candidate : std::as_const(candidates)) {
            if (candidate < shown && cid.GlyphForCharacter(candidate) == glyph) {
                shown = candidate;
                break;
            }
        }
        s += QChar(char16_t(shown));
    }
    return s;
}

QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestFontDemo : public QObject
{
    Q_OBJECT

    QString mOut;

    QString writeDemo(bool embed)
    {
        PDFDocument document;
        for (int p = 1; p <= 2; ++p) {
            auto page = std::make_shared<PDFPage>(612, 792, 36, 36, 36, 36);
            double y = 60;
            page->Append(std::make_shared<FontTextItem>("Helvetica", true, false,
                                                        QStringLiteral("Page %1").arg(p), 20, y, kSize));
            for (const Line &line : lines()) {
                y += 40;
                page->Append(std::make_shared<FontTextItem>(line.family, line.bold, line.italic, line.text, 20, y, kSize));
            }
            document.AppendPage(page);
        }
        PDFDocumentWriter writer;
        writer.SourceDocument = &document;
        writer.EmbedFonts = embed;
        const QString path = QDir(mOut).filePath(embed ? "fontdemo-embedded.pdf" : "fontdemo.pdf");
        if (!writer.WriteToFile(path, nullptr))
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        for (const char *family : {"DejaVu Sans", "Liberation Serif", "Liberation Sans"}) {
            QVERIFY2(FontLocator::Instance()->FindFromName(QString::fromLatin1(family), QString()),
                     "the test fonts (fonts-dejavu-core, fonts-liberation2) are needed");
        }
        for (const char *tool : {"qpdf", "pdffonts", "pdftotext"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("qpdf and poppler-utils are needed");
        }
        mOut = QDir(QCoreApplication::applicationDirPath()).filePath("fontdemo");
        QVERIFY(QDir().mkpath(mOut));
    }

    void twoVersionsWithoutAScreen_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("plain") << false << false;
        QTest::newRow("bold") << true << false;
        QTest::newRow("italic") << false << true;
        QTest::newRow("bold italic") << true << true;
    }
    void twoVersionsWithoutAScreen()
    {
        // Liberation 1.x and 2.x are both installed, and no screen tells which one it draws:
        // the face fontconfig ranks first, the newer version, whatever the folders are called.
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        for (const char *family : {"Liberation Sans", "Liberation Serif", "Helvetica"}) {
            const PDFFont font(QString::fromLatin1(family), bold, italic);
            QCOMPARE(QFileInfo(font.FontFilePath()).dir().dirName(), QString("liberation2"));
        }
    }

    void demo_data()
    {
        QTest::addColumn<bool>("embed");
        QTest::newRow("simple fonts") << false;
        QTest::newRow("embedded fonts") << true;
    }
    void demo()
    {
        QFETCH(bool, embed);
        const QString path = writeDemo(embed);
        QVERIFY(!path.isEmpty());

        int code = -1;
        const QString check = run("qpdf", {"--check", path}, &code);
        QVERIFY2(code == 0 && check.contains("No syntax or stream encoding errors"), qPrintable(check));

        // Each font once, of its kind; embedded when asked.
        const QStringList fonts = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(fonts.size(), 4);
        QStringList expected = embed
            ? QStringList{"DejaVuSans|CID TrueType|yes", "LiberationSans|CID TrueType|yes",
                          "LiberationSans-Bold|CID TrueType|yes", "LiberationSerif-BoldItalic|CID TrueType|yes"}
            : QStringList{"DejaVuSans|TrueType|no", "Helvetica|Type 1|no", "Helvetica-Bold|Type 1|no",
                          "LiberationSerif-BoldItalic|TrueType|no"};
        QStringList listed;
        static const QRegularExpression row(
            QStringLiteral("^(\\S+)\\s+(CID TrueType|TrueType|Type 1)\\s+\\S+\\s+(yes|no)\\s"));
        for (const QString &line : fonts) {
            const auto m = row.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            listed << m.captured(1) + "|" + m.captured(2) + "|" + m.captured(3);
        }
        listed.sort();
        expected.sort();
        QCOMPARE(listed, expected);

        // What each line shows: a simple font shows its encoding's characters, an embedded one
        // its ToUnicode map's.
        PDFFontCache cache;
        auto shown = [&](const QString &family, bool bold, bool italic, const QString &textLine) {
            if (!embed)
                return shownSimple(textLine);
            QString fontText = QStringLiteral("Page 1Page 2");
            for (const Line &line : lines()) {
                if (line.family == family && line.bold == bold && line.italic == italic)
                    fontText += line.text;
            }
            return shownEmbedded(textLine, *cache.GetFont(family, bold, italic), fontText);
        };

        // The text comes back as drawn.
        const QString text = run("pdftotext", {"-raw", "-enc", "UTF-8", path, "-"});
        for (int p = 1; p <= 2; ++p)
            QVERIFY2(text.contains(QStringLiteral("Page %1").arg(p)), qPrintable(text));
        for (const Line &line : lines()) {
            const QString expected = shown(line.family, line.bold, line.italic, line.text);
            QVERIFY2(text.contains(expected), qPrintable(expected + " in\n" + text));
        }

        // Word boxes agree with our own widths within half a point.
        const QString boxes = run("pdftotext", {"-bbox", "-enc", "UTF-8", "-f", "1", "-l", "1", path, "-"});
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
        QList<QPair<QString, double>> words;
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const auto m = it.next();
            words.append({m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble()});
        }
        QList<QPair<QString, double>> ours;
        auto add = [&](const QString &family, bool bold, bool italic, const QString &textLine) {
            auto font = cache.GetFont(family, bold, italic);
            font->ShouldEmbed = embed; // measure as the write shows the text
            for (const QString &w : textLine.split(' ', Qt::SkipEmptyParts))
                ours.append({shown(family, bold, italic, w), font->GetNormalizedStringWidth(w) * kSize / 1000.0});
        };
        add("Helvetica", true, false, "Page 1");
        for (const Line &line : lines())
            add(line.family, line.bold, line.italic, line.text);
        QCOMPARE(words.size(), ours.size());
        for (qsizetype i = 0; i < words.size(); ++i) {
            QCOMPARE(words[i].first.replace("&amp;", "&"), ours[i].first);
            QVERIFY2(qAbs(words[i].second - ours[i].second) <= 0.5,
                     qPrintable(QStringLiteral("%1: pdftotext %2, ours %3")
                                    .arg(ours[i].first).arg(words[i].second).arg(ours[i].second)));
        }
    }
};

QTEST_GUILESS_MAIN(TestFontDemo)
#include "tst_fontdemo.moc"
