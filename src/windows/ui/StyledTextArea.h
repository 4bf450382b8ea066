#pragma once

#include "MarkupText.h"

#include <QTextEdit>

// A read-only, multi-line text area that shows a styled text: the styles of the mark-up passes
// over the area's own font (the size of a style counts in the unit of that font, points or
// pixels). Only a vertical scroll bar; lines wrap at the area's width.
class StyledTextArea : public QTextEdit
{
    Q_OBJECT
public:
    explicit StyledTextArea(QWidget *parent = nullptr);

    // Replaces the whole text, then scrolls to the top and leaves no selection.
    void SetStyled(const MarkupText::Styled &styled);
    // Replaces the whole text with `text` as it stands, tags and all.
    void SetPlain(const QString &text);

    // The font the area shows a style in.
    QFont FontFor(const MarkupText::Style &style) const;

    // Scrolls to the top and removes the selection.
    void Finish();
};

// One of the program's built-in texts ("Help.txt", "Credits.txt"), with its line ends unified;
// empty when there is no such text.
QString TextResource(const QString &name);
