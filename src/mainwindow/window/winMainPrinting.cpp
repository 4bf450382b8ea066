// The main window's page layout, page preview, page setup and printing.

#include "winMain.h"

#include "App.h"
#include "MenuBar1.h"
#include "Random.h"
#include "PreviewCanvas.h"
#include "Printing.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

SheetSettings winMain::CurrentSheetSettings() const
{
    const App *a = app();
    SheetSettings s = a ? SheetSettings::fromSettings(*a, a->MultiplySymbols, a->DivideSymbols) : SheetSettings();
    // New problems take the operator set of the row selected in the popup, as UpdateProblem does.
    s.operators = SelectedOperators();
    return s;
}

void winMain::DrawPage(MyGraphicsInterface *g, qint32 page, bool solutions, bool keep)
{
    if (!g || !app() || !app()->rand)
        return;
    PageLayout::DrawPage({g, page, solutions, keep, Problems, CurrentSheetSettings(), *app()->rand});
}

void winMain::DrawPreview(MyGraphicsInterface *g, bool keep)
{
    if (!g) {
        // The canvas draws its picture now and shows it at its next paint.
        if (cvPreview)
            cvPreview->Refresh(keep);
        return;
    }
    const bool solutions = app() && app()->Pref_Solutions;
    PreviewCanvas::DrawPreview(*g, GetPrinterSetup(), [&](MyGraphicsInterface &page) {
        DrawPage(&page, 1, solutions, keep);
    });
}

void winMain::RefreshPreview(bool keep)
{
    DrawPreview(nullptr, keep);
}

PrinterSetup winMain::GetPrinterSetup() const
{
    return PrinterSetup::ForSetupText(app() ? app()->PageSetup : QString());
}

void winMain::ShowPageSetup()
{
    GetGUI();
    PrinterSetup setup;
    if (!app()->PageSetup.isEmpty())
        setup.SetupString(app()->PageSetup);
    if (setup.PageSetupDialog(nullptr))
        app()->PageSetup = setup.SetupString();
}

std::unique_ptr<QPrinter> winMain::ShowPrintDialog()
{
    GetGUI();
    PrinterSetup setup = GetPrinterSetup();
    setup.MaxHorizontalResolution(72);
    setup.MaxVerticalResolution(72);
    auto printer = std::make_unique<QPrinter>();
    setup.applyTo(*printer);
    QPrintDialog dialog(printer.get(), nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The stored setup is the one source of page geometry: the print dialog of a print system's
    // printer puts that printer's default paper onto the job, so the stored paper goes back on.
    setup.applyPaperTo(*printer);
    // Whatever the dialog did, the sheets are laid out in points.
    printer->setResolution(72);
    return printer;
}

void winMain::DoPrint()
{
    const std::unique_ptr<QPrinter> printer = ShowPrintDialog();
    if (!printer || !app() || !app()->rand)
        return;
    if (!Printing::Print(*printer, CurrentSheetSettings(), *app()->rand)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvanto"),
                        QStringLiteral("The sheets could not be printed."), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

void winMain::pPrint_Action()
{
    DoPrint();
}

void winMain::pPageSetup_Action()
{
    ShowPageSetup();
    PrintSettingsChanged(); // whatever the user did in the dialog
}

bool winMain::_FilePageSetup_Action()
{
    ShowPageSetup();
    return true;
}

bool winMain::_FilePrint_Action()
{
    DoPrint();
    return true;
}

void winMain::WirePrinting()
{
    cvPreview->paperHandler = [this](bool keep) {
        const bool solutions = app() && app()->Pref_Solutions;
        return PreviewCanvas::LayOut(GetPrinterSetup(), [&](MyGraphicsInterface &page) {
            DrawPage(&page, 1, solutions, keep);
        });
    };
    connect(pPrint, &QPushButton::clicked, this, &winMain::pPrint_Action);
    connect(pPageSetup, &QPushButton::clicked, this, &winMain::pPageSetup_Action);
    if (auto *bar = qobject_cast<MenuBar1 *>(menuWidget())) {
        bar->Bind(QStringLiteral("FilePageSetup"), [this] { return _FilePageSetup_Action(); });
        bar->Bind(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
    }
}
