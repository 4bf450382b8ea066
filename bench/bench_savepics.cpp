// Time and peak memory of saving a set of sheet pictures: every sheet with its solution sheet,
// one sheet at a time against all cores at once. Each run goes in a child process of its own so
// that its peak resident memory is its own.
//
//   bench_savepics [--sheets N] [--width W] [--height H] [--threads T]
//
// By default 99 sheets with their solution sheets at 2304 x 3024 pixels (a Letter page's
// printable area at 300 dpi), serial against all cores; it prints the speed-up and the share of
// the ideal one, with the machine's load, since other work on the machine takes cores from it.
// Pages are laid out by the main window's page layout.

#include "MyGraphicsInterface.h"
#include "tSavePics.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

SheetSettings benchSheet(qint32 sheets)
{
    SheetSettings s;
    s.font = QStringLiteral("DejaVu Sans");
    s.columns = 4;
    s.nameField = true;
    s.pageNumbers = true;
    s.operand1Min = 100;
    s.operand1Max = 999;
    s.operand2Min = 2;
    s.operand2Max = 99;
    s.resultMin = 0;
    s.resultMax = 99999;
    s.operators = {0, 1, 2, 3};
    s.multiplySymbol = QStringLiteral("×");
    s.divideSymbol = QStringLiteral("÷");
    s.sheets = sheets;
    s.solutions = true;
    return s;
}

// The load averages of the machine over 1, 5 and 15 minutes.
QString loadAverage()
{
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) != 3)
        return QStringLiteral("unknown");
    return QStringLiteral("%1, %2, %3").arg(load[0], 0, 'f', 2).arg(load[1], 0, 'f', 2).arg(load[2], 0, 'f', 2);
}

// One run in this process: prints "seconds peak-KiB files".
int runChild(int threads, qint32 sheets, qint32 width, qint32 height)
{
    QTemporaryDir dir;
    tSavePics w;
    w.SizeX = width;
    w.SizeY = height;
    w.N = sheets;
    w.SetName = QStringLiteral("Bench");
    w.f = dir.path();
    w.Settings = benchSheet(sheets);
    w.Seed = 12345;
    w.Threads = threads;
    w.DrawPage = &PageLayout::DrawPage;
    QElapsedTimer timer;
    timer.start();
    w.start();
    w.wait();
    QCoreApplication::processEvents(); // deliver Done
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (w.result().outcome != ExportResult::Outcome::Succeeded) {
        std::fprintf(stderr, "run failed: %s\n", qPrintable(w.result().message));
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                       + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("%.3f %ld %lld %.3f\n", seconds, long(usage.ru_maxrss), qlonglong(w.result().written.size()), cpu);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption sheetsOpt(QStringLiteral("sheets"), QStringLiteral("Number of sheets."), QStringLiteral("n"), QStringLiteral("99"));
    QCommandLineOption widthOpt(QStringLiteral("width"), QStringLiteral("Picture width."), QStringLiteral("px"), QStringLiteral("2304"));
    QCommandLineOption heightOpt(QStringLiteral("height"), QStringLiteral("Picture height."), QStringLiteral("px"), QStringLiteral("3024"));
    QCommandLineOption threadsOpt(QStringLiteral("threads"), QStringLiteral("Sheets drawn at once in the parallel run (0: one per core)."),
                                  QStringLiteral("n"), QStringLiteral("0"));
    QCommandLineOption childOpt(QStringLiteral("child-threads"), QStringLiteral("Internal: run once."), QStringLiteral("n"));
    parser.addOptions({sheetsOpt, widthOpt, heightOpt, threadsOpt, childOpt});
    parser.process(app);

    const qint32 sheets = tSavePics::ClampSheets(parser.value(sheetsOpt).toInt());
    const QSize size(parser.value(widthOpt).toInt(), parser.value(heightOpt).toInt());
    if (size.width() < 1 || size.height() < 1 || size.width() > tSavePics::MaxSide || size.height() > tSavePics::MaxSide) {
        std::fprintf(stderr, "each side must be from 1 to %d pixels\n", tSavePics::MaxSide);
        return 2;
    }
    if (parser.isSet(childOpt))
        return runChild(parser.value(childOpt).toInt(), sheets, size.width(), size.height());

    const int cores = QThread::idealThreadCount();
    const int parallel = parser.value(threadsOpt).toInt() > 0 ? parser.value(threadsOpt).toInt() : cores;
    std::printf("Saving %d sheets with solution sheets (%d pictures) of %d x %d pixels, %d cores\n",
                sheets, 2 * sheets, size.width(), size.height(), cores);
    std::printf("load average before: %s\n", qPrintable(loadAverage()));
    std::printf("%-14s %10s %12s %11s %14s\n", "mode", "seconds", "CPU seconds", "cores used", "peak RSS MiB");
    double seconds[2] = {0, 0};
    int run = 0;
    for (int threads : {1, parallel}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child-threads"), QString::number(threads),
                     QStringLiteral("--sheets"), QString::number(sheets),
                     QStringLiteral("--width"), QString::number(size.width()),
                     QStringLiteral("--height"), QString::number(size.height())});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "child run failed\n");
            return 1;
        }
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() != 4)
            return 1;
        seconds[run++] = f[0].toDouble();
        // Cores used: CPU time over wall time. On a busy machine it stays below the threads asked
        // for, and the speed-up with it.
        std::printf("%-14s %10.3f %12.3f %11.2f %14.1f\n",
                    qPrintable(threads == 1 ? QStringLiteral("serial") : QStringLiteral("%1 at once").arg(threads)),
                    f[0].toDouble(), f[3].toDouble(), f[3].toDouble() / std::max(f[0].toDouble(), 1e-9),
                    f[1].toDouble() / 1024.0);
    }
    const double speedUp = seconds[1] > 0 ? seconds[0] / seconds[1] : 0;
    std::printf("speed-up %.2f on %d threads: %.2f of the ideal (goal 0.70)\n", speedUp, parallel,
                speedUp / parallel);
    std::printf("load average after: %s\n", qPrintable(loadAverage()));
    return 0;
}
