// "System" on a desktop whose sans-serif font is a CFF-based OpenType face that the PDF writer
// cannot read: a font folder of the test's own where fontconfig prefers Nimbus Sans (.otf) for
// sans-serif and also holds DejaVu Sans (.ttf).

#include "support/MissingFont.h"
#include "FontLocator.h"
#include "PDFClasses.h"
#include "PDFFont.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestSystemFont : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    std::optional<FontLocator::Scoped> mScopedLocator;

private slots:
    void initTestCase()
    {
        const QStringList sources{"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        for (const QString &source : sources) {
            if (!QFile::copy(source, mDir.filePath(QFileInfo(source).fileName())))
                QFAIL(qPrintable(TestSupport::MissingFont(QFileInfo(source).baseName(), source)));
        }
        QFile config(mDir.filePath("fonts.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n<dir>"
                     + mDir.path().toUtf8() + "</dir>\n<cachedir>" + mDir.filePath("cache").toUtf8()
                     + "</cachedir>\n<alias><family>sans-serif</family><prefer><family>Nimbus Sans</family>"
                       "<family>DejaVu Sans</family></prefer></alias>\n</fontconfig>\n");
        config.close();
        qputenv("FONTCONFIG_FILE", mDir.filePath("fonts.conf").toUtf8());
        mScopedLocator.emplace(nullptr);
    }

    void systemIsAReadableTrueTypeFace()
    {
        // Nimbus Sans is installed, but only as CFF outlines.
        QVERIFY(FontLocator::Instance()->FindFromName("Nimbus Sans", QString()) != 0);
        QVERIFY(!PDFClasses::FontProblem("Nimbus Sans", false, false).isEmpty());
        QCOMPARE(FontLocator::Instance()->DesktopFamily("System"), QString("DejaVu Sans"));
        PDFFont font("System", false, false);
        QCOMPARE(QFileInfo(font.FontFilePath()).fileName(), QString("DejaVuSans.ttf"));
        QCOMPARE(PDFClasses::FontProblem("System", false, false), QString());
        QCOMPARE(PDFClasses::FontProblem("SmallSystem", true, false), QString());
    }
};

QTEST_GUILESS_MAIN(TestSystemFont)
#include "tst_systemfont.moc"
