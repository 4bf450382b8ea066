#pragma once

#include <QWidget>

class StyledTextArea;

// The Help window: the program's help as styled, read-only text that follows the window's size.
// One window at a time; closing it stores its place and size in the application's settings
// (Pref_WinHelp), and the next one opens there.
class winHelp : public QWidget
{
    Q_OBJECT
public:
    // The open Help window, or a new one (not yet shown) when none is open.
    static winHelp *Instance();
    // The open Help window, or null.
    static winHelp *Existing();

    explicit winHelp(QWidget *parent = nullptr);
    ~winHelp() override;

    static constexpr int kDesignWidth = 400;
    static constexpr int kDesignHeight = 400;

    // The help text in its mark-up.
    static QString HelpText();

    StyledTextArea *HelpField = nullptr;

    // Fills the text area with the styled help text.
    void HelpField_Open();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Event_Open();
    void Event_Close();
};
