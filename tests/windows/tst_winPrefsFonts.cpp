// Every name the Preferences font list offers on the test desktop (cmake/TestFonts.cmake), among
// them the names Qt makes for a family that several foundries ship ("Nimbus Sans [UKWN]") and for
// the generic families ("Sans Serif"), a family installed in a bold face only, families whose
// only faces are italic ones with PostScript outlines ("Nimbus Sans [URW ]", "Z003 [urw]"), and a
// face whose full name is not its family and style ("DejaVu Math TeX Gyre"): the PDF either draws
// the very face the screen draws for it, or the font check refuses it before the save dialog and
// says why.

#include "support/MissingFont.h"
#include "PDFClasses.h"
#include "PDFFont.h"
#include "winPrefs.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <QtTest>

namespace {

// The tables that tell one face from another, also two versions of one face.
QByteArray identity(const QRawFont &face)
{
    return face.fontTable("head") + face.fontTable("name");
}

// The font the screen draws a name of the list with.
QFont screenFont(const QString &name)
{
    if (name == QLatin1String("System"))
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (name == QLatin1String("SmallSystem"))
        return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    return QFont(name);
}

} // namespace

class TestWinPrefsFonts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariable("ORVANTO_TEST_DESKTOP") == "noto",
                 "run through ctest: the test fonts are set up by the build");
        // The cases are all there: foundries of one family, generic names, CFF and Type 1 families,
        // a full name that is not family and style.
        const QStringList names = winPrefs::FontNames();
        for (const char *name : {"Nimbus Sans [UKWN]", "Nimbus Sans [urw]", "Nimbus Sans [URW ]", "Z003 [urw]",
                                 "Z003 [UKWN]", "DejaVu Math TeX Gyre", "Sans Serif", "Serif", "Monospace",
                                 "Cantarell", "SmallSystem", "System"})
            QVERIFY2(names.contains(QLatin1String(name)),
                     qPrintable(TestSupport::MissingFont(QLatin1String(name),
                                                         QStringLiteral("the list holds %1").arg(names.join(", ")))));
    }

    void everyNameExportsAsShownOrIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = winPrefs::FontNames();
        for (qsizetype i = 0; i < names.size(); ++i)
            QTest::addRow("%s #%d", qPrintable(names.at(i)), int(i)) << names.at(i);
    }
    void everyNameExportsAsShownOrIsRefused()
    {
        QFETCH(QString, name);
        const QRawFont screen = QRawFont::fromFont(screenFont(name));
        QVERIFY(screen.isValid());
        const QString problem = PDFClasses::FontProblem(name, false, false);
        if (problem.isEmpty()) {
            const PDFFont font(name, false, false);
            QVERIFY2(identity(QRawFont(font.FontFilePath(), 12)) == identity(screen),
                     qPrintable(QStringLiteral("the PDF draws %1, the screen %2 %3")
                                    .arg(font.FontFilePath(), screen.familyName(), screen.styleName())));
        } else {
            // Refused for what the face is, never as a font that is not there: the list offers
            // only what is installed.
            QVERIFY2(!problem.startsWith(QLatin1String("No installed font")), qPrintable(problem));
        }
    }
};

QTEST_MAIN(TestWinPrefsFonts)
#include "tst_winPrefsFonts.moc"
