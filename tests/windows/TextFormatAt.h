#pragma once

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// The character format of the character at `index` of a text area's text.
inline QTextCharFormat FormatAt(QTextEdit *area, int index)
{
    QTextCursor c(area->document());
    c.setPosition(index);
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return c.charFormat();
}
