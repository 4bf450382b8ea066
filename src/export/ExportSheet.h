#pragma once

#include <QDialog>

class QCloseEvent;

// What the export sheets share: while a sheet's worker runs, Escape and the close box do what its
// Cancel button does (ask the worker to stop) instead of closing the sheet; when no run goes on
// they close it as usual.
class ExportSheet : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Whether the sheet's worker is running.
    virtual bool isRunning() const = 0;
    // What the sheet's Cancel button does.
    virtual void pCancel_Action() = 0;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};
