#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "PDFVectorShapeBase.h"

class PDFFont;
class PDFFontCache;

// A block of text on a PDF page: one string of one or more paragraphs (separated by CR, LF or
// CR LF) in one font, size and style, with character, word and line spacing, an alignment,
// word wrap within Width, optional clipping to the block, underline and strike-through.
//
// Positions are points from the top-left corner of the page's visible area, y downward. Left
// is the block's left edge and Top the baseline of its first line. The glyphs are painted with
// the fill colour (Fill) and outlined with the stroke colour (Stroke).
//
// Measures (heights, widths, points) find the font themselves, through the block's measuring
// font cache; a write registers the font of the write with the page.
class PDFText : public PDFVectorShapeBase
{
public:
    // Black, filled, not stroked, left-aligned, wrapping, spacings 1.0, Width 0. A size above
    // the largest page (PDFUtil::kLargestPageSize) either way throws PDFDocumentException 15,
    // here and, when Size is changed later, when the block is written.
    PDFText(const QString &text, const QString &font, double size, double left, double top);
    ~PDFText() override;

    // Ascent, descent (positive below the baseline) and their sum, in points.
    double Ascent();
    double Descent();
    double LineHeight();
    // The top of the first line's ascenders.
    double CalculateVisibleTop();
    // The lines times the line pitch, plus one descent; 0 for an empty text.
    double CalculateHeight();
    // The widest line in whole points; 0 for an empty text.
    qint32 CalculateActualWidth();
    // Keeps the lines that fit into `height` and returns a block with the rest of the text and
    // the same layout, or null when everything fits.
    std::shared_ptr<PDFText> SplitAtHeight(double height);

    // The cache the block measures with; one is made when none is set. A surface that makes
    // many blocks hands them one cache, so each font file is read once.
    void setMeasuringFontCache(std::shared_ptr<PDFFontCache> cache);

    // The line cache of the last rebuild.
    const QList<QString> &WrappedLines() const;
    const QList<double> &WrappedLineWidths() const;

    // (The members are ordered so that a block, of which a page holds thousands, is small.)
    QString Text;
    double Top = 0;
    QString Font;
    double Size = 0;
    // 1.0 is normal spacing: the PDF spacings written are these values minus 1.
    double CharacterSpacing = 1.0;
    double WordSpacing = 1.0;
    // Factor of the line pitch.
    double LineSpacing = 1.0;
    // Wrap width in points; 0 or less: no wrapping and no clipping.
    double Width = 0;
    double Left = 0;
    // 0: lines start at the left edge; k: a line of width w starts (Width - w) / k to the
    // right, so 1 aligns right and 2 centres.
    qint32 Alignment = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeThrough = false;
    bool Wrap = true;
    bool Clip = false;

protected:
    void AdjustLeftEvent(double delta) override;
    void AdjustTopEvent(double delta) override;
    PDFVectorPtr GetPointBottomLeft() override;
    PDFVectorPtr GetPointBottomRight() override;
    PDFVectorPtr GetPointCenter() override;
    PDFVectorPtr GetPointTopLeft() override;
    PDFVectorPtr GetPointTopRight() override;
    QByteArray GetPDFCode(const PDFXObjectList &xobjects, double pageHeight,
                          PDFGraphicsState &state) override;
    void AppendPDFCode(StringBuffer &out, const PDFXObjectList &xobjects, double pageHeight,
                       PDFGraphicsState &state) override;
    // Registers the font with the page and rebuilds the line cache for the write.
    void AddObjects(PDFObjectArray &objects, PDFResourcesDictionary &resources,
                    bool embedFonts) override;

    // The glyph widths of s (no spacings) times factor.
    double GetStringWidth(const QString &s, double factor) const;
    // Rebuilds the line cache from Text.
    void CacheWrappedLines();
    // Appends the lines of one paragraph and their widths to the line cache.
    void WrapLine(const QString &line, double factor);
    // The lines of text between the text-state operators and "ET".
    QByteArray GetTextCode(PDFGraphicsState &state, qint32 xShift);
    void appendTextCode(StringBuffer &out, qint32 xShift);
    // Makes mFont the font of Font, Bold and Italic.
    void VerifyFont();
    // Underline and strike-through segments, or nothing.
    QByteArray GetUnderlineCode(PDFGraphicsState &state);
    // Copies the layout attributes (not the text, font object, cache or paint settings).
    void CopyAttributes(const PDFText &source);

    std::shared_ptr<PDFFont> mFont;

private:
    // The box width: Width when wrapping within it, else the widest line.
    double boxWidth();
    // Where line i starts under the alignment.
    double lineOffset(qsizetype i) const;

    // What a measure or a write works out: the wrapped lines and their widths, and the request
    // (name, bold, italic) that mFont answers. Made on first use: most blocks are drawn and
    // written once, and are held by their page until then.
    struct LineCache
    {
        QList<QString> lines;
        QList<double> widths;
        QString fontName;
        bool fontBold = false;
        bool fontItalic = false;
    };
    LineCache &cache() const;
    mutable std::unique_ptr<LineCache> mCache;
    std::shared_ptr<PDFFontCache> mMeasuringCache;
};

using PDFTextPtr = std::shared_ptr<PDFText>;
