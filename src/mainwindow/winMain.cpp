/*
 * Builds the main window's form by hand. Each control is created with a rectangle in the client
 * area's design coordinates and a set of edge locks, which Place records in mPlacements, and
 * PlaceAll turns those records into real geometry for the client's current size. Layout must
 * create mClient first, because every control is parented into it or into a group box within it.
 * PlaceAll runs once during construction and again on every client resize through eventFilter.
 * MainWindow hands out one window at a time, created on first use.
 */
#include "mainwindow/winMain.h"

#include "mainwindow/ExampleCanvas.h"
#include "mainwindow/InputFilters.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

namespace {

// Guarded pointer: once the window closes and deletes itself (WA_DeleteOnClose), this reads as
// null, so the next MainWindow call builds and shows a fresh window instead of returning a
// dangling one.
QPointer<winMain> gMainWindow;

// The platform's small system font: the desktop's default font, two steps smaller.
QFont SmallSystemFont()
{
    // A font has either a point size or a pixel size, with the other reading as -1, so each branch
    // scales only the kind that is set. 13 pt becomes 11 pt and 9 pt becomes about 7.6 pt; 9 px
    // gives 7, which is raised to the 8 px floor. A font with neither size is returned unchanged.
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(qMax(6.0, font.pointSizeF() * 11.0 / 13.0));
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(8, font.pixelSize() * 11 / 13));
    return font;
}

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
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel *NewLabel(const QString &caption, bool small = false)
{
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Kept on one line so the caption stays inside the fixed rectangle Place gives it.
    label->setWordWrap(false);
    if (small)
        label->setFont(SmallSystemFont());
    return label;
}

} // namespace

winMain *MainWindow()
{
    if (!gMainWindow) {
        gMainWindow = new winMain;
        gMainWindow->setAttribute(Qt::WA_DeleteOnClose);
        gMainWindow->show();
    }
    return gMainWindow;
}

winMain::winMain(QWidget *parent) : QMainWindow(parent)
{
    // Must run first: it creates mClient, the parent Place needs, and installs the filter that
    // keeps controls placed on resize.
    Layout();
    CreateControls();
    AddMenuHandlers(this);
    Event_Open();
}

winMain::~winMain() = default;

// ---- Construction -------------------------------------------------------------------------------

void winMain::Layout()
{
    setWindowTitle(QStringLiteral("Orvanto"));
    mClient = new QWidget(this);
    mClient->setObjectName(QStringLiteral("client"));
    mClient->setMinimumSize(kMinimumWidth, kMinimumHeight);
    setCentralWidget(mClient);
    setMaximumSize(kMaximumSize, kMaximumSize);
    mClient->installEventFilter(this);
}

template <class T>
T *winMain::Place(T *control, const char *name, QWidget *parent, int left, int top, int width,
                  int height, int locks)
{
    // Rectangles are given in client coordinates, even for controls inside a group box. PlaceAll
    // subtracts the group box's own design corner later, so the rectangle is stored here
    // unchanged.
    control->setObjectName(QString::fromLatin1(name));
    control->setParent(parent);
    mPlacements.append({control, QRect(left, top, width, height), locks});
    return control;
}

void winMain::CreateControls()
{
    // Both halves must finish before PlaceAll, which needs every parent's design rectangle, and
    // before SetTabOrder, which names controls from both.
    _CreateControls0();
    _CreateControls1();
    PlaceAll();
    SetTabOrder();

    // The client area opens at its designed size; whatever the menu bar takes comes on top.
    int menuHeight = 0;
    // A native menu bar takes no height from the window, so only a menu bar drawn inside the
    // window is added; a 22-pixel bar makes the window kDesignHeight + 22 tall.
    if (auto *bar = qobject_cast<QMenuBar *>(menuWidget()); bar && !bar->isNativeMenuBar())
        menuHeight = bar->sizeHint().height();
    resize(kDesignWidth, kDesignHeight + menuHeight);
}

void winMain::_CreateControls0()
{
    constexpr int LT = LockLeft | LockTop;
    // Locked left and right, the group box widens with the window. cvExample inside it widens too,
    // and pRefreshExample, locked only top and right, slides along with the right edge.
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
    pOperator = Place(new QComboBox, "pOperator", GroupBox1, 33, 146, 131, 20, LT);
    StaticText1 = Place(NewLabel(QStringLiteral("Operator(s):")), "StaticText1", GroupBox1, 33,
                        124, 131, 20, LT);
    cvExample = Place(new ExampleCanvas, "cvExample", GroupBox1, 379, 64, 129, 129, LT | LockRight);
    pRefreshExample = Place(NewButton(QStringLiteral("Refresh Example")), "pRefreshExample",
                            GroupBox1, 398, 38, 110, 20, LockTop | LockRight);
    pRefreshExample->setFont(SmallSystemFont());
    // NoFocus keeps the button out of the tab chain and stops it taking focus from a field when
    // clicked.
    pRefreshExample->setFocusPolicy(Qt::NoFocus);
    cResult = Place(NewCheckBox(QStringLiteral("Result:"), true), "cResult", GroupBox1, 206, 124,
                    161, 20, LT);

    // Locked on all four sides, this box grows in both directions. The four buttons inside it are
    // locked to the bottom and move down with its bottom edge.
    GroupBox2 = Place(new QGroupBox(QStringLiteral("Print Settings")), "GroupBox2", mClient, 20,
                      221, 502, 274, LT | LockRight | LockBottom);
    // The page preview sits here; until it is drawn the place stays an empty, unfocused widget.
    cvPreview = Place(new QWidget, "cvPreview", GroupBox2, 348, 276, 160, 202,
                      LT | LockRight | LockBottom);
    cvPreview->setFocusPolicy(Qt::NoFocus);
    StaticText15 = Place(NewLabel(QStringLiteral("Preview:")), "StaticText15", GroupBox2, 348, 250,
                         100, 20, LT | LockRight);
    pSaveAsPics = Place(NewButton(QStringLiteral("Save Sheets as Images...")), "pSaveAsPics",
                        GroupBox2, 33, 458, 233, 20, LockLeft | LockBottom);
    cSolutions = Place(NewCheckBox(QStringLiteral("Include Solutions"), false), "cSolutions",
                       GroupBox2, 33, 358, 182, 20, LT);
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
    // setTabOrder links each pair in turn, so Tab follows this list exactly; pRefreshExample and
    // cvPreview are left out, both having NoFocus.
    const QList<QWidget *> order = {eMin1,     eMax1,  eMin2,    eMax2,    cResult,
                                    eMin,      eMax,   pOperator, cName,   eColumns,
                                    eSheets,   cSolutions, pPageSetup, pPrint, pSaveAsPDF,
                                    pSaveAsPics, cPages};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QRect winMain::DesignRect(const QWidget *control) const
{
    for (const Placement &p : mPlacements)
        if (p.control == control)
            return p.design;
    // An empty rectangle for a widget never passed to Place, so PlaceAll subtracts no offset for
    // such a parent.
    return {};
}

QRect winMain::CurrentRect(const QWidget *control) const
{
    // The control's live position, mapped into client coordinates, which is the same frame as the
    // design rectangles, whatever group box holds the control.
    return QRect(control->mapTo(mClient, QPoint(0, 0)), control->size());
}

// Keeps every control at its distance from the edges it is locked to: stretched between left and
// right (or top and bottom) locks, moved with a right (bottom) lock alone, put otherwise.
void winMain::PlaceAll()
{
    // Example: with the client 100 wider and 50 taller than designed, GroupBox2 grows to 602 by
    // 324. pSaveAsPics moves from top 458 to 508, which is 287 inside the box once GroupBox2's
    // design top of 221 is subtracted. A client smaller than designed gives negative dx and dy.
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
        if (parent != mClient)
            r.translate(-DesignRect(parent).topLeft());
        p.control->setGeometry(r);
    }
}

bool winMain::eventFilter(QObject *watched, QEvent *event)
{
    // Only the client's resizes matter here; every event still goes on to the base class, so none
    // is swallowed.
    if (watched == mClient && event->type() == QEvent::Resize)
        PlaceAll();
    return QMainWindow::eventFilter(watched, event);
}

void winMain::AddMenuHandlers(QMainWindow *) {}
void winMain::Event_Open() {}
void winMain::closeEvent(QCloseEvent *event) { QMainWindow::closeEvent(event); }
