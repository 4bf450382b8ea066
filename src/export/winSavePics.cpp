/*
 * Runs the Save as Images sheet. ShowModalWithin keeps at most one sheet alive through the guarded
 * sOpen pointer, and the constructor fills in missing services and builds the fixed-layout
 * controls. pOK_Action checks the fields, asks for a folder, copies a settings snapshot into the
 * tSavePics worker and starts it. The worker's progress and completion signals arrive queued on
 * the GUI thread in tSavePics1_UpdateProgress and tSavePics1_Done, and Done reports the outcome
 * and accepts. While a run goes on, setRunning locks the inputs, and Cancel only asks the worker
 * to stop.
 */
#include "winSavePics.h"

#include "tSavePics.h"
#include "PrinterSetup.h"
#include "FileDialogs.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "UrlOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

// Guarded pointer that turns null once the sheet, deleted on close, is gone, so the next call
// makes a fresh sheet.
QPointer<winSavePics> winSavePics::sOpen;

winSavePics *winSavePics::ShowModalWithin(QWidget *mainWindow, const Services &services)
{
    // An open sheet is reused as it is; the services passed to a later call are then ignored.
    if (!sOpen) {
        sOpen = new winSavePics(mainWindow, services);
        // With this flag, accept or reject destroys the sheet, which clears sOpen.
        sOpen->setAttribute(Qt::WA_DeleteOnClose);
    }
    // open() shows the sheet with the window modality set in CreateControls and returns at once,
    // so the caller is not blocked.
    sOpen->open();
    return sOpen;
}

winSavePics::winSavePics(QWidget *parent, Services services) : ExportSheet(parent), mServices(std::move(services))
{
    // An invalid size, such as a default-constructed QSize, falls back to the printable area of
    // the default page setup: the paper less its margins, in points.
    if (!mServices.printableSize.isValid()) {
        // The printable size of the default page setup.
        const PrinterSetup setup;
        mServices.printableSize = QSize(setup.Width(), setup.Height());
    }
    // Without a seed source, every run is seeded with 0.
    if (!mServices.seed)
        mServices.seed = [] { return 0u; };
    // The controls must exist before Event_Open writes the size into them.
    CreateControls();
    Event_Open();
}

winSavePics::~winSavePics() = default;

void winSavePics::CreateControls()
{
    setWindowTitle(QStringLiteral("Save as Images"));
    // Fixed size, because every control below is placed at absolute pixel coordinates inside 213 x
    // 201.
    setFixedSize(213, 201);
    setWindowModality(Qt::WindowModal);

    auto label = [this](const QString &text, int x, int y, int w, int h) {
        auto *l = new QLabel(text, this);
        l->setGeometry(x, y, w, h);
        return l;
    };
    auto field = [this](const QString &text, int x, int y, int w, int h) {
        auto *e = new QLineEdit(text, this);
        e->setGeometry(x, y, w, h);
        return e;
    };
    StaticText1 = label(QStringLiteral("Image Width:"), 20, 14, 92, 20);
    eWidth = field(QString(), 142, 12, 51, 22);
    StaticText2 = label(QStringLiteral("Image Height:"), 20, 37, 92, 20);
    eHeight = field(QString(), 142, 36, 51, 22);
    StaticText3 = label(QStringLiteral("Image Set Name:"), 20, 70, 112, 20);
    eName = field(QStringLiteral("Orvanto"), 20, 95, 172, 22);

    pbProgress = new QProgressBar(this);
    pbProgress->setGeometry(20, 129, 172, 20);
    pbProgress->setTextVisible(false);
    // A range of 0..0 shows a busy indicator until the worker's first progress report sets a real
    // maximum.
    pbProgress->setRange(0, 0);
    pbProgress->setValue(0);
    pbProgress->hide();

    pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pCancel->setGeometry(21, 161, 80, 20);
    // Not auto-default, so Return in a field goes to OK, the default button, and not to Cancel.
    pCancel->setAutoDefault(false);
    pOK = new QPushButton(QStringLiteral("OK"), this);
    pOK->setGeometry(113, 161, 80, 20);
    pOK->setDefault(true);

    setTabOrder(eWidth, eHeight);
    setTabOrder(eHeight, eName);
    setTabOrder(eName, pCancel);
    setTabOrder(pCancel, pOK);

    // Parented to the sheet, so Qt destroys the worker object together with it.
    tSavePics1 = new tSavePics(this);
    // The worker emits from its own thread; these run queued on ours.
    connect(tSavePics1, &tSavePics::UpdateProgress, this, &winSavePics::tSavePics1_UpdateProgress, Qt::QueuedConnection);
    connect(tSavePics1, &tSavePics::Done, this, &winSavePics::tSavePics1_Done, Qt::QueuedConnection);
    connect(pOK, &QPushButton::clicked, this, &winSavePics::pOK_Action);
    connect(pCancel, &QPushButton::clicked, this, &winSavePics::pCancel_Action);
}

void winSavePics::Event_Open()
{
    // The size fields start at the printable size, and the name keeps its preset text, focused and
    // selected so that typing replaces it.
    eWidth->setText(QString::number(mServices.printableSize.width()));
    eHeight->setText(QString::number(mServices.printableSize.height()));
    eName->setFocus();
    eName->selectAll();
}

bool winSavePics::isRunning() const
{
    return tSavePics1->isRunning();
}

// Shows `text` as a warning over the sheet and puts focus back in the field it names, with its
// text selected; always returns false.
bool winSavePics::refuse(const QString &text, QLineEdit *field)
{
    MessageBoxes::Message m;
    m.icon = MessageBoxes::Icon::Warning;
    m.message = text;
    Platform::messageBoxes().show(this, m);
    if (field) {
        field->setFocus();
        field->selectAll();
    }
    return false;
}

void winSavePics::pOK_Action()
{
    // OK does nothing while a run is going.
    if (isRunning())
        return;
    // ParseSide gives 0 for any text it refuses; the message names 1 to MaxSide as the accepted
    // range.
    const qint32 width = tSavePics::ParseSide(eWidth->text());
    if (width == 0) {
        refuse(tr("The image width must be a whole number of pixels from 1 to %1.").arg(tSavePics::MaxSide), eWidth);
        return;
    }
    const qint32 height = tSavePics::ParseSide(eHeight->text());
    if (height == 0) {
        refuse(tr("The image height must be a whole number of pixels from 1 to %1.").arg(tSavePics::MaxSide), eHeight);
        return;
    }
    const QString name = eName->text();
    // CheckSetName returns the message to show, or an empty string when the name is acceptable.
    if (const QString bad = tSavePics::CheckSetName(name); !bad.isEmpty()) {
        refuse(bad, eName);
        return;
    }

    const QString folder = Platform::fileDialogs().ChooseFolder(this, tr("Choose a Folder for the Images"));
    if (folder.isEmpty()) {
        // No folder: nothing to draw or write, and the sheet goes.
        QDialog::reject();
        return;
    }
    // Only the first picture's file (index 1) is looked for. Any answer but the action button
    // leaves the sheet open without starting a run.
    if (QFileInfo::exists(QDir(folder).filePath(tSavePics::FileName(name, 1, false)))) {
        MessageBoxes::Message m;
        m.icon = MessageBoxes::Icon::Warning;
        m.message = QStringLiteral("Image Set \"") + name + QStringLiteral("\" already exists.\n")
                    + QStringLiteral("Do you want to replace it?\n\n")
                    + QStringLiteral("An image set with the same name seems to exist already in this location. ")
                    + QStringLiteral("Replacing it will overwrite the current set.");
        m.cancelCaption = QStringLiteral("Cancel");
        m.defaultButton = MessageBoxes::Button::Cancel;
        m.escapeButton = MessageBoxes::Button::Cancel;
        if (Platform::messageBoxes().show(this, m) != MessageBoxes::Button::Action)
            return;
    }

    // The settings are copied here on the main thread, so the worker never reads live settings;
    // with no source it gets default settings.
    const SheetSettings settings = mServices.settings ? mServices.settings() : SheetSettings();
    tSavePics1->SetName = name;
    // The sheet count goes through ClampSheets before the worker gets it.
    tSavePics1->N = tSavePics::ClampSheets(settings.sheets);
    tSavePics1->SizeX = width;
    tSavePics1->SizeY = height;
    tSavePics1->Settings = settings;
    tSavePics1->Seed = mServices.seed ? mServices.seed() : 0;
    tSavePics1->DrawPage = mServices.drawPage;
    tSavePics1->f = folder;
    // Kept for the success message and for opening the destination folder.
    mFolder = folder;

    pbProgress->setRange(0, 0);
    pbProgress->setValue(0);
    pbProgress->show();
    // The inputs are locked before the worker starts, so they cannot change during the run.
    setRunning(true);
    tSavePics1->start();
}

void winSavePics::setRunning(bool running)
{
    // Cancel stays enabled so that it can ask for a stop.
    pOK->setEnabled(!running);
    eWidth->setReadOnly(running);
    eHeight->setReadOnly(running);
    eName->setReadOnly(running);
}

void winSavePics::pCancel_Action()
{
    // During a run, Cancel only asks for a stop, and tSavePics1_Done closes the sheet later;
    // otherwise it rejects, which closes the sheet at once.
    if (isRunning()) {
        tSavePics1->requestCancel();
        pCancel->setEnabled(false); // stopping: the sheet closes when the sheet being drawn is saved
        return;
    }
    QDialog::reject();
}

void winSavePics::tSavePics1_UpdateProgress(qint32 maximum, qint32 value)
{
    // A negative maximum is raised to 0, which turns the bar back into a busy indicator; repaint
    // draws the change at once.
    pbProgress->setRange(0, std::max(0, maximum));
    pbProgress->setValue(value);
    pbProgress->repaint();
}

void winSavePics::tSavePics1_Done()
{
    // The inputs are unlocked first; the message boxes below run before accept closes the sheet.
    setRunning(false);
    const ExportResult &result = tSavePics1->result();
    switch (result.outcome) {
    case ExportResult::Outcome::Succeeded: {
        // Shown as a plain modal dialog over the sheet, which stays up behind it.
        MessageBoxes::Message m;
        m.icon = MessageBoxes::Icon::Information;
        m.message = QStringLiteral("Image creation successful.");
        m.explanation = QStringLiteral("The image set \"") + tSavePics1->SetName
                        + QStringLiteral("\" was successfully created in  \"") + QDir(mFolder).dirName()
                        + QStringLiteral("\".");
        m.actionCaption = QStringLiteral("OK");
        m.alternateCaption = QStringLiteral("Show Destination Folder...");
        m.escapeButton = MessageBoxes::Button::Action;
        // The alternate button opens the folder through the URL opener; Escape counts as OK.
        if (Platform::messageBoxes().show(nullptr, m) == MessageBoxes::Button::Alternate)
            Platform::urlOpener().openUrl(QUrl::fromLocalFile(mFolder));
        break;
    }
    case ExportResult::Outcome::Failed: {
        MessageBoxes::Message m;
        m.icon = MessageBoxes::Icon::Warning;
        m.message = tr("The images could not be created.");
        // The failure dialog shows the worker's own message as its explanation.
        m.explanation = result.message;
        Platform::messageBoxes().show(nullptr, m);
        break;
    }
    // A cancelled run and a run with nothing to do close without a message.
    case ExportResult::Outcome::Cancelled:
    case ExportResult::Outcome::NothingToDo:
        break;
    }
    // Every outcome ends by accepting; for a sheet opened through ShowModalWithin, this deletes it
    // and clears sOpen.
    accept();
}
