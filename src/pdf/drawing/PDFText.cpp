#include "PDFText.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>

#include "Globals.h"
#include "PDFDocumentException.h"
#include "PDFContentUtil.h"
#include "PDFFont.h"
#include "PDFFontCache.h"
#include "PDFFontMetrics.h"
#include "PDFFontUtil.h"
#include "PDFGraphicsState.h"
#include "PDFResourcesDictionary.h"
#include "PDFUtil.h"
#include "StringBuffer.h"

namespace {

QByteArray F(double value) { return PDFUtil::FStr(value, 3); }

// Every line end (CR, LF, CR LF) as one LF, then split into paragraphs. An empty text has none.
QStringList paragraphsOf(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Most texts are one line: no search for line ends to replace.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return { text };
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString t = text;
    t.replace(lineEnd, QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

// The line end of texts rebuilt by a split.
const QString kLineEnd = QStringLiteral("\n");

// Text sizes are kept to the largest page: some readers stop on very large text.
void checkSize(double size)
{
    if (std::fabs(size) > PDFUtil::kLargestPageSize)
        throw PDFDocumentException(QStringLiteral("A text size of %1 points cannot be written: a text size may be at "
                                                  "most as large as the largest page, %2 points, and some PDF readers "
                                                  "stop on larger text.")
                                       .arg(size, 0, 'g', 17)
                                       .arg(PDFUtil::kLargestPageSize, 0, 'g', 17),
                                   PDFDocumentException::UnwritableValue);
}

} // namespace

PDFText::PDFText(const QString &text, const QString &font, double size, double left, double top)
{
    checkSize(size);
    Text = text;
    Font = font;
    Size = size;
    Left = left;
    Top = top;
    setFillColor(QColor(0, 0, 0));
    setStrokeColor(QColor(0, 0, 0));
    CharacterSpacing = 1.0;
    WordSpacing = 1.0;
    LineSpacing = 1.0;
    setFill(true);
    setStroke(false);
    Alignment = 0;
    Bold = false;
    Italic = false;
    Underline = false;
    Wrap = true;
    Clip = false;
}

PDFText::~PDFText() = default;

PDFText::LineCache &PDFText::cache() const
{
    if (!mCache)
        mCache = std::make_unique<LineCache>();
    return *mCache;
}

const QList<QString> &PDFText::WrappedLines() const
{
    static const QList<QString> none;
    return mCache ? mCache->lines : none;
}

const QList<double> &PDFText::WrappedLineWidths() const
{
    static const QList<double> none;
    return mCache ? mCache->widths : none;
}

void PDFText::setMeasuringFontCache(std::shared_ptr<PDFFontCache> cache)
{
    mMeasuringCache = std::move(cache);
}

// ---- font and metrics ----

void PDFText::VerifyFont()
{
    if (mFont && cache().fontName.compare(Font, Qt::CaseInsensitive) == 0 && cache().fontBold == Bold
        && cache().fontItalic == Italic)
        return;
    const bool first = !mFont;
    auto font = std::make_shared<PDFFont>(Font, Bold, Italic);
    const QString longName = PDFUtil::GenerateLongFontName(font->FontName(), font->Bold(), font->Italic());
    if (!mMeasuringCache)
        mMeasuringCache = std::make_shared<PDFFontCache>();
    auto found = mMeasuringCache->CreateOrGetCachedFont(font, longName);
    mFont = found;
    if (first) {
        // The face found may be plainer than the one asked for.
        Bold = font->Bold();
        Italic = font->Italic();
    }
    cache().fontName = Font;
    cache().fontBold = Bold;
    cache().fontItalic = Italic;
}

double PDFText::Ascent()
{
    VerifyFont();
    return mFont->GetFontMetrics()->Ascent * 0.001 * Size;
}

double PDFText::Descent()
{
    VerifyFont();
    return -(mFont->GetFontMetrics()->Descent * 0.001 * Size);
}

double PDFText::LineHeight() { return Ascent() + Descent(); }

double PDFText::GetStringWidth(const QString &s, double factor) const
{
    return mFont->GetNormalizedStringWidth(s) * factor;
}

// ---- geometry ----

double PDFText::CalculateVisibleTop() { return Top - Ascent(); }

double PDFText::CalculateHeight()
{
    CacheWrappedLines();
    if (cache().lines.isEmpty())
        return 0;
    return (double(cache().lines.size()) * LineHeight()) * LineSpacing + Descent();
}

qint32 PDFText::CalculateActualWidth()
{
    CacheWrappedLines();
    return Globals::ToInt32(PDFUtil::MaxD(cache().widths, false));
}

double PDFText::boxWidth()
{
    if (Wrap && Width > 0)
        return Width;
    return double(CalculateActualWidth());
}

PDFVectorPtr PDFText::GetPointTopLeft()
{
    return std::make_shared<PDFVector>(Left, CalculateVisibleTop());
}

PDFVectorPtr PDFText::GetPointTopRight()
{
    const double w = boxWidth();
    return std::make_shared<PDFVector>(Left + w, CalculateVisibleTop());
}

PDFVectorPtr PDFText::GetPointBottomLeft()
{
    const double top = CalculateVisibleTop();
    return std::make_shared<PDFVector>(Left, top + CalculateHeight());
}

PDFVectorPtr PDFText::GetPointBottomRight()
{
    const double w = boxWidth();
    const double top = CalculateVisibleTop();
    return std::make_shared<PDFVector>(Left + w, top + CalculateHeight());
}

PDFVectorPtr PDFText::GetPointCenter()
{
    const double w = boxWidth();
    const double top = CalculateVisibleTop();
    return std::make_shared<PDFVector>(Left + w / 2, top + CalculateHeight() / 2);
}

void PDFText::AdjustLeftEvent(double delta) { Left += delta; }
void PDFText::AdjustTopEvent(double delta) { Top += delta; }

void PDFText::CopyAttributes(const PDFText &source)
{
    Alignment = source.Alignment;
    Bold = source.Bold;
    CharacterSpacing = source.CharacterSpacing;
    Clip = source.Clip;
    Font = source.Font;
    Italic = source.Italic;
    Left = source.Left;
    LineSpacing = source.LineSpacing;
    Size = source.Size;
    StrikeThrough = source.StrikeThrough;
    Top = source.Top;
    Underline = source.Underline;
    Width = source.Width;
    WordSpacing = source.WordSpacing;
    Wrap = source.Wrap;
}

// ---- word wrap ----

void PDFText::CacheWrappedLines()
{
    // An empty text has no lines and needs no font.
    if (Text.isEmpty()) {
        cache().lines.clear();
        cache().widths.clear();
        return;
    }
    VerifyFont();
    const double factor = Size * 0.001;
    const QStringList paragraphs = paragraphsOf(Text);
    cache().lines.clear();
    cache().widths.clear();
    for (const QString &paragraph : paragraphs)
        WrapLine(paragraph, factor);
}

void PDFText::WrapLine(const QString &line, double factor)
{
    const double spaceWidth = mFont->SpaceWidth() * factor;
    if (!(Width > 0 && Wrap)) {
        cache().lines.append(line);
        cache().widths.append(GetStringWidth(line, factor));
        return;
    }
    // A line's width counts the words on it and one space between each two; its first word has
    // no space before it. A word that does not fit starts the next line. The first word of a
    // paragraph that is wider than the block stands alone after an empty line of width
    // -spaceWidth, as it always has.
    QString current;
    double width = 0;
    bool started = false;
    for (const QString &word : line.split(QLatin1Char(' '))) {
        const double w = GetStringWidth(word, factor);
        if (!started) {
            started = true;
            if (Width < w) {
                cache().lines.append(QString());
                cache().widths.append(-spaceWidth);
            }
            current = word;
            width = w;
            continue;
        }
        const double candidate = width + spaceWidth + w;
        if (Width < candidate) {
            cache().lines.append(current);
            cache().widths.append(width);
            current = word;
            width = w;
        } else {
            current += QLatin1Char(' ') + word;
            width = candidate;
        }
    }
    cache().lines.append(current);
    cache().widths.append(width);
}

// ---- content code ----

void PDFText::AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources, bool embedFonts)
{
    mFont = PDFUtil::CreateOrGetFont(resources, objects, Font, Bold, Italic, embedFonts);
    cache().fontName = Font;
    cache().fontBold = Bold;
    cache().fontItalic = Italic;
    CacheWrappedLines();
}

double PDFText::lineOffset(qsizetype i) const
{
    return (Width - cache().widths.at(i)) / double(Alignment);
}

QByteArray PDFText::GetPDFCode(const PDFXObjectList &xobjects, double pageHeight, PDFGraphicsState &state)
{
    return textOf(xobjects, pageHeight, state);
}

namespace {

// Builds one short operator text ("<numbers> <op>") on the stack, numbers written straight in.
class OperatorText
{
public:
    OperatorText &number(double value)
    {
        mEnd = PDFUtil::WriteFStr(mEnd, value, 3);
        return *this;
    }
    OperatorText &bytes(QByteArrayView text)
    {
        std::memcpy(mEnd, text.data(), size_t(text.size()));
        mEnd += text.size();
        return *this;
    }
    QByteArrayView view() const { return QByteArrayView(mText, mEnd - mText); }
    void appendTo(StringBuffer &out) const { out.AppendBytes(mText, mEnd - mText); }

    // Room for six numbers and their blanks and an operator name.
    static constexpr qsizetype kRoom = 6 * (PDFUtil::kNumberRoom + 1) + 16;

private:
    char mText[kRoom];
    char *mEnd = mText;
};

// The longest font resource name that fits a font operator ("/<name> <size> Tf") on the stack.
constexpr qsizetype kLongestResourceName = OperatorText::kRoom - PDFUtil::kNumberRoom - 8;

// What a text-state operator is made from, so that one already in force is not made again.
PDFGraphicsState::Source numberSource(double value, quint64 tag)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return { bits, tag };
}

} // namespace

void PDFText::AppendPDFCode(StringBuffer &out, const PDFXObjectList &, double pageHeight,
                            PDFGraphicsState &state)
{
    if (Text.isEmpty() || Font.isEmpty())
        return;
    checkSize(Size); // Size is public: it may have changed since the block was made
    qint32 renderingMode;
    if (Fill() && Stroke())
        renderingMode = 2;
    else if (Fill())
        renderingMode = 0;
    else if (Stroke())
        renderingMode = 1;
    else
        return;

    out.Append(state.Push());
    out.AppendBytes("\n", 1);
    if (Rotation() == 0.0 && Unscaled()) {
        // Unrotated and unscaled: the placement is a plain move to the block's start.
        const double x = Left;
        const double y = pageHeight - Top;
        if (x != 0.0 || y != 0.0) {
            OperatorText cm;
            cm.bytes("1 0 0 1 ").number(x).bytes(" ").number(y).bytes(" cm ");
            cm.appendTo(out);
        }
    } else {
        // The centre is the default point of rotation and of scaling.
        const PDFVectorPtr centre = PointOfRotation() && PointOfScale() ? nullptr : GetCenterPoint();
        const PDFVectorPtr pointOfRotation = PointOfRotation() ? PointOfRotation() : centre;
        const PDFVectorPtr pointOfScale = PointOfScale() ? PointOfScale() : centre;
        const PDFVectorPtr scale = Scale();
        out.Append(PDFUtil::GetTransformCode(std::make_shared<PDFVector>(Left, Top), pageHeight,
                                             Rotation(), pointOfRotation, scale, pointOfScale, nullptr));
    }
    out.AppendBytes("\n", 1);

    const double pitch = LineHeight() * LineSpacing;
    if (Clip && Width > 0) {
        // The block's own area: from the first line's ascent down over all its lines.
        const double ascent = Ascent();
        const double h = double(cache().lines.size()) * pitch;
        OperatorText re;
        re.bytes("0 ").number(ascent - h).bytes(" ").number(Width).bytes(" ").number(h).bytes(" re W n\n");
        re.appendTo(out);
    }

    out.AppendBytes("BT\n", 3);
    {
        const QByteArray name = mFont->ResourceName();
        if (name.size() <= kLongestResourceName) {
            OperatorText tf;
            tf.bytes("/").bytes(name).bytes(" ").number(Size).bytes(" Tf");
            state.ProcessInto(out, tf.view(), 6);
        } else {
            out.Append(state.Process("/" + name + " " + F(Size) + " Tf", 6));
        }
    }
    auto numberOperator = [&](double value, const char *op, qint32 key) {
        const PDFGraphicsState::Source source = numberSource(value, quint64(key));
        if (state.InForce(key, source))
            return;
        OperatorText text;
        text.number(value).bytes(" ").bytes(op);
        state.ProcessInto(out, text.view(), key, source);
    };
    numberOperator(CharacterSpacing - 1, "Tc", 7);
    numberOperator(WordSpacing - 1, "Tw", 8);
    numberOperator(pitch, "TL", 10);
    numberOperator(renderingMode, "Tr", 9);
    AppendCommonPDFCode(out, state);
    appendTextCode(out, 0);
    out.AppendBytes("ET\n", 3);
    if (Underline || StrikeThrough)
        out.Append(GetUnderlineCode(state));
    out.Append(state.Pop());
    out.AppendBytes("\n", 1);
}

QByteArray PDFText::GetTextCode(PDFGraphicsState &, qint32 xShift)
{
    StringBuffer code;
    appendTextCode(code, xShift);
    return code.data();
}

void PDFText::appendTextCode(StringBuffer &out, qint32 xShift)
{
    const QList<QString> &lines = cache().lines;
    if (lines.isEmpty())
        return;

    // Every line sits one pitch below the one before, aligned or not, as the block's height,
    // underlines and clip count them.
    const double dy = -(LineHeight() * LineSpacing);
    const bool aligned = Alignment != 0;
    const QByteArrayView show = aligned ? QByteArrayView("Tj\n") : QByteArrayView("'\n");
    auto append = [&out](QByteArrayView text) { out.AppendBytes(text.data(), text.size()); };
    double offset = 0;
    if (aligned) {
        offset = lineOffset(0);
        OperatorText tm;
        tm.bytes("1 0 0 1 ").number(offset + xShift).bytes(" 0 Tm\n");
        tm.appendTo(out);
    }
    // The first line is shown where the text starts; an empty one shows nothing and does not move.
    const QByteArray first = PDFUtil::EncodeTextForPDFWithFont(lines.at(0), *mFont);
    if (!first.isEmpty()) {
        append(first);
        append("Tj\n");
    }

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray t = PDFUtil::EncodeTextForPDFWithFont(lines.at(i), *mFont);
        if (aligned) {
            const double previous = offset;
            offset = lineOffset(i);
            OperatorText td;
            td.number(offset - previous).bytes(" ").number(dy).bytes(" Td\n");
            td.appendTo(out);
            if (!t.isEmpty()) {
                append(t);
                append(show);
            }
        } else if (!t.isEmpty()) {
            append(t);
            append(show);
        } else {
            append("T*\n");
        }
    }
}

QByteArray PDFText::GetUnderlineCode(PDFGraphicsState &state)
{
    if (!Underline && !StrikeThrough)
        return {};
    StringBuffer buffer;
    const auto metrics = mFont->GetFontMetrics();
    // Lines lie one line pitch apart, spacing included, like the text they mark.
    const double pitch = LineHeight() * LineSpacing;
    const double factor = 0.001 * Size;
    auto segments = [&](double position, double thickness) {
        buffer.Append(state.Process(F(thickness) + " w", 11));
        for (qsizetype i = 0; i < cache().lines.size(); ++i) {
            const double width = cache().widths.at(i);
            if (!(width > 0))
                continue; // an empty line has nothing to mark
            const double x0 = Alignment == 0 ? 0.0 : lineOffset(i);
            const double x1 = x0 + width;
            const double y = -double(i) * pitch + position;
            buffer.Append(F(x0) + " " + F(y) + " m " + F(x1) + " " + F(y) + " l" + PDFUtil::kLF());
        }
        buffer.Append("S" + PDFUtil::kLF());
    };
    if (Underline)
        segments(metrics->UnderlinePosition * factor, metrics->UnderlineThickness * factor);
    if (StrikeThrough)
        segments(metrics->StrikeoutPosition * factor, metrics->StrikeoutThickness * factor);
    return buffer.data();
}

// ---- splitting ----

std::shared_ptr<PDFText> PDFText::SplitAtHeight(double height)
{
    VerifyFont();
    const double factor = Size * 0.001;
    const QStringList paragraphs = paragraphsOf(Text);
    cache().lines.clear();
    cache().widths.clear();
    // A height below one line, or a pitch that is not a positive number, keeps nothing.
    const double pitch = LineHeight() * LineSpacing;
    qint32 limit = pitch > 0 ? Globals::TruncInt32(std::floor(height / pitch)) : 0;
    if (limit < 0)
        limit = 0;

    std::shared_ptr<PDFText> rest;
    QString kept;
    qsizetype previousLast = -1;
    qsizetype stoppedAt = -1;
    auto join = [this](qsizetype from, qsizetype to) {
        QStringList parts;
        for (qsizetype i = from; i <= to; ++i)
            parts.append(cache().lines.at(i));
        return parts.join(QLatin1Char(' ')) + kLineEnd;
    };
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        WrapLine(paragraphs.at(p), factor);
        const qsizetype count = cache().lines.size();
        if (count > limit) {
            rest = std::make_shared<PDFText>(QString(), QString(), 12, 0, 0);
            rest->CopyAttributes(*this);
            rest->Text = join(limit, count - 1);
            kept = limit - 1 >= previousLast + 1 ? join(previousLast + 1, limit - 1) : kLineEnd;
        } else if (count == limit) {
            kept = join(previousLast + 1, count - 1);
        }
        if (count >= limit) {
            stoppedAt = p;
            break;
        }
        previousLast = count - 1;
    }

    if (stoppedAt >= 0) {
        if (!rest) {
            rest = std::make_shared<PDFText>(QString(), QString(), 12, 0, 0);
            rest->CopyAttributes(*this);
        }
        for (qsizetype p = stoppedAt + 1; p < paragraphs.size(); ++p)
            rest->Text += paragraphs.at(p) + kLineEnd;
        QString own;
        for (qsizetype p = 0; p < stoppedAt; ++p)
            own += paragraphs.at(p) + kLineEnd;
        Text = own + kept;
    }
    if (Text.endsWith(kLineEnd))
        Text.chop(kLineEnd.size());
    if (rest && rest->Text.endsWith(kLineEnd))
        rest->Text.chop(kLineEnd.size());
    return rest;
}
