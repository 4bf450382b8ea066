/*
 * Holds one page setup in points (paper name and upright size, orientation, margins and printer
 * name) and moves it between QPageLayout, a versioned XML setup text and QPrinter. Apply parses a
 * setup text into locals and commits every field only when the whole text is well-formed and both
 * paper and margins were accepted. A refused text leaves the setup unchanged. WhyNotUsable and
 * ForSetupText build on Apply, to explain a refusal or to fall back to the default when a text is
 * refused or leaves no printable area. PageSetupDialog pushes the setup into a printer and the Qt
 * page-setup dialog, and on OK takes the printer's layout back.
 */
#include "PrinterSetup.h"

#include "Globals.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QPageSetupDialog>
#include <QRadioButton>
#include <QPrinter>
#include <QPrinterInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// Setup texts are small; anything longer is not one of ours.
constexpr qsizetype kMaxSetupText = 64 * 1024;
// No real paper is larger than this many points: 100 inches, room to spare beyond the largest ISO
// sheet (4A0, 1682 x 2378 mm, 6741 pt on its long side) and the largest ANSI sheet (E, 34 x 44 in).
// A setup text that names larger paper or margins is not taken; the default setup stands.
constexpr double kMaxPoints = 7200.0;

const char *const kRoot = "pagesetup";

// Ten significant digits in 'g' form, so stored sizes read back closely; QString::number does not
// use the locale.
QString number(double v)
{
    return QString::number(v, 'g', 10); // never localised
}

// A size or margin attribute: finite, 0 .. kMaxPoints. `tooLarge` is set when the value is a
// number beyond the cap.
bool readPoints(const QXmlStreamAttributes &a, const char *name, double &out, bool *tooLarge = nullptr)
{
    // tooLarge is raised only for a parsed number above the cap, which lets Apply tell oversized
    // paper from malformed text; a negative or NaN value is refused without raising it.
    bool ok = false;
    const double v = a.value(QLatin1String(name)).toDouble(&ok);
    if (ok && tooLarge && v > kMaxPoints)
        *tooLarge = true;
    // `out` is written only on success, so a refused value leaves the caller's variable as it was.
    if (!ok || !std::isfinite(v) || v < 0.0 || v > kMaxPoints)
        return false;
    out = v;
    return true;
}

} // namespace

// A new setup starts as the default layout.
PrinterSetup::PrinterSetup()
{
    setPageLayout(DefaultLayout());
}

// US Letter when the locale is C or uses the US imperial system, A4 otherwise; portrait, with
// 18-point margins on every side.
QPageLayout PrinterSetup::DefaultLayout()
{
    const QLocale locale;
    const bool letter = locale.language() == QLocale::C
                        || locale.measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

QPageLayout PrinterSetup::pageLayout() const
{
    // While either stored size is not positive, the default layout is returned. FuzzyMatch lets a
    // size close to a standard paper be taken as that paper.
    if (!(mPaperWidth > 0.0 && mPaperHeight > 0.0))
        return DefaultLayout();
    const QPageSize size(QSizeF(mPaperWidth, mPaperHeight), QPageSize::Point, mPaperName,
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, mLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, mMargins,
                       QPageLayout::Point);
}

// An invalid layout is ignored. The stored size is the upright one in points, the orientation is
// kept as a separate flag, and the printer name is left alone.
void PrinterSetup::setPageLayout(const QPageLayout &layout)
{
    if (!layout.isValid())
        return;
    const QPageSize size = layout.pageSize();
    const QSizeF upright = size.size(QPageSize::Point);
    mPaperName = size.key();
    mPaperWidth = upright.width();
    mPaperHeight = upright.height();
    mLandscape = layout.orientation() == QPageLayout::Landscape;
    mMargins = layout.margins(QPageLayout::Point);
}

QString PrinterSetup::SetupString() const
{
    QString text;
    // Writes the root element with version 1 and its paper, margins and printer children, the form
    // that Apply accepts.
    QXmlStreamWriter w(&text);
    w.writeStartElement(QLatin1String(kRoot));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    w.writeStartElement(QStringLiteral("paper"));
    w.writeAttribute(QStringLiteral("name"), mPaperName);
    w.writeAttribute(QStringLiteral("width"), number(mPaperWidth));
    w.writeAttribute(QStringLiteral("height"), number(mPaperHeight));
    w.writeAttribute(QStringLiteral("orientation"),
                     mLandscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("margins"));
    w.writeAttribute(QStringLiteral("left"), number(mMargins.left()));
    w.writeAttribute(QStringLiteral("top"), number(mMargins.top()));
    w.writeAttribute(QStringLiteral("right"), number(mMargins.right()));
    w.writeAttribute(QStringLiteral("bottom"), number(mMargins.bottom()));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("printer"));
    w.writeAttribute(QStringLiteral("name"), mPrinterName);
    w.writeEndElement();
    w.writeEndElement();
    return text;
}

void PrinterSetup::SetupString(const QString &text)
{
    Apply(text);
}

PrinterSetup::Applied PrinterSetup::Apply(const QString &text)
{
    // Oversized text is refused before any parsing.
    if (text.size() > kMaxSetupText)
        return Applied::NotASetup;

    QString name, printer;
    // Parsed values collect in these locals and reach the members only at the end, so a refused
    // text changes nothing.
    double width = -1, height = -1;
    bool landscape = false;
    QMarginsF margins;
    bool havePaper = false, haveMargins = false;

    bool tooLarge = false;
    auto refused = [&tooLarge] { return tooLarge ? Applied::TooLarge : Applied::NotASetup; };

    QXmlStreamReader r(text);
    // The first element must be the root, with a version of exactly 1.
    if (!r.readNextStartElement() || r.name() != QLatin1String(kRoot)
        || r.attributes().value(QStringLiteral("version")) != QLatin1String("1"))
        return Applied::NotASetup;
    // Unknown child elements are skipped, and the printer element is optional.
    while (r.readNextStartElement()) {
        const QXmlStreamAttributes a = r.attributes();
        if (r.name() == QLatin1String("paper")) {
            const auto orientation = a.value(QStringLiteral("orientation"));
            // A refused width or height reports TooLarge only when one of the values was a number
            // above the cap.
            if (!readPoints(a, "width", width, &tooLarge) || !readPoints(a, "height", height, &tooLarge))
                return refused();
            // The orientation must be exactly landscape or portrait; a missing orientation is
            // refused too.
            if (orientation == QLatin1String("landscape"))
                landscape = true;
            else if (orientation != QLatin1String("portrait"))
                return Applied::NotASetup;
            // The paper name is cut to 64 characters, and the printer name below to 1024.
            name = a.value(QStringLiteral("name")).toString().left(64);
            havePaper = true;
        } else if (r.name() == QLatin1String("margins")) {
            double l, t, rt, b;
            if (!readPoints(a, "left", l, &tooLarge) || !readPoints(a, "top", t, &tooLarge)
                || !readPoints(a, "right", rt, &tooLarge) || !readPoints(a, "bottom", b, &tooLarge))
                return refused();
            margins = QMarginsF(l, t, rt, b);
            haveMargins = true;
        } else if (r.name() == QLatin1String("printer")) {
            printer = a.value(QStringLiteral("name")).toString().left(1024);
        }
        // Moves past the child's content, so the loop reads the next sibling.
        r.skipCurrentElement();
    }
    // The whole text must be well-formed, not only the part read.
    while (!r.atEnd())
        r.readNext();
    // Paper and margins are both required; the printer is not.
    if (r.hasError() || !havePaper || !haveMargins)
        return Applied::NotASetup;

    mPaperName = name;
    mPaperWidth = width;
    mPaperHeight = height;
    mLandscape = landscape;
    mMargins = margins;
    mPrinterName = printer;
    return Applied::Taken;
}

qint32 PrinterSetup::PageWidth() const
{
    // In landscape, the upright height becomes the page width.
    return Globals::ToInt32(mLandscape ? mPaperHeight : mPaperWidth);
}

qint32 PrinterSetup::PageHeight() const
{
    return Globals::ToInt32(mLandscape ? mPaperWidth : mPaperHeight);
}

// Printable width: the oriented paper width less the left and right margins, which can come out
// zero or negative. Example: portrait A4, 595.28 pt wide with 18 pt margins, gives 559.
qint32 PrinterSetup::Width() const
{
    return Globals::ToInt32((mLandscape ? mPaperHeight : mPaperWidth) - mMargins.left() - mMargins.right());
}

qint32 PrinterSetup::Height() const
{
    return Globals::ToInt32((mLandscape ? mPaperWidth : mPaperHeight) - mMargins.top() - mMargins.bottom());
}

qint32 PrinterSetup::PageLeft() const
{
    // The negative of the left margin: the paper's left edge measured from the printable area's
    // origin.
    return -Globals::ToInt32(mMargins.left());
}

qint32 PrinterSetup::PageTop() const
{
    return -Globals::ToInt32(mMargins.top());
}

QString PrinterSetup::WhyNotUsable(const QString &text)
{
    // An empty text holds no setup and counts as usable, because the default stands.
    if (text.isEmpty())
        return QString();
    // Apply runs on a throwaway default setup, so checking a text changes no other setup.
    PrinterSetup setup;
    switch (setup.Apply(text)) {
    case Applied::NotASetup:
        return QStringLiteral("it holds no page setup of Orvanto's");
    case Applied::TooLarge:
        return QStringLiteral("it names paper or margins larger than %1 inches, which no printer takes")
            .arg(int(kMaxPoints / 72));
    case Applied::Taken:
        break;
    }
    // A text that was taken can still be unusable when its margins use up the whole paper.
    if (setup.Height() < 1 || setup.Width() < 1 || setup.PageHeight() < 1 || setup.PageWidth() < 1)
        return QStringLiteral("its margins leave nothing of the paper to print on");
    return QString();
}

// A refused text leaves the default in place, and an accepted one with no printable area is
// replaced by a fresh default.
PrinterSetup PrinterSetup::ForSetupText(const QString &text)
{
    PrinterSetup setup;
    if (!text.isEmpty())
        setup.SetupString(text);
    if (setup.Height() < 1 || setup.Width() < 1 || setup.PageHeight() < 1 || setup.PageWidth() < 1)
        return PrinterSetup();
    return setup;
}

void PrinterSetup::applyTo(QPrinter &printer) const
{
    // The saved printer is chosen only for native output, and only when it is still installed.
    if (!mPrinterName.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat
        && QPrinterInfo::availablePrinterNames().contains(mPrinterName))
        printer.setPrinterName(mPrinterName);
    applyPaperTo(printer);
    qint32 dpi = 0;
    // Takes the smaller positive value of the two maximum resolutions; when neither is positive,
    // the printer keeps its own. Example: 600 and 1200 give 600.
    for (const qint32 d : {mMaxHorizontalResolution, mMaxVerticalResolution})
        if (d > 0 && (dpi == 0 || d < dpi))
            dpi = d;
    if (dpi > 0)
        printer.setResolution(dpi);
}

void PrinterSetup::applyPaperTo(QPrinter &printer) const
{
    QPageLayout layout = pageLayout();
    // A print system names its papers its own way ("Letter" may be its "ANSI A"): take its own
    // name for the same paper, so that its dialogs and its job options know the paper.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        // Only the first equivalent size is taken.
        for (const QPageSize &own : QPrinterInfo(printer).supportedPageSizes()) {
            if (own.isEquivalentTo(layout.pageSize())) {
                layout.setPageSize(own, layout.margins());
                break;
            }
        }
    }
    if (!printer.setPageLayout(layout)) {
        // The printer cannot print as close to the edge as asked: keep the paper and let the
        // printer's own margins stand.
        printer.setPageSize(layout.pageSize());
        printer.setPageOrientation(layout.orientation());
        printer.setPageMargins(layout.margins(), QPageLayout::Point);
    }
}

void PrinterSetup::takeFrom(const QPrinter &printer)
{
    setPageLayout(printer.pageLayout());
    // The printer name is kept only for native output; any other output format clears it.
    mPrinterName = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
}

void PrinterSetup::showIn(QDialog &dialog) const
{
    // The page-setup dialog of a print system's printer opens on that printer's default paper,
    // whatever the print job holds. Put our paper, orientation and margins into its fields, so
    // that it opens on this setup and OK without a change keeps it. Fields it does not have are
    // left as they are.
    const QPageLayout layout = pageLayout();
    // The dialog's widgets are found by object name; a paper entry matches only when its item data
    // holds an equivalent QPageSize.
    if (auto *paper = dialog.findChild<QComboBox *>(QStringLiteral("pageSizeCombo"))) {
        for (int i = 0; i < paper->count(); ++i) {
            const QVariant data = paper->itemData(i);
            if (data.canConvert<QPageSize>() && data.value<QPageSize>().isEquivalentTo(layout.pageSize())) {
                paper->setCurrentIndex(i);
                break;
            }
        }
    }
    const char *orientation = layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait";
    if (auto *button = dialog.findChild<QRadioButton *>(QLatin1String(orientation)))
        button->setChecked(true);
    QPageLayout::Unit unit = QPageLayout::Point;
    // The margins are converted to the unit shown in the dialog's unit box, or to points when
    // there is no box or its data is not a unit.
    if (auto *units = dialog.findChild<QComboBox *>(QStringLiteral("unitCombo"));
        units && units->currentData().canConvert<QPageLayout::Unit>())
        unit = units->currentData().value<QPageLayout::Unit>();
    const QMarginsF margins = layout.margins(unit);
    const std::pair<const char *, double> fields[] = {{"leftMargin", margins.left()},
                                                       {"topMargin", margins.top()},
                                                       {"rightMargin", margins.right()},
                                                       {"bottomMargin", margins.bottom()}};
    for (const auto &[name, value] : fields)
        if (auto *box = dialog.findChild<QDoubleSpinBox *>(QLatin1String(name)))
            box->setValue(value);
}

bool PrinterSetup::PageSetupDialog(QWidget *parent)
{
    // A fresh printer gets this setup before the dialog opens, so the dialog edits the printer and
    // not this object.
    QPrinter printer;
    applyTo(printer);
    QPageSetupDialog dialog(&printer, parent);
    if (printer.outputFormat() == QPrinter::NativeFormat)
        showIn(dialog);
    // Cancel leaves the setup unchanged; OK copies the printer's layout and printer name back.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    takeFrom(printer);
    return true;
}
