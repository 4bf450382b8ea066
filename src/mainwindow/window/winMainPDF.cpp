// The main window's hand-off of a PDF export: font check, drawing surface, file and page
// geometry, then the "Saving PDF" sheet.

#include "winMain.h"

#include "App.h"
#include "FileDialogs.h"
#include "FileTypes1.h"
#include "MessageBoxes.h"
#include "MyPDFGraphics.h"
#include "PDFClasses.h"
#include "PDFDocumentException.h"
#include "PDFGraphics.h"
#include "Platform.h"
#include "winSavePDF.h"

#include <QDir>
#include <QPushButton>
#include <QStandardPaths>

namespace {

const QString kEndOfLine = QStringLiteral("\n");

// The font error; `why` (which font, and what is wrong with it) follows on a line of its own.
QString fontUnavailableText(const QString &why)
{
    QString text = QStringLiteral("The currently selected font and/or type are not available for writing PDF");
    if (!why.isEmpty())
        text += kEndOfLine + why;
    return text + kEndOfLine + kEndOfLine + QStringLiteral("Please select a different font or type");
}

// The save dialog of a PDF export: the platform's plain one, opening in the documents folder.
FileDialogs::SaveQuestion pdfFileQuestion()
{
    FileDialogs::SaveQuestion question;
    question.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    question.name = QStringLiteral("Orvantos.pdf");
    question.filter = FileTypes1::ApplicationPdf().Filter();
    question.suffix = QStringLiteral("pdf");
    question.overWindow = false;
    return question;
}

} // namespace

void winMain::WritePDF()
{
    App &a = *app();
    MessageBoxes &boxes = Platform::messageBoxes();

    // 1. The font the sheets are drawn in must be usable by the PDF writer, with a glyph of its
    // own for every character the sheets draw: the screen borrows a missing one from another
    // face, a PDF shows a box.
    const QString drawn = PageLayout::DrawnCharacters(CurrentSheetSettings());
    if (const QString why = PDFClasses::FontProblem(a.Pref_Font, a.Pref_Bold, a.Pref_Italic, drawn);
        !why.isEmpty()) {
        boxes.msgBox(this, fontUnavailableText(why));
        return;
    }

    // 2, 3. The surface with its first page, and the drawing interface over it.
    auto surface = std::make_shared<PDFGraphics>(612, 792);
    auto g = std::make_shared<MyPDFGraphics>(surface);

    // 4. The text state the sheets start from.
    try {
        g->TextFont(a.Pref_Font);
        g->Bold(a.Pref_Bold);
        g->Italic(a.Pref_Italic);
        g->TextSize(a.Pref_NameFontSize);
    } catch (const PDFDocumentException &e) {
        if (e.ErrorNumber() == PDFDocumentException::FontFileNotFound)
            boxes.msgBox(this, fontUnavailableText(e.Message()));
        else
            boxes.msgBox(this, QStringLiteral("A PDF Error occured") + kEndOfLine + kEndOfLine + e.Message());
        return;
    }

    // 5. The file; a cancelled dialog ends the request.
    const QString path = Platform::fileDialogs().SaveFile(this, pdfFileQuestion());
    if (path.isEmpty())
        return;

    // 6, 7. Every page of the file has the paper and the printable area of the page setup.
    const PrinterSetup setup = GetPrinterSetup();
    g->PhysicalWidth(setup.PageWidth());
    g->PhysicalHeight(setup.PageHeight());
    g->MarginLeft(-setup.PageLeft());
    g->MarginRight(setup.PageWidth() - setup.Width() + setup.PageLeft());
    g->MarginTop(-setup.PageTop());
    g->MarginBottom(setup.PageHeight() - setup.Height() + setup.PageTop());

    // 8 to 10. The sheet draws and writes on its worker, from a copy of the settings.
    winSavePDF::Services services;
    services.drawPage = &PageLayout::DrawPage;
    services.settings = [this] { return CurrentSheetSettings(); };
    // Drawn from the program's source; the run then draws from its own.
    services.seed = [] { return ExportWorker::SeedFrom(app() ? app()->rand.get() : nullptr); };
    winSavePDF::ShowModalWithin(this, services, std::move(g), path);
}

void winMain::pSaveAsPDF_Action()
{
    WritePDF();
}

void winMain::WirePDFExport()
{
    connect(pSaveAsPDF, &QPushButton::clicked, this, &winMain::pSaveAsPDF_Action);
}
