// How long one worksheet layout and one preview refresh take.
//
//   bench_layout [repeats]
//
// A preview refresh lays out a full page at its printed size and scales it into the canvas; it
// runs on every change of a setting, so it has to stay well under one frame (16 ms).

#include "Graphics.h"
#include "MyGraphics.h"
#include "Random.h"
#include "PageLayout.h"
#include "PreviewCanvas.h"
#include "PrinterSetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Timing summary of one measured job, in milliseconds.
struct Figures
{
    double best = 0, median = 0, mean = 0, worst = 0;
};

// Runs the job once untimed, then `repeats` timed runs, and sorts the times so that best, median
// and worst can be read by position; `main` keeps `repeats` at 1 or more, so `front()` and
// `back()` always have a value.
Figures Measure(int repeats, const std::function<void()> &job)
{
    std::vector<double> ms;
    ms.reserve(repeats);
    job(); // warm the font caches once
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        job();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    Figures f;
    f.best = ms.front();
    // For an even count this takes the upper middle value, e.g. 200 runs read index 100.
    f.median = ms[ms.size() / 2];
    f.worst = ms.back();
    // Each time is divided before it is added, so the sum is already the mean.
    for (double v : ms)
        f.mean += v / ms.size();
    return f;
}

void Report(const char *what, const Figures &f)
{
    std::printf("%-44s best %7.3f ms   median %7.3f ms   mean %7.3f ms   worst %7.3f ms\n", what, f.best,
                f.median, f.mean, f.worst);
}

} // namespace

int main(int argc, char **argv)
{
    // Runs headless unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A non-numeric or zero argument gives 0 from `toInt`, which `std::max` raises to 1.
    const int repeats = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 200;

    SheetSettings s;
    s.font = QStringLiteral("DejaVu Sans");
    s.columns = 9;
    s.nameField = true;
    s.pageNumbers = true;
    s.operand1Max = s.operand2Max = 999;
    s.operators = {0, 1, 2, 3};
    s.resultMin = -999;
    s.resultMax = 998001;
    s.multiplySymbol = QStringLiteral("×");
    s.divideSymbol = QStringLiteral("÷");
    Random rand;

    const PrinterSetup setup = PrinterSetup::ForSetupText(QString()); // the default paper
    QImage page(setup.Width(), setup.Height(), QImage::Format_RGB32);
    std::printf("page %d x %d points, 9 columns, %d repeats\n", setup.Width(), setup.Height(), repeats);

    ProblemGrid grid;
    PageLayout::PageGeometry metrics;
    // The new-problems pass runs before the kept pass, so `grid` already holds problems when they
    // are kept.
    for (bool keep : {false, true}) {
        const Figures f = Measure(repeats, [&] {
            page.fill(Qt::white);
            QPainter painter(&page);
            Graphics graphics(&painter, page.width(), page.height());
            MyGraphics g(&graphics);
            // Overwritten on every call, so the figures printed below come from the last kept run.
            metrics = PageLayout::DrawPage({&g, 1, false, keep, grid, s, rand});
        });
        Report(keep ? "DrawPage, problems kept" : "DrawPage, new problems", f);
    }
    std::printf("  text size %d after %d steps, %d x %d problems\n", metrics.textSize, metrics.sizeSteps,
                metrics.columns, metrics.rows);

    PreviewCanvas canvas;
    canvas.resize(160, 202);
    // Captures `grid`, `s` and `rand` by reference, so the preview draws from the same problem
    // state as the runs above.
    canvas.paperHandler = [&](bool keep) {
        return PreviewCanvas::LayOut(setup, [&](MyGraphicsInterface &p) {
            PageLayout::DrawPage({&p, 1, false, keep, grid, s, rand});
        });
    };
    for (bool keep : {false, true}) {
        const Figures f = Measure(repeats, [&] { canvas.Refresh(keep); });
        Report(keep ? "preview refresh 160x202, problems kept" : "preview refresh 160x202, new problems", f);
    }
    // A canvas four times wider and taller, timed only with problems kept.
    canvas.resize(640, 808);
    Report("preview refresh 640x808, problems kept", Measure(repeats, [&] { canvas.Refresh(true); }));
    return 0;
}
