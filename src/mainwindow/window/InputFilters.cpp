#include "InputFilters.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace InputFilters {

QString KeyText(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Backspace: return QString(kBackspace);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(kTab);
    case Qt::Key_Return: return QString(kReturn);
    case Qt::Key_Enter: return QString(kEnter);
    case Qt::Key_Escape: return QString(kEscape);
    case Qt::Key_Left: return QString(kLeft);
    case Qt::Key_Right: return QString(kRight);
    case Qt::Key_Up: return QString(kUp);
    case Qt::Key_Down: return QString(kDown);
    case Qt::Key_Delete: return QString(kDelete);
    case Qt::Key_Home: return QString(kHome);
    case Qt::Key_End: return QString(kEnd);
    case Qt::Key_PageUp: return QString(kPageUp);
    case Qt::Key_PageDown: return QString(kPageDown);
    default: return event.text();
    }
}

bool IsCommand(const QKeyEvent &event)
{
    return (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
}

bool RangeKeyRefused(const QString &key)
{
    if (key.size() != 1)
        return true;
    const char16_t c = key.at(0).unicode();
    if (c >= u'0' && c <= u'9')
        return false;
    switch (c) {
    case u'-':
    case 8:   // backspace
    case 9:   // tab
    case 28:  // left
    case 29:  // right
    case 30:  // up
    case 31:  // down
    case 127: // forward delete
        return false;
    default:
        return true;
    }
}

namespace {

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A text of plain digits as a number, saturating far above any count limit; anything else is 0,
// which every count filter refuses.
qint64 DigitsValue(const QString &text)
{
    qint64 value = 0;
    for (QChar c : text) {
        if (!IsDigit(c))
            return 0;
        value = qMin<qint64>(value * 10 + (c.unicode() - u'0'), 1'000'000'000);
    }
    return value;
}

} // namespace

bool CountKeyDown(QLineEdit &field, const QString &key, qint32 upperLimit)
{
    // Keys without a printable character (editing keys, Return, Escape ...) reach the field.
    if (key.isEmpty() || !key.at(0).isPrint())
        return false;
    if (key.size() != 1 || !IsDigit(key.at(0)))
        return true;

    const QString before = field.text();
    if (field.hasSelectedText())
        field.insert(QString()); // deletes the selection, leaving the caret where it began
    const qint64 candidate = DigitsValue(field.text() + key);
    if (candidate > upperLimit || candidate < 1) {
        field.setText(before);
        return true;
    }
    return false;
}

FieldFilter::FieldFilter(QLineEdit *field, std::function<bool(const QString &)> keyDown,
                         std::function<void()> lostFocus)
    : QObject(field), mKeyDown(std::move(keyDown)), mLostFocus(std::move(lostFocus))
{
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->installEventFilter(this);
}

bool FieldFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (IsCommand(*key) || !mKeyDown)
            return false;
        return mKeyDown(KeyText(*key));
    }
    if (event->type() == QEvent::FocusOut) {
        // A context menu, another window or the menus worked from the keyboard taking over
        // leave the field focused in its window: only a real move of the focus counts as the
        // field losing it.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && reason != Qt::MenuBarFocusReason && mLostFocus)
            mLostFocus();
        return false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace InputFilters
