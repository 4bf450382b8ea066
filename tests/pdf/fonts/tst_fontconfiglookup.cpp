// The fontconfig lookup against a font folder of the test's own: a plain face, a condensed bold
// face and an oblique face of DejaVu Sans, and nothing else.

#include "support/MissingFont.h"
#include "FontLocator.h"
#include "PDFDocumentException.h"
#include "PDFFont.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Each case builds a PDFFont from a family and style, then checks which file the lookup chose and
// which style flags the font reports. The font folder and configuration are set up once, in
// initTestCase, before any lookup.
class TestFontconfigLookup : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    // Emplaced at the end of initTestCase, after FONTCONFIG_FILE points at the test's
    // configuration, and kept for every later test function.
    std::optional<FontLocator::Scoped> mScopedLocator;

    // Compares by file name only, since the chosen path lies inside a temporary folder whose name
    // changes from run to run.
    static QString fileOf(const PDFFont &font) { return QFileInfo(font.FontFilePath()).fileName(); }

private slots:
    void initTestCase()
    {
        const QString source = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
        for (const char *name : {"DejaVuSans.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSans-Oblique.ttf"}) {
            // A failure in initTestCase skips every other test function, so a missing source font
            // is reported once, with its path.
            if (!QFile::copy(source + QLatin1String(name), mDir.filePath(QLatin1String(name))))
                QFAIL(qPrintable(TestSupport::MissingFont(QLatin1String(name), source + QLatin1String(name))));
        }
        QFile config(mDir.filePath("fonts.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The configuration names the temporary folder as the only font directory and keeps the
        // cache inside it, so no system folder or shared cache is read.
        config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n<dir>"
                     + mDir.path().toUtf8() + "</dir>\n<cachedir>" + mDir.filePath("cache").toUtf8()
                     + "</cachedir>\n</fontconfig>\n");
        config.close();
        // Before the first fontconfig call of the process: only this folder is installed.
        qputenv("FONTCONFIG_FILE", mDir.filePath("fonts.conf").toUtf8());
        // Emplaced after qputenv, so the locator comes after the environment variable names this
        // configuration.
        mScopedLocator.emplace(nullptr);
    }

    void faces_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("boldAfter");
        QTest::addColumn<bool>("italicAfter");
        // Each row gives the requested family, bold and italic flags, the expected file name, and
        // the bold and italic flags the PDFFont reports after the lookup.
        QTest::newRow("plain") << "DejaVu Sans" << false << false << "DejaVuSans.ttf" << false << false;
        // No "DejaVu Sans Bold": the condensed bold has other widths and is not taken.
        QTest::newRow("bold falls back to plain")
            << "DejaVu Sans" << true << false << "DejaVuSans.ttf" << false << false;
        QTest::newRow("italic found as Oblique")
            << "DejaVu Sans" << false << true << "DejaVuSans-Oblique.ttf" << false << true;
        QTest::newRow("bold italic found as Oblique")
            << "DejaVu Sans" << true << true << "DejaVuSans-Oblique.ttf" << true << true;
        QTest::newRow("the condensed family by its own name")
            << "DejaVu Sans Condensed" << true << false << "DejaVuSansCondensed-Bold.ttf" << true << false;
        QTest::newRow("case does not matter") << "dejavu sans" << false << true << "DejaVuSans-Oblique.ttf"
                                              << false << true;
        // A desktop name, not a family in the folder, resolves to the plain face.
        QTest::newRow("the desktop font") << "System" << false << false << "DejaVuSans.ttf" << false << false;
    }
    void faces()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, file);
        QFETCH(bool, boldAfter);
        QFETCH(bool, italicAfter);
        // The constructor does the lookup itself, so FontFilePath, Bold and Italic can be read
        // straight away.
        PDFFont font(family, bold, italic);
        QCOMPARE(fileOf(font), file);
        QCOMPARE(font.Bold(), boldAfter);
        QCOMPARE(font.Italic(), italicAfter);
    }

    // Each family must fail with error number 7; reaching QFAIL means some face in the folder was
    // accepted for it.
    void notInstalled()
    {
        // Neither the family nor the Liberation face that stands in for Helvetica is here.
        for (const char *family : {"Helvetica", "Liberation Sans", "DejaVu Serif", "sans-serif"}) {
            try {
                PDFFont font(QString::fromLatin1(family), false, false);
                QFAIL(qPrintable(QStringLiteral("found %1 as %2").arg(QLatin1String(family), fileOf(font))));
            } catch (const PDFDocumentException &e) {
                QCOMPARE(e.ErrorNumber(), 7);
            }
        }
    }
};

// Runs without a QGuiApplication, so no screen takes part in the lookup.
QTEST_GUILESS_MAIN(TestFontconfigLookup)
#include "tst_fontconfiglookup.moc"
