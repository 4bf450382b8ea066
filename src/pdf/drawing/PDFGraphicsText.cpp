#include "PDFGraphics.h"

#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontCache.h"
#include "PDFFontMetrics.h"

PDFFontCache &PDFGraphics::measuringFonts()
{
    if (!mFontCache)
        mFontCache = std::make_shared<PDFFontCache>();
    return *mFontCache;
}

std::shared_ptr<PDFFont> PDFGraphics::GetCurrentFont()
{
    // The face is looked up on every call; each font file is read once per surface.
    return measuringFonts().GetFont(TextFont, Bold, Italic);
}

qint32 PDFGraphics::StringWidth(const QString &text)
{
    const auto font = GetCurrentFont();
    const double scale = 0.001 * TextSize;
    double sum = 0;
    for (const char32_t c : text.toUcs4())
        sum += font->GetCharacterWidth(qint32(c));
    return toWhole(sum * scale);
}

qint32 PDFGraphics::TextAscent()
{
    const auto metrics = GetCurrentFont()->GetFontMetrics();
    return toWhole(double(metrics->Ascent) / 1000.0 * TextSize);
}

qint32 PDFGraphics::TextHeight()
{
    const auto metrics = GetCurrentFont()->GetFontMetrics();
    const float difference = metrics->Ascent - metrics->Descent; // the descent is below the baseline
    return toWhole(double(difference) / 1000.0 * TextSize);
}

// Text blocks on the surface wait for the text blocks of the PDF writer.
namespace {
[[noreturn]] void notYet()
{
    throw PDFDocumentException(QStringLiteral("Text cannot be drawn on PDF pages yet."), -1);
}
} // namespace

void PDFGraphics::DrawString(const QString &, qint32, qint32, qint32) { notYet(); }
qint32 PDFGraphics::StringHeight(const QString &, qint32) { notYet(); }
