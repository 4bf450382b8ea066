// Every file the program writes, written onto a full disk over an old file: the old file stays
// byte for byte, nothing is left beside it, and the failure is reported with its cause.

#include "App.h"
#include "AppSettings.h"
#include "DesktopRegistry.h"
#include "FileAssociation.h"
#include "PDFDocument.h"
#include "PDFDocumentException.h"
#include "PDFDocumentWriter.h"
#include "PDFPage.h"
#include "PDFWriteEventListener.h"
#include "Platform.h"
#include "Preferences.h"
#include "SettingsDocument.h"
#include "WholeFile.h"
#include "tSavePics.h"

#include "support/PlatformFakes.h"
#include "support/ScratchDisk.h"
#include "support/TestApp.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray kOld("the old file, as it was before the disk filled up\n");
const QString kFull = QStringLiteral("No space left on device.");


QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeOld(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(kOld) == kOld.size();
}


class SettingsWindow : public SettingsDocument::Window
{
public:
    AppSettings *DocumentSettings() override { return &settings; }
    QWidget *DocumentParent() override { return nullptr; }
    QString &DocumentPath() override { return path; }
    void ShowLoadedSettings() override {}
    AppSettings settings;
    QString path;
};

class CauseListener : public PDFWriteEventListener
{
public:
    bool WriteProgress(double) override { return false; }
    void WriteFailed(const PDFDocumentException &error) override { causes << error.Cause(); }
    QStringList causes;
};

PageLayout::PageGeometry blankPage(const PageLayout::PageRequest &)
{
    return {};
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::UseTestFolders(); }
    void everyFileStaysOnAFullDisk_data();
    void everyFileStaysOnAFullDisk();
    void writesAndReplaces();
    void causeOfAFileThatCannotBeMade();
};

void TestWholeFile::everyFileStaysOnAFullDisk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("preferences and page setup at quit") << "preferences";
    QTest::newRow("settings document (Save Settings)") << "settings";
    QTest::newRow("desktop entry, MIME package and icons") << "registration";
    QTest::newRow("picture (Save as Images)") << "picture";
    QTest::newRow("PDF") << "pdf";
}

// The disk is full to its last byte, so each new file is made (it takes no room yet) but its
// bytes never reach the disk: most of these files are smaller than the buffer in front of the
// disk, so only the last flush before the new file is put in place fails.
void TestWholeFile::everyFileStaysOnAFullDisk()
{
    QFETCH(QString, kind);
    ScratchDisk disk(64 * 1024);
    if (!disk.mounted())
        QSKIP("no disk of its own can be mounted here (needs root)");
    RecordingMessageBoxes boxes;
    const Platform::ScopedMessageBoxes scopedBoxes(&boxes);
    const Preferences::ScopedFolder prefsFolder(disk.path());

    QStringList old;       // the files that must stay, relative to the disk
    QStringList reported;  // what the user (or the next start) is told
    QStringList expected;
    // Put in place on the disk before it fills up.
    auto keep = [&](const QStringList &names) {
        old = names;
        for (const QString &name : names)
            QVERIFY(writeOld(disk.filePath(name)));
        QVERIFY(disk.fill(QStringLiteral("filler")));
    };

    if (kind == "preferences") {
        std::unique_ptr<App> app = TestSupport::StartApp();
        app->PageSetup = QStringLiteral("<page paper=\"A4\"/>");
        keep({QStringLiteral("Orvanto_Prefs.plist"), QStringLiteral("Orvanto_PagePrefs.plist")});
        app->Pref_Sheets = 7;
        app->Event_Close();
        expected = QStringList{QStringLiteral("couldn't write preferences File\n") + kFull,
                               QStringLiteral("couldn't write page preferences File\n") + kFull};
    } else if (kind == "settings") {
        keep({QStringLiteral("week 12.ovs")});
        RecordingFileDialogs dialogs;
        const Platform::ScopedFileDialogs scopedDialogs(&dialogs);
        dialogs.answer = disk.filePath(QStringLiteral("week 12.ovs"));
        SettingsWindow window;
        window.path = QStringLiteral("unchanged");
        SettingsDocument::SaveSettings(window);
        QCOMPARE(window.path, QStringLiteral("unchanged"));
        expected = QStringList{QStringLiteral("Error writing settings file\n") + kFull};
    } else if (kind == "registration") {
        QTemporaryDir icons;
        const QString icon = icons.filePath(QStringLiteral("document.png"));
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::darkBlue);
        QVERIFY(picture.save(icon));
        auto registration = [&](DesktopRegistry &registry) {
            FileAssociation fa(registry);
            fa.AddExtension(QStringLiteral(".ovs"), QStringLiteral(".ovs"), QString(), QString());
            fa.AddVerb(QStringLiteral("open"), QStringLiteral("\"/opt/orvanto/Orvanto\" \"%1\""));
            fa.CompanyName(QStringLiteral("Brannock"));
            fa.ProductName(QStringLiteral("Orvanto"));
            fa.FriendlyName(QStringLiteral("Orvanto Settings"));
            fa.Version(1);
            fa.IconPath(icon);
            return fa.Register();
        };
        // The files of an earlier registration, the same ones this one writes.
        DesktopRegistry earlier(disk.path(), false);
        QVERIFY(registration(earlier));
        QStringList names;
        for (const QString &path : earlier.WrittenFiles())
            names << QDir(disk.path()).relativeFilePath(path);
        QCOMPARE(names.size(), 4); // MIME package, desktop entry, two icons
        keep(names);
        DesktopRegistry registry(disk.path(), false);
        QVERIFY(!registration(registry)); // so it is tried again at the next start
        reported = registry.FailedWrites();
        for (const QString &name : std::as_const(names))
            expected << disk.filePath(name) + QStringLiteral(": ") + kFull;
    } else if (kind == "picture") {
        keep({QStringLiteral("Orvanto001.jpg")});
        tSavePics w; // one sheet, no solution sheet
        w.SizeX = 120;
        w.SizeY = 90;
        w.SetName = QStringLiteral("Orvanto");
        w.f = disk.path();
        w.DrawPage = &blankPage;
        w.start();
        w.wait();
        QCOMPARE(w.result().outcome, ExportResult::Outcome::Failed);
        reported << w.result().message;
        expected << QStringLiteral("The picture \"%1\" could not be saved: %2\n\nNo picture of the new set was "
                                   "written: the old set in this folder is unchanged.")
                        .arg(disk.filePath(QStringLiteral("Orvanto001.jpg")), kFull);
    } else if (kind == "pdf") {
        keep({QStringLiteral("sheets.pdf")});
        PDFDocument doc;
        doc.AppendPage(std::make_shared<PDFPage>(612, 792));
        PDFDocumentWriter writer;
        writer.SourceDocument = &doc;
        CauseListener listener;
        QVERIFY(!writer.WriteToFile(disk.filePath(QStringLiteral("sheets.pdf")), &listener));
        reported = listener.causes;
        expected << kFull;
    }
    if (QTest::currentTestFailed())
        return;

    for (const RecordingMessageBoxes::Message &m : std::as_const(boxes.shown))
        reported << m.message;
    QCOMPARE(reported, expected);
    for (const QString &name : std::as_const(old))
        QCOMPARE(disk.read(name), kOld);
    QStringList left = old;
    left << QStringLiteral("filler");
    left.sort();
    QCOMPARE(disk.files(), left);
}

// Where there is room, the new content replaces the old whole, and nothing else is left.
void TestWholeFile::writesAndReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(WholeFile::WriteAll(path, "first"));
    QString cause = QStringLiteral("untouched");
    QVERIFY(WholeFile::WriteAll(path, "second, longer", &cause));
    QCOMPARE(cause, QStringLiteral("untouched"));
    QCOMPARE(contents(path), QByteArray("second, longer"));

    WholeFile parts(path);
    QVERIFY(parts.Open());
    QVERIFY(parts.Write("one "));
    QVERIFY(parts.Flush());
    QVERIFY(parts.Write("two"));
    QCOMPARE(contents(path), QByteArray("second, longer")); // not before the commit
    QVERIFY(parts.Commit());
    QVERIFY(!parts.Failed());
    QCOMPARE(contents(path), QByteArray("one two"));

    {
        WholeFile dropped(path);
        QVERIFY(dropped.Open());
        QVERIFY(dropped.Write("never"));
    } // not committed
    WholeFile cancelled(path);
    QVERIFY(cancelled.Open());
    QVERIFY(cancelled.Write("never"));
    cancelled.Cancel();
    QVERIFY(!cancelled.Commit());
    QCOMPARE(contents(path), QByteArray("one two"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
}

// A file that cannot even be made names the reason in the same words as a failed write.
void TestWholeFile::causeOfAFileThatCannotBeMade()
{
    QTemporaryDir dir;
    const QString base = dir.path();
    QString cause;
    QVERIFY(!WholeFile::WriteAll(base + QStringLiteral("/missing/a.txt"), "x", &cause));
    QCOMPARE(cause, QStringLiteral("The folder \"%1/missing\" does not exist.").arg(base));

    ScratchDisk disk(64 * 1024);
    if (!disk.mounted())
        QSKIP("no disk of its own can be mounted here (needs root)");
    QVERIFY(writeOld(disk.filePath(QStringLiteral("a.txt"))));
    QVERIFY(disk.makeReadOnly());
    WholeFile file(disk.filePath(QStringLiteral("a.txt")));
    QVERIFY(!file.Open());
    QVERIFY(file.Failed());
    QCOMPARE(file.Cause(), QStringLiteral("The folder \"%1\" cannot be written: Read-only file system.").arg(disk.path()));
    QCOMPARE(disk.read(QStringLiteral("a.txt")), kOld);
}

QTEST_MAIN(TestWholeFile)
#include "tst_WholeFile.moc"
