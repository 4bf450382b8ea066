/*
 * Builds the window's File, Edit and Help menus and finds their items again by object name.
 * Program items start disabled and are enabled only when Bind attaches a command to them by name.
 * The Edit items are served here: on each focus change and before the Edit menu opens, canDo is
 * asked about the widget EditTarget picks, and doEdit repeats that test before acting. Key and
 * shortcut events pass through KeepingSelection, which restores a line edit's selection when the
 * bar takes the focus and clears it.
 */
#include "MenuBar1.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWindow>

namespace {

// Marks the items whose command the program binds by name (as opposed to the Edit and Quit
// items, which the toolkit serves).
const char *const kProgramCommand = "orvantoProgramCommand";

// The text field the Edit commands act on: the focused line edit, text edit, plain text edit,
// or the line edit inside a focused spin box or editable combo box.
QLineEdit *focusedLineEdit(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line;
    // A combo box that is not editable has no text of its own, so it gives null here.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    // The spin box does not expose its line edit publicly, so it is looked up as a child.
    if (qobject_cast<QAbstractSpinBox *>(w))
        return w->findChild<QLineEdit *>();
    // Text edits and plain text edits also give null here; canDo and doEdit test for them
    // separately.
    return nullptr;
}

enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

// A null widget gives false, which disables every Edit item.
bool canDo(QWidget *w, EditCommand command)
{
    if (!w)
        return false;
    // The clipboard is read once, for the Paste test in whichever branch runs; an empty text
    // disables Paste.
    const bool clipboardHasText = QApplication::clipboard() && !QApplication::clipboard()->text().isEmpty();
    if (QLineEdit *line = focusedLineEdit(w)) {
        switch (command) {
        case EditCommand::Undo: return !line->isReadOnly() && line->isUndoAvailable();
        case EditCommand::Cut:
        case EditCommand::Delete: return !line->isReadOnly() && line->hasSelectedText();
        // A field in password or another non-Normal echo mode never offers Copy, so its hidden
        // text cannot be copied from the menu.
        case EditCommand::Copy: return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        case EditCommand::Paste: return !line->isReadOnly() && clipboardHasText;
        // Select All is offered for any text that is not empty, even read-only text.
        case EditCommand::SelectAll: return !line->text().isEmpty();
        }
    }
    // Rich and plain text editors share these rules, fed from their own cursor and document;
    // unlike a line edit, they have no echo mode to check.
    auto textCommand = [&](bool readOnly, bool undo, bool selection, bool empty) {
        switch (command) {
        case EditCommand::Undo: return !readOnly && undo;
        case EditCommand::Cut:
        case EditCommand::Delete: return !readOnly && selection;
        case EditCommand::Copy: return selection;
        case EditCommand::Paste: return !readOnly && clipboardHasText;
        case EditCommand::SelectAll: return !empty;
        }
        return false;
    };
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return textCommand(text->isReadOnly(), text->document()->isUndoAvailable(),
                           text->textCursor().hasSelection(), text->document()->isEmpty());
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return textCommand(plain->isReadOnly(), plain->document()->isUndoAvailable(),
                           plain->textCursor().hasSelection(), plain->document()->isEmpty());
    // Any other widget, for example a button, enables no Edit item.
    return false;
}

// The canDo check makes a shortcut do nothing while its item would be disabled.
void doEdit(QWidget *w, EditCommand command)
{
    if (!w || !canDo(w, command))
        return;
    if (QLineEdit *line = focusedLineEdit(w)) {
        switch (command) {
        case EditCommand::Undo: line->undo(); break;
        case EditCommand::Cut: line->cut(); break;
        case EditCommand::Copy: line->copy(); break;
        case EditCommand::Paste: line->paste(); break;
        case EditCommand::Delete: line->del(); break;
        case EditCommand::SelectAll: line->selectAll(); break;
        }
        return;
    }
    // A generic lambda, written once and used for both QTextEdit and QPlainTextEdit because they
    // share these method names.
    auto apply = [command](auto *edit) {
        switch (command) {
        case EditCommand::Undo: edit->undo(); break;
        case EditCommand::Cut: edit->cut(); break;
        case EditCommand::Copy: edit->copy(); break;
        case EditCommand::Paste: edit->paste(); break;
        // The selection is removed through a copy of the cursor, which is then set back so the
        // editor shows the change.
        case EditCommand::Delete: {
            QTextCursor c = edit->textCursor();
            c.removeSelectedText();
            edit->setTextCursor(c);
            break;
        }
        case EditCommand::SelectAll: edit->selectAll(); break;
        }
    };
    if (auto *text = qobject_cast<QTextEdit *>(w))
        apply(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        apply(plain);
}

struct EditItem
{
    const char *name;
    EditCommand command;
};

// Each name must equal an object name given in Untitled1: Item finds items by name, and
// UpdateEditItems skips any name it cannot find.
const EditItem kEditItems[] = {
    {"EditUndo", EditCommand::Undo},   {"EditCut", EditCommand::Cut},
    {"EditCopy", EditCommand::Copy},   {"EditPaste", EditCommand::Paste},
    {"EditClear", EditCommand::Delete}, {"EditSelectAll", EditCommand::SelectAll},
};

} // namespace

// The three menus are added in this order, which is their order on the bar.
MenuBar1::MenuBar1(QWidget *parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBar1"));
    // Menus stay in the window on every desktop, so the shortcuts live with the window.
    setNativeMenuBar(false);
    Untitled0();
    Untitled1();
    Untitled2();
    // Before an application object exists there is no focus tracking, and the Edit items keep the
    // state set below.
    if (qApp)
        connect(qApp, &QApplication::focusChanged, this, &MenuBar1::FocusChanged);
    // The Edit items reflect the current focus at once, without waiting for the first focus
    // change.
    UpdateEditItems();
}

MenuBar1::~MenuBar1() = default;

// The menu and the action that shows it on the bar carry the same name, so Menu and Item can both
// find it.
QMenu *MenuBar1::AddMenu(const QString &name, const QString &text)
{
    QMenu *menu = addMenu(text);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// A shortcut written with "Cmd+" is stored as "Ctrl+"; for example "Cmd+O" becomes Ctrl+O.
// ShortcutText turns it back.
QAction *MenuBar1::AddItem(QMenu *menu, const QString &name, const QString &text, const QString &shortcut,
                           bool programCommand)
{
    auto *item = new QAction(text, menu);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) {
        QString portable = shortcut;
        portable.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
        item->setShortcut(QKeySequence(portable, QKeySequence::PortableText));
    }
    if (programCommand) {
        item->setProperty(kProgramCommand, true);
        // The item stays disabled until Bind connects a command, so an item with nothing behind it
        // cannot be chosen.
        item->setEnabled(false);
    }
    menu->addAction(item);
    return item;
}

void MenuBar1::AddSeparator(QMenu *menu, const QString &name)
{
    // A line and nothing else: a text would be drawn beside it as a label.
    auto *separator = new QAction(menu);
    separator->setObjectName(name);
    separator->setSeparator(true);
    menu->addAction(separator);
}

void MenuBar1::Untitled0()
{
    QMenu *m = AddMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
    AddItem(m, QStringLiteral("FileLoadSettings"), QStringLiteral("&Load Settings..."), QStringLiteral("Cmd+O"), true);
    AddItem(m, QStringLiteral("FileSaveSettings"), QStringLiteral("&Save Settings..."), QStringLiteral("Cmd+S"), true);
    AddSeparator(m, QStringLiteral("UntitledSeparator2"));
    QAction *prefs = AddItem(m, QStringLiteral("FilePreferences"), QStringLiteral("Pre&ferences..."),
                             QStringLiteral("Cmd+,"), true);
    prefs->setMenuRole(QAction::PreferencesRole);
    AddItem(m, QStringLiteral("FilePageSetup"), QStringLiteral("Page Set&up..."), QString(), true);
    AddItem(m, QStringLiteral("FilePrint"), QStringLiteral("&Print..."), QStringLiteral("Cmd+P"), true);
    AddSeparator(m, QStringLiteral("UntitledSeparator"));
    QAction *quit = AddItem(m, QStringLiteral("FileQuit"), QStringLiteral("&Quit"), QStringLiteral("Cmd+Q"), false);
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [] {
        // Close the windows first (they store their places); quit once every one has closed.
        QApplication::closeAllWindows();
        // If any visible window is still open after the close request, for example one that
        // refused to close, quitting is dropped.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::Desktop)
                return;
        QCoreApplication::quit();
    });
}

void MenuBar1::Untitled1()
{
    QMenu *m = AddMenu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"));
    AddItem(m, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Cmd+Z"), false);
    AddSeparator(m, QStringLiteral("UntitledMenu1"));
    AddItem(m, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Cmd+X"), false);
    AddItem(m, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Cmd+C"), false);
    AddItem(m, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Cmd+V"), false);
    AddItem(m, QStringLiteral("EditClear"), QStringLiteral("&Delete"), QString(), false);
    AddSeparator(m, QStringLiteral("UntitledMenu0"));
    AddItem(m, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QStringLiteral("Cmd+A"), false);
    for (const EditItem &e : kEditItems) {
        QAction *item = Item(QString::fromLatin1(e.name));
        const EditCommand command = e.command;
        // The target is looked up when the item fires, not when it is connected, so the command
        // follows the focus.
        connect(item, &QAction::triggered, this, [this, command] { doEdit(EditTarget(), command); });
    }
    // The items are refreshed again as the menu opens, because the clipboard or a selection can
    // change without any change of focus.
    connect(m, &QMenu::aboutToShow, this, &MenuBar1::UpdateEditItems);
}

void MenuBar1::Untitled2()
{
    QMenu *m = AddMenu(QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    AddItem(m, QStringLiteral("HelpHelp"), QStringLiteral("&Help"), QString(), true);
    AddSeparator(m, QStringLiteral("UntitledSeparator0"));
    AddItem(m, QStringLiteral("HelpDonate"), QStringLiteral("Donate..."), QString(), true);
    AddItem(m, QStringLiteral("HelpCheckforUpdate"), QStringLiteral("&Check for Update"), QString(), true);
    AddItem(m, QStringLiteral("HelpVisitWebsite"), QStringLiteral("&Visit Website"), QString(), true);
    AddSeparator(m, QStringLiteral("UntitledSeparator1"));
    QAction *about = AddItem(m, QStringLiteral("AppleAbout"), QStringLiteral("About Orvanto"), QString(), true);
    about->setMenuRole(QAction::AboutRole);
}

template <class Step>
bool MenuBar1::KeepingSelection(Step step)
{
    QWidget *before = QApplication::focusWidget();
    // The field is held through QPointer, so if step destroys it, line becomes null instead of
    // dangling.
    QPointer<QLineEdit> line = before && !IsOwnWidget(before) ? focusedLineEdit(before) : nullptr;
    if (!line || !line->hasSelectedText())
        return step();
    const int start = line->selectionStart();
    const int length = line->selectionLength();
    // Whether the cursor sat at the start of the selection, so that the restore can put it back on
    // the same side.
    const bool cursorAtStart = line->cursorPosition() == start;
    const bool handled = step();
    // The selection is restored only when step cleared it and the focus has moved into the bar or
    // its menus.
    if (line && !line->hasSelectedText() && IsOwnWidget(QApplication::focusWidget())) {
        // The same selection, with the cursor at the end where it was.
        if (cursorAtStart)
            line->setSelection(start + length, -length);
        else
            line->setSelection(start, length);
        // The Edit items are refreshed because the selection they were enabled for is back.
        UpdateEditItems();
    }
    return handled;
}

bool MenuBar1::event(QEvent *e)
{
    return KeepingSelection([&] { return QMenuBar::event(e); });
}

bool MenuBar1::eventFilter(QObject *object, QEvent *e)
{
    // Only keyboard and shortcut events can move the focus to the bar in a way that clears a
    // selection; other events pass straight through.
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return KeepingSelection([&] { return QMenuBar::eventFilter(object, e); });
    default:
        return QMenuBar::eventFilter(object, e);
    }
}

bool MenuBar1::IsOwnWidget(const QWidget *w) const
{
    // The bar and its menus: a menu opened as a popup is a window of its own, so the chain of
    // parents is followed, not the window.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p == this)
            return true;
    return false;
}

void MenuBar1::FocusChanged(QWidget *, QWidget *now)
{
    // The bar and its menus are never remembered, so mLastFocus keeps the field the user was
    // working in.
    if (now && !IsOwnWidget(now))
        mLastFocus = now;
    UpdateEditItems();
}

QWidget *MenuBar1::EditTarget() const
{
    // While the menus are worked from the keyboard the bar itself holds the focus: the commands
    // then act on the widget that had it before.
    QWidget *w = QApplication::focusWidget();
    // When the focus is anywhere outside the bar, that widget is the target, even if it is not a
    // text field; canDo then refuses.
    if (w && !IsOwnWidget(w))
        return w;
    // A field remembered from another window is ignored, so one window's menu never edits another
    // window's field.
    if (mLastFocus && mLastFocus->window() == window())
        return mLastFocus;
    return nullptr;
}

void MenuBar1::UpdateEditItems()
{
    QWidget *target = EditTarget();
    for (const EditItem &e : kEditItems)
        if (QAction *item = Item(QString::fromLatin1(e.name)))
            item->setEnabled(canDo(target, e.command));
}

QAction *MenuBar1::Item(const QString &name) const
{
    // The search is recursive, through every menu; the first action with the name wins.
    return findChild<QAction *>(name);
}

QMenu *MenuBar1::Menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

// Returns false when no item has the name or the command is empty. The command's result is
// ignored. Each call adds a further connection, so binding the same name twice runs both commands.
bool MenuBar1::Bind(const QString &name, std::function<bool()> command)
{
    QAction *item = Item(name);
    if (!item || !command)
        return false;
    connect(item, &QAction::triggered, this, [command = std::move(command)] { command(); });
    item->setEnabled(true);
    return true;
}

QString MenuBar1::ShortcutText(const QAction *item)
{
    // An item without a shortcut gives an empty text, as does a null item.
    if (!item || item->shortcut().isEmpty())
        return QString();
    QString text = item->shortcut().toString(QKeySequence::PortableText);
    text.replace(QLatin1String("Ctrl+"), QLatin1String("Cmd+"));
    return text;
}
