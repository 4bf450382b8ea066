// The road of "Save Sheets as PDF...": every sheet and its solution sheet laid out by the main
// window's page layout onto PDF pages and written to a file, through our drawing surface and PDF
// writer (the font check on the main thread, then the export's own worker, as the main window
// and the sheet run them) against Qt's PDF output (QPdfWriter) drawing the same page layout
// calls. Both make the problems, lay out the pages and write the file. Each run goes in a child
// process of its own, so that its peak resident memory is its own; the best of five runs of each
// is shown.
//
//   bench_savepdf [--sheets N] [--runs R]
//
// The settings are the program's defaults (its default font among them) with N sheets and
// solution sheets on; the pages take the default page setup.

#include "App.h"
#include "Graphics.h"
#include "MyGraphics.h"
#include "MyPDFGraphics.h"
#include "PDFClasses.h"
#include "PDFGraphics.h"
#include "PrinterSetup.h"
#include "Random.h"
#include "tSavePDF.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sys/resource.h>

namespace {

// The program's default settings, as a first start reads them, with `sheets` sheets and their
// solution sheets.
SheetSettings defaultSheets(qint32 sheets)
{
    App application;
    application.ReadPrefs();
    application.DivideSymbols = {QStringLiteral("\u00F7"), QStringLiteral(":"), QStringLiteral("/")};
    application.MultiplySymbols = {QStringLiteral("\u00D7"), QStringLiteral("\u2219"), QStringLiteral("*"),
                                   QStringLiteral("x")};
    application.Pref_Sheets = sheets;
    application.Pref_Solutions = true;
    return SheetSettings::fromSettings(application, application.MultiplySymbols, application.DivideSymbols);
}

// Ours: the font check, then the export's worker over our surface, set up as the main window
// sets it up.
bool runOurs(const SheetSettings &settings, const QString &file, QString *error)
{
    if (const QString why = PDFClasses::FontProblem(settings.font, settings.bold, settings.italic); !why.isEmpty()) {
        *error = why;
        return false;
    }
    const PrinterSetup setup;
    auto g = std::make_shared<MyPDFGraphics>(std::make_shared<PDFGraphics>(612, 792));
    g->TextFont(settings.font);
    g->PhysicalWidth(setup.PageWidth());
    g->PhysicalHeight(setup.PageHeight());
    g->MarginLeft(-setup.PageLeft());
    g->MarginRight(setup.PageWidth() - setup.Width() + setup.PageLeft());
    g->MarginTop(-setup.PageTop());
    g->MarginBottom(setup.PageHeight() - setup.Height() + setup.PageTop());
    tSavePDF w;
    w.g = g;
    w.File = file;
    w.Settings = settings;
    w.Seed = 12345;
    w.DrawPage = &PageLayout::DrawPage;
    w.start();
    w.wait();
    QCoreApplication::processEvents(); // deliver Done
    if (w.result().outcome != ExportResult::Outcome::Succeeded) {
        *error = w.result().message;
        return false;
    }
    return true;
}

// Qt's: QPdfWriter in points on the same paper and printable area, the same layout calls.
bool runQt(const SheetSettings &settings, const QString &file, QString *error)
{
    const PrinterSetup setup;
    QPdfWriter writer(file);
    writer.setResolution(72);
    writer.setPageLayout(setup.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("QPdfWriter could not start");
        return false;
    }
    Random rand(12345);
    ProblemGrid problems;
    Graphics context(&painter, setup.Width(), setup.Height());
    MyGraphics g(&context);
    const qint32 n = settings.sheetCount();
    for (qint32 i = 1; i <= n; ++i) {
        if (i > 1)
            writer.newPage();
        PageLayout::DrawPage({&g, i, false, false, problems, settings, rand});
        if (settings.solutions) {
            writer.newPage();
            PageLayout::DrawPage({&g, i, true, true, problems, settings, rand});
        }
    }
    if (!painter.end()) {
        *error = QStringLiteral("QPdfWriter could not finish");
        return false;
    }
    return true;
}

// One run in this process: prints "seconds peak-KiB bytes".
int runChild(const QString &mode, qint32 sheets)
{
    const SheetSettings settings = defaultSheets(sheets);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Orvantos.pdf"));
    QString error;
    QElapsedTimer timer;
    timer.start();
    const bool ok = mode == QLatin1String("ours") ? runOurs(settings, file, &error) : runQt(settings, file, &error);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!ok) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(mode), qPrintable(error));
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %ld %lld\n", seconds, long(usage.ru_maxrss), qlonglong(QFileInfo(file).size()));
    if (qEnvironmentVariableIsSet("ORVANTO_BENCH_KEEP"))
        QFile::copy(file, qEnvironmentVariable("ORVANTO_BENCH_KEEP") + QLatin1Char('/') + mode + QStringLiteral(".pdf"));
    return 0;
}

struct Best
{
    double seconds = std::numeric_limits<double>::infinity();
    double peakMiB = 0;
    qint64 bytes = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // The program's defaults, never the preferences or desktop files of whoever runs the
    // benchmark: empty preferences and data folders of its own (the children inherit them).
    QTemporaryDir prefs;
    const bool parent = !qEnvironmentVariableIsSet("ORVANTO_BENCH_CHILD");
    if (parent) {
        qputenv("XDG_CONFIG_HOME", prefs.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", prefs.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("ORVANTO_BENCH_CHILD", "1");
    }
    QApplication app(argc, argv);
    if (parent) {
        // A first start registers the settings document type with the desktop, which runs the
        // desktop's database tools in the background, and records that at quit: quit once here,
        // so that no child's timed run shares the machine with them.
        App first;
        first.ReadPrefs();
        first.WritePrefs();
        QThread::sleep(1); // the tools run detached: let them finish
    }
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption sheetsOpt(QStringLiteral("sheets"), QStringLiteral("Number of sheets."), QStringLiteral("n"), QStringLiteral("99"));
    QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("Runs of each side."), QStringLiteral("n"), QStringLiteral("5"));
    QCommandLineOption childOpt(QStringLiteral("child"), QStringLiteral("Internal: one run of ours or qt."), QStringLiteral("mode"));
    parser.addOptions({sheetsOpt, runsOpt, childOpt});
    parser.process(app);

    const qint32 sheets = std::clamp(parser.value(sheetsOpt).toInt(), 1, 99);
    if (parser.isSet(childOpt))
        return runChild(parser.value(childOpt), sheets);
    const int runs = std::max(1, parser.value(runsOpt).toInt());

    const SheetSettings settings = defaultSheets(sheets);
    std::printf("Saving %d sheets with solution sheets (%d pages) in \"%s\", best of %d\n", sheets, 2 * sheets,
                qPrintable(settings.font), runs);
    Best best[2];
    const QString modes[2] = {QStringLiteral("ours"), QStringLiteral("qt")};
    for (int r = 0; r < runs; ++r) {
        for (int m = 0; m < 2; ++m) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), modes[m], QStringLiteral("--sheets"), QString::number(sheets)});
            if (!child.waitForFinished(-1) || child.exitCode() != 0) {
                std::fprintf(stderr, "child run failed\n");
                return 1;
            }
            const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
            if (f.size() != 3)
                return 1;
            const double seconds = f[0].toDouble();
            if (seconds < best[m].seconds)
                best[m] = {seconds, f[1].toDouble() / 1024.0, f[2].toLongLong()};
        }
    }
    std::printf("%-24s %10s %14s %12s\n", "side", "seconds", "peak RSS MiB", "file KiB");
    std::printf("%-24s %10.3f %14.1f %12.1f\n", "ours (PDFGraphics)", best[0].seconds, best[0].peakMiB,
                best[0].bytes / 1024.0);
    std::printf("%-24s %10.3f %14.1f %12.1f\n", "Qt (QPdfWriter)", best[1].seconds, best[1].peakMiB,
                best[1].bytes / 1024.0);
    std::printf("ours is %.2fx as fast as Qt's; file %.2fx Qt's size\n", best[1].seconds / best[0].seconds,
                double(best[0].bytes) / double(std::max<qint64>(1, best[1].bytes)));
    return 0;
}
