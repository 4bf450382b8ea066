#include "tSavePDF.h"

#include "MyPDFGraphics.h"
#include "PDFDocumentException.h"
#include "Random.h"

#include <QFileInfo>
#include <exception>
#include <new>

namespace {
const QString kFailed = QStringLiteral("An error occurred while saving the PDF");
} // namespace

tSavePDF::tSavePDF(QObject *parent) : ExportWorker(parent) {}

tSavePDF::~tSavePDF()
{
    // The body uses this object's fields: stop it before they go.
    requestCancel();
    wait();
}

QString tSavePDF::SaveFailedMessage(const QString &path, const QString &cause)
{
    QString text = kFailed + QStringLiteral("\n\n") + QStringLiteral("Could not save the PDF to ")
                   + QFileInfo(path).absoluteFilePath() + QStringLiteral(". Maybe the file is open?");
    if (!cause.isEmpty())
        text += QLatin1Char('\n') + cause;
    return text;
}

QString tSavePDF::ErrorMessage(const QString &detail)
{
    return kFailed + QStringLiteral("\n\n") + detail;
}

void tSavePDF::Run(ExportResult &out)
{
    out = ExportResult();
    if (!g || File.isEmpty()) {
        out.outcome = ExportResult::Outcome::NothingToDo;
        return;
    }
    if (!DrawPage) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = ErrorMessage(tr("No page layout was given to draw the sheets with."));
        return;
    }
    try {
        const qint32 n = Settings.sheetCount();
        emit UpdateProgress(n, 0);

        Random rand(Seed);
        ProblemGrid problems;
        for (qint32 i = 1; i <= n; ++i) {
            if (cancelRequested())
                break;
            // The document starts with its first page; every later sheet turns one, so a run
            // stopped early ends on its last sheet, not on an empty page.
            if (i > 1)
                g->NextPage();
            DrawPage({g.get(), i, false, false, problems, Settings, rand});
            if (Settings.solutions) {
                g->NextPage();
                DrawPage({g.get(), i, true, true, problems, Settings, rand});
            }
            emit UpdateProgress(n, i);
        }

        emit UpdateProgress(0, 0);
        MyPDFGraphics::SaveFailure failure;
        if (!g->SavePDF(File, &failure)) {
            out.outcome = ExportResult::Outcome::Failed;
            // A font or picture that could not be written is named as such; anything else is
            // the file's own trouble.
            const bool fileTrouble = failure.number == 0 || failure.number == PDFDocumentException::OutputFileFailed;
            out.message = fileTrouble ? SaveFailedMessage(File, failure.cause) : ErrorMessage(failure.message);
            return;
        }
    } catch (const std::bad_alloc &) {
        // Drawing or writing failed: nothing was written, and an earlier file stays.
        out.outcome = ExportResult::Outcome::Failed;
        out.message = ErrorMessage(tr("There was not enough memory to finish the PDF."));
        return;
    } catch (const std::exception &e) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = ErrorMessage(QString::fromUtf8(e.what()));
        return;
    } catch (...) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = ErrorMessage(tr("An unexpected error stopped the export."));
        return;
    }
    out.written << QFileInfo(File).absoluteFilePath();
    emit UpdateProgress(0, -1);
    out.outcome = ExportResult::Outcome::Succeeded;
}
