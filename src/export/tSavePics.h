#pragma once

#include "ExportWorker.h"
#include "PageLayout.h"

#include <QImage>
#include <functional>

// The worker of the "Save as Images" sheet: draws every worksheet (and after it, when solution
// sheets are on, its solution sheet with the same problems) into a new white picture and saves the
// pictures as JPEG files NAME001.jpg, NAME001_Solution.jpg, NAME002.jpg ... in the folder `f`.
//
// Sheets are drawn and encoded on several cores at once, each from its own problem grid and its
// own random source (seeded in sheet order, so the pictures do not depend on the number of
// cores); the files are written and the progress reported strictly in sheet order by the worker's
// own thread, so a cancelled or failed run leaves the first sheets of the set, never a gap.
class tSavePics : public ExportWorker
{
    Q_OBJECT
public:
    // The largest picture side we try to make; beyond it a picture takes gigabytes.
    static constexpr qint32 MaxSide = 20000;
    static constexpr qint32 MaxSheets = 99;

    explicit tSavePics(QObject *parent = nullptr);
    ~tSavePics() override;

    // Set on the owner's thread before `start`; the run reads only these.
    qint32 SizeX = 0;         // picture width in pixels
    qint32 SizeY = 0;         // picture height in pixels
    qint32 N = 1;             // number of sheets, clamped to 1..MaxSheets by the run
    QString SetName;          // the stem of every file name
    QString f;                // destination folder; empty when none was chosen
    SheetSettings Settings;   // layout settings; `Settings.solutions` adds the solution sheets
    quint32 Seed = 0;         // seeds the run's own random source
    int Threads = 0;          // sheets drawn at once: 0 for one per core, 1 for one after another

    // Lays out one page; the main window hands over its page layout (PageLayout::DrawPage).
    // It is called on several threads at once, each time with a grid and random source of its own.
    PageLayout::PageDrawer DrawPage = nullptr;

    // Called after each page is drawn, on the thread that drew it (tests look at the problems).
    std::function<void(qint32 sheet, bool solution, const ProblemGrid &problems)> PageDrawn;

    // The file name of sheet `i` (counted from 1) of the set `setName`.
    static QString FileName(const QString &setName, qint32 i, bool solution);
    // The picture side typed as `text`, or 0 when it is not a whole number from 1 to MaxSide.
    static qint32 ParseSide(const QString &text);
    // Empty when `setName` can only name files inside the destination folder; otherwise why not.
    static QString CheckSetName(const QString &setName);
    static qint32 ClampSheets(qint32 n);
    // What a run of `sheets` sheets that failed at the picture of `failedSheet` (its solution
    // sheet when `failedSolution`), after `written` pictures, leaves in `folder`: how many
    // pictures of the new set were written and, when pictures of an old set of that name stand
    // from the failed one on, that they are unchanged. Empty when nothing was written and no old
    // picture is left.
    static QString PartialSetNote(const QString &folder, const QString &setName, qint32 sheets, bool solutions,
                                  qint32 failedSheet, bool failedSolution, qint32 written);

protected:
    void Run(ExportResult &out) override;

private:
    struct SheetPictures;
    // Draws sheet `sheet` (and its solution sheet) into `picture`, which it first fills white.
    SheetPictures drawSheet(qint32 sheet, quint32 seed, QImage &picture) const;
};
