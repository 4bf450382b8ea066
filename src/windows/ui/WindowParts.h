#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Pieces the small windows share.
namespace WindowParts {

// A plain-text label in black, centred across its place: one line centred vertically, or several
// lines wrapped from the top.
QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place, const QFont &font,
                  bool multiLine);

} // namespace WindowParts
