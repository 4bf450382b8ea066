#pragma once

#include "WindowSettings.h"
#include "PageLayout.h"
#include "PreviewCanvas.h"
#include "PrinterSetup.h"
#include "SettingsDocument.h"

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class ExampleCanvas;
class MyGraphicsInterface;

class QPrinter;
class QAction;
class MathProblem;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QWidget;

// The program's main window: every control through which the user sets up a worksheet, the
// example problem and the page preview, the output buttons and the File-menu commands.
//
// The window keeps no settings of its own: they live in the application object, and the controls
// only show and edit them (SetGUI, GetGUI). Code that writes the controls sets GUISet, and the
// change handlers do nothing while it is set.
class winMain : public QMainWindow, public SettingsDocument::Window
{
    Q_OBJECT
public:
    // Builds the window and its controls and opens it (shows the settings, makes the example).
    explicit winMain(QWidget *parent = nullptr);
    ~winMain() override;

    // Size of the client area below the menu bar as designed, and its smallest and largest sizes.
    static constexpr int kDesignWidth = 542;
    static constexpr int kDesignHeight = 515;
    static constexpr int kMinimumWidth = 482;
    static constexpr int kMinimumHeight = 515;
    static constexpr int kMaximumSize = 32000;

    // Fields.
    std::shared_ptr<MathProblem> ExampleProblem; // shown in cvExample; made in Event_Open
    ProblemGrid Problems;                        // the page laid out last, shared with the preview
    bool GUISet = false;
    QString LastFile; // path of the settings document last saved or loaded

    // Controls, in creation order. The window owns them.
    QGroupBox *GroupBox1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLineEdit *eMin1 = nullptr;
    QLineEdit *eMax1 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *StaticText6 = nullptr;
    QLineEdit *eMin2 = nullptr;
    QLineEdit *eMax2 = nullptr;
    QLabel *StaticText7 = nullptr;
    QLabel *lMin = nullptr;
    QLineEdit *eMax = nullptr;
    QLabel *lMax = nullptr;
    QLineEdit *eMin = nullptr;
    QComboBox *pOperator = nullptr;
    QLabel *StaticText1 = nullptr;
    ExampleCanvas *cvExample = nullptr;
    QPushButton *pRefreshExample = nullptr;
    QCheckBox *cResult = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    PreviewCanvas *cvPreview = nullptr;
    QLabel *StaticText15 = nullptr;
    QPushButton *pSaveAsPics = nullptr;
    QCheckBox *cSolutions = nullptr;
    QLineEdit *eSheets = nullptr;
    QLabel *StaticText13 = nullptr;
    QLineEdit *eColumns = nullptr;
    QLabel *StaticText12 = nullptr;
    QCheckBox *cName = nullptr;
    QLabel *StaticText14 = nullptr;
    QLabel *StaticText16 = nullptr;
    QPushButton *pSaveAsPDF = nullptr;
    QPushButton *pPrint = nullptr;
    QPushButton *pPageSetup = nullptr;
    QCheckBox *cPages = nullptr;

    // Control handlers, in the order they are bound.
    void eMin1_TextChange();
    void eMin1_LostFocus();
    bool eMin1_KeyDown(const QString &key);
    void eMax1_TextChange();
    void eMax1_LostFocus();
    bool eMax1_KeyDown(const QString &key);
    void eMin2_TextChange();
    void eMin2_LostFocus();
    bool eMin2_KeyDown(const QString &key);
    void eMax2_TextChange();
    void eMax2_LostFocus();
    bool eMax2_KeyDown(const QString &key);
    void eMax_TextChange();
    void eMax_LostFocus();
    bool eMax_KeyDown(const QString &key);
    void eMin_TextChange();
    void eMin_LostFocus();
    bool eMin_KeyDown(const QString &key);
    void pOperator_Change();
    void cvExample_Paint(QPainter &painter);
    void pRefreshExample_Action();
    void cResult_Action();
    void cSolutions_Action();
    void eSheets_TextChange();
    void eSheets_LostFocus();
    bool eSheets_KeyDown(const QString &key);
    void eColumns_TextChange();
    void eColumns_LostFocus();
    bool eColumns_KeyDown(const QString &key);
    void cName_Action();
    void cPages_Action();

    // Settings binding and refresh.
    void SetGUI();
    void GetGUI();
    void MathSettingsChanged();
    void PrintSettingsChanged();
    void UpdateProblem(MathProblem &p);

    // Operator set and the automatic result range.
    void Set_pOperator();
    void AutoResult();

    // Redraws the page preview, with new problems or keeping those it has.
    void RefreshPreview(bool keep);

    // Page layout, preview, page setup and printing.
    // The settings a page is laid out with now: the application object's, with the operator set
    // of the row selected in the popup.
    SheetSettings CurrentSheetSettings() const;
    // Lays out one page into Problems (see PageLayout::DrawPage).
    void DrawPage(MyGraphicsInterface *g, qint32 page, bool solutions, bool keep);
    // The first sheet on its paper, scaled into g; a null g means the preview canvas.
    void DrawPreview(MyGraphicsInterface *g, bool keep);
    // The page geometry of everything that is printed or exported.
    PrinterSetup GetPrinterSetup() const;
    void ShowPageSetup();
    // The print job the user chose, set up in points; null when cancelled.
    std::unique_ptr<QPrinter> ShowPrintDialog();
    void DoPrint();
    void pPrint_Action();
    void pPageSetup_Action();
    bool _FilePageSetup_Action();
    bool _FilePrint_Action();

    // "Save Sheets as PDF...": checks the font, asks for the file and hands a PDF surface with the
    // page setup's paper and margins to the "Saving PDF" sheet.
    void WritePDF();
    void pSaveAsPDF_Action();

    // The operator set of the row selected now.
    QList<qint32> SelectedOperators() const;

    // The chosen multiply and divide signs; an index outside its list shows the nearest sign.
    static QString MultiplySign();
    static QString DivideSign();

    // A field's number: the saturating reading of its text as a 32-bit integer.
    static qint32 FieldValue(const QLineEdit *field);

    // Where a control sits in the client area (below the menu bar) and to which of the client
    // area's edges it keeps its distance when the window is resized.
    enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };
    QRect DesignRect(const QWidget *control) const;
    QRect CurrentRect(const QWidget *control) const; // in client-area coordinates

    // A File-menu item of the window's menu bar by its name ("FilePrint" ...), or null.
    QAction *MenuItem(const QString &name) const;

    // What Save and Load Settings need of the window: itself as the parent of their dialogs,
    // LastFile, and SetGUI with both refreshes after a load.
    AppSettings *DocumentSettings() override;
    QWidget *DocumentParent() override { return this; }
    QString &DocumentPath() override { return LastFile; }
    void ShowLoadedSettings() override;

signals:
    // A change handler refreshed the example and the preview: with new problems (math settings)
    // or with the problems kept (print settings).
    void Refreshed(bool newProblems);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Placement
    {
        QWidget *control;
        QRect design; // client-area coordinates at the designed size
        int locks;
    };

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void ConnectEvents();
    void WirePrinting();
    void WirePDFExport();
    void Event_Open();
    void Event_Close();

    template <class T> T *Place(T *control, const char *name, QWidget *parent, int left, int top,
                                int width, int height, int locks);
    void PlaceAll();
    void SetTabOrder();
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool RangeKeyDown(const QString &key) const;
    void RangeLostFocus(QLineEdit *field, QLineEdit *partner, bool isMinimum);
    void CountLostFocus(QLineEdit *field);

    QWidget *mClient = nullptr; // the central widget all controls sit on
    QList<Placement> mPlacements;
};

// The one main window: the open one, or a new one built, opened and shown when none is open.
winMain *MainWindow();
// The open main window, or null.
winMain *ExistingMainWindow();
