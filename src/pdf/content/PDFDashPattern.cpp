#include "PDFDashPattern.h"

#include "PDFUtil.h"

PDFDashPattern::PDFDashPattern(double onLength, double offLength, double offset, qint32 extra)
    : Offset(offset), OnLength(onLength), OffLength(offLength)
{
    Q_UNUSED(extra);
}

QByteArray PDFDashPattern::_GetDashPatternString() const
{
    if (OnLength == 0.0 && OffLength == 0.0)
        return QByteArrayLiteral("[ ] 0");
    return "[ " + PDFUtil::FStr(OnLength, 3) + ' ' + PDFUtil::FStr(OffLength, 3) + " ] "
        + PDFUtil::FStr(Offset, 3);
}

qint32 PDFDashPattern::Operator_Compare(const PDFDashPatternPtr &other) const
{
    if (!other)
        return 1;
    if (OffLength != other->OffLength || Offset != other->Offset || OnLength != other->OnLength)
        return 1;
    return 0;
}
