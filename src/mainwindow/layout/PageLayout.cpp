#include "PageLayout.h"

#include "Globals.h"
#include "MathProblem.h"
#include "MyGraphicsInterface.h"
#include "Random.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using Globals::ClampInt32;
using Globals::ToInt32;
using Globals::TruncInt32;

// The size search gives up at this text size, and when the problem's width has not grown for
// this many sizes in a row: a surface that measures nothing, or stops growing, would else keep it
// searching for ever.
constexpr qint32 kMaxTextSize = 10000;
constexpr qint32 kMaxSizesWithoutGrowth = 64;

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

} // namespace

namespace PageLayout {

namespace {

QString PageNumberText(qint32 page)
{
    return QStringLiteral("Page ") + QString::number(page);
}

const QString kNameLabel = QStringLiteral("Name: ");

} // namespace

QString DrawnCharacters(const SheetSettings &s)
{
    QList<char32_t> listed;
    const auto add = [&listed](const QString &text) {
        for (const char32_t character : text.toUcs4()) {
            if (!listed.contains(character))
                listed.append(character);
        }
    };

    // Every number and every page number is made of these.
    add(QStringLiteral("0123456789"));

    // The signs, as PaintPage gives them to the problems.
    const QStringList signs = MathProblem::SignsWith(s.multiplySymbol, s.divideSymbol);
    const QList<qint32> operators = s.operators.isEmpty() ? QList<qint32>{MathProblem::Addition} : s.operators;
    for (const qint32 op : operators) {
        if (op >= 0 && op < signs.size())
            add(signs.at(op));
    }

    // A number drawn lies between its bounds, which show every sign and separator it can have:
    // an operand between those of its range (a quotient's top operand too, which is the divisor
    // times a result truncated toward zero); a result, shown on solution sheets, between the
    // smallest and the largest its operators give over the operand ranges, which for addition,
    // subtraction and multiplication lie at the ranges' corners, and a quotient is no further
    // from zero than its top operand.
    for (const qint32 bound : {s.operand1Min, s.operand1Max, s.operand2Min, s.operand2Max})
        add(Globals::fmt(bound));
    if (s.solutions) {
        if (const std::optional<ResultRange> results = MathProblem::AutoResult(s)) {
            add(Globals::fmt(results->minimum));
            add(Globals::fmt(results->maximum));
        }
        // A problem whose every try divided by zero shows that as its result. A range whose
        // minimum is above its maximum gives its minimum only.
        const bool zeroDivisor = s.operand2Min > s.operand2Max ? s.operand2Min == 0
                                                               : s.operand2Min <= 0 && 0 <= s.operand2Max;
        if (operators.contains(MathProblem::Division) && zeroDivisor)
            add(MathProblem::DivisionByZeroText(0));
    }

    if (s.nameField)
        add(kNameLabel);
    if (s.pageNumbers)
        add(PageNumberText(1));

    return QString::fromUcs4(listed.constData(), listed.size());
}

PageGeometry MeasurePage(MyGraphicsInterface *g, qint32 page, const SheetSettings &s, Random &rand)
{
    PageGeometry geo;
    if (!g)
        return geo;

    const qint32 W = g->Width();
    const qint32 H = g->Height();
    geo.width = W;
    geo.height = H;
    qint32 T = 0;
    qint64 A = H;
    const qint32 C = std::max(1, s.columns);

    g->TextFont(s.font);
    g->Bold(s.bold);
    g->Italic(s.italic);

    if (s.nameField) {
        g->TextSize(s.nameFontSize);
        geo.nameWidth = g->StringWidth(kNameLabel);
        geo.nameHeight = g->TextHeight();
        T = ToInt32(1.25 * geo.nameHeight);
        A = qint64(H) - T;
    }

    if (s.pageNumbers) {
        g->TextSize(s.pageNumFontSize);
        geo.pageNumberWidth = g->StringWidth(PageNumberText(page));
        geo.pageNumberHeight = g->TextHeight();
        A -= 2 * qint64(geo.pageNumberHeight);
    }

    // Measures only: its box depends on the ranges, not on the numbers drawn.
    MathProblem measure(&rand, s.maxIterations);
    measure.UpdateProblem(s);

    // The smallest text size at which no more than C columns fit.
    qint32 w = 0, h = 0, K = 0, R = 0;
    qint32 size = 0;
    qint32 grownW = std::numeric_limits<qint32>::min();
    qint32 sizesWithoutGrowth = 0;
    g->TextSize(0);
    for (;;) {
        size = ClampInt32(qint64(g->TextSize()) + 1);
        g->TextSize(size);
        w = measure.Width(g);
        h = measure.Height(g);
        K = w > 0 ? TruncInt32(double(W) / w + 1.0) / 2 : 0;
        R = h > 0 ? TruncInt32(double(2 * A) / h + 1.0) / 3 : 0;
        ++geo.sizeSteps;
        if (w > 0 && K <= C)
            break;
        if (w > grownW) {
            grownW = w;
            sizesWithoutGrowth = 0;
        } else if (++sizesWithoutGrowth >= kMaxSizesWithoutGrowth) {
            break;
        }
        if (size >= kMaxTextSize)
            break;
    }
    // A search that gave up never lays out more columns than asked, nor any when nothing measures.
    if (w <= 0 || h <= 0)
        K = R = 0;
    K = std::clamp(K, 0, C);
    R = std::max(R, 0);

    geo.textSize = size;
    geo.problemWidth = w;
    geo.problemHeight = h;
    geo.columns = K;
    geo.rows = R;
    geo.top = T;
    geo.area = ClampInt32(A);
    geo.x0 = ToInt32((qint64(W) - (2 * qint64(K) - 1) * w) / 2.0);
    geo.y0 = ToInt32(T + (double(A) - (1.5 * R - 0.5) * h) / 2.0);
    return geo;
}

void FillGrid(ProblemGrid &problems, const PageGeometry &geo, bool keep, const SheetSettings &s, Random &rand)
{
    const qint32 R = std::max(geo.rows, 0);
    const qint32 K = std::max(geo.columns, 0);
    // Rows and columns already present inside the new bounds stay where they are.
    problems.resize(R);
    for (auto &row : problems)
        row.resize(K);
    for (qint32 i = 0; i < R; ++i) {
        for (qint32 j = 0; j < K; ++j) {
            auto &cell = problems[i][j];
            if (!keep || !cell) {
                cell = std::make_shared<MathProblem>(&rand, s.maxIterations);
                cell->UpdateProblem(s);
            }
        }
    }
}

void PaintPage(MyGraphicsInterface *g, const PageGeometry &geo, qint32 page, bool solutions, ProblemGrid &problems,
               const SheetSettings &s)
{
    if (!g)
        return;

    g->TextFont(s.font);
    g->Bold(s.bold);
    g->Italic(s.italic);

    if (s.nameField) {
        const qint32 tN = geo.nameHeight;
        g->TextSize(s.nameFontSize);
        g->ForeColor(kBlack);
        g->DrawString(kNameLabel, 0, tN);
        g->PenHeight(std::max(1.0, tN / 10.0));
        g->DrawLine(geo.nameWidth, tN, geo.width, tN);
    }

    if (s.pageNumbers) {
        g->TextSize(s.pageNumFontSize);
        g->ForeColor(kBlack);
        g->DrawString(PageNumberText(page), ToInt32((qint64(geo.width) - geo.pageNumberWidth) / 2.0),
                      ClampInt32(qint64(geo.height) - geo.pageNumberHeight));
    }

    g->TextSize(geo.textSize);
    const auto R = static_cast<qint32>(std::min<qint64>(geo.rows, problems.size()));
    for (qint32 i = 0; i < R; ++i) {
        const auto K = static_cast<qint32>(std::min<qint64>(geo.columns, problems[i].size()));
        for (qint32 j = 0; j < K; ++j) {
            if (!problems[i][j])
                continue;
            MathProblem &p = *problems[i][j];
            p.UseSigns(s.multiplySymbol, s.divideSymbol);
            g->ForeColor(p.Error ? kRed : kBlack);
            const qint32 x = ClampInt32(geo.x0 + 2 * qint64(j) * p.Width(g));
            const qint32 y = ToInt32(geo.y0 + (3.0 * i / 2.0) * p.Height(g));
            p.Draw(g, x, y, solutions);
        }
    }
}

PageGeometry DrawPage(const PageRequest &r)
{
    if (!r.g)
        return PageGeometry();

    PageGeometry geo = MeasurePage(r.g, r.page, r.settings, r.rand);
    FillGrid(r.problems, geo, r.keep, r.settings, r.rand);
    PaintPage(r.g, geo, r.page, r.solutions, r.problems, r.settings);
    geo.textSize = r.g->TextSize();
    return geo;
}

} // namespace PageLayout
