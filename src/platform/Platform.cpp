/*
 * Gives each platform service its real desktop implementation and keeps, per service, a slot that
 * answers with either that real object or one installed in its place. The Platform accessors read
 * a slot through get(), so callers always receive a reference. The installers swap the slot's
 * pointer and hand back the earlier one, which ScopedInstall puts back when it ends. Message boxes
 * and file dialogs are built on the stack and run modally, returning once the user answers.
 */
#include "Platform.h"

#include "Beeper.h"
#include "Clock.h"
#include "FileDialogs.h"
#include "Keyboard.h"
#include "MessageBoxes.h"
#include "UrlOpener.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

void SystemBeeper::beep()
{
    QApplication::beep();
}

bool DesktopUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

// A fresh timer is started on each call only to read its reference-based count, so readings are
// comparable across calls and the difference of two gives an elapsed interval.
double SystemClock::milliseconds()
{
    // Monotonic: QElapsedTimer's reference is the system's start on Linux.
    QElapsedTimer t;
    t.start();
    return double(t.msecsSinceReference());
}

Qt::KeyboardModifiers SystemKeyboard::modifiers()
{
    return QGuiApplication::queryKeyboardModifiers();
}

QDate SystemClock::today()
{
    return QDate::currentDate();
}

// Adds only the buttons that have captions, maps the requested default and escape buttons onto
// those that exist, and turns the button pressed back into a Button.
MessageBoxes::Button QtMessageBoxes::show(QWidget *parent, const Message &m)
{
    QMessageBox box(parent);
    // Without a parent there is no window to be modal over, so the box blocks the whole
    // application.
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    switch (m.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (!m.title.isEmpty())
        box.setWindowTitle(m.title);
    box.setText(m.message);
    if (!m.explanation.isEmpty()) {
        box.setInformativeText(m.explanation);
        // The explanation gets a label of its own, which guesses its format: make it plain too.
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }

    // An empty action caption still yields an OK button, so the action button always exists and
    // can serve as the fallback for both default and escape.
    QPushButton *action = box.addButton(m.actionCaption.isEmpty() ? QStringLiteral("OK") : m.actionCaption,
                                        QMessageBox::AcceptRole);
    QPushButton *alternate = m.alternateCaption.isEmpty()
        ? nullptr : box.addButton(m.alternateCaption, QMessageBox::ActionRole);
    QPushButton *cancel = m.cancelCaption.isEmpty()
        ? nullptr : box.addButton(m.cancelCaption, QMessageBox::RejectRole);

    auto buttonFor = [&](Button b) -> QPushButton * {
        switch (b) {
        case Button::Action: return action;
        case Button::Alternate: return alternate;
        case Button::Cancel: return cancel;
        }
        return nullptr;
    };
    // A default or escape choice whose button is hidden falls back to the action button; for
    // example escapeButton Cancel with an empty cancelCaption makes Escape press the action
    // button.
    QPushButton *def = buttonFor(m.defaultButton);
    box.setDefaultButton(def ? def : action);
    QPushButton *esc = buttonFor(m.escapeButton);
    box.setEscapeButton(esc ? esc : action);

    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == alternate)
        return Button::Alternate;
    if (clicked && clicked == cancel)
        return Button::Cancel;
    // With no button recorded, the answer is what the escape button would have given, so closing
    // the box counts the same as pressing Escape.
    if (!clicked)
        return esc == alternate ? Button::Alternate : esc == cancel ? Button::Cancel : Button::Action;
    return Button::Action;
}

QString QtFileDialogs::SaveFile(QWidget *parent, const SaveQuestion &question)
{
    // The empty title leaves the dialog's own caption; the folder is where the dialog starts.
    QFileDialog dialog(parent, QString(), question.folder, question.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(question.suffix);
    if (!question.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::LookIn, question.prompt);
    dialog.selectFile(question.name);
    dialog.setWindowModality(question.overWindow ? Qt::WindowModal : Qt::ApplicationModal);
    // Cancelling, or accepting with nothing selected, gives an empty path; otherwise the first
    // selected file is the answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtFileDialogs::OpenFile(QWidget *parent, const QString &title, const QString &prompt,
                                const QString &actionCaption, const QString &filter)
{
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::LookIn, prompt);
    dialog.setLabelText(QFileDialog::Accept, actionCaption);
    // Unlike SaveFile, the open dialog is always window-modal.
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtFileDialogs::ChooseFolder(QWidget *parent, const QString &title)
{
    return QFileDialog::getExistingDirectory(parent, title);
}

namespace {

// Holds one service's real object by value and an optional pointer to a replacement, which get()
// prefers. Installing the real object's own address stores null, so passing null or the real
// object both return the slot to the real service.
template <typename Service, typename Real>
struct Slot
{
    Real real;
    Service *current = nullptr;
    Service &get() { return current ? *current : real; }
    // Puts a service in place and returns the one it replaced (null: the real one).
    Service *install(Service *s) { return std::exchange(current, s == &real ? nullptr : s); }
};

// Each slot is a function-local static, so its real service is constructed on the first call to
// its accessor or installer, not at program start.
Slot<Beeper, SystemBeeper> &beeperSlot() { static Slot<Beeper, SystemBeeper> s; return s; }
Slot<Clock, SystemClock> &clockSlot() { static Slot<Clock, SystemClock> s; return s; }
Slot<FileDialogs, QtFileDialogs> &dialogsSlot() { static Slot<FileDialogs, QtFileDialogs> s; return s; }
Slot<Keyboard, SystemKeyboard> &keyboardSlot() { static Slot<Keyboard, SystemKeyboard> s; return s; }
Slot<MessageBoxes, QtMessageBoxes> &boxesSlot() { static Slot<MessageBoxes, QtMessageBoxes> s; return s; }
Slot<UrlOpener, DesktopUrlOpener> &urlSlot() { static Slot<UrlOpener, DesktopUrlOpener> s; return s; }

} // namespace

namespace Platform {

// Installed services are not owned: each must stay alive until it is replaced, as ScopedInstall
// ensures by restoring the earlier one in its destructor.
Beeper &beeper() { return beeperSlot().get(); }
Beeper *installBeeper(Beeper *service) { return beeperSlot().install(service); }

Clock &clock() { return clockSlot().get(); }
Clock *installClock(Clock *service) { return clockSlot().install(service); }

FileDialogs &fileDialogs() { return dialogsSlot().get(); }
FileDialogs *installFileDialogs(FileDialogs *service) { return dialogsSlot().install(service); }

Keyboard &keyboard() { return keyboardSlot().get(); }
Keyboard *installKeyboard(Keyboard *service) { return keyboardSlot().install(service); }

MessageBoxes &messageBoxes() { return boxesSlot().get(); }
MessageBoxes *installMessageBoxes(MessageBoxes *service) { return boxesSlot().install(service); }

UrlOpener &urlOpener() { return urlSlot().get(); }
UrlOpener *installUrlOpener(UrlOpener *service) { return urlSlot().install(service); }

} // namespace Platform
