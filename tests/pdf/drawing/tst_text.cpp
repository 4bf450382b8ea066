/*
 * Runs Qt Test cases against the PDF text block. A local subclass, Block, opens the protected
 * parts so the tests can reach the resolved font, string measures, the space width and the page
 * code. Each case builds a Block with a family, size and position, changes its public fields, and
 * then checks one of these: the metrics, the wrapped lines and their widths, the emitted
 * content-stream operators, splitting at a height, or attribute copying. The font is resolved
 * lazily: font, measure and space call VerifyFont before they read mFont. code() registers the
 * font with AddObjects before _GetPDFCode asks for the stream. initTestCase turns a missing system
 * family into one clear failure.
 */
#include "support/MissingFont.h"
#include <QtTest>

#include "PDFDocumentException.h"
#include "FontLocator.h"
#include "support/FakeFontLocator.h"
#include "PDFFont.h"
#include "PDFFontMetrics.h"
#include "PDFFontUtil.h"
#include "PDFGraphicsState.h"
#include "PDFResourcesDictionary.h"
#include "PDFText.h"
#include "PDFUtil.h"

namespace {

// changedFontIsMadeAgain relies on these two families having different ascents, so a font left
// over from an earlier resolution would show.
const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("Liberation Serif");

// Opens the protected parts of the text block for the test.
class Block : public PDFText
{
public:
    using PDFText::PDFText;
    using PDFText::CopyAttributes;
    // VerifyFont runs before mFont is read, so the returned font matches Font, Bold and Italic as
    // they stand now, not as they stood at the last measure.
    std::shared_ptr<PDFFont> font()
    {
        VerifyFont();
        return mFont;
    }
    // A measure of s in points, as the wrap takes it.
    double measure(const QString &s)
    {
        VerifyFont();
        // The width scale is Size * 0.001, because the metrics are in thousandths of the size. For
        // example, a run 600 units wide at size 12 measures 600 * 0.012 = 7.2 points.
        return GetStringWidth(s, Size * 0.001);
    }
    double space()
    {
        VerifyFont();
        // Uses the same scale as measure, so wrap_data can build a width that is an exact number
        // of spaces wider than a given string.
        return mFont->SpaceWidth() * Size * 0.001;
    }
    // The block's code as a page would ask for it, after registering its font.
    QByteArray code(PDFGraphicsState &state, double pageHeight = 792)
    {
        // AddObjects must run first. It adds the font's objects to objects and its entry to
        // resources, and the Tf operand in the code is the name resourceName returns. With false,
        // text comes out as literal strings in parentheses; embeddedFontShowsGlyphs passes true
        // and gets hex strings.
        AddObjects(objects, resources, false);
        // The page y is pageHeight minus the block's Top. In oneLineCode, Top 92 becomes 792 - 92
        // = 700 in the cm operator.
        return _GetPDFCode(resources.XObjects, pageHeight, state);
    }
    QByteArray code()
    {
        // A fresh state on every call means the code carries the full state setup.
        // secondBlockSetsStateAgain passes one shared state instead.
        PDFGraphicsState state;
        return code(state);
    }
    QByteArray resourceName() const { return mFont->ResourceName(); }

    // The array the font adds its objects to. oneLineCode checks that its size goes past one after
    // code().
    PDFObjectArray objects{1};
    PDFResourcesDictionary resources;
};

// Expected operands are formatted with PDFUtil::FStr at 3, so they can be compared as text against
// the emitted code.
QByteArray F(double v) { return PDFUtil::FStr(v, 3); }

} // namespace

class tst_Text : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void plainerFaceClearsBold();
    void changedFontIsMadeAgain();
    void metrics();
    void emptyTextMeasuresZero();
    void points();
    void wrap_data();
    void wrap();
    void wrapFollowsChanges();
    void oneLineCode();
    void embeddedFontShowsGlyphs();
    void leftAlignedLines();
    void alignedLines_data();
    void alignedLines();
    void renderingMode_data();
    void renderingMode();
    void underlines();
    void clip();
    void secondBlockSetsStateAgain();
    void split_data();
    void split();
    void splitRestLayout();
    void copyAttributes();
    void missingFont();
};

void tst_Text::initTestCase()
{
    // Constructing a block and calling font() forces the family lookup. A PDFDocumentException
    // from it becomes a single failure through MissingFont, which names the family.
    try {
        Block probe(QStringLiteral("x"), kSans, 12, 0, 0);
        probe.font();
    } catch (const PDFDocumentException &e) {
        QFAIL(qPrintable(TestSupport::MissingFont(QStringLiteral("DejaVu Sans"), e.Message())));
    }
}

void tst_Text::defaults()
{
    Block t(QStringLiteral("Hello"), kSans, 12, 10, 20);
    QCOMPARE(t.Text, QStringLiteral("Hello"));
    QCOMPARE(t.Font, kSans);
    QCOMPARE(t.Size, 12.0);
    QCOMPARE(t.Left, 10.0);
    QCOMPARE(t.Top, 20.0);
    // A new block fills in black and does not stroke. Alignment 0 is left, wrapping is on and all
    // three spacing factors are 1.
    QVERIFY(t.Fill());
    QVERIFY(!t.Stroke());
    QCOMPARE(t.FillColor(), QColor(0, 0, 0));
    QCOMPARE(t.StrokeColor(), QColor(0, 0, 0));
    QCOMPARE(t.Alignment, 0);
    QVERIFY(t.Wrap);
    QVERIFY(!t.Clip);
    QVERIFY(!t.Underline);
    QVERIFY(!t.StrikeThrough);
    QVERIFY(!t.Bold);
    QVERIFY(!t.Italic);
    QCOMPARE(t.CharacterSpacing, 1.0);
    QCOMPARE(t.WordSpacing, 1.0);
    QCOMPARE(t.LineSpacing, 1.0);
    QCOMPARE(t.Width, 0.0);
    // The Get getters report 0 here, while Left and Top hold 10 and 20.
    QCOMPARE(t.GetWidth(), 0.0);
    QCOMPARE(t.GetHeight(), 0.0);
    QCOMPARE(t.GetLeft(), 0.0);
    QCOMPARE(t.GetTop(), 0.0);
    // AdjustLeft and AdjustTop add to the position: 10 + 5 = 15 and 20 - 3 = 17. Size is left
    // alone.
    t.AdjustLeft(5);
    t.AdjustTop(-3);
    QCOMPARE(t.Left, 15.0);
    QCOMPARE(t.Top, 17.0);
    QCOMPARE(t.Size, 12.0);
}

void tst_Text::plainerFaceClearsBold()
{
    // A family with its regular face only.
    auto fake = std::make_shared<FakeFontLocator>();
    // The family is installed with an empty style and with Regular, both pointing to one file, so
    // no bold face can be found.
    for (const QString &style : {QString(), QStringLiteral("Regular")})
        fake->Install(QStringLiteral("Plain Only"), style, QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // The lookups below go through the fake while scoped is alive.
    const FontLocator::Scoped scoped(fake);

    Block t(QStringLiteral("x"), QStringLiteral("Plain Only"), 12, 0, 0);
    t.Bold = true;
    // Ascent is the first measure, so it resolves the font. With no bold face available, the block
    // falls back to the plain one and Bold reads false afterwards.
    QVERIFY(t.Ascent() > 0);
    QVERIFY(!t.Bold);
    QVERIFY(!t.font()->Bold());
    // Both flags on the resolved font are false, so the long name comes out as the bare family.
    QCOMPARE(PDFUtil::GenerateLongFontName(t.font()->FontName(), t.font()->Bold(), t.font()->Italic()),
             QStringLiteral("Plain Only"));
    // Asked for bold again, the block makes the font again and keeps what it was asked.
    t.Bold = true;
    // Bold changed since the last resolution, so this measure resolves again. This time Bold stays
    // true, although the font it gets is still not bold.
    t.Ascent();
    QVERIFY(t.Bold);
    QVERIFY(!t.font()->Bold());
}

void tst_Text::changedFontIsMadeAgain()
{
    Block t(QStringLiteral("x"), kSans, 12, 0, 0);
    const double sansAscent = t.Ascent();
    t.Font = kSerif;
    t.Bold = true;
    t.Italic = true;
    // Font, Bold and Italic all changed since the sans ascent was taken, so this Ascent resolves
    // the serif family with both flags.
    const double serifAscent = t.Ascent();
    QCOMPARE(t.font()->FontName(), kSerif);
    QVERIFY(t.Bold);
    QVERIFY(t.Italic);
    QVERIFY(sansAscent != serifAscent);
}

void tst_Text::metrics()
{
    Block t(QStringLiteral("x"), kSans, 10, 0, 100);
    const auto m = t.font()->GetFontMetrics();
    // Ascent is the metric times 0.001 times Size; for example, 900 units at size 10 give 9
    // points. Descent is negated so it reads positive.
    QCOMPARE(t.Ascent(), m->Ascent * 0.001 * 10);
    QCOMPARE(t.Descent(), -(m->Descent * 0.001 * 10));
    QVERIFY(t.Descent() > 0);
    QCOMPARE(t.LineHeight(), t.Ascent() + t.Descent());
    const double a10 = t.Ascent(), d10 = t.Descent();
    t.Size = 30;
    // Scaling Size from 10 to 30 triples both measures. qFuzzyCompare absorbs the floating-point
    // rounding.
    QVERIFY(qFuzzyCompare(t.Ascent(), 3 * a10));
    QVERIFY(qFuzzyCompare(t.Descent(), 3 * d10));
    // The visible top is Top less the ascent: 100 - Ascent.
    QCOMPARE(t.CalculateVisibleTop(), 100 - t.Ascent());
    t.LineSpacing = 1.5;
    // The height is the number of lines times LineHeight times LineSpacing, plus one Descent for
    // the last line. One line gives 1.5 * LineHeight + Descent; two lines give 3 * LineHeight +
    // Descent.
    QCOMPARE(t.CalculateHeight(), t.LineHeight() * 1.5 + t.Descent());
    t.Text = QStringLiteral("x\ny");
    QCOMPARE(t.CalculateHeight(), 2 * t.LineHeight() * 1.5 + t.Descent());
}

void tst_Text::emptyTextMeasuresZero()
{
    // Even with an empty family, empty text measures zero and yields no wrapped lines, and no font
    // lookup throws.
    Block t(QString(), QString(), 12, 0, 0);
    QCOMPARE(t.CalculateHeight(), 0.0);
    QCOMPARE(t.CalculateActualWidth(), 0);
    QVERIFY(t.WrappedLines().isEmpty());
    PDFGraphicsState state;
    QCOMPARE(t._GetPDFCode({}, 792, state), QByteArray());
    Block withFont(QString(), kSans, 12, 0, 0);
    // With a real family, code() still registers the font, yet empty text produces no code at all.
    QCOMPARE(withFont.code(), QByteArray());
}

void tst_Text::points()
{
    Block t(QStringLiteral("Hello world"), kSans, 12, 10, 50);
    const double top = t.CalculateVisibleTop();
    const double h = t.CalculateHeight();
    const double actual = t.CalculateActualWidth();
    // CalculateActualWidth is the measured width rounded with qRound.
    QCOMPARE(actual, double(qRound(t.measure(QStringLiteral("Hello world")))));

    t.Width = 100; // wrapping within 100 points
    // With wrapping on and Width set, the right edge is Left + Width: 10 + 100 = 110. The bottom
    // is the visible top plus the height, so y grows downward.
    QCOMPARE(t.GetTopRightPoint()->X, 110.0);
    QCOMPARE(t.GetBottomRightPoint()->Y, top + h);
    t.Wrap = false;
    // With wrapping off, Width is ignored and the right edge goes back to the measured text.
    QCOMPARE(t.GetTopRightPoint()->X, 10 + actual);
    t.Wrap = true;
    t.Width = 0;
    // Width 0 with wrapping on also falls back to the measured width.
    QCOMPARE(t.GetBottomRightPoint()->X, 10 + actual);
    QCOMPARE(t.GetTopLeftPoint()->X, 10.0);
    QCOMPARE(t.GetTopLeftPoint()->Y, top);
    QCOMPARE(t.GetBottomLeftPoint()->Y, top + h);
    QCOMPARE(t.GetCenterPoint()->X, 10 + actual / 2);
    QCOMPARE(t.GetCenterPoint()->Y, top + h / 2);
}

// Width = measure(widthOf) + spaces x space width + delta. Lines of the cache in order; an
// empty line's width in space widths.
void tst_Text::wrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("widthOf");
    QTest::addColumn<double>("spaces");
    QTest::addColumn<double>("delta");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("emptyWidth");
    const QString wide = QStringLiteral("a b c d e f g h i j k l m n o p");
    QTest::newRow("fits") << "a b c" << true << wide << 0.0 << 0.0 << QStringList{"a b c"} << 0.0;
    QTest::newRow("CR LF") << "a\r\nb" << true << wide << 0.0 << 0.0 << QStringList{"a", "b"} << 0.0;
    QTest::newRow("CR") << "a\rb" << true << wide << 0.0 << 0.0 << QStringList{"a", "b"} << 0.0;
    QTest::newRow("LF") << "a\nb" << true << wide << 0.0 << 0.0 << QStringList{"a", "b"} << 0.0;
    // LF followed by CR counts as two line ends, leaving an empty line between a and b.
    QTest::newRow("LF CR is two ends") << "a\n\rb" << true << wide << 0.0 << 0.0 << QStringList{"a", "", "b"} << 0.0;
    QTest::newRow("ends in a line end") << "a\n" << true << wide << 0.0 << 0.0 << QStringList{"a", ""} << 0.0;
    // An empty widthOf sets Width to 0, which leaves the text unwrapped.
    QTest::newRow("width 0 does not wrap") << "a b c" << true << "" << 0.0 << 0.0 << QStringList{"a b c"} << 0.0;
    QTest::newRow("wrap off") << "a b c" << false << "a" << 0.0 << 0.0 << QStringList{"a b c"} << 0.0;
    QTest::newRow("breaks at spaces") << "aa bb cc dd" << true << "aa bb" << 1.0 << 0.0
                                      << QStringList{"aa bb", "cc dd"} << 0.0;
    QTest::newRow("exact fit") << "a b" << true << "a b" << 1.0 << 0.0 << QStringList{"a b"} << 0.0;
    // A width 0.001 short of the measure of "a b" breaks it, while "filled exactly fits" shows
    // that a width equal to the measure keeps it whole.
    QTest::newRow("a hair too wide") << "a b" << true << "a b" << 0.0 << -0.001 << QStringList{"a", "b"} << 0.0;
    QTest::newRow("filled exactly fits") << "a b" << true << "a b" << 0.0 << 0.0 << QStringList{"a b"} << 0.0;
    // The first word of a line has no space before it.
    QTest::newRow("first word fits without a space") << "Hello world" << true << "Hello" << 0.0 << 0.001
                                                     << QStringList{"Hello", "world"} << 0.0;
    QTest::newRow("first word of a later line") << "aa bb cc" << true << "aa bb" << 0.0 << 0.0
                                                << QStringList{"aa bb", "cc"} << 0.0;
    // A first word wider than the line goes onto a line of its own after an empty first line,
    // whose recorded width is minus one space width.
    QTest::newRow("overlong first word") << "Unbreakable x" << true << "Unbr" << 0.0 << 0.0
                                         << QStringList{"", "Unbreakable", "x"} << -1.0;
    // A long word that is not first just starts a new line, with no empty line before it.
    QTest::newRow("overlong later word") << "x Unbreakable y" << true << "x" << 1.0 << 0.0
                                         << QStringList{"x", "Unbreakable", "y"} << 0.0;
    QTest::newRow("two spaces kept") << "a  b" << true << wide << 0.0 << 0.0 << QStringList{"a  b"} << 0.0;
    // The width holds a and two spaces but not b. The first line keeps one trailing space, and its
    // width is the measure of "a ".
    QTest::newRow("two spaces at a break") << "a  b" << true << "a" << 2.0 << 0.0 << QStringList{"a ", "b"} << 0.0;
    QTest::newRow("leading spaces stay") << "  a" << true << wide << 0.0 << 0.0 << QStringList{"  a"} << 0.0;
    QTest::newRow("empty paragraph wrapped") << "a\n\nb" << true << wide << 0.0 << 0.0 << QStringList{"a", "", "b"}
                                             << 0.0;
}

void tst_Text::wrap()
{
    QFETCH(QString, text);
    QFETCH(bool, wrap);
    QFETCH(QString, widthOf);
    QFETCH(double, spaces);
    QFETCH(double, delta);
    QFETCH(QStringList, lines);
    QFETCH(double, emptyWidth);
    Block t(text, kSans, 12, 0, 0);
    t.Wrap = wrap;
    // The width is the measure of widthOf, plus spaces times the space width, plus delta; an empty
    // widthOf gives 0. In "breaks at spaces", this is measure("aa bb") plus one space, which
    // leaves no room for " cc".
    t.Width = widthOf.isEmpty() ? 0 : t.measure(widthOf) + spaces * t.space() + delta;
    // CalculateHeight fills the cache that WrappedLines and WrappedLineWidths read, so it has to
    // run before them.
    t.CalculateHeight();
    QCOMPARE(t.WrappedLines(), lines);
    QCOMPARE(t.WrappedLineWidths().size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Empty lines are compared against emptyWidth space widths, and other lines against their
        // own measure, within 1e-9.
        const double expected = lines.at(i).isEmpty() ? emptyWidth * t.space() : t.measure(lines.at(i));
        QVERIFY2(qAbs(t.WrappedLineWidths().at(i) - expected) < 1e-9,
                 qPrintable(QStringLiteral("line %1: %2 against %3").arg(i).arg(t.WrappedLineWidths().at(i)).arg(expected)));
    }
}

void tst_Text::wrapFollowsChanges()
{
    Block t(QStringLiteral("one two three"), kSans, 12, 0, 0);
    const double one = t.CalculateHeight();
    // The width now holds "one two" but not " three", so the text wraps onto a second line and the
    // height grows.
    t.Width = t.measure(QStringLiteral("one two"));
    QVERIFY(t.CalculateHeight() > one);
    t.Text = QStringLiteral("one");
    // Changing Text rebuilds the wrap, giving one line again and the first height.
    QCOMPARE(t.CalculateHeight(), one);
    t.Size = 24;
    QVERIFY(t.CalculateHeight() > one);
    t.Font = kSerif;
    QCOMPARE(t.font()->FontName(), kSerif);
}

void tst_Text::oneLineCode()
{
    Block t(QStringLiteral("Hello (world)"), kSans, 12, 72, 92);
    const QByteArray code = t.code();
    const double tl = t.LineHeight();
    // Reading the code in order: q saves the state, and cm moves to x 72 and y 792 - 92 = 700. Tf
    // sets the font and size, and Tc and Tw are 0 at spacing 1. TL sets the leading to the line
    // height, and Tr 0 means fill. Then come the black fill colour and a reset dash pattern. The
    // parentheses in the text are escaped with a backslash, and Tj shows it.
    QCOMPARE(code, "q\n1 0 0 1 72 700 cm \nBT\n/" + t.resourceName() + " 12 Tf 0 Tc 0 Tw " + F(tl)
                 + " TL 0 Tr 0 0 0 rg [ ] 0 d (Hello \\(world\\))Tj\nET\nQ\n");
    QVERIFY(t.objects.size() > 1); // the font added its objects
    QVERIFY(t.resources.Fonts.size() == 1);

    t.CharacterSpacing = 1.5;
    t.WordSpacing = 0.5;
    // Both operands come out as the factor minus 1 here: CharacterSpacing 1.5 gives 0.5 Tc, and
    // WordSpacing 0.5 gives -0.5 Tw.
    QVERIFY(t.code().contains(" 0.5 Tc -0.5 Tw "));
}

void tst_Text::embeddedFontShowsGlyphs()
{
    Block t(QStringLiteral("ab\nc"), kSans, 12, 0, 0);
    t._AddObjects(t.objects, t.resources, true);
    PDFGraphicsState state;
    const QByteArray code = t._GetPDFCode(t.resources.XObjects, 792, state);
    // Each character shows as two bytes, that is four hex digits. "ab" is eight digits shown with
    // Tj, and "c" is four digits on the next line, shown with the ' operator.
    const QRegularExpression shown(QStringLiteral(" <[0-9A-F]{8}>Tj\n<[0-9A-F]{4}>'\nET\n"));
    QVERIFY2(shown.match(QString::fromLatin1(code)).hasMatch(), code.constData());
}

void tst_Text::leftAlignedLines()
{
    Block t(QStringLiteral("one\ntwo\n\nfour"), kSans, 12, 0, 0);
    const QByteArray code = t.code();
    // The first line is shown with Tj, and each later line with ', which moves down one leading
    // first. The empty third line is only a T* move.
    QVERIFY(code.contains("(one)Tj\n(two)'\nT*\n(four)'\nET\n"));

    // An empty first line shows nothing and does not move: the next line is one pitch down.
    Block empty(QStringLiteral("\nsecond"), kSans, 12, 0, 0);
    QVERIFY(empty.code().contains(" d (second)'\nET\n"));
}

void tst_Text::alignedLines_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("right") << 1;
    QTest::newRow("centre") << 2;
    QTest::newRow("third") << 3;
}

void tst_Text::alignedLines()
{
    QFETCH(int, alignment);
    Block t(QStringLiteral("a\nbbb\n\nc"), kSans, 12, 0, 0);
    t.Width = 200;
    t.Alignment = alignment;
    const QByteArray code = t.code();
    const double pitch = t.LineHeight();
    const double oa = (200 - t.measure("a")) / alignment;
    const double ob = (200 - t.measure("bbb")) / alignment;
    // An empty line counts as width 0, so its offset is the whole width divided by Alignment.
    const double oe = (200 - 0) / double(alignment);
    const double oc = (200 - t.measure("c")) / alignment;
    // The first line is placed absolutely with Tm. Each later line moves with Td: right by the
    // difference from the previous offset, and down one pitch. The empty line moves but shows
    // nothing.
    const QByteArray expected = "1 0 0 1 " + F(oa) + " 0 Tm\n(a)Tj\n" + F(ob - oa) + " " + F(-pitch) + " Td\n(bbb)Tj\n"
        + F(oe - ob) + " " + F(-pitch) + " Td\n" + F(oc - oe) + " " + F(-pitch) + " Td\n(c)Tj\nET\n";
    QVERIFY2(code.contains(expected), code.constData());
    // Aligned lines never use T*, because every move needs a sideways part.
    QVERIFY(!code.contains("T*"));
}

void tst_Text::renderingMode_data()
{
    QTest::addColumn<bool>("fill");
    QTest::addColumn<bool>("stroke");
    QTest::addColumn<QByteArray>("expected");
    // Tr selects the mode: 0 fills, 1 strokes and 2 does both. Stroking adds the RG colour (red
    // here) and the line settings w, J and j.
    QTest::newRow("fill") << true << false << QByteArray(" 0 Tr 0 0 0 rg [ ] 0 d (");
    QTest::newRow("stroke") << false << true << QByteArray(" 1 Tr 1 0 0 RG [ ] 0 d 1 w 0 J 0 j (");
    QTest::newRow("both") << true << true << QByteArray(" 2 Tr 0 0 0 rg 1 0 0 RG [ ] 0 d 1 w 0 J 0 j (");
    QTest::newRow("neither") << false << false << QByteArray();
}

void tst_Text::renderingMode()
{
    QFETCH(bool, fill);
    QFETCH(bool, stroke);
    QFETCH(QByteArray, expected);
    Block t(QStringLiteral("x"), kSans, 12, 0, 0);
    t.setFill(fill);
    t.setStroke(stroke);
    t.setStrokeColor(Qt::red);
    const QByteArray code = t.code();
    // With neither fill nor stroke the block emits nothing, not even q and Q.
    if (expected.isEmpty())
        QCOMPARE(code, QByteArray());
    else
        QVERIFY2(code.contains(expected), code.constData());
}

void tst_Text::underlines()
{
    Block t(QStringLiteral("one\ntwo\nthree"), kSans, 10, 0, 0);
    t.Underline = true;
    t.LineSpacing = 1.5;
    const auto m = t.font()->GetFontMetrics();
    // The underline metrics are scaled by 0.001 times Size 10, which is 0.01.
    const double pos = m->UnderlinePosition * 0.01;
    // The mark of line i lies at pos - i * pitch, where the pitch includes LineSpacing. It runs
    // from x 0 to the line's measured width.
    const double pitch = t.LineHeight() * 1.5;
    QByteArray expected = F(m->UnderlineThickness * 0.01) + " w ";
    const QStringList lines{"one", "two", "three"};
    for (int i = 0; i < 3; ++i)
        expected += "0 " + F(pos - i * pitch) + " m " + F(t.measure(lines[i])) + " " + F(pos - i * pitch) + " l\n";
    expected += "S\nQ\n";
    QByteArray code = t.code();
    // All the marks follow ET and are stroked together by one S, before Q.
    QVERIFY2(code.endsWith("ET\n" + expected), code.constData());

    t.StrikeThrough = true;
    code = t.code();
    // Strikethrough adds a second group with its own S, after the underline group.
    QCOMPARE(int(code.count("S\n")), 2);
    const QByteArray strike = F(m->StrikeoutPosition * 0.01) + " m ";
    QVERIFY(code.contains("0 " + strike));
    QVERIFY(code.indexOf("0 " + strike) > code.indexOf(F(pos) + " m "));
    const int widths = int(code.count(" w "));
    // The line width is written again only when the strikeout thickness differs from the underline
    // thickness.
    QCOMPARE(widths, m->UnderlineThickness == m->StrikeoutThickness ? 1 : 2);

    // Aligned lines are marked where they stand; empty lines are not marked.
    Block right(QStringLiteral("ab\n\nc"), kSans, 10, 0, 0);
    right.Width = 100;
    right.Alignment = 1;
    right.Underline = true;
    const QByteArray rc = right.code();
    // The empty middle line gets no mark, so only two segments are drawn.
    QCOMPARE(int(rc.count(" l\n")), 2);
    // The mark under "ab" starts at its right-aligned offset, 100 - measure("ab"), and ends at the
    // width, 100.
    QVERIFY(rc.contains(F(100 - right.measure("ab")) + " " + F(pos) + " m 100 " + F(pos) + " l\n"));
}

void tst_Text::clip()
{
    Block t(QStringLiteral("a\nb"), kSans, 12, 0, 0);
    t.Clip = true;
    // Clip has no effect while Width is 0.
    QVERIFY(!t.code().contains("re W n")); // no width, no clip
    t.Width = 300;
    const QByteArray code = t.code();
    // h is two pitches at LineSpacing 1. It is not CalculateHeight, which adds one more Descent.
    const double h = 2 * t.LineHeight();
    // From the first line's ascent down over both lines.
    QVERIFY2(code.contains("cm \n0 " + F(t.Ascent() - h) + " 300 " + F(h) + " re W n\nBT\n"), code.constData());
}

void tst_Text::secondBlockSetsStateAgain()
{
    PDFGraphicsState state;
    Block first(QStringLiteral("x"), kSans, 12, 0, 0);
    Block second(QStringLiteral("y"), kSans, 12, 0, 20);
    QVERIFY(first.code(state).contains(" Tf "));
    // The first block's settings are lost at its Q, because PDF restores the text state there. So
    // the second block sets font, spacing and colour again, even with the shared state.
    const QByteArray code = second.code(state);
    QVERIFY(code.contains(" 12 Tf 0 Tc 0 Tw "));
    QVERIFY(code.contains(" 0 0 0 rg "));
}

void tst_Text::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthOf"); // wrap width; empty for none
    // Heights are given in line pitches, so 3.5 holds three whole lines and 0.9 holds none.
    QTest::addColumn<double>("lines");    // height in line pitches
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("hasRest");
    QTest::addColumn<QString>("rest");
    QTest::newRow("all fit") << "a\nb" << "" << 3.5 << "a\nb" << false << "";
    // The trailing line end is dropped from the kept text, and nothing is left over for a rest.
    QTest::newRow("all fit, line end dropped") << "a\nb\n" << "" << 5.0 << "a\nb" << false << "";
    QTest::newRow("limit 0") << "a\nb" << "" << 0.9 << "" << true << "a\nb";
    // Kept paragraphs are rejoined with LF, whatever line ends they had.
    QTest::newRow("three paragraphs, limit 2") << "a\r\nb\rc" << "" << 2.0 << "a\nb" << true << "c";
    // Both lines fit exactly, yet a rest block with empty text still comes back.
    QTest::newRow("two paragraphs, limit 2") << "a\nb" << "" << 2.0 << "a\nb" << true << "";
    // A width of "bb" plus one space holds one word per line, so the five words make five lines.
    // Three lines are kept, rejoined with spaces.
    QTest::newRow("five wrapped lines, limit 3") << "aa bb cc dd ee" << "bb" << 3.0 << "aa bb cc" << true << "dd ee";
    QTest::newRow("cut inside the second paragraph") << "x\naa bb cc" << "bb" << 2.0 << "x\naa" << true << "bb cc";
    // The kept lines are the empty first line and "Unbreakable", joined by a space, which gives "
    // Unbreakable".
    QTest::newRow("overlong first word") << "Unbreakable x" << "Un" << 2.0 << " Unbreakable" << true << "x";
}

void tst_Text::split()
{
    QFETCH(QString, text);
    QFETCH(QString, widthOf);
    QFETCH(double, lines);
    QFETCH(QString, kept);
    QFETCH(bool, hasRest);
    QFETCH(QString, rest);
    Block t(text, kSans, 12, 0, 0);
    if (!widthOf.isEmpty())
        t.Width = t.measure(widthOf) + t.space();
    // LineSpacing is 1 here, so the height is a whole number of LineHeight values.
    const auto result = t.SplitAtHeight(lines * t.LineHeight());
    QCOMPARE(t.Text, kept);
    // A null result means nothing was left over.
    QCOMPARE(bool(result), hasRest);
    if (result)
        QCOMPARE(result->Text, rest);
}

void tst_Text::splitRestLayout()
{
    Block t(QStringLiteral("a\nb"), kSerif, 14, 30, 40);
    t.Bold = true;
    t.Width = 200;
    t.Alignment = 2;
    t.Underline = true;
    t.LineSpacing = 1.2;
    t.setFillColor(Qt::blue);
    t.setStroke(true);
    t.setRotation(1.0);
    // At spacing 1.2, a height of 1.5 pitches holds only the first line, so "b" moves to the rest.
    const auto rest = t.SplitAtHeight(t.LineHeight() * 1.2 * 1.5);
    QVERIFY(rest);
    QCOMPARE(rest->Text, QStringLiteral("b"));
    QCOMPARE(rest->Font, kSerif);
    QCOMPARE(rest->Size, 14.0);
    QVERIFY(rest->Bold);
    QCOMPARE(rest->Width, 200.0);
    QCOMPARE(rest->Alignment, 2);
    QVERIFY(rest->Underline);
    QCOMPARE(rest->LineSpacing, 1.2);
    // The rest keeps the layout fields, including Left and Top, but not the fill colour, stroke or
    // rotation, which are back at their defaults.
    QCOMPARE(rest->Left, 30.0);
    QCOMPARE(rest->Top, 40.0);
    QCOMPARE(rest->FillColor(), QColor(0, 0, 0));
    QVERIFY(rest->Fill());
    QVERIFY(!rest->Stroke());
    QCOMPARE(rest->Rotation(), 0.0);

    // Degenerate heights keep nothing rather than read outside the lines.
    Block n(QStringLiteral("a\nb"), kSans, 12, 0, 0);
    // A negative height keeps nothing: all the text moves to the rest and the original is left
    // empty.
    const auto all = n.SplitAtHeight(-50);
    QVERIFY(all);
    QCOMPARE(all->Text, QStringLiteral("a\nb"));
    QCOMPARE(n.Text, QString());
}

void tst_Text::copyAttributes()
{
    Block source(QStringLiteral("source"), kSerif, 20, 1, 2);
    source.Alignment = 1;
    source.CharacterSpacing = 2;
    source.Clip = true;
    source.StrikeThrough = true;
    source.Wrap = false;
    source.setFillColor(Qt::green);
    Block target(QStringLiteral("target"), kSans, 12, 0, 0);
    target.setFillColor(Qt::red);
    const auto font = target.font();
    // CopyAttributes takes the font, size, alignment, spacing, clip, strikethrough, wrap and
    // position. It leaves Text and the fill colour of the target alone.
    target.CopyAttributes(source);
    QCOMPARE(target.Text, QStringLiteral("target"));
    QCOMPARE(target.Font, kSerif);
    QCOMPARE(target.Size, 20.0);
    QCOMPARE(target.Alignment, 1);
    QCOMPARE(target.CharacterSpacing, 2.0);
    QVERIFY(target.Clip);
    QVERIFY(target.StrikeThrough);
    QVERIFY(!target.Wrap);
    QCOMPARE(target.Left, 1.0);
    QCOMPARE(target.Top, 2.0);
    QCOMPARE(target.FillColor(), QColor(Qt::red));
    QCOMPARE(target.font()->FontName(), kSerif); // made again on the next measure
    // The font object taken before the copy is not changed; the target resolves a new one instead.
    QVERIFY(font->FontName() == kSans);
}

void tst_Text::missingFont()
{
    Block t(QStringLiteral("x"), QStringLiteral("No Such Family 12345"), 12, 0, 0);
    try {
        // The family lookup first happens at this measure, so the throw comes from here. QFAIL
        // runs only if nothing was thrown.
        t.CalculateHeight();
        QFAIL("no exception");
    } catch (const PDFDocumentException &e) {
        QCOMPARE(e.ErrorNumber(), 7);
        QCOMPARE(e.Message(), QStringLiteral("Could not find font \"No Such Family 12345.\""));
    }
}

// QTEST_MAIN builds a Qt application object before running the slots, unlike QTEST_APPLESS_MAIN.
QTEST_MAIN(tst_Text)
#include "tst_text.moc"
