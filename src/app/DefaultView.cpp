#include "app/DefaultView.h"

#include "app/MenuBar1.h"

#include <QMainWindow>
#include <QPointer>

namespace {
QPointer<QMainWindow> &viewSlot()
{
    static QPointer<QMainWindow> view;
    return view;
}
} // namespace

QMainWindow *DefaultView()
{
    QPointer<QMainWindow> &view = viewSlot();
    if (!view) {
        // A plain window carries the menu bar until the program's own main window takes over.
        auto *w = new QMainWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("Orvanto"));
        w->setMenuBar(MenuBar1::Instance());
        w->resize(620, 460);
        view = w;
        w->show();
    }
    return view;
}

QMainWindow *ExistingDefaultView()
{
    return viewSlot();
}
