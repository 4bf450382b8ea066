#pragma once

class QMainWindow;

// The main window: the existing one, or a new one made and shown (with the menu bar). This is
// the one place that knows which class the main window is.
QMainWindow *DefaultView();

// The main window if one is open, else null.
QMainWindow *ExistingDefaultView();
