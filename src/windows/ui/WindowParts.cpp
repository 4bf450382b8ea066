/*
 * Creates the black plain-text labels the small windows share, each placed and sized absolutely
 * within its parent.
 */
#include "WindowParts.h"

#include <QLabel>

namespace WindowParts {

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place, const QFont &font,
                  bool multiLine)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    // Plain text format stops tag-like characters in the text from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(multiLine);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    return label;
}

} // namespace WindowParts
