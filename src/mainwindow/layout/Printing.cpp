/*
 * Runs a whole print job. DrawSheets walks the sheets in order on any drawing surface, and Print
 * wraps a printer in Graphics and MyGraphics so that the same walk reaches paper or a PDF file.
 */
#include "Printing.h"

#include "Graphics.h"
#include "MyGraphics.h"
#include "MyGraphicsInterface.h"

#include <QPainter>
#include <QPrinter>

namespace Printing {

SheetRun DrawSheets(MyGraphicsInterface &g, const SheetSettings &settings, ProblemGrid &problems, Random &rand)
{
    SheetRun run;
    // With two sheets and solutions this gives worksheet 1, turn, solutions 1, turn, worksheet 2,
    // turn, solutions 2: 4 pages and 3 turns. The i < n test keeps a blank page off the end.
    const qint32 n = settings.sheetCount();
    for (qint32 i = 1; i <= n; ++i) {
        PageLayout::DrawPage({&g, i, false, false, problems, settings, rand});
        ++run.pages;
        if (settings.solutions) {
            g.NextPage();
            ++run.pageTurns;
            PageLayout::DrawPage({&g, i, true, true, problems, settings, rand});
            ++run.pages;
        }
        if (i < n) {
            g.NextPage();
            ++run.pageTurns;
        }
    }
    return run;
}

bool Print(QPrinter &printer, const SheetSettings &settings, Random &rand)
{
    Graphics graphics(&printer);
    if (!graphics.painter())
        return false; // the job did not start (no printer, a file that cannot be written)
    MyGraphics g(&graphics);
    ProblemGrid problems;
    DrawSheets(g, settings, problems, rand);
    return graphics.painter()->end();
}

} // namespace Printing
