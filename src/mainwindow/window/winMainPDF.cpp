// The main window's hand-off of a PDF export: font check, drawing surface, file and page
// geometry, then the "Saving PDF" sheet.

#include "winMain.h"

#include "App.h"
#include "FileTypes1.h"
#include "MessageBoxes.h"
#include "MyPDFGraphics.h"
#include "PDFClasses.h"
#include "PDFDocumentException.h"
#include "PDFGraphics.h"
#include "Platform.h"
#include "winSavePDF.h"

#include <QDir>
#include <QFileDialog>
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

// The plain save dialog of the platform, opening in the documents folder.
QString askForPDFFile(QWidget *parent, const QString &suggestedName, const QString &filter)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggestedName);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void winMain::WritePDF()
{
    App &a = *app();
    MessageBoxes &boxes = Platform::messageBoxes();

    // 1. The font the sheets are drawn in must be usable by the PDF writer.
    if (const QString why = PDFClasses::FontProblem(a.Pref_Font, a.Pref_Bold, a.Pref_Italic); !why.isEmpty()) {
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
    const QString filter = FileTypes1::ApplicationPdf().Filter();
    const QString path = chooseSaveFile ? chooseSaveFile(this, QStringLiteral("Orvantos.pdf"), filter)
                                        : askForPDFFile(this, QStringLiteral("Orvantos.pdf"), filter);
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
    services.drawPage = [](MyGraphicsInterface *page, qint32 number, bool solutions, bool keep,
                           ProblemGrid &problems, const SheetSettings &settings, Random &rand) {
        PageLayout::DrawPage(page, number, solutions, keep, problems, settings, rand);
    };
    services.settings = [this] { return CurrentSheetSettings(); };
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
