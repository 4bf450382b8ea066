/*
 * Holds a line dash pattern, checks it against what PDF readers accept, and writes it as the
 * operands of the PDF dash operator. _GetDashPatternString calls Check for every pattern that is
 * not exactly solid.
 */
#include "PDFDashPattern.h"

#include "PDFDocumentException.h"
#include "PDFUtil.h"

PDFDashPattern::PDFDashPattern(double onLength, double offLength, double offset, qint32 extra)
    : Offset(offset), OnLength(onLength), OffLength(offLength)
{
    Q_UNUSED(extra);
}

void PDFDashPattern::Check() const
{
    // Exactly 0 for both lengths means a solid line, which passes without rounding.
    if (OnLength == 0.0 && OffLength == 0.0)
        return; // solid
    const double on = PDFUtil::AsWritten(OnLength, 3);
    const double off = PDFUtil::AsWritten(OffLength, 3);
    PDFUtil::AsWritten(Offset, 3);
    // The rounded values are tested, so lengths of 0.0004 and 0 both write as 0 and are refused,
    // though neither pair is exactly 0.
    if (on < 0 || off < 0 || (on == 0 && off == 0)) {
        throw PDFDocumentException(
            QStringLiteral("A dash pattern of %1 and %2 points cannot be written: PDF readers take only lengths "
                           "that are not negative and not all 0.")
                .arg(OnLength, 0, 'g', 17)
                .arg(OffLength, 0, 'g', 17),
            PDFDocumentException::UnwritableValue);
    }
    // The limit applies to the rounded lengths only; the offset is not held to it.
    if (on > PDFUtil::kLargestPageSize || off > PDFUtil::kLargestPageSize) {
        throw PDFDocumentException(
            QStringLiteral("A dash pattern of %1 and %2 points cannot be written: a dash or gap may be at most as "
                           "long as the largest page, %3 points, and some PDF readers stop on longer ones.")
                .arg(OnLength, 0, 'g', 17)
                .arg(OffLength, 0, 'g', 17)
                .arg(PDFUtil::kLargestPageSize, 0, 'g', 17),
            PDFDocumentException::UnwritableValue);
    }
}

QByteArray PDFDashPattern::_GetDashPatternString() const
{
    if (OnLength == 0.0 && OffLength == 0.0)
        return QByteArrayLiteral("[ ] 0");
    Check();
    return "[ " + PDFUtil::FStr(OnLength, 3) + ' ' + PDFUtil::FStr(OffLength, 3) + " ] "
        + PDFUtil::FStr(Offset, 3);
}

qint32 PDFDashPattern::Operator_Compare(const PDFDashPatternPtr &other) const
{
    if (!other)
        return 1;
    // Doubles are compared exactly; the answer is only equal or not, never an order.
    if (OffLength != other->OffLength || Offset != other->Offset || OnLength != other->OnLength)
        return 1;
    return 0;
}
