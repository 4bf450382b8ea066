/*
 * Measures text in the PDF font that TextFont, Bold and Italic select, and places text blocks on
 * the current page. One font cache, made on first need, serves these measures and every block the
 * surface draws or measures.
 */
#include "PDFGraphics.h"

#include "PDFFont.h"
#include "PDFFontCache.h"
#include "PDFFontMetrics.h"
#include "PDFText.h"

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
    // Character widths count in thousandths of the text size: 1500 units at TextSize 12 give 18
    // points.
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

void PDFGraphics::DrawString(const QString &text, qint32 x, qint32 y, qint32 wrapWidth)
{
    auto block = make<PDFText>(text, TextFont, double(TextSize), double(x), double(y));
    block->Width = double(wrapWidth);
    block->setFillColor(ForeColor);
    block->setFill(true);
    block->setStroke(false);
    block->Italic = Italic;
    block->Bold = Bold;
    block->Underline = Underline;
    block->StrikeThrough = StrikeThrough;
    // Measures of the block read each font file once for the whole surface.
    measuringFonts();
    // measuringFonts() above makes sure the pointer handed over is not null.
    block->setMeasuringFontCache(mFontCache);
    DrawObject(block);
}

qint32 PDFGraphics::StringHeight(const QString &text, qint32 wrapWidth)
{
    // The block is only measured, never drawn, and only the face is copied. At size 10, with
    // ascent 800 and descent -200, two lines give 2 × 10 + 2 = 22.
    PDFText block(text, TextFont, double(TextSize), 0, 0);
    block.Width = double(wrapWidth);
    block.Bold = Bold;
    block.Italic = Italic;
    measuringFonts();
    block.setMeasuringFontCache(mFontCache);
    return toWhole(block.CalculateHeight());
}
