#pragma once

#include "ExportSheet.h"
#include "PageLayout.h"
#include "tSavePDF.h"

#include <QPointer>
#include <functional>
#include <memory>

class MyPDFGraphics;
class QProgressBar;
class QPushButton;

// The "Saving PDF" sheet: shows the progress of its worker while it draws every sheet into the
// PDF document and writes the file, then the result, and closes. Opened window-modally over the
// main window with the drawing adapter and the file already chosen; one at a time, a fresh one
// for every export.
//
// Cancel, Escape and the close box ask the worker to stop before its next sheet; the sheets drawn
// so far are still written and the result is shown as usual.
class winSavePDF : public ExportSheet
{
    Q_OBJECT
public:
    // What the sheet takes from the main window; tests give their own.
    struct Services
    {
        PageLayout::PageDrawer drawPage = nullptr;  // the page layout (PageLayout::DrawPage)
        std::function<SheetSettings()> settings;  // snapshot of the settings (main thread)
        std::function<quint32()> seed;            // seeds the run's random source
    };

    // Makes the sheet over `mainWindow`, hands it the adapter `g` and the target `file`, starts
    // its worker and shows it window-modally. Returns the sheet; null when one is already open.
    static winSavePDF *ShowModalWithin(QWidget *mainWindow, const Services &services,
                                       std::shared_ptr<MyPDFGraphics> g, const QString &file);

    winSavePDF(QWidget *parent, Services services);
    ~winSavePDF() override;

    // The drawing adapter and the file to write; released when the sheet closes.
    std::shared_ptr<MyPDFGraphics> g;
    QString file;

    // Starts the worker with `g`, `file` and a snapshot of the settings.
    void Start();

    void pCancel_Action() override;
    void tSavePDF1_UpdateProgress(qint32 maximum, qint32 value);
    void tSavePDF1_Done();

    bool isRunning() const override;

    QPushButton *pCancel = nullptr;
    QProgressBar *pbProgress = nullptr;
    tSavePDF *tSavePDF1 = nullptr;

    // The texts of the success dialog for the file at `path`.
    static QString SuccessExplanation(const QString &path);

private:
    void CreateControls();
    void Event_Open();

    Services mServices;
    static QPointer<winSavePDF> sOpen;
};
