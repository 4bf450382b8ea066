#pragma once

#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenu;

// The program's menu bar: File, Edit and Help. Every main window makes its own and has the
// application bind its commands to it (App::BindMenuBar). Items are found by their names; the program's commands
// are bound to items by name (Bind), and an item of the program's stays disabled until its
// command is bound, so no item ever silently does nothing. The Edit items act on the text field
// that has the keyboard focus (the one that had it before, while the menus are worked from the
// keyboard); Quit closes every window and quits.
class MenuBar1 : public QMenuBar
{
    Q_OBJECT
public:
    // Builds the three menus.
    explicit MenuBar1(QWidget *parent = nullptr);
    ~MenuBar1() override;

    // The menu or item of that name, or null.
    QAction *Item(const QString &name) const;
    // The menu of that name ("FileMenu", "EditMenu", "HelpMenu"), or null.
    QMenu *Menu(const QString &name) const;

    // Binds a command to the named item and enables it. Returns false when there is no such item.
    // The command's result (handled or not) is not used further.
    bool Bind(const QString &name, std::function<bool()> command);

    // The item's shortcut in the menu's own notation ("Cmd+O"; empty for none).
    static QString ShortcutText(const QAction *item);

protected:
    // The bar takes the keyboard when its menus are opened from the keyboard (Alt, Alt+letter);
    // the field that had it keeps its selection, so that Cut and Copy still have one.
    bool event(QEvent *e) override;
    bool eventFilter(QObject *object, QEvent *e) override;

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();

    QMenu *AddMenu(const QString &name, const QString &text);
    QAction *AddItem(QMenu *menu, const QString &name, const QString &text, const QString &shortcut,
                     bool programCommand);
    void AddSeparator(QMenu *menu, const QString &name);
    void UpdateEditItems();
    void FocusChanged(QWidget *old, QWidget *now);
    // The widget the Edit commands act on: the focused one, or, while the bar or one of its
    // menus holds the keyboard, the one that had the focus before.
    QWidget *EditTarget() const;
    bool IsOwnWidget(const QWidget *w) const;
    // Runs `step` of the toolkit's own handling; when it moved the focus onto the bar and the
    // field that had it lost its selection on the way, the selection is put back.
    template <class Step>
    bool KeepingSelection(Step step);

    QPointer<QWidget> mLastFocus;
};
