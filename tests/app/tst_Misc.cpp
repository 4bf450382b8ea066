/*
 * Tests three helpers: the shared file-type descriptors, Misc::Reveal, and Misc::FontAvailable.
 * Reveal goes to a recording file manager that is installed for the test's scope, so the test can
 * check which calls were made. The font test first confirms through ORVANTO_REQUIRE_FONT that a
 * bundled test family is installed before it relies on that family.
 */
#include "support/MissingFont.h"
#include "FileTypes1.h"
#include "Misc.h"
#include "RecordingFileManager.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>

class tst_Misc : public QObject
{
    Q_OBJECT

private slots:
    void fileTypes()
    {
        const FileType &pdf = FileTypes1::ApplicationPdf();
        const FileType &ovs = FileTypes1::OrvantoSettings();
        // Comparing addresses checks that each accessor hands back the same object on every call.
        QCOMPARE(&pdf, &FileTypes1::ApplicationPdf());
        QCOMPARE(&ovs, &FileTypes1::OrvantoSettings());
        QCOMPARE(pdf.Name, QStringLiteral("application/pdf"));
        QCOMPARE(pdf.Extensions, QStringLiteral(".pdf"));
        // Both codes are four characters long, so "PDF " keeps its trailing space.
        QCOMPARE(pdf.MacType, QStringLiteral("PDF "));
        QCOMPARE(pdf.MacCreator, QStringLiteral("prvw"));
        QCOMPARE(ovs.Name, QStringLiteral("Orvanto Settings"));
        QCOMPARE(ovs.Extensions, QStringLiteral(".ovs"));
        QCOMPARE(ovs.MacType, QStringLiteral("TEXT"));
        QCOMPARE(ovs.MacCreator, QStringLiteral("xqOV"));
        QCOMPARE(ovs.Filter(), QStringLiteral("Orvanto Settings (*.ovs)"));
        // Matching ignores case and looks only at the last suffix, so a name ending in ".txt"
        // fails even when ".ovs" comes before it.
        QVERIFY(ovs.Matches(QStringLiteral("/a/b/Some.OVS")));
        QVERIFY(!ovs.Matches(QStringLiteral("/a/b/Some.ovs.txt")));
    }

    void reveal()
    {
        QTemporaryDir dir;
        // The spaces and quotes in the name show that the recorded call carries the path exactly
        // as given.
        const QString file = dir.filePath(QStringLiteral("a b \"c\".pdf"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();

        RecordingFileManager fm;
        const FileManager::Scoped scoped(&fm);
        // An empty path and a file that does not exist are dropped before any file manager is
        // asked.
        Misc::Reveal(QString());
        Misc::Reveal(dir.filePath(QStringLiteral("deleted.pdf")));
        QVERIFY(fm.calls.isEmpty());

        Misc::Reveal(file);
        QCOMPARE(fm.calls, QStringList{QStringLiteral("show ") + file});

        // No file manager answers: its folder is opened instead.
        fm.calls.clear();
        // With answers false the recorder reports failure, so Reveal falls back to opening the
        // file's folder as a second call.
        fm.answers = false;
        Misc::Reveal(file);
        QCOMPARE(fm.calls, (QStringList{QStringLiteral("show ") + file, QStringLiteral("open ") + dir.path()}));
    }

    void fontAvailable()
    {
        // A font of the test fonts (cmake/TestFonts.cmake).
        const QString installed = QStringLiteral("DejaVu Sans");
        ORVANTO_REQUIRE_FONT(QFontDatabase::families().contains(installed), installed);
        QVERIFY(Misc::FontAvailable(installed));
        // The lookup ignores case.
        QVERIFY(Misc::FontAvailable(installed.toUpper()));
        QVERIFY(Misc::FontAvailable(installed.toLower()));
        QVERIFY(!Misc::FontAvailable(QString()));
        // A longer name that only begins with an installed family does not match, so whole names
        // are compared.
        QVERIFY(!Misc::FontAvailable(installed + QStringLiteral(" Nonexistent")));
        // The desktop's fonts, by the names that stand for them, in any case.
        for (const char *name : {"System", "SmallSystem", "system", "SMALLSYSTEM"})
            QVERIFY2(Misc::FontAvailable(QString::fromLatin1(name)), name);
    }
};

QTEST_MAIN(tst_Misc)
#include "tst_Misc.moc"
