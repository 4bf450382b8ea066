#pragma once

#include "PageLayout.h"

class QPrinter;

namespace Printing {

// What a run of sheets put on the surface.
struct SheetRun
{
    qint32 pages = 0;
    qint32 pageTurns = 0;
};

// Lays out every sheet on `g`: worksheet 1, its solution sheet when the settings ask for
// solutions, worksheet 2, ... The sheet count is held to 1 .. 99. Pages are separated by exactly
// one page turn each; none follows the last page. Each solution sheet shows the problems of the
// worksheet before it, with their results.
SheetRun DrawSheets(MyGraphicsInterface &g, const SheetSettings &settings, ProblemGrid &problems, Random &rand);

// Prints every sheet on a printer already set up by the print dialog (or pointed at a PDF file):
// one point to a unit, whatever the printer's resolution. The print job keeps its own problems.
// False when the job could not be started or finished.
bool Print(QPrinter &printer, const SheetSettings &settings, Random &rand);

} // namespace Printing
