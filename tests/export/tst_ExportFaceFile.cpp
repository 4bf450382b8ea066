// A PDF export whose face file changes while the save dialog is open: the font check passed on a
// face that fontconfig lists, then its file became a named pipe or grew beyond the size limit.
// The export ends at once with what the writer says of that file, and neither waits on the pipe
// nor reads the large file: nothing else (QRawFont on the path, the screen's font of the family,
// which Qt finds through fontconfig at that very file) measures in its place. That holds for
// every font of a .dfont suitcase too, which the export measures from the font in it that the
// writer draws: a suitcase lays a sheet out exactly as the same faces in .ttf files of their own.
// Font folders of the test's own, which fontconfig never looks at again once it has listed them.

#include "MyPDFGraphics.h"
#include "PDFClasses.h"
#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontFile.h"
#include "PDFGraphics.h"
#include "PageLayout.h"
#include "pdf/fonts/FontBuilder.h"
#include "support/FakeFontLocator.h"
#include "support/MissingFont.h"
#include "support/NamedPipe.h"
#include "support/OwnFontFolders.h"
#include "tSavePDF.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <optional>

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

// Families put into one .dfont suitcase each, their faces in this order, the Regular face first
// (fontconfig lists a suitcase's fonts in the order of its resource map): Liberation Sans to be
// laid out beside its faces as .ttf files, which fontconfig does not list ("twins"), Liberation
// Serif to have its Bold font's suitcase turned into a pipe.
struct Suitcase
{
    const char *folder;
    const char *family;
    const char *files; // the faces' files: "<files>-<style>.ttf"
};
constexpr Suitcase kSuitcases[] = {
    {"sans-suitcase", "Liberation Sans", "/usr/share/fonts/truetype/liberation2/LiberationSans"},
    {"serif-suitcase", "Liberation Serif", "/usr/share/fonts/truetype/liberation2/LiberationSerif"},
};
const char *const kSuitcaseStyles[] = {"Regular", "Bold", "Italic", "BoldItalic"};

QString copyOf(const QTemporaryDir &dir, const Installed &face)
{
    return dir.filePath(QLatin1String(face.folder) + QLatin1Char('/') + QFileInfo(QLatin1String(face.file)).fileName());
}

QString suitcaseOf(const QTemporaryDir &dir, const Suitcase &suitcase)
{
    return dir.filePath(QLatin1String(suitcase.folder) + QLatin1Char('/')
                        + QString::fromLatin1(suitcase.family).remove(QLatin1Char(' ')) + QStringLiteral(".dfont"));
}

QString twinOf(const QTemporaryDir &dir, const Suitcase &suitcase, const char *style)
{
    return dir.filePath(QStringLiteral("twins/") + QFileInfo(QLatin1String(suitcase.files)).fileName()
                        + QLatin1Char('-') + QLatin1String(style) + QStringLiteral(".ttf"));
}

// The suitcase of a family's four faces, each named as a Mac suitcase names its fonts
// ("Liberation Sans Bold Italic"), and the faces as .ttf files of their own beside it ("twins");
// false with a message when a face is not installed.
bool makeSuitcase(const QTemporaryDir &dir, const Suitcase &suitcase)
{
    QList<FontBuilder::SuitcaseFont> fonts;
    for (const char *style : kSuitcaseStyles) {
        const QString from = QLatin1String(suitcase.files) + QLatin1Char('-') + QLatin1String(style) + QStringLiteral(".ttf");
        QFile face(from);
        if (!face.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s\n", qPrintable(TestSupport::MissingFont(QLatin1String(suitcase.family), from)));
            return false;
        }
        const QString words = QString::fromLatin1(style).replace(QStringLiteral("BoldItalic"), QStringLiteral("Bold Italic"));
        fonts.append({QLatin1String(suitcase.family) + (words == QLatin1String("Regular") ? QString() : QLatin1Char(' ') + words),
                      face.readAll()});
        if (!QFile::copy(from, twinOf(dir, suitcase, style)))
            return false;
    }
    QFile file(suitcaseOf(dir, suitcase));
    const QByteArray data = FontBuilder::Dfont(fonts);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush();
}

// A sheet of the family, three sheets with their solution sheets, bold and italic as asked.
SheetSettings sheetOf(const QString &family, bool bold, bool italic)
{
    SheetSettings settings;
    settings.font = family;
    settings.bold = bold;
    settings.italic = italic;
    settings.sheets = 3;
    settings.solutions = true;
    settings.operand1Min = 1;
    settings.operand1Max = 99;
    settings.operand2Min = 1;
    settings.operand2Max = 99;
    settings.resultMin = 0;
    settings.resultMax = 200;
    settings.operators = {0};
    return settings;
}

// A worker that exports the sheets to `file` with the real page layout, started.
std::unique_ptr<tSavePDF> startExport(const SheetSettings &settings, const QString &file)
{
    auto w = std::make_unique<tSavePDF>();
    auto g = std::make_shared<MyPDFGraphics>(std::make_shared<PDFGraphics>(612, 792));
    g->TextFont(settings.font);
    w->g = g;
    w->File = file;
    w->Settings = settings;
    w->Seed = 7;
    w->DrawPage = &PageLayout::DrawPage;
    w->start();
    return w;
}

// The document's bytes without the times it was made and changed at.
QString withoutTimes(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression time(QStringLiteral("\\(D:[^)]*\\)"));
    return QString::fromLatin1(pdf.readAll()).replace(time, QStringLiteral("(D:)"));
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
    // Each style whose font is not the first in the suitcase: the export measures it from the
    // font the writer draws, so that the document is the one its .ttf twins give, to the byte
    // (the fonts are not embedded, and the twins have the same names and widths).
    void aSuitcaseLaysOutAsItsFacesInFilesOfTheirOwn_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("bold") << true << false;
        QTest::newRow("italic") << false << true;
        QTest::newRow("bold italic") << true << true;
    }
    void aSuitcaseLaysOutAsItsFacesInFilesOfTheirOwn()
    {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const Suitcase &suitcase = kSuitcases[0];
        const QString family = QLatin1String(suitcase.family);
        const SheetSettings settings = sheetOf(family, bold, italic);
        {
            const PDFFont font(family, bold, italic);
            QCOMPARE(font.FontFilePath(), suitcaseOf(mDir, suitcase));
            QVERIFY(font.FontFaceIndex() > 0);
        }
        QCOMPARE(PDFClasses::FontProblem(family, bold, italic, PageLayout::DrawnCharacters(settings)), QString());

        const QString inSuitcase = mDir.filePath(QStringLiteral("suitcase.pdf"));
        const QString inTwins = mDir.filePath(QStringLiteral("twins.pdf"));
        for (const QString &file : {inSuitcase, inTwins}) {
            std::optional<FontLocator::Scoped> twins;
            if (file == inTwins) {
                auto locator = std::make_shared<FakeFontLocator>();
                locator->Install(family, QString(), twinOf(mDir, suitcase, "Regular"));
                locator->Install(family, QStringLiteral("Bold"), twinOf(mDir, suitcase, "Bold"));
                locator->Install(family, QStringLiteral("Italic"), twinOf(mDir, suitcase, "Italic"));
                locator->Install(family, QStringLiteral("Bold Italic"), twinOf(mDir, suitcase, "BoldItalic"));
                twins.emplace(locator);
            }
            const auto w = startExport(settings, file);
            QSignalSpy done(w.get(), &tSavePDF::Done);
            QVERIFY(done.wait(30000));
            QVERIFY2(w->result().outcome == ExportResult::Outcome::Succeeded, qPrintable(w->result().message));
        }
        const QStringList drawn = withoutTimes(inSuitcase).split(QLatin1Char('\n'));
        const QStringList twin = withoutTimes(inTwins).split(QLatin1Char('\n'));
        QVERIFY(drawn.join(QLatin1Char('\n')).contains(QStringLiteral("/BaseFont /LiberationSans-")));
        for (qsizetype i = 0; i < qMin(drawn.size(), twin.size()); ++i) {
            QVERIFY2(drawn[i] == twin[i], qPrintable(QStringLiteral("line %1 of the suitcase's document: %2\nof the twins': %3")
                                                        .arg(i + 1).arg(drawn[i].left(300), twin[i].left(300))));
        }
        QCOMPARE(drawn.size(), twin.size());
    }

    void aFaceFileTheReaderRefusesEndsTheExportAtOnce_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("change"); // "pipe" or "large"
        QTest::newRow("turned into a named pipe") << "DejaVu Sans" << false << "pipe";
        QTest::newRow("grown beyond the size limit") << "DejaVu Serif" << false << "large";
        // The suitcase's second font, which the screen's font would open from the pipe.
        QTest::newRow("suitcase turned into a named pipe, its Bold font") << "Liberation Serif" << true << "pipe";
    }
    void aFaceFileTheReaderRefusesEndsTheExportAtOnce()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, change);
        const auto face = std::find_if(std::begin(kFaces), std::end(kFaces),
                                       [&](const Installed &f) { return family == QLatin1String(f.family); });
        const auto suitcase = std::find_if(std::begin(kSuitcases), std::end(kSuitcases),
                                           [&](const Suitcase &f) { return family == QLatin1String(f.family); });
        QVERIFY(face != std::end(kFaces) || suitcase != std::end(kSuitcases));
        const QString path = face != std::end(kFaces) ? copyOf(mDir, *face) : suitcaseOf(mDir, *suitcase);

        // The main window's check before the save dialog: the face fontconfig lists passes.
        const SheetSettings settings = sheetOf(family, bold, false);
        QCOMPARE(PDFClasses::FontProblem(family, bold, false, PageLayout::DrawnCharacters(settings)), QString());
        QCOMPARE(PDFFont(family, bold, false).FontFilePath(), path);
        QCOMPARE(PDFFont(family, bold, false).FontFaceIndex(), bold ? 1 : 0);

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
                std::make_shared<PDFFont>(family, bold, false)->LoadFontData();
            } catch (const PDFDocumentException &e) {
                return e.Message();
            }
            return QString();
        });
        QVERIFY2(written && !written->isEmpty(), "the writer read the file");

        const QString file = mDir.filePath(QStringLiteral("sheets.pdf"));
        const qint64 before = bytesRead();
        QVERIFY(before >= 0);
        const auto w = startExport(settings, file);
        QSignalSpy done(w.get(), &tSavePDF::Done);
        // Released after some seconds if it waits on the pipe, so that the test fails instead.
        const auto ended = NamedPipe::Unblocked(path, [&] {
            w->wait();
            return true;
        });
        const qint64 read = bytesRead() - before;
        QVERIFY2(ended, "the export waited for a writer of the pipe");
        QVERIFY(done.wait(10000));
        QCOMPARE(w->result().outcome, ExportResult::Outcome::Failed);
        QCOMPARE(w->result().message, tSavePDF::ErrorMessage(*written));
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
    if (!QDir(dir.path()).mkdir(QStringLiteral("twins")))
        return 1;
    for (const Suitcase &suitcase : kSuitcases) {
        if (!QDir(dir.path()).mkdir(QLatin1String(suitcase.folder)) || !makeSuitcase(dir, suitcase))
            return 1;
        folders.append(dir.filePath(QLatin1String(suitcase.folder)));
    }
    if (!TestSupport::UseOwnFontFolders(QDir(dir.path()), folders))
        return 1;
    QGuiApplication app(argc, argv);
    TestExportFaceFile test(dir);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ExportFaceFile.moc"
