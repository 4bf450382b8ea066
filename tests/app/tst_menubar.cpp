/*
 * Tests MenuBar1 with Qt Test. The tests check the three top menus and their item counts, and use
 * a table to check each item's position, name, text and shortcut text. They also check the
 * platform roles of three items, command binding, and the Edit commands acting on a focused
 * QLineEdit, both when triggered directly and when the menu is opened from the keyboard. Structure
 * tests use a bare bar on the stack, while the Edit tests go through openWithField so that focus
 * and the clipboard behave as in a running window. Edit items are checked only after the Edit
 * menu's aboutToShow has been emitted, because that is when their state is refreshed.
 */
#include "MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

// The menu bar: its menus and items, binding by name, and the Edit commands.
class TestMenuBar : public QObject
{
    Q_OBJECT

    // A window with the bar and one empty text field that has the keyboard focus.
    static void openWithField(QMainWindow &window, MenuBar1 *&bar, QLineEdit *&field)
    {
        // The bar has no parent here; setMenuBar gives it to the window, which deletes it, so
        // callers must not.
        bar = new MenuBar1;
        window.setMenuBar(bar);
        // setCentralWidget likewise hands the field to the window, so both out-pointers die with
        // the window.
        field = new QLineEdit;
        window.setCentralWidget(field);
        window.show();
        // Focus only reaches the field once the window is active. A timeout just warns, and each
        // test's focusWidget check then fails instead.
        QApplication::setActiveWindow(&window);
        field->setFocus();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
    }

private slots:
    void menus()
    {
        // A bar on the stack with no window is enough here, since only its structure is read.
        MenuBar1 own;
        MenuBar1 *bar = &own;
        // actions() lists the top-level menu actions in the order they were added, which the
        // indexes below rely on.
        const QList<QAction *> menus = bar->actions();
        QCOMPARE(menus.size(), 3);
        QCOMPARE(menus[0]->objectName(), QStringLiteral("FileMenu"));
        QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
        QCOMPARE(menus[1]->objectName(), QStringLiteral("EditMenu"));
        QCOMPARE(menus[1]->text(), QStringLiteral("&Edit"));
        QCOMPARE(menus[2]->objectName(), QStringLiteral("HelpMenu"));
        QCOMPARE(menus[2]->text(), QStringLiteral("&Help"));
        // The counts include separators: File has 6 commands and 2 separators, Edit the same, and
        // Help has 5 and 2, matching the rows of items_data.
        QCOMPARE(bar->Menu(QStringLiteral("FileMenu"))->actions().size(), 8);
        QCOMPARE(bar->Menu(QStringLiteral("EditMenu"))->actions().size(), 8);
        QCOMPARE(bar->Menu(QStringLiteral("HelpMenu"))->actions().size(), 7);
    }

    // One row per item: menu object name, index in that menu's action list, object name, text with
    // & before the mnemonic, and the text ShortcutText must return, empty for none.
    void items_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");

        const QString file = QStringLiteral("FileMenu"), edit = QStringLiteral("EditMenu"), help = QStringLiteral("HelpMenu");
        QTest::newRow("FileLoadSettings") << file << 0 << "FileLoadSettings" << "&Load Settings..." << "Cmd+O";
        QTest::newRow("FileSaveSettings") << file << 1 << "FileSaveSettings" << "&Save Settings..." << "Cmd+S";
        QTest::newRow("UntitledSeparator2") << file << 2 << "UntitledSeparator2" << "-" << "";
        QTest::newRow("FilePreferences") << file << 3 << "FilePreferences" << "Pre&ferences..." << "Cmd+,";
        QTest::newRow("FilePageSetup") << file << 4 << "FilePageSetup" << "Page Set&up..." << "";
        QTest::newRow("FilePrint") << file << 5 << "FilePrint" << "&Print..." << "Cmd+P";
        QTest::newRow("UntitledSeparator") << file << 6 << "UntitledSeparator" << "-" << "";
        QTest::newRow("FileQuit") << file << 7 << "FileQuit" << "&Quit" << "Cmd+Q";
        QTest::newRow("EditUndo") << edit << 0 << "EditUndo" << "&Undo" << "Cmd+Z";
        QTest::newRow("UntitledMenu1") << edit << 1 << "UntitledMenu1" << "-" << "";
        QTest::newRow("EditCut") << edit << 2 << "EditCut" << "Cu&t" << "Cmd+X";
        QTest::newRow("EditCopy") << edit << 3 << "EditCopy" << "&Copy" << "Cmd+C";
        QTest::newRow("EditPaste") << edit << 4 << "EditPaste" << "&Paste" << "Cmd+V";
        QTest::newRow("EditClear") << edit << 5 << "EditClear" << "&Delete" << "";
        QTest::newRow("UntitledMenu0") << edit << 6 << "UntitledMenu0" << "-" << "";
        QTest::newRow("EditSelectAll") << edit << 7 << "EditSelectAll" << "Select &All" << "Cmd+A";
        QTest::newRow("HelpHelp") << help << 0 << "HelpHelp" << "&Help" << "";
        QTest::newRow("UntitledSeparator0") << help << 1 << "UntitledSeparator0" << "-" << "";
        QTest::newRow("HelpDonate") << help << 2 << "HelpDonate" << "Donate..." << "";
        QTest::newRow("HelpCheckforUpdate") << help << 3 << "HelpCheckforUpdate" << "&Check for Update" << "";
        QTest::newRow("HelpVisitWebsite") << help << 4 << "HelpVisitWebsite" << "&Visit Website" << "";
        QTest::newRow("UntitledSeparator1") << help << 5 << "UntitledSeparator1" << "-" << "";
        QTest::newRow("AppleAbout") << help << 6 << "AppleAbout" << "About Orvanto" << "";
    }

    void items()
    {
        QFETCH(QString, menu);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, text);
        MenuBar1 own;
        MenuBar1 *bar = &own;
        // at() takes the position from the table, so an item added or moved in a menu shifts every
        // later row of that menu.
        QAction *item = bar->Menu(menu)->actions().at(position);
        QCOMPARE(item->objectName(), name);
        // Lookup by name must return the very action found by position, so both ways of reaching
        // an item agree.
        QCOMPARE(bar->Item(name), item);
        // "-" in the table marks a separator line: it carries no text of its own.
        QCOMPARE(item->isSeparator(), text == QLatin1String("-"));
        QCOMPARE(item->text(), item->isSeparator() ? QString() : text);
        // QTEST reads the shortcut column directly, so it needs no QFETCH.
        QTEST(MenuBar1::ShortcutText(item), "shortcut");
    }

    void specialRoles()
    {
        MenuBar1 own;
        MenuBar1 *bar = &own;
        // Qt uses these roles to place items in the application menu on macOS, so the test pins
        // them on Preferences, Quit and About.
        QCOMPARE(bar->Item(QStringLiteral("FilePreferences"))->menuRole(), QAction::PreferencesRole);
        QCOMPARE(bar->Item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
        QCOMPARE(bar->Item(QStringLiteral("AppleAbout"))->menuRole(), QAction::AboutRole);
    }

    // The program's commands are disabled until bound, then run from their item.
    void binding()
    {
        MenuBar1 bar;
        QAction *print = bar.Item(QStringLiteral("FilePrint"));
        // Print and About start disabled while Quit is already enabled, so only some items wait
        // for a binding.
        QVERIFY(!print->isEnabled());
        QVERIFY(!bar.Item(QStringLiteral("AppleAbout"))->isEnabled());
        QVERIFY(bar.Item(QStringLiteral("FileQuit"))->isEnabled());
        int runs = 0;
        // Bind takes the item's object name and a callback returning bool. It returns true for a
        // known item and enables it.
        QVERIFY(bar.Bind(QStringLiteral("FilePrint"), [&] { ++runs; return true; }));
        QVERIFY(print->isEnabled());
        print->trigger();
        QCOMPARE(runs, 1);
        // An unknown name is refused with false rather than being created.
        QVERIFY(!bar.Bind(QStringLiteral("NoSuchItem"), [] { return true; }));
    }

    // Edit commands act on the focused text field and are enabled only where they apply.
    void editCommands()
    {
        // The window owns the bar and the field, so their pointers stay valid until the window
        // leaves scope.
        QMainWindow window;
        MenuBar1 *bar = nullptr;
        QLineEdit *field = nullptr;
        openWithField(window, bar, field);
        QCOMPARE(QApplication::focusWidget(), field);
        field->setText(QStringLiteral("hello world"));

        auto item = [&](const char *name) { return bar->Item(QString::fromLatin1(name)); };
        // As a user does: open the Edit menu (which updates its items), then choose the item.
        auto choose = [&](const char *name) {
            emit bar->Menu(QStringLiteral("EditMenu"))->aboutToShow();
            item(name)->trigger();
        };
        // With text but no selection, Copy must be grey while Select All stays enabled.
        field->deselect();
        emit bar->Menu(QStringLiteral("EditMenu"))->aboutToShow();
        QVERIFY(!item("EditCopy")->isEnabled());
        QVERIFY(item("EditSelectAll")->isEnabled());

        choose("EditSelectAll");
        QCOMPARE(field->selectedText(), QStringLiteral("hello world"));
        emit bar->Menu(QStringLiteral("EditMenu"))->aboutToShow();
        QVERIFY(item("EditCopy")->isEnabled());
        choose("EditCopy");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello world"));
        // The selection still covers all the text, so Delete empties the field.
        choose("EditClear");
        QCOMPARE(field->text(), QString());
        emit bar->Menu(QStringLiteral("EditMenu"))->aboutToShow();
        QVERIFY(item("EditUndo")->isEnabled());
        choose("EditUndo");
        QCOMPARE(field->text(), QStringLiteral("hello world"));
        // The cursor at 5 sits after "hello". Pasting the clipboard's "hello world" there gives
        // "hello" + "hello world" + " world".
        field->setCursorPosition(5);
        choose("EditPaste");
        QCOMPARE(field->text(), QStringLiteral("hellohello world world"));
        // Selecting 0..5 takes the first "hello": Cut removes it and puts it on the clipboard.
        field->setSelection(0, 5);
        choose("EditCut");
        QCOMPARE(field->text(), QStringLiteral("hello world world"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));

        // Without a focused field nothing is enabled and nothing happens.
        field->clearFocus();
        window.setFocus();
        emit bar->Menu(QStringLiteral("EditMenu"))->aboutToShow();
        QVERIFY(!item("EditPaste")->isEnabled());
        choose("EditPaste");
        // The Paste item was disabled by the refresh in choose, so the trigger did nothing and the
        // field kept its text.
        QCOMPARE(field->text(), QStringLiteral("hello world world"));
    }

    // The Edit menu opened from the keyboard (Alt+E) while a field has the focus: the menu bar
    // holds the keyboard then, yet the items follow the field, and the chosen item acts on it.
    void editMenuFromTheKeyboard()
    {
        QMainWindow window;
        MenuBar1 *bar = nullptr;
        QLineEdit *field = nullptr;
        openWithField(window, bar, field);
        QCOMPARE(QApplication::focusWidget(), field);

        // Typing leaves an undo step, while QLineEdit::setText clears the undo history, so Undo is
        // expected enabled below.
        QTest::keyClicks(field, QStringLiteral("hello world"));
        field->selectAll();
        // A known clipboard text keeps Paste enabled, and lets the Copy check below show a change.
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        QMenu *edit = bar->Menu(QStringLiteral("EditMenu"));
        auto item = [&](const char *name) { return bar->Item(QString::fromLatin1(name)); };

        // Alt+E goes to the field and opens the menu by its &Edit mnemonic. The popup appears
        // through the event loop, hence the polling compares.
        QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), edit);
        for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            QVERIFY2(item(name)->isEnabled(), name);
        // Only when the screenshot directory variable is set is the open menu saved there as an
        // image. A failed save fails the test.
        const QString shots = qEnvironmentVariable("ORVANTO_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(edit->grab().save(QDir(shots).filePath(QStringLiteral("menu-edit.png"))));

        // "C" chooses Copy: it copies the field's selection.
        QTest::keyClick(edit, Qt::Key_C);
        // Choosing an item closes the popup, and focus then returns to the field, which the next
        // compare waits for.
        QTRY_VERIFY(!edit->isVisible());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello world"));
        QTRY_COMPARE(QApplication::focusWidget(), field);

        // Without a selection Cut, Copy and Delete are grey, the others stay.
        field->deselect();
        QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), edit);
        QVERIFY(!item("EditCut")->isEnabled());
        QVERIFY(!item("EditCopy")->isEnabled());
        QVERIFY(!item("EditClear")->isEnabled());
        QVERIFY(item("EditUndo")->isEnabled());
        QVERIFY(item("EditSelectAll")->isEnabled());
        // The first Escape closes the popup. The second, sent to the bar, leaves its keyboard mode
        // so the field gets the focus back before the next step.
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!edit->isVisible());
        QTest::keyClick(bar, Qt::Key_Escape);

        // Alt alone, then E: the same.
        field->selectAll();
        // Alt alone puts the bar into keyboard mode and gives it the focus, yet the Edit items
        // must still follow the field's selection.
        QTest::keyClick(field, Qt::Key_Alt);
        QTRY_VERIFY(bar->hasFocus());
        QTest::keyClick(bar, Qt::Key_E);
        QTRY_COMPARE(QApplication::activePopupWidget(), edit);
        QVERIFY(item("EditCopy")->isEnabled());
        QVERIFY(item("EditCut")->isEnabled());
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!edit->isVisible());
        QTest::keyClick(bar, Qt::Key_Escape);
        // After leaving the bar, focus is back on the field and its selection is untouched by the
        // menu round trip.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), QStringLiteral("hello world"));

        // Focus on a button: no field, so every Edit item is grey.
        auto *button = new QPushButton(QStringLiteral("OK"), &window);
        button->show();
        button->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), edit);
        for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            QVERIFY2(!item(name)->isEnabled(), name);
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!edit->isVisible());
    }
};

// QTEST_MAIN creates the QApplication these widget tests need and runs each private slot, feeding
// the _data rows to their tests.
QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
