/*
 * Shows one empty, titled main window and returns the event loop's exit code.
 */
#include "app/Startup.h"

#include <QApplication>
#include <QMainWindow>

int runApplication(int argc, char **argv)
{
    QApplication a(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Orvanto"));
    w.show();
    return a.exec();
}
