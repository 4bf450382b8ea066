/*
 * Checks that PrinterSetup writes a page layout and printer name as well-formed XML through
 * SetupString, and that ForSetupText reads it back to the same integer sizes, name, text and
 * orientation. It also checks that damaged, foreign or implausibly large setup text gives exactly
 * what a default-constructed PrinterSetup gives. Last, it checks that applyTo and takeFrom carry
 * the layout into a PDF QPrinter and back. Each `_data` function supplies rows to the test
 * function of the same stem through QTest's named columns.
 */
#include "PrinterSetup.h"

#include <QPrinter>
#include <QTest>
#include <QXmlStreamReader>

class tst_PrinterSetup : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void fallback_data();
    void fallback();
    void appliesToPrintJob();
};

void tst_PrinterSetup::roundTrip_data()
{
    QTest::addColumn<QPageLayout>("layout");
    QTest::addColumn<QString>("printer");
    // Width and Height are the paper size minus both margins on that axis, and PageLeft and
    // PageTop are the left and top margins negated. For example, Letter is 612 by 792 with 18 on
    // every side, which gives 612-36=576, 792-36=756 and offsets -18, -18.
    QTest::addColumn<QList<int>>("expected"); // Width, Height, PageWidth, PageHeight, PageLeft, PageTop

    QTest::newRow("Letter, quarter-inch margins")
        << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                       QPageLayout::Point)
        << QString() << QList<int>{576, 756, 612, 792, -18, -18};
    // A4 is 595.276 by 841.89 points: sizes are rounded to the nearest point.
    QTest::newRow("A4 landscape, uneven margins, printer name with markup")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 30, 10, 40),
                       QPageLayout::Point)
        << QStringLiteral("Büro <2> & \"Laser\"") << QList<int>{812, 525, 842, 595, -20, -30};
    // With no margins the printable area is the whole sheet, so both offsets are 0 and the A4
    // sizes appear only in their rounded form, 595 by 842.
    QTest::newRow("A4 without margins")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point)
        << QString() << QList<int>{595, 842, 595, 842, 0, 0};
    // The largest real papers are kept as they are.
    QTest::newRow("4A0, the largest ISO sheet")
        << QPageLayout(QPageSize(QSizeF(4768, 6741), QPageSize::Point), QPageLayout::Portrait,
                       QMarginsF(36, 36, 36, 36), QPageLayout::Point)
        << QString() << QList<int>{4696, 6669, 4768, 6741, -36, -36};
    // ANSI E is 2448 by 3168 points, and landscape swaps it to 3168 wide. Taking 36 off each axis
    // gives 3132 by 2412.
    QTest::newRow("ANSI E landscape")
        << QPageLayout(QPageSize(QPageSize::AnsiE), QPageLayout::Landscape, QMarginsF(18, 18, 18, 18),
                       QPageLayout::Point)
        << QString() << QList<int>{3132, 2412, 3168, 2448, -18, -18};
}

void tst_PrinterSetup::roundTrip()
{
    QFETCH(QPageLayout, layout);
    QFETCH(QString, printer);
    QFETCH(QList<int>, expected);

    PrinterSetup setup;
    setup.setPageLayout(layout);
    setup.setPrinterName(printer);
    // The printer name in the markup row holds '<', '&' and quotes, so the XML check below only
    // passes if SetupString escapes them.
    const QString text = setup.SetupString();

    // Well-formed XML, as the page-setup preference file requires.
    QXmlStreamReader xml(text);
    // Reading every token to the end makes the reader meet and record any syntax error anywhere in
    // the text.
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

    // Every comparison below is made against this parsed copy, never against the original setup
    // object.
    const PrinterSetup back = PrinterSetup::ForSetupText(text);
    const QList<int> got{back.Width(), back.Height(), back.PageWidth(), back.PageHeight(), back.PageLeft(),
                         back.PageTop()};
    QCOMPARE(got, expected);
    QCOMPARE(back.printerName(), printer);
    // The re-read setup must serialize to the identical text, so rounding to whole points happens
    // once and a second save changes nothing.
    QCOMPARE(back.SetupString(), text);
    // The custom 4A0 size has no standard id, so the sizes are compared with isEquivalentTo rather
    // than by page-size id.
    QVERIFY(back.pageLayout().pageSize().isEquivalentTo(layout.pageSize()));
    QCOMPARE(back.pageLayout().orientation(), layout.orientation());
}

void tst_PrinterSetup::fallback_data()
{
    QTest::addColumn<QString>("text");

    const QString head = QStringLiteral("<pagesetup version=\"1\">");
    const QString margins = QStringLiteral("<margins left=\"18\" top=\"18\" right=\"18\" bottom=\"18\"/>");
    QTest::newRow("empty") << QString();
    // A zero width leaves no usable paper even though the name is a known one.
    QTest::newRow("zero paper width")
        << head + "<paper name=\"Letter\" width=\"0\" height=\"792\" orientation=\"portrait\"/>" + margins
               + "</pagesetup>";
    // The left and right margins add up to 36, which is more than the 30-point width, so the
    // printable width would be negative.
    QTest::newRow("margins wider than the paper")
        << head + "<paper name=\"\" width=\"30\" height=\"792\" orientation=\"portrait\"/>" + margins
               + "</pagesetup>";
    QTest::newRow("negative size")
        << head + "<paper name=\"\" width=\"-612\" height=\"792\" orientation=\"portrait\"/>" + margins
               + "</pagesetup>";
    // "1e999" overflows a double, so this row covers both NaN and infinity.
    QTest::newRow("not a number") << head + "<paper width=\"nan\" height=\"1e999\" orientation=\"portrait\"/>"
                                         + margins + "</pagesetup>";
    // Without the closing tag the XML reader reports a premature end, even though every value in
    // the text is plausible.
    QTest::newRow("truncated") << head + "<paper name=\"A5\" width=\"420\" height=\"595\" orientation=\"portrait\"/>"
                                          + margins;
    // Paper far beyond any real sheet would make every preview and picture enormous.
    QTest::newRow("20000 pt square paper")
        << head + "<paper name=\"\" width=\"20000\" height=\"20000\" orientation=\"portrait\"/>" + margins
               + "</pagesetup>";
    QTest::newRow("100000 pt long paper")
        << head + "<paper name=\"\" width=\"612\" height=\"100000\" orientation=\"landscape\"/>" + margins
               + "</pagesetup>";
    // 7200 points is 100 inches, so half a point beyond it must already be refused.
    QTest::newRow("just beyond 100 inches")
        << head + "<paper name=\"\" width=\"7200.5\" height=\"792\" orientation=\"portrait\"/>" + margins
               + "</pagesetup>";
    QTest::newRow("margins beyond real paper")
        << head + "<paper name=\"Letter\" width=\"612\" height=\"792\" orientation=\"portrait\"/>"
               + "<margins left=\"18\" top=\"18\" right=\"18\" bottom=\"50000\"/></pagesetup>";
    // This text is well-formed XML but has the wrong root element, so passing the XML syntax check
    // alone is not enough.
    QTest::newRow("someone else's XML") << QStringLiteral("<plist><dict/></plist>");
    // The control bytes make this text fail as XML from the very first character.
    QTest::newRow("not XML") << QStringLiteral("\x01\x02 binary junk");
}

void tst_PrinterSetup::fallback()
{
    QFETCH(QString, text);
    // The copy lets the last line show that ForSetupText leaves its argument unmodified.
    const QString stored = text;
    const PrinterSetup setup = PrinterSetup::ForSetupText(text);
    const PrinterSetup defaults;
    // Comparing the serialized text checks every stored value at once against a
    // default-constructed setup.
    QCOMPARE(setup.SetupString(), defaults.SetupString());
    // Even the fallback must have a printable area of at least one point on each axis, so later
    // drawing never gets an empty or negative page.
    QVERIFY(setup.Width() >= 1 && setup.Height() >= 1);
    QCOMPARE(text, stored);
}

void tst_PrinterSetup::appliesToPrintJob()
{
    PrinterSetup setup;
    setup.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                    QMarginsF(10, 20, 30, 40), QPageLayout::Point));
    // Capping both resolutions at 72 dpi is what makes the printer report 72 below, and at that
    // resolution one device pixel equals one point.
    setup.MaxHorizontalResolution(72);
    setup.MaxVerticalResolution(72);

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // applyTo copies the layout and the resolution cap into the QPrinter.
    setup.applyTo(printer);
    QCOMPARE(printer.resolution(), 72);
    // At 72 dpi a device pixel is a point: the painter's area is the printable area.
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    QCOMPARE(paint.width(), setup.Width());
    QCOMPARE(paint.height(), setup.Height());

    PrinterSetup back;
    // takeFrom reads the layout back from the printer. The expected -20 is the 20-point top margin
    // negated, following the same sign rule as the round-trip rows.
    back.takeFrom(printer);
    QCOMPARE(back.Width(), setup.Width());
    QCOMPARE(back.PageTop(), -20);
}

// QTEST_MAIN supplies main(), which creates the application object that QPrinter needs and then
// runs every private slot.
QTEST_MAIN(tst_PrinterSetup)
#include "tst_PrinterSetup.moc"
