#pragma once

#include "tSavePics.h"
#include "ExportSheet.h"
#include "PageLayout.h"

#include <QPointer>
#include <QSize>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The "Save as Images" sheet: asks for the picture size and the set name, then for a folder, and
// shows the progress of its worker while it saves every sheet as JPEG pictures. Opened
// window-modally over the main window; closed after every run and every cancel, so each export
// starts with a fresh sheet.
//
// While a run goes on OK is disabled and the fields are locked; Cancel, Escape and the close box
// all ask the worker to stop after the sheet it is drawing, and the sheet closes once it has.
class winSavePics : public ExportSheet
{
    Q_OBJECT
public:
    // What the sheet takes from the main window that opens it; tests give their own.
    struct Services
    {
        PageLayout::PageDrawer drawPage = nullptr;       // the page layout (PageLayout::DrawPage)
        std::function<SheetSettings()> settings;        // snapshot of the settings at OK (main thread)
        QSize printableSize;                            // fills the size fields; the page setup's when invalid
        std::function<quint32()> seed;                  // seeds the run's random source
    };

    // The open sheet, shown window-modally over `mainWindow`; made and opened when none is open.
    static winSavePics *ShowModalWithin(QWidget *mainWindow, const Services &services);

    winSavePics(QWidget *parent, Services services);
    ~winSavePics() override;

    void pOK_Action();
    void pCancel_Action() override;
    void tSavePics1_UpdateProgress(qint32 maximum, qint32 value);
    void tSavePics1_Done();

    bool isRunning() const override;

    QLabel *StaticText1 = nullptr;
    QLineEdit *eWidth = nullptr;
    QLabel *StaticText2 = nullptr;
    QLineEdit *eHeight = nullptr;
    QLabel *StaticText3 = nullptr;
    QLineEdit *eName = nullptr;
    QProgressBar *pbProgress = nullptr;
    QPushButton *pCancel = nullptr;
    QPushButton *pOK = nullptr;
    tSavePics *tSavePics1 = nullptr;

private:
    void CreateControls();
    void Event_Open();
    void setRunning(bool running);
    bool refuse(const QString &text, QLineEdit *field);

    Services mServices;
    QString mFolder;
    static QPointer<winSavePics> sOpen;
};
