#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

// The key filters and their plumbing for the main window's number fields.
//
// A key reaches a filter as its key text (KeyText): the typed character, or one control character
// for each editing key (backspace 8, tab 9, the arrows 28 to 31, forward delete 127, Return 13,
// Enter 3, Escape 27 ...), so that one filter reads typing and editing alike. Filters answer true
// to swallow the key.
namespace InputFilters {

// Control characters the editing keys arrive as.
inline constexpr QChar kBackspace = QChar(8);
inline constexpr QChar kTab = QChar(9);
inline constexpr QChar kReturn = QChar(13);
inline constexpr QChar kEnter = QChar(3);
inline constexpr QChar kEscape = QChar(27);
inline constexpr QChar kLeft = QChar(28);
inline constexpr QChar kRight = QChar(29);
inline constexpr QChar kUp = QChar(30);
inline constexpr QChar kDown = QChar(31);
inline constexpr QChar kDelete = QChar(127);
inline constexpr QChar kHome = QChar(1);
inline constexpr QChar kEnd = QChar(4);
inline constexpr QChar kPageUp = QChar(11);
inline constexpr QChar kPageDown = QChar(12);

// The key text of a key press (empty for keys that carry no character).
QString KeyText(const QKeyEvent &event);

// True when the press is a command (Ctrl or Meta held: copy, paste, select all ...). Commands
// are not typing, so they bypass the filters; what a paste brings in is put right on focus loss.
bool IsCommand(const QKeyEvent &event);

// Range fields take digits, "-" and the editing keys backspace, tab, the four arrows and forward
// delete; every other key is swallowed.
bool RangeKeyRefused(const QString &key);

// Count fields (sheets up to 99, columns up to 9). Control keys pass; other characters that are
// not digits are swallowed. A digit is taken only when the text left after deleting the selection,
// with the digit appended at its end, reads as 1 to `upperLimit`. The selection is deleted either
// way; a refused digit puts the earlier text back.
bool CountKeyDown(QLineEdit &field, const QString &key, qint32 upperLimit);

// Routes a line edit's key presses and focus loss to the window's handlers (the fields' KeyDown
// and LostFocus). `keyDown` answers true to swallow the key. Input methods are
// switched off on the field: composed text would bypass the key filter.
class FieldFilter : public QObject
{
    Q_OBJECT
public:
    FieldFilter(QLineEdit *field, std::function<bool(const QString &)> keyDown,
                std::function<void()> lostFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(const QString &)> mKeyDown;
    std::function<void()> mLostFocus;
};

} // namespace InputFilters
