#pragma once

#include <QList>
#include <QString>

class QWidget;

// Message boxes and the three-button message dialog. Every text is shown as plain text, so a
// path, font name or error message from outside can never be taken for mark-up.
class MessageBoxes
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    // The three buttons of the dialog: the action (default) button, the alternate action and
    // cancel. A plain message box has only the action button.
    enum class Button { Action, Alternate, Cancel };

    struct Message
    {
        Icon icon = Icon::None;
        QString title;
        QString message;
        QString explanation;
        QString actionCaption = QStringLiteral("OK");
        // An empty caption hides the button.
        QString alternateCaption;
        QString cancelCaption;
        // The button Return presses and the one Escape presses. Escape falls back to the action
        // button when the chosen one is hidden.
        Button defaultButton = Button::Action;
        Button escapeButton = Button::Cancel;
    };

    virtual ~MessageBoxes() = default;

    // Shows the message modally (window-modal over `parent` when given) and returns the button
    // pressed.
    virtual Button show(QWidget *parent, const Message &message) = 0;

    // A plain box with one OK button and the given text.
    Button msgBox(QWidget *parent, const QString &text)
    {
        Message m;
        m.message = text;
        return show(parent, m);
    }
};

// QMessageBox with explicit default and escape buttons and plain text.
class QtMessageBoxes : public MessageBoxes
{
public:
    Button show(QWidget *parent, const Message &message) override;
};
