#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The small tag mark-up in which the help text and the About window's credits are written:
// "<b>" and "</b>" (bold), "<i>" and "</i>" (italic), "<font size="N">" and "</font>" (text
// size), and, for the help text, the entities "&lt;" and "&gt;". Styling a text removes the tags
// and tells which style each remaining character has; nothing here needs a window, so the
// passes are plain functions of their input and always come to an end.
namespace MarkupText {

// The style of a stretch of text. A size of 0 stands for the text area's own size.
struct Style
{
    bool bold = false;
    bool italic = false;
    int size = 0;

    friend bool operator==(const Style &, const Style &) = default;
};

// A stretch of `length` characters from `start` in one style.
struct Run
{
    qsizetype start = 0;
    qsizetype length = 0;
    Style style;

    friend bool operator==(const Run &, const Run &) = default;
};

// A text with its styles: the runs follow each other without gap or overlap and cover the whole
// text (no run for an empty text); neighbouring runs differ in style.
struct Styled
{
    QString text;
    QList<Run> runs;

    // The style of the character at `index` (the plain style outside the text).
    Style StyleAt(qsizetype index) const;
};

// Text sizes of font tags are kept within these limits.
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 144;

// The tag pass. A tag runs from a "<" to the next ">"; its name is its content up to the first
// blank, compared without regard to case. Each tag is removed and sets the style of everything
// after it: "b"/"/b" bold on/off, "i"/"/i" italic on/off, "font" the size given between the
// first two double quotes of its content (rounded; a size that reads as no positive number
// stands for the area's own size), remembering the size in force before it, and "/font" the
// remembered size (one remembered size per pass, starting with the area's own). Any other name
// is removed and changes nothing. A "<" with no ">" after it stays as plain text and ends the
// pass. The text starts plain, at size 0 (the area's own).
Styled TagPass(const QString &markup);

// The entity pass, run on the result of the tag pass: an entity runs from a "&" to the next
// ";", its name is the text between them up to the first blank; "lt" becomes "<" and "gt"
// becomes ">" (names without regard to case; the character takes the style of the entity's
// "&"). Any other entity stays as it is, and a "&" with no ";" after it ends the pass.
Styled EntityPass(const Styled &styled);

// The help window's styling: the tag pass, then the entity pass.
Styled StyleHelp(const QString &markup);

// Line ends of any platform ("\r\n", "\r", "\n") as "\n".
QString UnifyLineEnds(const QString &text);

} // namespace MarkupText
