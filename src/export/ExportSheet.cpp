/*
 * Turns Escape and the close box into Cancel while the worker runs.
 */
#include "ExportSheet.h"

#include <QCloseEvent>

void ExportSheet::reject()
{
    if (isRunning()) {
        pCancel_Action();
        return;
    }
    QDialog::reject();
}

void ExportSheet::closeEvent(QCloseEvent *event)
{
    if (isRunning()) {
        // Ignored, so the sheet stays open.
        event->ignore();
        pCancel_Action();
        return;
    }
    QDialog::closeEvent(event);
}
