/*
 * Builds the window-modal Preferences dialog for the text font, bold, italic and the multiply and
 * divide signs, with two example problems drawn in the current choice. The constructor places
 * every control, then Open fills them from the application through SetGUI and generates the
 * examples. Every control change runs SettingsChanged, which hands the chosen signs to both
 * examples and repaints them; the canvases read the font controls directly when painted. OK copies
 * the controls back into the application with GetGUI, emits the three change signals and accepts,
 * while Cancel only rejects.
 */
#include "winPrefs.h"

#include "App.h"
#include "ExampleCanvas.h"
#include "Graphics.h"
#include "MathProblem.h"
#include "MyGraphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

QPointer<winPrefs> &instanceSlot()
{
    static QPointer<winPrefs> window;
    return window;
}

// Design width of the example canvases; they widen with the window.
constexpr int kCanvasWidth = 134;

} // namespace

winPrefs *winPrefs::Instance(QWidget *parent)
{
    QPointer<winPrefs> &window = instanceSlot();
    // The parent counts only when a new dialog is made; an open dialog is returned as it is.
    if (!window)
        window = new winPrefs(parent);
    return window;
}

winPrefs *winPrefs::Existing()
{
    return instanceSlot();
}

winPrefs::winPrefs(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("winPrefs"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal: it blocks input only to its parent window and that window's ancestors.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Preferences"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setSizeGripEnabled(true);
    resize(kDesignWidth, kDesignHeight);
    CreateControls();
    Open();
}

winPrefs::~winPrefs() = default;

void winPrefs::CreateControls()
{
    // Every control sits on the window in window coordinates; the group boxes are frames behind
    // the controls they hold.
    auto place = [this](QWidget *w, const char *name, int left, int top, int width, int height) {
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(left, top, width, height);
        return w;
    };
    GroupBox1 = new QGroupBox(QStringLiteral("Font Settings"), this);
    place(GroupBox1, "GroupBox1", 20, 14, 315, 92);
    StaticText1 = new QLabel(QStringLiteral("Font:"), this);
    place(StaticText1, "StaticText1", 32, 43, 39, 20);
    pFont = new QComboBox(this);
    place(pFont, "pFont", 83, 43, 238, 20);
    cBold = new QCheckBox(QStringLiteral("Bold"), this);
    place(cBold, "cBold", 32, 75, 69, 20);
    cItalic = new QCheckBox(QStringLiteral("Italic"), this);
    place(cItalic, "cItalic", 113, 75, 69, 20);

    GroupBox2 = new QGroupBox(QStringLiteral("Symbol Settings"), this);
    place(GroupBox2, "GroupBox2", 20, 118, 315, 204);
    StaticText2 = new QLabel(QStringLiteral("Multiply:"), this);
    place(StaticText2, "StaticText2", 32, 147, 63, 20);
    pMult = new QComboBox(this);
    place(pMult, "pMult", 107, 147, 59, 20);
    pDiv = new QComboBox(this);
    place(pDiv, "pDiv", 262, 147, 59, 20);
    StaticText4 = new QLabel(QStringLiteral("Divide:"), this);
    place(StaticText4, "StaticText4", 187, 147, 63, 20);
    cvExample1 = new ExampleCanvas(this);
    place(cvExample1, "cvExample1", 32, 179, kCanvasWidth, 129);
    cvExample2 = new ExampleCanvas(this);
    place(cvExample2, "cvExample2", 187, 179, kCanvasWidth, 129);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    place(btnOK, "btnOK", 255, 334, 80, 20);
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    place(btnCancel, "btnCancel", 163, 334, 80, 20);
    btnCancel->setAutoDefault(false);

    // lower() puts the frames beneath their sibling controls, so they never cover them.
    GroupBox1->lower();
    GroupBox2->lower();
    setTabOrder(pFont, cBold);
    setTabOrder(cBold, cItalic);
    setTabOrder(cItalic, pMult);
    setTabOrder(pMult, pDiv);
    setTabOrder(pDiv, btnOK);
    setTabOrder(btnOK, btnCancel);

    // Filling the combo boxes also emits these signals; GUISet keeps them from reaching the
    // examples while SetGUI runs.
    connect(pFont, &QComboBox::currentIndexChanged, this, &winPrefs::pFont_Change);
    connect(cBold, &QCheckBox::toggled, this, &winPrefs::cBold_Action);
    connect(cItalic, &QCheckBox::toggled, this, &winPrefs::cItalic_Action);
    connect(pMult, &QComboBox::currentIndexChanged, this, &winPrefs::pMult_Change);
    connect(pDiv, &QComboBox::currentIndexChanged, this, &winPrefs::pDiv_Change);
    cvExample1->paintHandler = [this](QPainter &painter) { cvExample1_Paint(painter); };
    cvExample2->paintHandler = [this](QPainter &painter) { cvExample2_Paint(painter); };
    connect(btnOK, &QPushButton::clicked, this, &winPrefs::btnOK_Action);
    connect(btnCancel, &QPushButton::clicked, this, &winPrefs::btnCancel_Action);
}

void winPrefs::Open()
{
    SetGUI();
    const App *a = app();
    // Without an application the examples use 100 retries and no random source.
    const qint32 retries = a ? SettingsTable::Held(*a, &AppSettings::Pref_Max_Iterations) : 100;
    Random *source = a ? a->rand.get() : nullptr;
    auto make = [&](qint32 max1, qint32 max2, qint32 maxResult, qint32 op) {
        auto p = std::make_unique<MathProblem>(source, retries);
        p->Operand1_Min = 0;
        p->Operand1_Max = max1;
        p->Operand2_Min = 0;
        p->Operand2_Max = max2;
        p->Result_Min = 0;
        p->Result_Max = maxResult;
        p->Operators = {op};
        p->Generate();
        return p;
    };
    // Example 1 multiplies two numbers up to 99, with a product up to 9999. Example 2 divides a
    // number up to 9999 by one up to 99, with a quotient up to 99.
    ExampleProblem1 = make(99, 99, 9999, MathProblem::Multiplication);
    ExampleProblem2 = make(9999, 99, 99, MathProblem::Division);
    // GUISet is false again by now, so this applies the chosen signs to the new problems.
    SettingsChanged();
}

QStringList winPrefs::FontNames()
{
    QStringList names = QFontDatabase::families();
    names.append(QStringLiteral("SmallSystem"));
    names.append(QStringLiteral("System"));
    // The sort ignores case and is stable, so names that differ only in case keep their order from
    // the list.
    std::stable_sort(names.begin(), names.end(), [](const QString &x, const QString &y) {
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    return names;
}

void winPrefs::SetGUI()
{
    GUISet = true;
    const App *a = app();
    cBold->setChecked(a && a->Pref_Bold);
    cItalic->setChecked(a && a->Pref_Italic);

    const QStringList fonts = FontNames();
    pFont->clear();
    int chosen = -1;
    for (int i = 0; i < fonts.size(); ++i) {
        pFont->addItem(fonts.at(i));
        // Matched ignoring case. With no match the list stays at its first entry, which addItem
        // made current; with several matches the last one wins.
        if (a && fonts.at(i).compare(a->Pref_Font, Qt::CaseInsensitive) == 0)
            chosen = i;
    }
    if (chosen >= 0)
        pFont->setCurrentIndex(chosen);

    // A stored sign index outside its list shows the nearest sign.
    auto fill = [](QComboBox *popup, const QStringList &signs, qint32 index) {
        popup->clear();
        popup->addItems(signs);
        if (!signs.isEmpty())
            popup->setCurrentIndex(int(std::clamp<qint64>(index, 0, signs.size() - 1)));
    };
    fill(pMult, a ? a->MultiplySymbols : QStringList(), a ? a->Pref_MultiplySymbol : 0);
    fill(pDiv, a ? a->DivideSymbols : QStringList(), a ? a->Pref_DivideSymbol : 0);
    GUISet = false;
}

void winPrefs::GetGUI()
{
    App *a = app();
    if (!a)
        return;
    a->Pref_Font = pFont->currentText();
    a->Pref_Bold = cBold->isChecked();
    a->Pref_Italic = cItalic->isChecked();
    // qMax maps an empty selection (-1) to 0.
    a->Pref_MultiplySymbol = qMax(0, pMult->currentIndex());
    a->Pref_DivideSymbol = qMax(0, pDiv->currentIndex());
}

void winPrefs::SettingsChanged()
{
    // Skipped while SetGUI fills the controls, which in Open happens before the examples exist.
    if (GUISet)
        return;
    const App *a = app();
    const QString m = MathProblem::MultiplySign(a ? a->MultiplySymbols : QStringList(), pMult->currentIndex());
    const QString d = MathProblem::DivideSign(a ? a->DivideSymbols : QStringList(), pDiv->currentIndex());
    for (MathProblem *p : {ExampleProblem1.get(), ExampleProblem2.get()})
        if (p)
            p->UseSigns(m, d);
    // Repainting is also what shows a font, bold or italic change, since PaintExample reads those
    // controls.
    cvExample1->update();
    cvExample2->update();
}

void winPrefs::pFont_Change() { SettingsChanged(); }
void winPrefs::cBold_Action() { SettingsChanged(); }
void winPrefs::cItalic_Action() { SettingsChanged(); }
void winPrefs::pMult_Change() { SettingsChanged(); }
void winPrefs::pDiv_Change() { SettingsChanged(); }

void winPrefs::PaintExample(QPainter &painter, ExampleCanvas *canvas, MathProblem *problem, int *size)
{
    // The size DrawExample returns is kept per canvas, in mSize1 or mSize2.
    Graphics context(&painter, canvas->width(), canvas->height());
    MyGraphics g(&context);
    // The controls, not the settings: the examples show the choice before OK.
    *size = ExampleCanvas::DrawExample(g, problem, pFont->currentText(), cBold->isChecked(), cItalic->isChecked(),
                                       canvas->width(), canvas->height());
}

void winPrefs::cvExample1_Paint(QPainter &painter)
{
    PaintExample(painter, cvExample1, ExampleProblem1.get(), &mSize1);
}

void winPrefs::cvExample2_Paint(QPainter &painter)
{
    PaintExample(painter, cvExample2, ExampleProblem2.get(), &mSize2);
}

void winPrefs::btnOK_Action()
{
    // GetGUI runs first, so every handler of the three signals sees the new settings.
    GetGUI();
    emit PrefsChosen();
    emit PrintSettingsChanged();
    emit OperatorSignsChanged();
    accept();
}

void winPrefs::btnCancel_Action()
{
    reject();
}

void winPrefs::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The examples widen and narrow with the window.
    const int width = qMax(1, kCanvasWidth + this->width() - kDesignWidth);
    cvExample1->resize(width, cvExample1->height());
    cvExample2->resize(width, cvExample2->height());
}
