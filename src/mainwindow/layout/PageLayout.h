#pragma once

#include "AppSettings.h"
#include "MathProblem.h"
#include "SheetSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class MyGraphicsInterface;
class Random;

// The problems of one laid-out page: row, then column. The main window's preview owns one;
// every export owns its own, so neither disturbs the other.
using ProblemGrid = QList<QList<std::shared_ptr<MathProblem>>>;

namespace PageLayout {

// The most tries a problem is given: a preference file may hold any number, and a problem that
// cannot fit would otherwise try billions of times.
constexpr qint32 kMostRetries = SettingsTable::kMostRetries;

// Where everything of one page goes on a surface: found by MeasurePage, filled by FillGrid and
// drawn by PaintPage. A caller that only lays out stops after FillGrid.
struct PageGeometry
{
    qint32 width = 0;            // the surface measured
    qint32 height = 0;
    qint32 nameWidth = 0;        // "Name: " and the line height at the name field's size
    qint32 nameHeight = 0;
    qint32 pageNumberWidth = 0;  // "Page n" and the line height at the page number's size
    qint32 pageNumberHeight = 0;
    qint32 textSize = 0;         // text size of the problems, as set on the surface
    qint32 problemWidth = 0;     // one problem's box at that size
    qint32 problemHeight = 0;
    qint32 columns = 0;          // the grid
    qint32 rows = 0;
    qint32 top = 0;              // top and height of the grid area
    qint32 area = 0;
    qint32 x0 = 0;               // top-left corner of the grid
    qint32 y0 = 0;
    qint32 sizeSteps = 0;        // text sizes tried
};

// Measures page `page` on `g` and finds the problems' text size; draws nothing. Leaves the font
// of the settings and the problems' text size set on `g`. Draws one problem's numbers from
// `rand` (a problem used only to measure). A null `g` gives an empty geometry.
PageGeometry MeasurePage(MyGraphicsInterface *g, qint32 page, const SheetSettings &settings, Random &rand);

// Sizes `problems` to the geometry's rows and columns and gives every position a new problem
// drawn from `rand`, row by row; with `keep` set, a position that already holds one keeps it.
void FillGrid(ProblemGrid &problems, const PageGeometry &geometry, bool keep, const SheetSettings &settings,
              Random &rand);

// Draws the name line, the page number and the problems of a filled grid on `g`, leaving the
// problems' text size set. The problems show the signs of `settings`.
void PaintPage(MyGraphicsInterface *g, const PageGeometry &geometry, qint32 page, bool solutions,
               ProblemGrid &problems, const SheetSettings &settings);

// The characters that the pages of a sheet set with these settings may draw, each once, in
// this order: the digits, the signs of the operators of the set, what else the numbers may show
// (the minus sign, the thousands separator, "Inf" of a division by zero on a solution sheet),
// the name line and the page number where these are on. White space included. A font the set
// is written in must have them all.
QString DrawnCharacters(const SheetSettings &settings);

// One page to lay out: the surface, the number in its footer, whether it is a solution sheet and
// whether the problems already in the grid are kept, the grid itself, the settings, and the
// source new problems draw from.
struct PageRequest
{
    MyGraphicsInterface *g = nullptr;
    qint32 page = 1;
    bool solutions = false;
    bool keep = false;
    ProblemGrid &problems;
    const SheetSettings &settings;
    Random &rand;
};

// A page layout handed to whatever draws sheets; the main window hands over DrawPage.
using PageDrawer = PageGeometry (*)(const PageRequest &request);

// Lays out one worksheet (or, with `solutions` and `keep` set, its solution sheet) over the whole
// of `g`. Nothing happens when g is null. New problems draw from `rand`.
//
// The text size of the problems is the smallest at which no more than `settings.columns` columns
// fit the width. `problems` holds the page's problems afterwards; with `keep` set, every position
// that already holds a problem keeps it, so a solution sheet drawn right after its worksheet on a
// surface of the same size shows the same problems. Returns where everything went, with the text
// size the surface holds at the end (an empty geometry for a null g).
PageGeometry DrawPage(const PageRequest &request);

} // namespace PageLayout
