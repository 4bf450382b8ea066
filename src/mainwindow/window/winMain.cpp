/*
 * Builds the main window, keeps its controls in place and ties them to the application's settings.
 * Each control is made with a designed rectangle and edge locks (Place), and PlaceAll moves them
 * all again whenever the client area resizes. Number fields get an InputFilters::FieldFilter that
 * routes their keys and focus loss to per-field handlers, which delegate to the shared range and
 * count rules. SetGUI and GetGUI copy values between the controls and the App through the
 * SettingsTable entries. A change then refreshes the example problem and the page preview through
 * MathSettingsChanged or PrintSettingsChanged, while the GUISet flag keeps the window's own writes
 * from feeding back into those handlers.
 */
#include "winMain.h"

#include "ExampleCanvas.h"
#include "InputFilters.h"
#include "PreviewCanvas.h"

#include "App.h"
#include "AppSettings.h"
#include "Globals.h"
#include "Graphics.h"
#include "MathProblem.h"
#include "WindowGeometry.h"
#include "MenuBar1.h"
#include "MyGraphics.h"
#include "winSavePics.h"
#include "Beeper.h"
#include "Platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <limits>

namespace {

// A QPointer turns null by itself once the window is deleted, which WA_DeleteOnClose does on
// close, so a stale window is never handed out.
QPointer<winMain> gMainWindow;

// The platform's small system font: the desktop's default font, two steps smaller.
QFont SmallSystemFont()
{
    QFont font = QApplication::font();
    // pointSizeF is positive when the font is set in points, and pixelSize is positive when it is
    // set in pixels; e.g. 13 pt becomes 11 pt, and 9 pt becomes about 7.6 pt, never below 6.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(qMax(6.0, font.pointSizeF() * 11.0 / 13.0));
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(8, font.pixelSize() * 11 / 13));
    return font;
}

// Controls are made without a parent; Place gives them one, together with their designed geometry.
QLineEdit *NewField(const QString &text)
{
    auto *field = new QLineEdit(text);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

QCheckBox *NewCheckBox(const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption);
    box->setChecked(checked);
    return box;
}

QPushButton *NewButton(const QString &caption)
{
    auto *button = new QPushButton(caption);
    // Neither default nor auto-default, so no button is picked to take a Return press as its own.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel *NewLabel(const QString &caption, bool small = false)
{
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    if (small)
        label->setFont(SmallSystemFont());
    return label;
}

} // namespace

// Builds and shows the window on first use, and again after the last one was closed; callers get
// the same window until then.
winMain *MainWindow()
{
    if (!gMainWindow) {
        gMainWindow = new winMain;
        gMainWindow->setAttribute(Qt::WA_DeleteOnClose);
        gMainWindow->show();
    }
    return gMainWindow;
}

// Never builds a window: null when none is open.
winMain *ExistingMainWindow()
{
    return gMainWindow;
}

winMain::winMain(QWidget *parent) : QMainWindow(parent)
{
    // Order matters: Layout makes the client area the controls are placed in, and Event_Open reads
    // and writes those controls by name.
    Layout();
    CreateControls();
    Event_Open();
}

winMain::~winMain()
{
    // The controls outlive this part of the window: what they report on their way out (a focused
    // field losing its focus) must not reach handlers of a window that is half gone.
    for (auto *filter : findChildren<InputFilters::FieldFilter *>())
        delete filter;
    // Signals sent while the children are torn down (a field's textChanged, say) would otherwise
    // still reach this window's slots.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    // The canvas's paint handler captures this window, so it is dropped before the window goes.
    cvExample->paintHandler = nullptr;
}

// ---- Construction -------------------------------------------------------------------------------

void winMain::Layout()
{
    // A menu bar of its own, with the application's commands bound to it.
    auto *bar = new MenuBar1(this);
    // Without an application object the menu bar stays unbound.
    if (App *application = app())
        application->BindMenuBar(*bar);
    setMenuBar(bar);
    setWindowTitle(QStringLiteral("Orvanto"));
    mClient = new QWidget(this);
    mClient->setObjectName(QStringLiteral("client"));
    // The client's minimum is the smallest size PlaceAll has to handle; the menu bar's height
    // comes on top of it in the window's minimum.
    mClient->setMinimumSize(kMinimumWidth, kMinimumHeight);
    setCentralWidget(mClient);
    setMaximumSize(kMaximumSize, kMaximumSize);
    // The client's resizes come here (eventFilter) and re-place every control.
    mClient->installEventFilter(this);
}

// The designed rectangle is in client-area coordinates even for controls inside a group box;
// PlaceAll makes it relative to the parent. The placement list keeps creation order, and PlaceAll
// walks it in that order.
template <class T>
T *winMain::Place(T *control, const char *name, QWidget *parent, int left, int top, int width,
                  int height, int locks)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setParent(parent);
    mPlacements.append({control, QRect(left, top, width, height), locks});
    return control;
}

void winMain::CreateControls()
{
    // The controls must all exist before ConnectEvents binds them and PlaceAll sizes them; the tab
    // order needs them parented.
    _CreateControls0();
    _CreateControls1();
    ConnectEvents();
    PlaceAll();
    SetTabOrder();

    // The client area opens at its designed size; whatever the menu bar takes comes on top (the
    // layout has made it part of the window's minimum size).
    layout()->activate();
    resize(kDesignWidth, kDesignHeight + (minimumHeight() - kMinimumHeight));
}

void winMain::_CreateControls0()
{
    constexpr int LT = LockLeft | LockTop;
    // Locked left, top and right: the box widens with the window and keeps its height.
    GroupBox1 = Place(new QGroupBox(QStringLiteral("Math Settings")), "GroupBox1", mClient, 20, 14,
                      502, 194, LT | LockRight);
    StaticText2 = Place(NewLabel(QStringLiteral("Top Operand:")), "StaticText2", GroupBox1, 33, 43,
                        161, 20, LT);
    StaticText3 = Place(NewLabel(QStringLiteral("Min:"), true), "StaticText3", GroupBox1, 33, 64,
                        39, 22, LT);
    eMin1 = Place(NewField(QStringLiteral("0")), "eMin1", GroupBox1, 84, 64, 110, 22, LT);
    eMax1 = Place(NewField(QStringLiteral("999")), "eMax1", GroupBox1, 84, 90, 110, 22, LT);
    StaticText4 = Place(NewLabel(QStringLiteral("Max:"), true), "StaticText4", GroupBox1, 33, 90,
                        39, 22, LT);
    StaticText5 = Place(NewLabel(QStringLiteral("Bottom Operand:")), "StaticText5", GroupBox1, 206,
                        43, 161, 20, LT);
    StaticText6 = Place(NewLabel(QStringLiteral("Min:"), true), "StaticText6", GroupBox1, 206, 64,
                        39, 22, LT);
    eMin2 = Place(NewField(QStringLiteral("0")), "eMin2", GroupBox1, 257, 64, 110, 22, LT);
    eMax2 = Place(NewField(QStringLiteral("999")), "eMax2", GroupBox1, 257, 90, 110, 22, LT);
    StaticText7 = Place(NewLabel(QStringLiteral("Max:"), true), "StaticText7", GroupBox1, 206, 90,
                        39, 22, LT);
    lMin = Place(NewLabel(QStringLiteral("Min:"), true), "lMin", GroupBox1, 206, 145, 39, 22, LT);
    eMax = Place(NewField(QStringLiteral("999")), "eMax", GroupBox1, 257, 171, 110, 22, LT);
    lMax = Place(NewLabel(QStringLiteral("Max:"), true), "lMax", GroupBox1, 206, 171, 39, 22, LT);
    eMin = Place(NewField(QStringLiteral("0")), "eMin", GroupBox1, 257, 145, 110, 22, LT);
    // Its rows are filled later by Set_pOperator, when SetGUI reaches the operator's settings
    // entry.
    pOperator = Place(new QComboBox, "pOperator", GroupBox1, 33, 146, 131, 20, LT);
    StaticText1 = Place(NewLabel(QStringLiteral("Operator(s):")), "StaticText1", GroupBox1, 33,
                        124, 131, 20, LT);
    // Locked to the right as well, so the example widens with the group box while pRefreshExample,
    // locked right only, moves with it.
    cvExample = Place(new ExampleCanvas, "cvExample", GroupBox1, 379, 64, 129, 129, LT | LockRight);
    pRefreshExample = Place(NewButton(QStringLiteral("Refresh Example")), "pRefreshExample",
                            GroupBox1, 398, 38, 110, 20, LockTop | LockRight);
    pRefreshExample->setFont(SmallSystemFont());
    pRefreshExample->setFocusPolicy(Qt::NoFocus);
    cResult = Place(NewCheckBox(QStringLiteral("Result:"), true), "cResult", GroupBox1, 206, 124,
                    161, 20, LT);

    // Locked to all four sides, so the print box takes every change of the client's width and
    // height.
    GroupBox2 = Place(new QGroupBox(QStringLiteral("Print Settings")), "GroupBox2", mClient, 20,
                      221, 502, 274, LT | LockRight | LockBottom);
    // The page preview sits here; until it is drawn the place stays an empty, unfocused widget.
    cvPreview = Place(new PreviewCanvas, "cvPreview", GroupBox2, 348, 276, 160, 202,
                      LT | LockRight | LockBottom);
    cvPreview->setFocusPolicy(Qt::NoFocus);
    StaticText15 = Place(NewLabel(QStringLiteral("Preview:")), "StaticText15", GroupBox2, 348, 250,
                         100, 20, LT | LockRight);
    pSaveAsPics = Place(NewButton(QStringLiteral("Save Sheets as Images...")), "pSaveAsPics",
                        GroupBox2, 33, 458, 233, 20, LockLeft | LockBottom);
    cSolutions = Place(NewCheckBox(QStringLiteral("Include Solutions"), false), "cSolutions",
                       GroupBox2, 33, 358, 182, 20, LT);
    // The count fields take their limits (99 sheets, 9 columns) from the KeyDown handlers below,
    // not from the fields.
    eSheets = Place(NewField(QStringLiteral("1")), "eSheets", GroupBox2, 178, 327, 37, 22, LT);
    StaticText13 = Place(NewLabel(QStringLiteral("No. of Sheets:")), "StaticText13", GroupBox2, 33,
                         329, 131, 20, LT);
    eColumns = Place(NewField(QStringLiteral("4")), "eColumns", GroupBox2, 178, 302, 37, 22, LT);
    StaticText12 = Place(NewLabel(QStringLiteral("Columns per Sheet:")), "StaticText12", GroupBox2,
                         33, 304, 131, 20, LT);
    cName = Place(NewCheckBox(QStringLiteral("Include Name Field"), false), "cName", GroupBox2, 33,
                  250, 182, 20, LT);
}

void winMain::_CreateControls1()
{
    constexpr int LT = LockLeft | LockTop;
    constexpr int LB = LockLeft | LockBottom;
    // These hints show the limits that eColumns_KeyDown and eSheets_KeyDown apply.
    StaticText14 = Place(NewLabel(QStringLiteral("1..9"), true), "StaticText14", GroupBox2, 227,
                         303, 99, 20, LT);
    StaticText16 = Place(NewLabel(QStringLiteral("1..99"), true), "StaticText16", GroupBox2, 227,
                         327, 99, 20, LT);
    pSaveAsPDF = Place(NewButton(QStringLiteral("Save Sheets as PDF...")), "pSaveAsPDF", GroupBox2,
                       33, 426, 233, 20, LB);
    pPrint = Place(NewButton(QStringLiteral("Print...")), "pPrint", GroupBox2, 178, 394, 88, 20, LB);
    pPageSetup = Place(NewButton(QStringLiteral("Page Setup...")), "pPageSetup", GroupBox2, 33, 394,
                       131, 20, LB);
    cPages = Place(NewCheckBox(QStringLiteral("Include Page Numbers"), false), "cPages", GroupBox2,
                   33, 275, 182, 20, LT);
}

void winMain::SetTabOrder()
{
    // Each neighbouring pair is chained, so Tab runs through these 17 widgets in this order;
    // pRefreshExample and cvPreview have no focus and are left out.
    const QList<QWidget *> order = {eMin1,     eMax1,  eMin2,    eMax2,    cResult,
                                    eMin,      eMax,   pOperator, cName,   eColumns,
                                    eSheets,   cSolutions, pPageSetup, pPrint, pSaveAsPDF,
                                    pSaveAsPics, cPages};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QRect winMain::DesignRect(const QWidget *control) const
{
    // A linear search over the placements; a control never placed gives an empty rectangle at (0,
    // 0).
    for (const Placement &p : mPlacements)
        if (p.control == control)
            return p.design;
    return {};
}

QRect winMain::CurrentRect(const QWidget *control) const
{
    // Where the control is now, in the client's coordinates, whatever parent it has.
    return QRect(control->mapTo(mClient, QPoint(0, 0)), control->size());
}

// Keeps every control at its distance from the edges it is locked to: stretched between left and
// right (or top and bottom) locks, moved with a right (bottom) lock alone, put otherwise.
void winMain::PlaceAll()
{
    // The client's growth beyond its design; e.g. with a client 40 points wider, GroupBox1 grows
    // from 502 to 542 and pRefreshExample moves from x 398 to 438.
    const int dx = mClient->width() - kDesignWidth;
    const int dy = mClient->height() - kDesignHeight;
    for (const Placement &p : mPlacements) {
        QRect r = p.design;
        if (p.locks & LockRight) {
            if (p.locks & LockLeft)
                r.setWidth(r.width() + dx);
            else
                r.translate(dx, 0);
        }
        if (p.locks & LockBottom) {
            if (p.locks & LockTop)
                r.setHeight(r.height() + dy);
            else
                r.translate(0, dy);
        }
        // Group boxes are locked to the left and top, so their children's offset never changes.
        QWidget *parent = p.control->parentWidget();
        // Child geometry is relative to the parent: eMin1, designed at (84, 64) inside GroupBox1
        // at (20, 14), is set at (64, 50).
        if (parent != mClient)
            r.translate(-DesignRect(parent).topLeft());
        p.control->setGeometry(r);
    }
}

bool winMain::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on; the filter only watches it.
    if (watched == mClient && event->type() == QEvent::Resize)
        PlaceAll();
    return QMainWindow::eventFilter(watched, event);
}

// ---- Events and File-menu commands ------------------------------------------------------------

void winMain::ConnectEvents()
{
    // The FieldFilter is a child of its field and is deleted with it; its handlers capture this
    // window, which is why the destructor deletes the filters first.
    const auto bindField = [this](QLineEdit *field, void (winMain::*textChange)(),
                              void (winMain::*lostFocus)(),
                              bool (winMain::*keyDown)(const QString &)) {
        connect(field, &QLineEdit::textChanged, this, textChange);
        new InputFilters::FieldFilter(
            field, [this, keyDown](const QString &key) { return (this->*keyDown)(key); },
            [this, lostFocus] { (this->*lostFocus)(); });
    };
    bindField(eMin1, &winMain::eMin1_TextChange, &winMain::eMin1_LostFocus, &winMain::eMin1_KeyDown);
    bindField(eMax1, &winMain::eMax1_TextChange, &winMain::eMax1_LostFocus, &winMain::eMax1_KeyDown);
    bindField(eMin2, &winMain::eMin2_TextChange, &winMain::eMin2_LostFocus, &winMain::eMin2_KeyDown);
    bindField(eMax2, &winMain::eMax2_TextChange, &winMain::eMax2_LostFocus, &winMain::eMax2_KeyDown);
    bindField(eMax, &winMain::eMax_TextChange, &winMain::eMax_LostFocus, &winMain::eMax_KeyDown);
    bindField(eMin, &winMain::eMin_TextChange, &winMain::eMin_LostFocus, &winMain::eMin_KeyDown);
    connect(pOperator, &QComboBox::currentIndexChanged, this, &winMain::pOperator_Change);
    // The canvas calls this to paint, so the example is drawn by this window's cvExample_Paint.
    cvExample->paintHandler = [this](QPainter &painter) { cvExample_Paint(painter); };
    connect(pRefreshExample, &QPushButton::clicked, this, &winMain::pRefreshExample_Action);
    connect(cResult, &QCheckBox::toggled, this, &winMain::cResult_Action);
    connect(cSolutions, &QCheckBox::toggled, this, &winMain::cSolutions_Action);
    bindField(eSheets, &winMain::eSheets_TextChange, &winMain::eSheets_LostFocus,
          &winMain::eSheets_KeyDown);
    bindField(eColumns, &winMain::eColumns_TextChange, &winMain::eColumns_LostFocus,
          &winMain::eColumns_KeyDown);
    connect(cName, &QCheckBox::toggled, this, &winMain::cName_Action);
    connect(cPages, &QCheckBox::toggled, this, &winMain::cPages_Action);

    // The image export's sheet lays out its pictures with this window's page layout, from a copy
    // of the settings taken when its OK is pressed.
    connect(pSaveAsPics, &QPushButton::clicked, this, [this] {
        winSavePics::Services services;
        services.drawPage = &PageLayout::DrawPage;
        // Read when the export asks for it, so it sees the fields as they are then, not as they
        // were when the button was pressed.
        services.settings = [this] { return CurrentSheetSettings(); };
        const PrinterSetup setup = GetPrinterSetup();
        // The printable size, unlike the settings, is fixed when the button is pressed.
        services.printableSize = QSize(setup.Width(), setup.Height());
        // Drawn from the program's source; each run then draws from its own.
        services.seed = [] { return ExportWorker::SeedFrom(app() ? app()->rand.get() : nullptr); };
        winSavePics::ShowModalWithin(this, services);
    });

    WirePrinting();
    WirePDFExport();
}

QAction *winMain::MenuItem(const QString &name) const
{
    // Null when the window's menu widget is not a MenuBar1.
    auto *bar = qobject_cast<MenuBar1 *>(menuWidget());
    return bar ? bar->Item(name) : nullptr;
}

void winMain::Event_Open()
{
    App &a = *app();
    // The saved geometry is applied before the fields are filled.
    WindowGeometry::ApplyWindowSettings(a.Pref_WinMain, this);
    // The example problem must exist before MathSettingsChanged, which only updates it when it is
    // there.
    ExampleProblem = std::make_shared<MathProblem>(a.rand.get(),
                                                   SettingsTable::Held(a, &AppSettings::Pref_Max_Iterations));
    // SetGUI fills the controls with their signals ignored; the two refreshes then draw the
    // example and the preview once.
    SetGUI();
    MathSettingsChanged();
    PrintSettingsChanged();
    // The default path for saving settings: a file in the user's documents folder.
    LastFile = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                   .filePath(QStringLiteral("Orvanto Settings.ovs"));
}

void winMain::Event_Close()
{
    // The window's geometry is kept in the preferences, for Event_Open to apply next time.
    app()->Pref_WinMain = WindowGeometry::CreateWindowSettings(this);
}

void winMain::closeEvent(QCloseEvent *event)
{
    Event_Close();
    // Only the window the accessor handed out is forgotten.
    if (gMainWindow == this)
        gMainWindow = nullptr; // the next use of the accessor builds a new window
    event->accept();
}

// ---- Control handlers ---------------------------------------------------------------------------

void winMain::eMin1_TextChange() { MathSettingsChanged(); }
// Each range field is paired with the other end of its range; the last argument says whether it is
// the minimum.
void winMain::eMin1_LostFocus() { RangeLostFocus(eMin1, eMax1, true); }
bool winMain::eMin1_KeyDown(const QString &key) { return RangeKeyDown(key); }
void winMain::eMax1_TextChange() { MathSettingsChanged(); }
void winMain::eMax1_LostFocus() { RangeLostFocus(eMax1, eMin1, false); }
bool winMain::eMax1_KeyDown(const QString &key) { return RangeKeyDown(key); }
void winMain::eMin2_TextChange() { MathSettingsChanged(); }
void winMain::eMin2_LostFocus() { RangeLostFocus(eMin2, eMax2, true); }
bool winMain::eMin2_KeyDown(const QString &key) { return RangeKeyDown(key); }
void winMain::eMax2_TextChange() { MathSettingsChanged(); }
void winMain::eMax2_LostFocus() { RangeLostFocus(eMax2, eMin2, false); }
bool winMain::eMax2_KeyDown(const QString &key) { return RangeKeyDown(key); }
void winMain::eMax_TextChange() { MathSettingsChanged(); }
void winMain::eMax_LostFocus() { RangeLostFocus(eMax, eMin, false); }
bool winMain::eMax_KeyDown(const QString &key) { return RangeKeyDown(key); }
void winMain::eMin_TextChange() { MathSettingsChanged(); }
void winMain::eMin_LostFocus() { RangeLostFocus(eMin, eMax, true); }
bool winMain::eMin_KeyDown(const QString &key) { return RangeKeyDown(key); }
void winMain::pOperator_Change() { MathSettingsChanged(); }
void winMain::pRefreshExample_Action() { MathSettingsChanged(); }

void winMain::cResult_Action()
{
    // SetGUI's own setChecked raises toggled; GUISet makes that call return here.
    if (GUISet)
        return;
    // GetGUI stores the new check state, and SetGUI then enables or disables the result fields and
    // works out the result range when automatic.
    GetGUI();
    SetGUI();
    MathSettingsChanged();
}

void winMain::cSolutions_Action() { PrintSettingsChanged(); }
void winMain::eSheets_TextChange() { PrintSettingsChanged(); }
void winMain::eSheets_LostFocus() { CountLostFocus(eSheets); }
// The count filter takes a digit only when the whole text would read 1 to 99.
bool winMain::eSheets_KeyDown(const QString &key) { return InputFilters::CountKeyDown(*eSheets, key, 99); }
void winMain::eColumns_TextChange() { PrintSettingsChanged(); }
void winMain::eColumns_LostFocus() { CountLostFocus(eColumns); }
bool winMain::eColumns_KeyDown(const QString &key) { return InputFilters::CountKeyDown(*eColumns, key, 9); }
// The name and page-number options refresh as the math settings do, so the preview is laid out
// with new problems.
void winMain::cName_Action() { MathSettingsChanged(); }
void winMain::cPages_Action() { MathSettingsChanged(); }

bool winMain::RangeKeyDown(const QString &key) const
{
    // True swallows the key.
    return InputFilters::RangeKeyRefused(key);
}

// On focus loss a range field that crosses its partner takes the partner's value, with a beep,
// and every range field is rewritten in the display format.
void winMain::RangeLostFocus(QLineEdit *field, QLineEdit *partner, bool isMinimum)
{
    // A field disabled while it had the focus (automatic results switched on) takes no correction.
    if (!field->isEnabled())
        return;
    const qint32 v = FieldValue(field);
    const qint32 p = FieldValue(partner);
    // A crossing is a minimum above its maximum or a maximum below its minimum; e.g. a minimum of
    // 50 against a maximum of 30 beeps and becomes 30.
    if (isMinimum ? p < v : v < p)
        Platform::beeper().beep();
    // GUISet keeps setText's textChanged from refreshing, so only a real change of value refreshes
    // below.
    GUISet = true;
    field->setText(Globals::fmt(isMinimum ? qMin(v, p) : qMax(v, p)));
    GUISet = false;
    // Only a changed value refreshes; merely reformatting the same number (extra zeros, grouping)
    // does not.
    if (Globals::Val(field->text()) != double(v))
        MathSettingsChanged();
}

// A count below 1 becomes 1, with a beep; every count is rewritten as plain digits. The new text
// reaches the settings through the field's own text change.
void winMain::CountLostFocus(QLineEdit *field)
{
    // An empty or non-numeric text gives 0 here and so becomes 1 with a beep; "07" is rewritten as
    // "7" with no beep.
    const qint32 n = FieldValue(field);
    if (n < 1)
        Platform::beeper().beep();
    field->setText(QString::number(qMax(1, n)));
}

// ---- Settings binding and refresh ---------------------------------------------------------------

qint32 winMain::FieldValue(const QLineEdit *field)
{
    // Every number field is read through Globals::ValInt32, whatever its display format.
    return Globals::ValInt32(field->text());
}

void winMain::SetGUI()
{
    using SettingsTable::Control;
    App &a = *app();
    // Every setText and setChecked below raises change signals; with GUISet set their handlers
    // return at once.
    GUISet = true;
    for (const SettingsTable::Entry &entry : SettingsTable::Entries()) {
        if (entry.control == Control::None)
            continue;
        // Controls are found by the object names Place gave them, which must match the table's
        // control names.
        QWidget *control = findChild<QWidget *>(QLatin1String(entry.controlName));
        Q_ASSERT(control);
        switch (entry.control) {
        case Control::None: break;
        case Control::GroupedNumber:
            // Range fields are written in the display format of Globals::fmt, count fields as
            // plain digits.
            static_cast<QLineEdit *>(control)->setText(Globals::fmt(a.*entry.integer));
            break;
        case Control::PlainNumber:
            static_cast<QLineEdit *>(control)->setText(QString::number(a.*entry.integer));
            break;
        case Control::Check: static_cast<QCheckBox *>(control)->setChecked(a.*entry.boolean); break;
        // An Uncheck entry shows the opposite of its setting.
        case Control::Uncheck: static_cast<QCheckBox *>(control)->setChecked(!(a.*entry.boolean)); break;
        case Control::Row: Set_pOperator(); break;
        }
    }
    // The result range is typed only while it is not worked out from the operands.
    for (QWidget *control : {static_cast<QWidget *>(eMin), static_cast<QWidget *>(eMax),
                             static_cast<QWidget *>(lMin), static_cast<QWidget *>(lMax)})
        control->setEnabled(!a.Pref_AutoResult);
    // Runs after the fields are filled, so a worked-out result range replaces the stored one in
    // eMin and eMax.
    AutoResult();
    GUISet = false;
}

void winMain::GetGUI()
{
    using SettingsTable::Control;
    App &a = *app();
    for (const SettingsTable::Entry &entry : SettingsTable::Entries()) {
        if (entry.control == Control::None)
            continue;
        const QWidget *control = findChild<QWidget *>(QLatin1String(entry.controlName));
        Q_ASSERT(control);
        switch (entry.control) {
        case Control::None: break;
        case Control::GroupedNumber:
        case Control::PlainNumber:
            // Both number kinds are read back the same way, so a grouped display reads as the
            // plain number.
            a.*entry.integer = FieldValue(static_cast<const QLineEdit *>(control));
            break;
        case Control::Check: a.*entry.boolean = static_cast<const QCheckBox *>(control)->isChecked(); break;
        case Control::Uncheck: a.*entry.boolean = !static_cast<const QCheckBox *>(control)->isChecked(); break;
        // The combo's row index is stored as the setting; an empty combo gives -1.
        case Control::Row: a.*entry.integer = static_cast<const QComboBox *>(control)->currentIndex(); break;
        }
    }
}

void winMain::MathSettingsChanged()
{
    if (GUISet)
        return;
    GetGUI();
    // AutoResult writes eMin and eMax, whose textChanged would otherwise call this method again.
    GUISet = true;
    AutoResult();
    GUISet = false;
    // A new example problem is made from the current settings, then painted at once.
    if (ExampleProblem)
        UpdateProblem(*ExampleProblem);
    cvExample->repaint();
    // Math changes lay out the preview with new problems (keep false) and report it through
    // Refreshed(true).
    RefreshPreview(false);
    emit Refreshed(true);
}

void winMain::PrintSettingsChanged()
{
    if (GUISet)
        return;
    GetGUI();
    // Print settings keep the example problem and only change the signs it is shown with; the
    // preview keeps its problems.
    if (ExampleProblem)
        ExampleProblem->UseSigns(MultiplySign(), DivideSign());
    cvExample->repaint();
    RefreshPreview(true);
    emit Refreshed(false);
}

AppSettings *winMain::DocumentSettings()
{
    // The application object itself holds the settings a document saves and loads.
    return app();
}

void winMain::ShowLoadedSettings()
{
    // The same sequence as Event_Open: fill the controls, then refresh the example and the
    // preview.
    SetGUI();
    MathSettingsChanged();
    PrintSettingsChanged();
}

QList<qint32> winMain::SelectedOperators() const
{
    // The operators follow from the row chosen in the combo box, not from the stored preference.
    return MathProblem::OperatorsForRow(pOperator->currentIndex());
}

void winMain::UpdateProblem(MathProblem &p)
{
    p.UpdateProblem(CurrentSheetSettings());
}

// ---- Operator set and automatic result range ----------------------------------------------------

QString winMain::MultiplySign()
{
    return MathProblem::MultiplySign(app()->MultiplySymbols, app()->Pref_MultiplySymbol);
}

QString winMain::DivideSign()
{
    return MathProblem::DivideSign(app()->DivideSymbols, app()->Pref_DivideSymbol);
}

void winMain::Set_pOperator()
{
    // The row comes from the stored preference, not from the combo, whose rows are rebuilt below.
    const qint32 chosen = app()->Pref_Operator;
    const QString m = MultiplySign();
    const QString d = DivideSign();
    // Rebuilding the rows is no choice of the user's: it raises no change event, and the row
    // chosen before stays chosen (a row beyond the seven shows as the nearest one).
    const QSignalBlocker block(pOperator);
    pOperator->clear();
    // Seven rows, the multiply and divide rows written with the signs the preferences choose.
    pOperator->addItems({QStringLiteral(" +"), QStringLiteral(" -"), QStringLiteral(" +, -"),
                         QStringLiteral(" ") + m, QStringLiteral(" ") + d,
                         QStringLiteral(" ") + m + QStringLiteral(", ") + d,
                         QStringLiteral(" +, -, ") + m + QStringLiteral(", ") + d});
    pOperator->setCurrentIndex(SettingsTable::Held(*SettingsTable::Find(&AppSettings::Pref_Operator), chosen));
}

void winMain::AutoResult()
{
    App &a = *app();
    // With automatic results off, the typed result range stands.
    if (!a.Pref_AutoResult)
        return;
    const std::optional<ResultRange> range = MathProblem::AutoResult(CurrentSheetSettings());
    // When no range can be worked out, the earlier result range stays.
    if (!range)
        return;
    const qint32 minimum = range->minimum;
    const qint32 maximum = range->maximum;
    // Both the settings and the fields are updated; callers hold GUISet, so the fields' text
    // changes cause no refresh.
    a.Pref_Result_Min = minimum;
    a.Pref_Result_Max = maximum;
    eMin->setText(Globals::fmt(minimum));
    eMax->setText(Globals::fmt(maximum));
}

// ---- Example problem ----------------------------------------------------------------------------

void winMain::cvExample_Paint(QPainter &painter)
{
    const App &a = *app();
    // The drawing context covers the whole canvas, in its current size.
    Graphics context(&painter, cvExample->width(), cvExample->height());
    MyGraphics g(&context);
    // The problem goes as a plain pointer, null until Event_Open has made it.
    ExampleCanvas::DrawExample(g, ExampleProblem.get(), a.Pref_Font, a.Pref_Bold, a.Pref_Italic,
                               cvExample->width(), cvExample->height());
}
