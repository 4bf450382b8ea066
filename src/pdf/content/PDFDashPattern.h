#pragma once

#include <QByteArray>
#include <memory>

class PDFDashPattern;
using PDFDashPatternPtr = std::shared_ptr<PDFDashPattern>;

// A line dash pattern: dashes of OnLength, gaps of OffLength, starting Offset into the
// pattern. Shapes share the pattern object they are given.
class PDFDashPattern
{
public:
    double Offset = 0.0;
    double OnLength = 0.0;
    double OffLength = 0.0;

    PDFDashPattern() = default;
    // `extra` is accepted for callers that pass it; it has no effect.
    PDFDashPattern(double onLength, double offLength, double offset, qint32 extra = 0);

    // Dash array and phase, "[ on off ] phase", or "[ ] 0" for a solid line (both lengths
    // exactly 0). Throws PDFDocumentException 15 where Check does.
    QByteArray _GetDashPatternString() const;
    // Throws PDFDocumentException 15 for a pattern no reader takes: a length that is negative,
    // above the largest page (PDFUtil::kLargestPageSize) or not a number PDF can hold, or two
    // lengths that are both 0 as written (three decimals) though not exactly 0.
    void Check() const;
    // 0 when the three values are equal, 1 otherwise (also for a null pattern).
    qint32 Operator_Compare(const PDFDashPatternPtr &other) const;
};
