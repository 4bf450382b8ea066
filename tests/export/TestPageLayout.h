#pragma once

#include "MathProblem.h"
#include "MyGraphicsInterface.h"
#include "PageLayout.h"

#include <QColor>
#include <algorithm>
#include <memory>

// A plain page layout for the export tests: four rows of `columns` problems over the page and a
// page number, drawn with the real problem model through the drawing interface. With `keep` the
// problems already in the grid are drawn again, as the program's layout does for a solution sheet.
inline PageLayout::PageGeometry testPageLayout(const PageLayout::PageRequest &r)
{
    const auto &[g, page, solutions, keep, problems, s, rand] = r;
    if (!g)
        return {};
    g->TextFont(s.font);
    g->Bold(s.bold);
    g->Italic(s.italic);
    g->ForeColor(QColor(Qt::black));
    g->TextSize(std::max(6, g->Height() / 30));
    const int columns = std::max(1, s.columns);
    const int rows = 4;
    if (!keep)
        problems.clear();
    problems.resize(rows);
    for (int r = 0; r < rows; ++r) {
        problems[r].resize(columns);
        for (int c = 0; c < columns; ++c) {
            auto &p = problems[r][c];
            if (!p) {
                p = std::make_shared<MathProblem>(&rand, s.maxIterations);
                p->Operand1_Min = s.operand1Min;
                p->Operand1_Max = s.operand1Max;
                p->Operand2_Min = s.operand2Min;
                p->Operand2_Max = s.operand2Max;
                p->Result_Min = s.resultMin;
                p->Result_Max = s.resultMax;
                p->Operators = s.operators;
                p->Generate();
            }
            p->Draw(g, 10 + c * g->Width() / columns, 10 + r * g->Height() / (rows + 1), solutions);
        }
    }
    g->DrawString(QStringLiteral("Page %1").arg(page), 10, g->Height() - 10);
    return {};
}
