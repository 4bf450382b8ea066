/*
 * Passes both calls straight on to the main window's own functions.
 */
#include "DefaultView.h"

#include "winMain.h"

QMainWindow *DefaultView()
{
    return MainWindow();
}

QMainWindow *ExistingDefaultView()
{
    return ExistingMainWindow();
}
