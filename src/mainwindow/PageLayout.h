#pragma once

#include <QList>
#include <QString>
#include <memory>

class MathProblem;
class MyGraphicsInterface;
class Random;

// What laying out a sheet reads of the settings, copied when a layout or an export starts, so
// that a worker thread never reads the application object or a widget while the user edits them.
struct SheetSettings
{
    // Text of every page.
    QString font;
    bool bold = false;
    bool italic = false;
    // Page furniture.
    qint32 columns = 1;
    bool nameField = false;
    qint32 nameFontSize = 24;
    bool pageNumbers = false;
    qint32 pageNumFontSize = 12;
    // Problems.
    qint32 maxIterations = 100;
    qint32 operand1Min = 0, operand1Max = 0;
    qint32 operand2Min = 0, operand2Max = 0;
    qint32 resultMin = 0, resultMax = 0;
    QList<qint32> operators; // operator indexes: 0 +, 1 -, 2 x, 3 :
    QString multiplySymbol;
    QString divideSymbol;
    // Run.
    qint32 sheets = 1;
    bool solutions = false;

    // The current settings of the application object and the main window's operator row.
    // Main thread only.
    static SheetSettings fromApp();
};

// The problems of one laid-out page: row, then column. The main window's preview owns one;
// every export owns its own, so neither disturbs the other.
using ProblemGrid = QList<QList<std::shared_ptr<MathProblem>>>;

namespace PageLayout {

// Lays out one worksheet (or, with `solutions` and `keep` set, its solution sheet) over the whole
// of `g`. Nothing happens when g is null. New problems draw from `rand`.
void DrawPage(MyGraphicsInterface *g, qint32 page, bool solutions, bool keep, ProblemGrid &problems,
              const SheetSettings &settings, Random &rand);

} // namespace PageLayout
