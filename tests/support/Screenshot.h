#pragma once

#include <QString>

class QWidget;

namespace TestSupport {

// Shows the window, grabs it as a person would see it and saves the picture as `fileName`: in
// the folder that ORVANTO_SCREENSHOT_DIR names (the pictures of docs/ are made this way), else
// in a temporary folder removed again. The picture must have the window's size, hold more than
// one colour and read back from the file. Returns what is wrong, or an empty text.
QString GrabWindow(QWidget *window, const QString &fileName);

} // namespace TestSupport
