#pragma once

#include "ExportWorker.h"
#include "PageLayout.h"

#include <functional>
#include <memory>

class MyPDFGraphics;

// The worker of the "Saving PDF" sheet: draws every worksheet and, when solution sheets are on,
// its solution sheet (the same problems with their results) onto consecutive pages of one PDF
// document through the page layout, then writes the document to the file whole or not at all.
//
// It works from its own copy of the settings, its own problem grid and its own random source,
// never the preview's. Cancel stops before the next sheet; the sheets drawn so far are still
// written, and the file never ends with an empty page. A file that cannot be written and any
// error of drawing or writing end the run as a failure whose message names the file.
class tSavePDF : public ExportWorker
{
    Q_OBJECT
public:
    explicit tSavePDF(QObject *parent = nullptr);
    ~tSavePDF() override;

    // Set on the owner's thread before `start`; the run reads only these.
    std::shared_ptr<MyPDFGraphics> g; // the drawing adapter around the document, set up with its page geometry
    QString File;                     // the file to write
    SheetSettings Settings;           // layout settings; `Settings.solutions` adds the solution sheets
    quint32 Seed = 0;                 // seeds the run's own random source

    // Lays out one page (PageLayout::DrawPage, handed over by the main window).
    PageLayout::PageDrawer DrawPage = nullptr;

    // The failure text for a file that could not be written, with its absolute path, and on a
    // line of its own the cause the writer found (when it found one).
    static QString SaveFailedMessage(const QString &path, const QString &cause = QString());
    // The failure text for an error that stopped the export.
    static QString ErrorMessage(const QString &detail);

protected:
    void Run(ExportResult &out) override;
};
