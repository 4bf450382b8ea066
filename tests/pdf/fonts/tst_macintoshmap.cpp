// A face without a Windows Unicode character map, named in a PDF without being embedded, as the
// readers draw it: each character a sheet uses on a page of its own, from the same glyphs behind
// a Windows Unicode map, behind a Macintosh map alone and behind a Macintosh map after a (0,3)
// Unicode one. The font check passes such a face for a character exactly when the readers that
// draw the face itself draw it from the face and from the Windows one alike.

#include "support/FakeFontLocator.h"
#include "support/MissingFont.h"
#include "FontTextItem.h"
#include "FontVariants.h"

#include "PDFClasses.h"
#include "PDFDocument.h"
#include "PDFDocumentWriter.h"
#include "PDFPage.h"
#include "pdf/document/PDFReaders.h"
#include "pdf/document/RecordingListener.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

struct Sign
{
    const char *name;
    QString character;
    bool alike; // poppler and Ghostscript draw it from either Macintosh face as from the Unicode one
};

// One page each, in this order. The PDF writes the multiplication and division signs as Windows
// ANSI 0xD7 and 0xF7 and the bullet operator as the middle dot 0xB7: through a Macintosh map
// these are the codes of the lozenge, the small tilde and the summation sign, which poppler and
// Ghostscript draw from the face.
const QList<Sign> &signs()
{
    static const QList<Sign> list{
        {"digit 0", QStringLiteral("0"), true},
        {"digit 5", QStringLiteral("5"), true},
        {"plus sign", QStringLiteral("+"), true},
        {"hyphen-minus", QStringLiteral("-"), true},
        {"comma", QStringLiteral(","), true},
        {"colon", QStringLiteral(":"), true},
        {"letter x", QStringLiteral("x"), true},
        {"asterisk", QStringLiteral("*"), true},
        {"slash", QStringLiteral("/"), true},
        {"letter N", QStringLiteral("N"), true},
        {"letter a", QStringLiteral("a"), true},
        {"letter P", QStringLiteral("P"), true},
        {"multiplication sign", QStringLiteral("\u00D7"), false},
        {"division sign", QStringLiteral("\u00F7"), false},
        {"bullet operator", QStringLiteral("\u2219"), false},
    };
    return list;
}

enum Face { Unicode, Macintosh, UnicodeAndMacintosh, FaceCount };

const char *faceName(int face)
{
    return face == Unicode ? "unicode" : face == Macintosh ? "macintosh" : "unicode-and-macintosh";
}

// The readers that draw the face named in the PDF, and so look its characters up in its map.
// MuPDF draws faces of its own in place of any that is not embedded, sized to the widths the PDF
// gives: which glyph it draws does not depend on the face's map. (It draws the multiplication
// sign narrower from the Macintosh face, whose width there is the question mark's.)
const QStringList kReaders{QStringLiteral("poppler"), QStringLiteral("Ghostscript")};

int inked(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 255;
    }
    return count;
}

int differing(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += qGray(a.pixel(x, y)) != qGray(b.pixel(x, y));
    }
    return count;
}

} // namespace

class TestMacintoshMap : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    QString mFacePath[FaceCount];
    // Each reader's pictures of the pages, one a sign, by face.
    QHash<QString, QList<QImage>> mPages[FaceCount];

    static QString run(const QProcessEnvironment &env, const QString &program, const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStandardPaths::findExecutable(program), args);
        if (!p.waitForFinished(120000))
            p.kill();
        const QString output = QString::fromLocal8Bit(p.readAll());
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return program + QStringLiteral(" failed: ") + output;
        return output;
    }

    static QList<QImage> pictures(const QDir &folder, const QString &prefix)
    {
        QList<QImage> images;
        for (const QString &file : folder.entryList({prefix + "-*.png"}, QDir::Files, QDir::Name))
            images.append(QImage(folder.filePath(file)));
        return images;
    }

    // Writes the face into a folder of its own, a PDF of one page a sign in it (not embedded),
    // and each reader's pictures of those pages, drawn with that face the only one installed.
    void drawFace(Face face)
    {
        const QString name = QString::fromLatin1(faceName(face));
        const QByteArray data = FontVariants::DejaVuSans(QString(), face != Unicode, face == UnicodeAndMacintosh);
        ORVANTO_REQUIRE_FONT(!data.isEmpty(), QStringLiteral("DejaVu Sans"));
        const QDir folder(mDir.filePath(name));
        QVERIFY(folder.mkpath("fonts") && folder.mkpath("pictures"));
        mFacePath[face] = folder.filePath("fonts/DejaVuSans.ttf");
        QFile font(mFacePath[face]);
        QVERIFY(font.open(QIODevice::WriteOnly) && font.write(data) == data.size());
        font.close();

        auto locator = std::make_shared<FakeFontLocator>();
        locator->Install("Face", "", mFacePath[face]);
        std::optional<FontLocator::Scoped> scoped(locator);
        PDFDocument document;
        for (const Sign &sign : signs()) {
            auto page = std::make_shared<PDFPage>(80, 80);
            page->Append(std::make_shared<FontTextItem>("Face", false, false, sign.character, 10, 60, 60));
            document.AppendPage(page);
        }
        PDFDocumentWriter writer;
        writer.SourceDocument = &document;
        writer.EmbedFonts = false;
        RecordingListener listener;
        QByteArray bytes;
        QVERIFY2(writer.WriteToString(bytes, &listener), qPrintable(listener.message()));
        scoped.reset();
        // Both faces keep DejaVu Sans's names: the readers look both up as "DejaVuSans".
        QVERIFY2(bytes.contains("/Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding "),
                 bytes.left(3000).constData());
        QVERIFY(!bytes.contains("/FontFile2"));
        const QString pdf = folder.filePath("signs.pdf");
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();

        // A fontconfig that knows the face's folder and nothing else.
        QFile conf(folder.filePath("fonts.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n<dir>"
                   + folder.filePath("fonts").toUtf8() + "</dir>\n<cachedir>" + folder.filePath("cache").toUtf8()
                   + "</cachedir>\n</fontconfig>\n");
        conf.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FONTCONFIG_FILE", conf.fileName());
        QCOMPARE(run(env, "fc-list", {"--format", "%{file}|%{postscriptname}\n"}), mFacePath[face] + "|DejaVuSans\n");
        // poppler takes the face itself for the font the PDF names, not a stand-in.
        const QString substitutes = run(env, "pdffonts", {"-subst", pdf});
        QVERIFY2(QRegularExpression("\\nDejaVuSans\\s+\\d+\\s+0\\s+DejaVu Sans\\s+" + QRegularExpression::escape(mFacePath[face])
                                    + "\\n").match(substitutes).hasMatch(),
                 qPrintable(substitutes));

        const QDir pictures(folder.filePath("pictures"));
        const QString poppler = run(env, "pdftoppm", {"-r", "72", "-gray", "-png", pdf, pictures.filePath("poppler")});
        QVERIFY2(poppler.isEmpty(), qPrintable(poppler));
        // This Ghostscript's PDF interpreter looks a face that is not embedded up in its font
        // path (newer ones ask fontconfig as well), else stands a face of its own in: it must say
        // it loads the face's file.
        const QString gs = run(env, "gs", {"-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pnggray", "-r72",
                                           "-sFONTPATH=" + folder.filePath("fonts"),
                                           "-sOutputFile=" + pictures.filePath("gs-%02d.png"), pdf});
        QVERIFY2(gs.contains("Loading font DejaVuSans (or substitute) from " + mFacePath[face] + "\n"), qPrintable(gs));
        // MuPDF draws its own faces for a font that is not embedded; it reads only the PDF.
        const QString mupdf = run(env, "mutool", {"draw", "-q", "-r", "72", "-c", "gray", "-o",
                                                  pictures.filePath("mupdf-%02d.png"), pdf});
        QVERIFY2(!mupdf.startsWith("mutool failed"), qPrintable(mupdf));

        mPages[face].insert("poppler", TestMacintoshMap::pictures(pictures, "poppler"));
        mPages[face].insert("Ghostscript", TestMacintoshMap::pictures(pictures, "gs"));
        mPages[face].insert("MuPDF", TestMacintoshMap::pictures(pictures, "mupdf"));
        for (const QString &reader : mPages[face].keys()) {
            const QList<QImage> pages = mPages[face].value(reader);
            QVERIFY2(pages.size() == signs().size(), qPrintable(reader));
            for (qsizetype i = 0; i < pages.size(); ++i)
                QVERIFY2(inked(pages[i]) > 0, qPrintable(reader + " draws nothing for the " + signs()[i].name));
        }
    }

private slots:
    void initTestCase()
    {
        if (!PDFReaders::Installed() || QStandardPaths::findExecutable("pdffonts").isEmpty()
            || QStandardPaths::findExecutable("fc-list").isEmpty())
            QSKIP("poppler-utils, mupdf-tools, Ghostscript, qpdf or fontconfig is not installed");
        QVERIFY(mDir.isValid());
        drawFace(Unicode);
        drawFace(Macintosh);
        drawFace(UnicodeAndMacintosh);
    }

    void checkPassesWhatIsDrawnAlike_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("page");
        for (const int face : {Macintosh, UnicodeAndMacintosh}) {
            for (int i = 0; i < signs().size(); ++i)
                QTest::addRow("%s, %s", faceName(face), signs()[i].name) << face << i;
        }
    }
    void checkPassesWhatIsDrawnAlike()
    {
        QFETCH(int, face);
        QFETCH(int, page);
        const Sign &sign = signs()[page];
        // Alike is pixel for pixel: both files hold the same glyph outlines and hinting, so a
        // reader that draws the same glyph draws the same pixels.
        bool alike = true;
        QStringList drawn;
        for (const QString &reader : kReaders) {
            const QImage &reference = mPages[Unicode].value(reader).at(page);
            const QImage &image = mPages[face].value(reader).at(page);
            QVERIFY2(inked(reference) > 0, qPrintable(reader + " draws nothing from the Unicode face"));
            const int apart = differing(reference, image);
            const bool blank = inked(image) == 0;
            drawn.append(reader + ": " + (blank ? QStringLiteral("nothing")
                                          : apart == 0 ? QStringLiteral("the same")
                                                       : QStringLiteral("%1 pixels apart").arg(apart)));
            alike = alike && !blank && apart == 0;
        }
        QVERIFY2(alike == sign.alike, qPrintable(drawn.join("; ")));

        auto locator = std::make_shared<FakeFontLocator>();
        locator->Install("Mac Only", "", mFacePath[face]);
        FontLocator::Scoped scoped(locator);
        const QString problem = PDFClasses::FontProblem("Mac Only", false, false, sign.character);
        QVERIFY2(problem.isEmpty() == alike,
                 qPrintable(QStringLiteral("%1; the check says \"%2\"").arg(drawn.join("; "), problem)));
    }
};

QTEST_GUILESS_MAIN(TestMacintoshMap)
#include "tst_macintoshmap.moc"
