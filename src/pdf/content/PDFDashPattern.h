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

    // Dash array and phase, "[ on off ] phase", or "[ ] 0" for a solid line.
    QByteArray _GetDashPatternString() const;
    // 0 when the three values are equal, 1 otherwise (also for a null pattern).
    qint32 Operator_Compare(const PDFDashPatternPtr &other) const;
};
