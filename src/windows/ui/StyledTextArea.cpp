/*
 * Provides the read-only text area used by the help and credits windows, plus the loader for the
 * built-in texts. SetStyled rebuilds the document run by run, with FontFor laying each run's style
 * over the area's font, then Finish returns to the top. TextResource reads a compiled-in resource
 * as UTF-8.
 */
#include "StyledTextArea.h"

#include <QFile>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>

// The help and credits texts are compiled into this static library; referencing the resource's
// initialiser keeps the linker from dropping it.
static void initTextResources()
{
    // The static local runs the resource initialiser once, on the first TextResource call.
    static const bool done = [] {
        Q_INIT_RESOURCE(texts);
        return true;
    }();
    (void)done;
}

StyledTextArea::StyledTextArea(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    // Keyboard users can still select and copy the text.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
}

QFont StyledTextArea::FontFor(const MarkupText::Style &style) const
{
    QFont f = font();
    f.setBold(style.bold);
    f.setItalic(style.italic);
    if (style.size > 0) {
        // pixelSize() is positive only when the font was sized in pixels, so a style size of 14
        // becomes 14 pixels there and 14 points otherwise.
        if (f.pixelSize() > 0)
            f.setPixelSize(style.size);
        else
            f.setPointSize(style.size);
    }
    return f;
}

void StyledTextArea::SetStyled(const MarkupText::Styled &styled)
{
    clear();
    document()->setDefaultFont(font());
    QTextCursor cursor(document());
    for (const MarkupText::Run &run : styled.runs) {
        QTextCharFormat format;
        format.setFont(FontFor(run.style));
        // Each run is the slice of styled.text that starts at run.start and is run.length
        // characters long; runs are inserted in order.
        cursor.insertText(styled.text.mid(run.start, run.length), format);
    }
    Finish();
}

void StyledTextArea::SetPlain(const QString &text)
{
    setPlainText(text);
}

void StyledTextArea::Finish()
{
    QTextCursor start(document());
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
}

QString TextResource(const QString &name)
{
    initTextResources();
    QFile file(QStringLiteral(":/texts/") + name);
    // A missing resource gives an empty string rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return MarkupText::UnifyLineEnds(QString::fromUtf8(file.readAll()));
}
