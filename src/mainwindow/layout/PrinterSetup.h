#pragma once

#include <QPageLayout>
#include <QString>

class QDialog;
class QPrinter;
class QWidget;

// The page setup of the printer: paper, orientation, margins and printer name, in points.
// It is a plain value: making one, reading its sizes or applying a stored setup text never asks
// the print system, so the preview may ask for one on every paint. Only the dialogs and a print
// job talk to the print system.
//
// The setup text is our own small XML document (see SetupString), so that it stays well-formed
// XML, as the page-setup preference file requires.
class PrinterSetup
{
public:
    // Starts with the default page setup.
    PrinterSetup();

    // The setup as text. Setting a text applies it: a text that is not a page setup of ours leaves
    // the setup as it was; sizes are taken as stored, even when they make no usable page (the
    // caller tests the sizes, see ForSetupText).
    QString SetupString() const;
    void SetupString(const QString &text);

    // Printable area, in points.
    qint32 Width() const;
    qint32 Height() const;
    // The whole sheet of paper, in points.
    qint32 PageWidth() const;
    qint32 PageHeight() const;
    // Where the paper's top-left corner lies, measured from the printable area's top-left
    // corner: zero or negative.
    qint32 PageLeft() const;
    qint32 PageTop() const;

    // The highest resolution the print job may use, in dots per inch.
    void MaxHorizontalResolution(qint32 dpi) { mMaxHorizontalResolution = dpi; }
    void MaxVerticalResolution(qint32 dpi) { mMaxVerticalResolution = dpi; }
    qint32 MaxHorizontalResolution() const { return mMaxHorizontalResolution; }
    qint32 MaxVerticalResolution() const { return mMaxVerticalResolution; }

    // Shows the platform's page-setup dialog on this setup; true when the user confirmed it,
    // and the setup then holds the choice.
    bool PageSetupDialog(QWidget *parent);

    // The setup for a stored page-setup text: the text applied to a new setup, or the default
    // setup when the text is empty or makes a printable area or paper smaller than 1 point.
    static PrinterSetup ForSetupText(const QString &text);
    // Why ForSetupText falls back to the default setup for a stored text, in a few words for the
    // user ("it names paper or margins larger than 100 inches, ..."); empty when the text is used
    // as it stands or is empty.
    static QString WhyNotUsable(const QString &text);

    // The default page setup: Letter where the locale measures in US units (and in the C locale),
    // A4 elsewhere, with margins of a quarter inch.
    static QPageLayout DefaultLayout();

    // The setup as a Qt page layout (the default layout when the stored sizes make none).
    QPageLayout pageLayout() const;
    void setPageLayout(const QPageLayout &layout);
    QString printerName() const { return mPrinterName; }
    void setPrinterName(const QString &name) { mPrinterName = name; }

    // Puts the paper, margins, printer and resolution onto a print job (asks the print system).
    void applyTo(QPrinter &printer) const;
    // Puts only the paper, orientation and margins onto a print job: after a print dialog, whose
    // printer's own default paper must not replace the stored one.
    void applyPaperTo(QPrinter &printer) const;
    // Sets the paper, orientation and margins fields of a page-setup dialog to this setup.
    void showIn(QDialog &dialog) const;
    // Takes paper, margins and printer from a print job the user has set up.
    void takeFrom(const QPrinter &printer);

private:
    enum class Applied { Taken, NotASetup, TooLarge };
    // SetupString, telling why a text was not taken.
    Applied Apply(const QString &text);

    // Kept as read, not as a QPageLayout, which would correct impossible sizes on its own: the
    // sizes must reach ForSetupText as stored so that it can fall back to the default.
    QString mPaperName;        // the paper's name, as Qt's page size key ("Letter", "A4")
    double mPaperWidth = 0;    // the paper upright, in points
    double mPaperHeight = 0;
    bool mLandscape = false;
    QMarginsF mMargins;        // of the turned paper, in points
    QString mPrinterName;
    qint32 mMaxHorizontalResolution = 0; // 0: as the printer likes
    qint32 mMaxVerticalResolution = 0;
};
