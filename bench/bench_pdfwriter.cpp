// How fast the PDF writer makes a 198-page file of worksheet lines, beside QPdfWriter and (when
// the build found cairo) cairo's PDF surface drawing the very same lines. Every side builds its
// pages and writes them to a file inside its timing; each side runs five times, in turn with the
// others, and the best run counts. Prints the times, the ratio and the peak memory of each side,
// measured in a fresh process of this program that runs that side once.

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include <sys/resource.h>

#ifdef ORVANTO_BENCH_CAIRO
#include <cairo-pdf.h>
#include <cairo.h>
#endif

#include "PDFDocument.h"
#include "PDFLine.h"
#include "PDFPage.h"

namespace {

constexpr int kPages = 198;
constexpr int kColumns = 5;
constexpr int kRows = 10;
constexpr int kRuns = 5;
// US Letter with the margins the printer setup gives by default, in points.
constexpr double kSheetWidth = 612, kSheetHeight = 792;
constexpr int kMarginLeftRight = 36, kMarginTopBottom = 18;

struct Line
{
    double x1, y1, x2, y2, width;
};

// The lines of one worksheet page, in the visible area's coordinates (y downwards): per problem
// a box and the rule under the operands; 250 lines.
QList<Line> pageLines()
{
    QList<Line> lines;
    const double cellW = 540.0 / kColumns, cellH = 700.0 / kRows;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const double x = 10 + c * cellW, y = 40 + r * cellH;
            lines.append({x, y, x + cellW - 20, y, 0.5});
            lines.append({x + cellW - 20, y, x + cellW - 20, y + cellH - 10, 0.5});
            lines.append({x + cellW - 20, y + cellH - 10, x, y + cellH - 10, 0.5});
            lines.append({x, y + cellH - 10, x, y, 0.5});
            lines.append({x + 10, y + cellH * 0.6, x + cellW - 30, y + cellH * 0.6, 1.5});
        }
    }
    return lines;
}

// Ours: pages of PDFLine objects set up as the drawing surface sets up a drawn line (stroke
// colour, width, cap, dash), then SavePDF.
bool writeOurs(const QList<Line> &lines, const QString &path)
{
    PDFDocument doc;
    for (int p = 0; p < kPages; ++p) {
        auto page = std::make_shared<PDFPage>(kSheetWidth, kSheetHeight, kMarginLeftRight, kMarginLeftRight,
                                              kMarginTopBottom, kMarginTopBottom);
        for (const Line &l : lines) {
            auto line = std::make_shared<PDFLine>(l.x1, l.y1, l.x2, l.y2);
            line->setStrokeColor(Qt::black);
            line->setStrokeWidth(l.width);
            line->setLineCapStyle(0);
            line->setDashPattern(nullptr);
            page->Append(std::move(line));
        }
        doc.AppendPage(std::move(page));
    }
    return doc.SavePDF(path);
}

// Qt's PDF engine, drawing the same lines at 72 dots per inch inside the same margins.
bool writeQt(const QList<Line> &lines, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(kMarginLeftRight, kMarginTopBottom, kMarginLeftRight, kMarginTopBottom),
                          QPageLayout::Point);
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int p = 0; p < kPages; ++p) {
        if (p > 0)
            writer.newPage();
        for (const Line &l : lines) {
            painter.setPen(QPen(Qt::black, l.width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        }
    }
    return painter.end();
}

#ifdef ORVANTO_BENCH_CAIRO
// cairo's PDF surface with the same lines, moved and clipped into the same margins.
bool writeCairo(const QList<Line> &lines, const QString &path)
{
    cairo_surface_t *surface = cairo_pdf_surface_create(QFile::encodeName(path).constData(), kSheetWidth, kSheetHeight);
    cairo_t *cr = cairo_create(surface);
    for (int p = 0; p < kPages; ++p) {
        cairo_save(cr);
        cairo_translate(cr, kMarginLeftRight, kMarginTopBottom);
        cairo_rectangle(cr, 0, 0, kSheetWidth - 2 * kMarginLeftRight, kSheetHeight - 2 * kMarginTopBottom);
        cairo_clip(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        for (const Line &l : lines) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, l.width);
            cairo_move_to(cr, l.x1, l.y1);
            cairo_line_to(cr, l.x2, l.y2);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
#endif

// Resident memory of this process in bytes: now (VmRSS) or at its peak (VmHWM).
qint64 residentMemory(const QByteArray &key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith(key + ':'))
                return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

struct Side
{
    const char *name;
    std::function<bool(const QList<Line> &, const QString &)> write;
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 bytes = 0;
    qint64 peak = 0;
    qint64 growth = 0;
};

QList<Side> allSides()
{
    QList<Side> sides{{"ours: PDFLine + SavePDF", writeOurs}, {"QPdfWriter (compressed)", writeQt}};
#ifdef ORVANTO_BENCH_CAIRO
    sides.append({"cairo PDF surface (compressed)", writeCairo});
#endif
    return sides;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QList<Line> lines = pageLines();
    QTemporaryDir dir;
    QList<Side> sides = allSides();

    // "--memory N": run side N once in this fresh process and report its memory.
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--memory")) {
        const qsizetype n = args.at(2).toInt();
        if (n < 0 || n >= sides.size())
            return 2;
        const qint64 before = residentMemory("VmRSS");
        if (!sides[n].write(lines, dir.filePath(QStringLiteral("bench.pdf"))))
            return 1;
        std::printf("%lld %lld\n", static_cast<long long>(residentMemory("VmHWM")),
                    static_cast<long long>(residentMemory("VmHWM") - before));
        return 0;
    }

    std::printf("%d pages of %lld lines; each side builds and writes to a file; best of %d runs\n", kPages,
                static_cast<long long>(lines.size()), kRuns);
    QElapsedTimer timer;
    for (int run = 0; run < kRuns; ++run) {
        for (Side &side : sides) {
            const QString path = dir.filePath(QStringLiteral("bench.pdf"));
            QFile::remove(path);
            timer.start();
            const bool ok = side.write(lines, path);
            const qint64 ns = timer.nsecsElapsed();
            if (!ok) {
                std::fprintf(stderr, "%s failed\n", side.name);
                return 1;
            }
            side.best = std::min(side.best, ns);
            side.bytes = QFileInfo(path).size();
        }
    }
    // Memory: each side once more, alone in a fresh process of this program.
    for (qsizetype i = 0; i < sides.size(); ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), QString::number(i)});
        if (child.waitForFinished(600000) && child.exitCode() == 0) {
            const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
            sides[i].peak = figures.value(0).toLongLong();
            sides[i].growth = figures.value(1).toLongLong();
        }
    }

    for (const Side &side : sides) {
        const double ms = double(side.best) / 1e6;
        std::printf("%-32s %8.1f ms  %8.0f pages/s  %9lld bytes  peak %6.1f MB (%+.1f MB while writing)\n",
                    side.name, ms, kPages / (ms / 1e3), static_cast<long long>(side.bytes), megabytes(side.peak),
                    megabytes(side.growth));
    }
    for (qsizetype i = 1; i < sides.size(); ++i)
        std::printf("ours is %.2fx as fast as %s\n", double(sides[i].best) / double(sides[0].best), sides[i].name);
#ifndef ORVANTO_BENCH_CAIRO
    std::printf("cairo side skipped: libcairo2-dev was not found when the benchmark was built\n");
#endif
    return 0;
}
