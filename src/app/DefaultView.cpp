/*
 * Both default-view lookups pass straight to winMain's main-window functions and return their
 * result.
 */
#include "app/DefaultView.h"

#include "mainwindow/winMain.h"

QMainWindow *DefaultView()
{
    return MainWindow();
}

QMainWindow *ExistingDefaultView()
{
    return ExistingMainWindow();
}
