// A PDF export whose face file changes while the save dialog is open: the font check passed on a
// face that fontconfig lists, then its file became a named pipe or grew beyond the size limit.
// The export ends at once with what the writer says of that file, and neither waits on the pipe
// nor reads the large file: nothing else (QRawFont on the path, the screen's font of the family,
// which Qt finds through fontconfig at that very file) measures in its place. Font folders of the
// test's own, which fontconfig never looks at again once it has listed them.

#include "MyPDFGraphics.h"
#include "PDFClasses.h"
#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontFile.h"
#include "PDFGraphics.h"
#include "PageLayout.h"
#include "support/MissingFont.h"
#include "support/NamedPipe.h"
#include "support/OwnFontFolders.h"
#include "tSavePDF.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Each face in a folder of its own, so that each row changes a file no other row uses.
struct Installed
{
    const char *folder;
    const char *family;
    const char *file;
};
constexpr Installed kFaces[] = {
    {"sans", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"serif", "DejaVu Serif", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
};

QString copyOf(const QTemporaryDir &dir, const Installed &face)
{
    return dir.filePath(QLatin1String(face.folder) + QLatin1Char('/') + QFileInfo(QLatin1String(face.file)).fileName());
}

// The bytes this process has read through read() and its kind so far (from the page cache too).
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

class TestExportFaceFile : public QObject
{
    Q_OBJECT

public:
    explicit TestExportFaceFile(const QTemporaryDir &dir) : mDir(dir) {}

private:
    const QTemporaryDir &mDir;

private slots:
    void aFaceFileTheReaderRefusesEndsTheExportAtOnce_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("change"); // "pipe" or "large"
        QTest::newRow("turned into a named pipe") << "DejaVu Sans" << "pipe";
        QTest::newRow("grown beyond the size limit") << "DejaVu Serif" << "large";
    }
    void aFaceFileTheReaderRefusesEndsTheExportAtOnce()
    {
        QFETCH(QString, family);
        QFETCH(QString, change);
        const auto face = std::find_if(std::begin(kFaces), std::end(kFaces),
                                       [&](const Installed &f) { return family == QLatin1String(f.family); });
        QVERIFY(face != std::end(kFaces));
        const QString path = copyOf(mDir, *face);

        // The main window's check before the save dialog: the face fontconfig lists passes.
        SheetSettings settings;
        settings.font = family;
        settings.sheets = 3;
        settings.solutions = true;
        settings.operand1Min = 1;
        settings.operand1Max = 99;
        settings.operand2Min = 1;
        settings.operand2Max = 99;
        settings.resultMin = 0;
        settings.resultMax = 200;
        settings.operators = {0};
        QCOMPARE(PDFClasses::FontProblem(family, false, false, PageLayout::DrawnCharacters(settings)), QString());
        QCOMPARE(PDFFont(family, false, false).FontFilePath(), path);

        // While the dialog is open the file changes.
        if (change == "pipe") {
            QVERIFY(QFile::remove(path));
            QVERIFY(NamedPipe::Make(path));
        } else {
            QVERIFY(QFile(path).resize(PDFFontFile::kMaxFontFileSize + 1)); // sparse: costs no disk
        }
        // What the writer says of that file.
        const auto written = NamedPipe::Unblocked(path, [&] {
            try {
                std::make_shared<PDFFont>(family, false, false)->LoadFontData();
            } catch (const PDFDocumentException &e) {
                return e.Message();
            }
            return QString();
        });
        QVERIFY2(written && !written->isEmpty(), "the writer read the file");

        tSavePDF w;
        auto g = std::make_shared<MyPDFGraphics>(std::make_shared<PDFGraphics>(612, 792));
        g->TextFont(family);
        w.g = g;
        const QString file = mDir.filePath(QStringLiteral("sheets.pdf"));
        w.File = file;
        w.Settings = settings;
        w.Seed = 7;
        w.DrawPage = &PageLayout::DrawPage;
        QSignalSpy done(&w, &tSavePDF::Done);
        const qint64 before = bytesRead();
        QVERIFY(before >= 0);
        w.start();
        // Released after some seconds if it waits on the pipe, so that the test fails instead.
        const auto ended = NamedPipe::Unblocked(path, [&] {
            w.wait();
            return true;
        });
        const qint64 read = bytesRead() - before;
        QVERIFY2(ended, "the export waited for a writer of the pipe");
        QVERIFY(done.wait(10000));
        QCOMPARE(w.result().outcome, ExportResult::Outcome::Failed);
        QCOMPARE(w.result().message, tSavePDF::ErrorMessage(*written));
        QVERIFY(!QFile::exists(file));
        QVERIFY2(read < PDFFontFile::kMaxFontFileSize / 4,
                 qPrintable(QStringLiteral("the export read %1 bytes").arg(read)));
    }
};

int main(int argc, char *argv[])
{
    // Before the first fontconfig call of the process, the screen's too: only these faces are
    // installed, and fontconfig never looks at their folders again (it would open the pipe).
    const QTemporaryDir dir;
    for (const Installed &face : kFaces) {
        if (!QDir(dir.path()).mkdir(QLatin1String(face.folder)) || !QFile::copy(QLatin1String(face.file), copyOf(dir, face))) {
            std::fprintf(stderr, "%s\n", qPrintable(TestSupport::MissingFont(QLatin1String(face.family), QLatin1String(face.file))));
            return 1;
        }
    }
    QStringList folders;
    for (const Installed &face : kFaces)
        folders.append(dir.filePath(QLatin1String(face.folder)));
    if (!TestSupport::UseOwnFontFolders(QDir(dir.path()), folders))
        return 1;
    QGuiApplication app(argc, argv);
    TestExportFaceFile test(dir);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ExportFaceFile.moc"
