#pragma once

#include "FontFileReader.h"
#include "Graphics.h"
#include "MyGraphicsInterface.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <functional>
#include <memory>
#include <optional>

class PDFFont;
class PDFGraphics;

// The drawing interface over a PDF drawing surface, so that the page layout draws a sheet onto a
// PDF page as it draws onto a canvas, a printer page or a picture. Drawing, pages and every pen
// and text attribute go to the surface, which keeps them; the adapter keeps no drawing state.
//
// Text is measured the way the screen measures it (without hinting, without kerning), but always
// with the face the PDF draws: the font name, bold and italic are resolved once, as the PDF font
// resolves them, and the text is measured from the very TrueType data the writer reads for that
// font (for a .dfont suitcase, the font in it that the writer chooses for the style). Where the
// PDF draws the face the screen draws, the PDF sheet is laid out exactly as the preview and the
// printout; where it cannot (a desktop font with PostScript outlines), it is laid out for the
// face it draws, so every PDF agrees with itself. Pen width and pen height are one value here,
// the surface's stroke width.
//
// Operations on an adapter without a surface throw PDFNullObjectError. Errors of the surface and
// of the writer go to the caller unchanged. A face file that the writer's reading refuses when
// the text is first measured (it has become a pipe, grown beyond the size limit or cannot be
// opened since the font check, or it is of a kind the writer does not read) throws the
// PDFDocumentException the writer gives for that file, without reading or waiting on it: nothing
// measures in its place. Only a font that has no face at all, which the writer then cannot write
// either, is measured with the screen's font.
class MyPDFGraphics : public MyGraphicsInterface
{
public:
    explicit MyPDFGraphics(std::shared_ptr<::PDFGraphics> surface);
    ~MyPDFGraphics() override;

    void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2) override;
    // One line at the baseline y, never wrapped.
    void DrawString(const QString &text, qint32 x, qint32 y) override;
    void NextPage() override;
    qint32 StringWidth(const QString &text) const override;
    void Bold(bool value) override;
    bool Bold() const override;
    void Italic(bool value) override;
    bool Italic() const override;
    void ForeColor(const QColor &value) override;
    QColor ForeColor() const override;
    void PenWidth(double value) override;
    double PenWidth() const override;
    void PenHeight(double value) override;
    double PenHeight() const override;
    void TextFont(const QString &value) override;
    QString TextFont() const override;
    void TextSize(qint32 value) override;
    qint32 TextSize() const override;
    qint32 TextHeight() const override;
    // The visible size of the surface's current page.
    qint32 Height() const override;
    qint32 Width() const override;
    void FillRect(qint32 x, qint32 y, qint32 width, qint32 height) override;
    void DrawRect(qint32 x, qint32 y, qint32 width, qint32 height) override;
    void DrawPicture(const QImage &picture, qint32 x, qint32 y, qint32 width, qint32 height,
                     qint32 sx, qint32 sy, qint32 sw, qint32 sh) override;
    // Ignored: this adapter draws on its PDF surface only.
    void Graphics(::Graphics *context) override;
    // Later operations act on `surface`, which the caller keeps alive; text is still measured
    // the same way.
    void PDFGraphics(::PDFGraphics *surface) override;

    // Sheet size and margins of the surface's current page, in points; pages that come later
    // take them over.
    void PhysicalWidth(qint32 value);
    void PhysicalHeight(qint32 value);
    void MarginLeft(qint32 value);
    void MarginRight(qint32 value);
    void MarginTop(qint32 value);
    void MarginBottom(qint32 value);

    // Why a save failed: the writer's error number and message (OutputFileFailed: the file could
    // not be created or written; others: an object of the document could not be made), and for a
    // file that could not be written the cause in one sentence ("No space left on device.").
    struct SaveFailure
    {
        qint32 number = 0;
        QString message;
        QString cause;
    };
    // Writes the whole document to `path` (whole or not at all): false when the file cannot be
    // created or written, or an object of the document cannot be made; `failure` then says why.
    // A document is written once.
    bool SavePDF(const QString &path, SaveFailure *failure = nullptr);

    // The surface the adapter draws on, or null.
    ::PDFGraphics *surface() const { return mGraphics; }

private:
    struct Face;
    // The measures of one font, bold, italic and size, and the widths asked of it: of the face
    // the PDF draws, read from the TrueType data the writer reads; where QRawFont cannot read
    // that data, of the writer's own widths of the font; the screen's font only where the PDF
    // font has no face at all.
    struct Measures
    {
        Measures(const Face &face, qint32 size, const std::function<QFont()> &screen);
        double width(const QString &text) const;
        double lineSpacing() const;
        QRawFont raw;
        std::shared_ptr<PDFFont> pdf;
        double size = 0;
        std::optional<QFontMetricsF> metrics;
        QHash<QString, qint32> widths;
    };

    ::PDFGraphics &g() const;
    // The face the PDF draws for the font, bold and italic, loaded once: the font as the writer
    // finds it and the data the writer reads for it. Throws the writer's error for data the
    // writer's reading refuses.
    const Face &faceThePDFDraws(const QString &name, bool bold, bool italic) const;
    static Face loadFace(const QString &name, bool bold, bool italic);
    // The measures of the surface's font, bold, italic and size, taken afresh for every call.
    Measures &measure() const;

    std::shared_ptr<::PDFGraphics> mOwned; // the surface handed to the constructor
    ::PDFGraphics *mGraphics = nullptr;    // the surface drawn on
    mutable ::Graphics mMeasure;           // no painter: it only makes the screen's font
    // A page measures the same few strings in the same few fonts over and over; the answers do
    // not change, so each is worked out once.
    mutable QHash<QString, std::shared_ptr<Measures>> mMeasures;
    // The face the PDF draws, loaded once by font, bold and italic, with the bytes of its file,
    // which the PDF writer's font of the face then shares. `raw` is not valid where QRawFont
    // cannot read the data (then `pdf` is the writer's font of it, loaded), and neither is there
    // where the PDF font finds no face.
    struct Face
    {
        QRawFont raw;
        std::shared_ptr<PDFFont> pdf;
        FontFileReader::Bytes bytes;
    };
    mutable QHash<QString, Face> mFaces;
    // The entry of the last measure and the state it was for: a layout measures many strings in
    // a row without changing the font.
    mutable Measures *mLast = nullptr;
    mutable QString mLastFont;
    mutable bool mLastBold = false;
    mutable bool mLastItalic = false;
    mutable qint32 mLastSize = 0;
};
