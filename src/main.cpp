/*
 * With ORVANTO_HAVE_APP defined, startup goes to runApplication; otherwise a bare titled main
 * window runs the event loop.
 */
#ifdef ORVANTO_HAVE_APP
#include "app/Startup.h"
int main(int argc, char **argv) { return orvanto::runApplication(argc, argv); }
#else
#include <QApplication>
#include <QMainWindow>
int main(int argc, char **argv)
{
    QApplication a(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Orvanto"));
    w.show();
    return a.exec();
}
#endif
