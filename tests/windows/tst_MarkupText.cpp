/*
 * Tests the MarkupText passes used for the help text and the credits. TagPass strips tags and
 * turns b, i and font size into styled runs over the remaining text. StyleHelp then also replaces
 * the lt and gt entities, after the tags are gone. UnifyLineEnds turns every line ending into a
 * newline. Notation writes a Styled result as one bracketed style and its text per run, so that
 * each case reads as a single string.
 */
#include "MarkupText.h"

#include <QtTest>

using MarkupText::Styled;

namespace {

// A styled text as "[style]text" per run: b bold, i italic, then the size when not the area's
// own; "[]" for plain text at the area's size.
QString Notation(const Styled &styled)
{
    QString out;
    for (const MarkupText::Run &run : styled.runs) {
        out += QLatin1Char('[');
        if (run.style.bold)
            out += QLatin1Char('b');
        if (run.style.italic)
            out += QLatin1Char('i');
        if (run.style.size)
            out += QString::number(run.style.size);
        // Each run covers length characters of the text from start. A size of 0 means the area's
        // own size and is not printed.
        out += QLatin1Char(']') + styled.text.mid(run.start, run.length);
    }
    return out;
}

} // namespace

// The tag and entity passes of the help text and the credits.
class TestMarkupText : public QObject
{
    Q_OBJECT
private slots:
    // Font sizes count only inside quotes, even when the closing quote is missing. The leading
    // number is read, so 12pt gives 12 and 10.5 rounds to 11; the size is capped at 144, and a
    // negative one falls back to the area's own size. A tag name ends at a blank or at the closing
    // bracket and must match the whole word, whatever its case. An unknown tag is removed. A <
    // with no closing > after it stays as text from there on. Text that is left empty produces no
    // runs.
    void tagPass_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("styled");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no tags") << "plain text" << "[]plain text";
        QTest::newRow("bold word") << "<b>Bold</b> plain" << "[b]Bold[] plain";
        QTest::newRow("bold italic, then a plain line") << "<i><b>File</b></i>\rline" << "[bi]File[]\rline";
        QTest::newRow("title size") << "<font size=\"14\">Title</font> rest" << "[14]Title[] rest";
        QTest::newRow("nested sizes keep one remembered size")
            << "<font size=\"14\">A<font size=\"10\">B</font>C</font>D" << "[14]A[10]B[14]CD";
        QTest::newRow("unknown tag removed") << "<p>text" << "[]text";
        QTest::newRow("capitals") << "<B>x</B>y<I>z" << "[b]x[]y[i]z";
        QTest::newRow("name ends at a blank") << "<b class=\"x\">x</b >y" << "[b]x[]y";
        QTest::newRow("name is the whole word") << "<bold>x<br>y" << "[]xy";
        QTest::newRow("empty tag") << "<>x" << "[]x";
        QTest::newRow("closing font first: the area's own size") << "</font>x" << "[]x";
        QTest::newRow("size without quotes") << "<font size=14>x" << "[]x";
        QTest::newRow("fractional size rounds") << "<font size=\"10.5\">x" << "[11]x";
        QTest::newRow("size with trailing text") << "<font size=\"12pt\">x" << "[12]x";
        QTest::newRow("huge size kept in bounds") << "<font size=\"99999999999\">x" << "[144]x";
        QTest::newRow("negative size: the area's own") << "<font size=\"-3\">x" << "[]x";
        QTest::newRow("unterminated quote") << "<font size=\"9>x" << "[9]x";
        QTest::newRow("unclosed <: plain text") << "a < b" << "[]a < b";
        QTest::newRow("unclosed after a tag") << "<b>x<y" << "[b]x<y";
        // The first < opens a tag that runs to the first >, so "<b" is an unknown name and the
        // whole tag goes.
        QTest::newRow("< inside a tag") << "<<b>x" << "[]x";
        QTest::newRow("only the end is unclosed") << "<i>a</i>b<c" << "[i]a[]b<c";
        QTest::newRow("styles hold until changed") << "<b>a<i>b</b>c</i>d" << "[b]a[bi]b[i]c[]d";
        QTest::newRow("entities are not for this pass") << "&lt;b&gt;" << "[]&lt;b&gt;";
        QTest::newRow("tags only") << "<b></b><i>" << "";
    }

    void tagPass()
    {
        QFETCH(QString, markup);
        QTEST(Notation(MarkupText::TagPass(markup)), "styled");
    }

    // Only lt and gt are known, in any case. The name ends at a blank, while the entity runs on to
    // the semicolon, so "&lt junk;" becomes a single <. Unknown, empty or unterminated entities
    // stay as they are. A < made by an entity never starts a tag, because the tag pass has already
    // run.
    void helpPasses_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("styled");
        QTest::newRow("bold tag as text") << "&lt;b&gt;" << "[]<b>";
        QTest::newRow("a < b") << "a &lt; b" << "[]a < b";
        QTest::newRow("entity in a style") << "x<b>&gt;</b>" << "[]x[b]>";
        QTest::newRow("entity gives no new tag") << "<b>x &lt;i&gt; y" << "[b]x <i> y";
        QTest::newRow("capitals") << "&LT;&Gt;" << "[]<>";
        QTest::newRow("name ends at a blank") << "&lt junk;x" << "[]<x";
        QTest::newRow("unterminated &") << "a & b &lt" << "[]a & b &lt";
        QTest::newRow("unknown entity stays") << "&amp;x;" << "[]&amp;x;";
        QTest::newRow("unknown, then known") << "&x &lt;" << "[]&x <";
        QTest::newRow("empty entity") << "&;" << "[]&;";
        QTest::newRow("after an unknown one") << "&&gt;" << "[]&>";
        QTest::newRow("in several styles") << "<b>&lt;</b>&gt;<i>&lt;" << "[b]<[]>[i]<";
    }

    void helpPasses()
    {
        QFETCH(QString, markup);
        QTEST(Notation(MarkupText::StyleHelp(markup)), "styled");
    }

    void lineEnds()
    {
        // A \r\n pair gives one newline, and a lone \r gives one each, so the two closing \r give
        // two.
        QCOMPARE(MarkupText::UnifyLineEnds(QStringLiteral("a\rb\r\nc\nd\r\r")), QStringLiteral("a\nb\nc\nd\n\n"));
    }

    void largeInputEnds()
    {
        // Many tags, unknown entities and unclosed brackets: every pass ends and keeps the text.
        QString markup;
        for (int i = 0; i < 20000; ++i)
            markup += QStringLiteral("<b>x&amp;</b><i>&lt;");
        markup += QStringLiteral("<&");
        const Styled styled = MarkupText::StyleHelp(markup);
        QCOMPARE(styled.text.size(), qsizetype(20000 * 7 + 2));
        QCOMPARE(styled.runs.size(), qsizetype(2 * 20000));
    }
};

QTEST_APPLESS_MAIN(TestMarkupText)
#include "tst_MarkupText.moc"
