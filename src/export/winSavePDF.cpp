#include "winSavePDF.h"

#include "MessageBoxes.h"
#include "Misc.h"
#include "MyPDFGraphics.h"
#include "Platform.h"
#include "UrlOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

QPointer<winSavePDF> winSavePDF::sOpen;

winSavePDF *winSavePDF::ShowModalWithin(QWidget *mainWindow, const Services &services,
                                        std::shared_ptr<MyPDFGraphics> g, const QString &file)
{
    if (sOpen)
        return nullptr; // an export is already going on
    sOpen = new winSavePDF(mainWindow, services);
    sOpen->setAttribute(Qt::WA_DeleteOnClose);
    sOpen->g = std::move(g);
    sOpen->file = file;
    sOpen->Start();
    sOpen->open();
    return sOpen;
}

winSavePDF::winSavePDF(QWidget *parent, Services services) : ExportSheet(parent), mServices(std::move(services))
{
    if (!mServices.seed)
        mServices.seed = [] { return 0u; };
    CreateControls();
    Event_Open();
}

winSavePDF::~winSavePDF() = default;

void winSavePDF::CreateControls()
{
    setWindowTitle(QStringLiteral("Saving PDF"));
    setFixedSize(213, 86);
    setWindowModality(Qt::WindowModal);

    pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pCancel->setGeometry(66, 46, 80, 20);
    pCancel->setAutoDefault(false);
    pCancel->setDefault(false);

    pbProgress = new QProgressBar(this);
    pbProgress->setGeometry(20, 14, 172, 20);
    pbProgress->setTextVisible(false);
    pbProgress->setRange(0, 0);
    pbProgress->setValue(0);
    pbProgress->hide();

    tSavePDF1 = new tSavePDF(this);
    // The worker emits from its own thread; these run queued on ours, in the order sent.
    connect(tSavePDF1, &tSavePDF::UpdateProgress, this, &winSavePDF::tSavePDF1_UpdateProgress, Qt::QueuedConnection);
    connect(tSavePDF1, &tSavePDF::Done, this, &winSavePDF::tSavePDF1_Done, Qt::QueuedConnection);
    connect(pCancel, &QPushButton::clicked, this, &winSavePDF::pCancel_Action);
}

void winSavePDF::Event_Open()
{
    // Indeterminate until the worker's first report.
    pbProgress->setRange(0, 0);
    pbProgress->setValue(0);
    pbProgress->show();
}

void winSavePDF::Start()
{
    if (isRunning())
        return;
    tSavePDF1->g = g;
    tSavePDF1->File = file;
    tSavePDF1->Settings = mServices.settings ? mServices.settings() : SheetSettings();
    tSavePDF1->Seed = mServices.seed();
    tSavePDF1->DrawPage = mServices.drawPage;
    tSavePDF1->start();
}

bool winSavePDF::isRunning() const
{
    return tSavePDF1->isRunning();
}

void winSavePDF::pCancel_Action()
{
    // Only the drawing of further sheets stops; the sheet stays until the file is written.
    tSavePDF1->requestCancel();
}

void winSavePDF::tSavePDF1_UpdateProgress(qint32 maximum, qint32 value)
{
    if (value < 0) {
        pbProgress->hide();
        return;
    }
    pbProgress->setRange(0, std::max(0, maximum));
    pbProgress->setValue(value);
    pbProgress->repaint();
}

QString winSavePDF::SuccessExplanation(const QString &path)
{
    const QFileInfo info(path);
    return QStringLiteral("The file \"") + info.fileName() + QStringLiteral("\" was successfully created in  \"")
           + info.absoluteDir().dirName() + QStringLiteral("\".");
}

void winSavePDF::tSavePDF1_Done()
{
    const ExportResult &result = tSavePDF1->result();
    switch (result.outcome) {
    case ExportResult::Outcome::Succeeded:
    case ExportResult::Outcome::Cancelled: {
        // Modal over the sheet; the sheet stays up behind it until it is dismissed.
        MessageBoxes::Message m;
        m.icon = MessageBoxes::Icon::Information;
        m.message = QStringLiteral("PDF creation successful.");
        m.explanation = SuccessExplanation(file);
        m.actionCaption = QStringLiteral("OK");
        m.cancelCaption = QStringLiteral("Open PDF");
        m.alternateCaption = QStringLiteral("Show File...");
        m.defaultButton = MessageBoxes::Button::Action;
        // Escape only dismisses: it never opens the file.
        m.escapeButton = MessageBoxes::Button::Action;
        const QString path = QFileInfo(file).absoluteFilePath();
        // Over this sheet, and so over the main window it sits on.
        switch (Platform::messageBoxes().show(this, m)) {
        case MessageBoxes::Button::Cancel:
            Platform::urlOpener().openUrl(QUrl::fromLocalFile(path));
            break;
        case MessageBoxes::Button::Alternate:
            Misc::Reveal(path);
            break;
        case MessageBoxes::Button::Action:
            break;
        }
        break;
    }
    case ExportResult::Outcome::Failed:
        Platform::messageBoxes().msgBox(this, result.message);
        break;
    case ExportResult::Outcome::NothingToDo:
        break;
    }
    // The adapter, and with it the document, goes with the sheet.
    g.reset();
    tSavePDF1->g.reset();
    accept();
}
