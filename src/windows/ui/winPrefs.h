#pragma once

#include <QDialog>
#include <memory>

class ExampleCanvas;
class MathProblem;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;

// The Preferences window, shown as a sheet of the main window: the font, bold and italic in which
// problems are drawn and the multiply and divide signs, with a multiplication and a division
// example that follow every choice at once. The choice stays in the window until OK: OK stores it
// in the application's settings, writes the preferences and has the main window show it; Cancel
// changes nothing. One window at a time; OK and Cancel close it for good.
class winPrefs : public QDialog
{
    Q_OBJECT
public:
    // The open Preferences window, or a new one (not yet shown) belonging to `parent`.
    static winPrefs *Instance(QWidget *parent);
    // The open Preferences window, or null.
    static winPrefs *Existing();

    explicit winPrefs(QWidget *parent);
    ~winPrefs() override;

    static constexpr int kDesignWidth = 355;
    static constexpr int kDesignHeight = 374;

    // Every font the list offers: the installed families with "SmallSystem" and "System",
    // sorted without regard to case; a name installed twice is listed twice.
    static QStringList FontNames();

    bool GUISet = false;
    std::unique_ptr<MathProblem> ExampleProblem1;
    std::unique_ptr<MathProblem> ExampleProblem2;

    QGroupBox *GroupBox1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QComboBox *pFont = nullptr;
    QCheckBox *cBold = nullptr;
    QCheckBox *cItalic = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *StaticText2 = nullptr;
    QComboBox *pMult = nullptr;
    QComboBox *pDiv = nullptr;
    QLabel *StaticText4 = nullptr;
    ExampleCanvas *cvExample1 = nullptr;
    ExampleCanvas *cvExample2 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void pFont_Change();
    void cBold_Action();
    void cItalic_Action();
    void pMult_Change();
    void pDiv_Change();
    void cvExample1_Paint(QPainter &painter);
    void cvExample2_Paint(QPainter &painter);
    void btnOK_Action();
    void btnCancel_Action();

    // Shows the application's settings in the controls.
    void SetGUI();
    // Stores the controls in the application's settings.
    void GetGUI();
    // Puts the chosen signs into both examples and repaints them.
    void SettingsChanged();

    // The text size each example was last drawn at (0: none).
    int ExampleSize(int example) const { return example == 1 ? mSize1 : mSize2; }

signals:
    // OK was pressed and the settings hold the new choice. Emitted in this order: the preferences
    // file is to be written, the main window's example and preview redrawn with the new font and
    // signs, and its operator rows rebuilt with the new signs.
    void PrefsChosen();
    void PrintSettingsChanged();
    void OperatorSignsChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateControls();
    void Open();
    void PaintExample(QPainter &painter, ExampleCanvas *canvas, MathProblem *problem, int *size);

    int mSize1 = 0;
    int mSize2 = 0;
};
