#include "MarkupText.h"

#include "Globals.h"

#include <QStringView>

namespace MarkupText {

namespace {

// Collects text in styles, joining neighbouring stretches of one style.
class Builder
{
public:
    void Append(QStringView text, const Style &style)
    {
        if (text.isEmpty())
            return;
        if (!mOut.runs.isEmpty() && mOut.runs.last().style == style)
            mOut.runs.last().length += text.size();
        else
            mOut.runs.append(Run{mOut.text.size(), text.size(), style});
        mOut.text += text;
    }

    Styled Take() { return std::move(mOut); }

private:
    Styled mOut;
};

// The name of a tag or entity: its content up to the first blank.
QStringView NameOf(QStringView content)
{
    const qsizetype blank = content.indexOf(QLatin1Char(' '));
    return blank < 0 ? content : content.left(blank);
}

bool NameIs(QStringView name, const char *expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The size a font tag asks for: the second field of its content split at the double quote, read
// as a number and rounded; 0 (the area's own size) when that is no positive size.
int FontTagSize(QStringView content)
{
    const qsizetype open = content.indexOf(QLatin1Char('"'));
    if (open < 0)
        return 0;
    const qsizetype close = content.indexOf(QLatin1Char('"'), open + 1);
    const QStringView field = close < 0 ? content.mid(open + 1) : content.mid(open + 1, close - open - 1);
    const qint32 size = Globals::ToInt32(Globals::Val(field.toString()));
    if (size < kSmallestSize)
        return 0;
    return qMin(size, kLargestSize);
}

} // namespace

Style Styled::StyleAt(qsizetype index) const
{
    for (const Run &run : runs)
        if (index >= run.start && index < run.start + run.length)
            return run.style;
    return Style{};
}

Styled TagPass(const QString &markup)
{
    Builder out;
    Style style;
    int remembered = 0;
    const QStringView text(markup);
    qsizetype from = 0;
    // Tags are taken from left to right, and each changes the style of everything after it, so
    // one walk through the text gives every character the style in force at its place.
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break; // no tag can follow: the rest is plain text
        out.Append(text.mid(from, open - from), style);
        const QStringView content = text.mid(open + 1, close - open - 1);
        const QStringView name = NameOf(content);
        if (NameIs(name, "b"))
            style.bold = true;
        else if (NameIs(name, "/b"))
            style.bold = false;
        else if (NameIs(name, "i"))
            style.italic = true;
        else if (NameIs(name, "/i"))
            style.italic = false;
        else if (NameIs(name, "font")) {
            remembered = style.size;
            style.size = FontTagSize(content);
        } else if (NameIs(name, "/font"))
            style.size = remembered;
        from = close + 1;
    }
    out.Append(text.mid(from), style);
    return out.Take();
}

Styled EntityPass(const Styled &styled)
{
    Builder out;
    const QStringView text(styled.text);
    // Copies the characters [from, to) with their styles; the runs are passed in order once.
    qsizetype run = 0;
    const auto copy = [&](qsizetype from, qsizetype to) {
        while (from < to && run < styled.runs.size()) {
            const Run &r = styled.runs.at(run);
            const qsizetype end = r.start + r.length;
            if (from >= end) {
                ++run;
                continue;
            }
            const qsizetype upTo = qMin(to, end);
            out.Append(text.mid(from, upTo - from), r.style);
            from = upTo;
        }
    };
    // The style of the character at `at`, no earlier than the last one copied.
    const auto styleAt = [&](qsizetype at) {
        while (run < styled.runs.size() && styled.runs.at(run).start + styled.runs.at(run).length <= at)
            ++run;
        return run < styled.runs.size() ? styled.runs.at(run).style : Style{};
    };
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), from);
        if (amp < 0)
            break;
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), amp + 1);
        if (semicolon < 0)
            break; // no entity can follow: the rest stays as it is
        const QStringView name = NameOf(text.mid(amp + 1, semicolon - amp - 1));
        QLatin1Char replacement('\0');
        if (NameIs(name, "lt"))
            replacement = QLatin1Char('<');
        else if (NameIs(name, "gt"))
            replacement = QLatin1Char('>');
        if (replacement == QLatin1Char('\0')) {
            // Not an entity of ours: the "&" stays, and the search goes on after it.
            copy(from, amp + 1);
            from = amp + 1;
            continue;
        }
        copy(from, amp);
        out.Append(QString(replacement), styleAt(amp));
        from = semicolon + 1;
    }
    copy(from, text.size());
    return out.Take();
}

Styled StyleHelp(const QString &markup)
{
    return EntityPass(TagPass(markup));
}

QString UnifyLineEnds(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

} // namespace MarkupText
