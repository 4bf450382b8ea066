#include "MyPDFGraphics.h"

#include "Globals.h"
#include "PDFDocumentException.h"
#include "PDFDocumentWriter.h"
#include "PDFFont.h"
#include "PDFFontFile.h"
#include "PDFFontMetrics.h"
#include "PDFWriteEventListener.h"
#include "PDFGUIOnlyFunctions.h"
#include "PDFGraphics.h"
#include "PDFNullObjectError.h"

MyPDFGraphics::MyPDFGraphics(std::shared_ptr<::PDFGraphics> surface)
    : mOwned(std::move(surface)), mGraphics(mOwned.get()), mMeasure(nullptr, 100, 100)
{
}

MyPDFGraphics::~MyPDFGraphics() = default;

MyPDFGraphics::Face MyPDFGraphics::loadFace(const QString &name, bool bold, bool italic)
{
    Face face;
    std::shared_ptr<PDFFont> font;
    try {
        // The font's own lookup decides the face, so that layout and PDF use one face.
        font = std::make_shared<PDFFont>(name, bold, italic);
    } catch (const PDFDocumentException &) {
        return face; // no face at all: the writer fails on it too
    }
    // The data the writer reads for the font, read as the writer reads it: the bytes of the
    // file are shared with the writer's font of the face, and QRawFont keeps its own reference
    // to what it is given. For a suitcase that is the font in it the writer chooses for the
    // style. A file the writer's reading refuses (a pipe, a file beyond the size limit, one that
    // cannot be opened, a kind it does not read) ends the export here, with the error the writer
    // gives for it: nothing measures in its place, for the screen's font of the family would
    // open that very file itself, and wait on a pipe for good.
    const QByteArray data = PDFFontFile::FontData(*font, &face.bytes);
    face.raw = QRawFont(data, 12, QFont::PreferNoHinting);
    if (!face.raw.isValid()) {
        // Data QRawFont does not read but the writer may: measured with the writer's own
        // widths, whose errors are the writer's too.
        font->LoadFontData();
        face.pdf = std::move(font);
    }
    return face;
}

const MyPDFGraphics::Face &MyPDFGraphics::faceThePDFDraws(const QString &name, bool bold, bool italic) const
{
    // One lookup and one load per font, bold and italic; the sizes of a page share the face.
    const QString key = name + QLatin1Char('\n') + QLatin1Char(bold ? 'B' : '-') + QLatin1Char(italic ? 'I' : '-');
    auto face = mFaces.constFind(key);
    if (face == mFaces.constEnd())
        face = mFaces.insert(key, loadFace(name, bold, italic));
    return *face;
}

MyPDFGraphics::Measures::Measures(const Face &face, qint32 textSize, const std::function<QFont()> &screen)
    : pdf(face.pdf), size(textSize)
{
    if (face.raw.isValid()) {
        // A copy of the loaded face of its own, set to the size.
        raw = face.raw;
        raw.setPixelSize(qMax(1, textSize));
    } else if (!pdf) {
        metrics.emplace(screen());
    }
}

double MyPDFGraphics::Measures::width(const QString &text) const
{
    if (metrics)
        return metrics->horizontalAdvance(text);
    if (pdf)
        return pdf->GetNormalizedStringWidth(text) * size / 1000.0;
    // The advances the PDF sets the glyphs with: the font's own widths, unkerned and unhinted.
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    double sum = 0;
    for (const QPointF &advance : advances)
        sum += advance.x();
    return sum;
}

double MyPDFGraphics::Measures::lineSpacing() const
{
    if (metrics)
        return metrics->lineSpacing();
    if (pdf) {
        const auto m = pdf->GetFontMetrics();
        return (double(m->Ascent) - double(m->Descent) + double(m->Leading)) * size / 1000.0;
    }
    return raw.ascent() + raw.descent() + raw.leading();
}

::PDFGraphics &MyPDFGraphics::g() const
{
    if (!mGraphics)
        throw PDFNullObjectError("MyPDFGraphics: no PDF surface");
    return *mGraphics;
}

MyPDFGraphics::Measures &MyPDFGraphics::measure() const
{
    // Taken afresh for every measure: the surface's state may have been set directly.
    const ::PDFGraphics &s = g();
    if (mLast && s.TextSize == mLastSize && s.Bold == mLastBold && s.Italic == mLastItalic && s.TextFont == mLastFont)
        return *mLast;
    const QString key = s.TextFont + QLatin1Char('\n') + QLatin1Char(s.Bold ? 'B' : '-')
                        + QLatin1Char(s.Italic ? 'I' : '-') + QString::number(s.TextSize);
    auto &entry = mMeasures[key];
    if (!entry) {
        // The screen's font is made only where the PDF font has no face.
        const auto screen = [&] {
            mMeasure.TextFont = s.TextFont;
            mMeasure.Bold = s.Bold;
            mMeasure.Italic = s.Italic;
            mMeasure.TextSize = double(s.TextSize);
            return mMeasure.CurrentFont();
        };
        entry = std::make_shared<Measures>(faceThePDFDraws(s.TextFont, s.Bold, s.Italic), s.TextSize, screen);
    }
    mLast = entry.get();
    mLastFont = s.TextFont;
    mLastBold = s.Bold;
    mLastItalic = s.Italic;
    mLastSize = s.TextSize;
    return *entry;
}

void MyPDFGraphics::DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2) { g().DrawLine(x1, y1, x2, y2); }
void MyPDFGraphics::DrawString(const QString &text, qint32 x, qint32 y) { g().DrawString(text, x, y, 0); }
void MyPDFGraphics::NextPage() { g().NextPage(); }
qint32 MyPDFGraphics::StringWidth(const QString &text) const
{
    Measures &m = measure();
    if (const auto known = m.widths.constFind(text); known != m.widths.constEnd())
        return *known;
    // The font's advance of the whole text.
    const qint32 width = Globals::ToInt32(m.width(text));
    // 99 sheets ask some tens of thousands of different numbers; the bound only keeps a
    // runaway caller from growing the table without end (a few MB at most).
    if (m.widths.size() < 65536)
        m.widths.insert(text, width);
    return width;
}
void MyPDFGraphics::Bold(bool value) { g().Bold = value; }
bool MyPDFGraphics::Bold() const { return g().Bold; }
void MyPDFGraphics::Italic(bool value) { g().Italic = value; }
bool MyPDFGraphics::Italic() const { return g().Italic; }
void MyPDFGraphics::ForeColor(const QColor &value) { g().ForeColor = value; }
QColor MyPDFGraphics::ForeColor() const { return g().ForeColor; }
void MyPDFGraphics::PenWidth(double value) { g().PenWidth = value; }
double MyPDFGraphics::PenWidth() const { return g().PenWidth; }
void MyPDFGraphics::PenHeight(double value) { g().PenWidth = value; }
double MyPDFGraphics::PenHeight() const { return g().PenWidth; }
void MyPDFGraphics::TextFont(const QString &value) { g().TextFont = value; }
QString MyPDFGraphics::TextFont() const { return g().TextFont; }
void MyPDFGraphics::TextSize(qint32 value) { g().TextSize = value; }
qint32 MyPDFGraphics::TextSize() const { return g().TextSize; }
qint32 MyPDFGraphics::TextHeight() const { return Globals::ToInt32(measure().lineSpacing()); }
qint32 MyPDFGraphics::Height() const { return g().VisibleHeight(); }
qint32 MyPDFGraphics::Width() const { return g().VisibleWidth(); }
void MyPDFGraphics::FillRect(qint32 x, qint32 y, qint32 width, qint32 height) { g().FillRect(x, y, width, height); }
void MyPDFGraphics::DrawRect(qint32 x, qint32 y, qint32 width, qint32 height) { g().DrawRect(x, y, width, height); }

void MyPDFGraphics::DrawPicture(const QImage &picture, qint32 x, qint32 y, qint32 width, qint32 height,
                                qint32 sx, qint32 sy, qint32 sw, qint32 sh)
{
    ::PDFGraphics &surface = g();
    // The region becomes a picture of its own at one pixel per point, placed on the current page.
    surface.DrawObject(PDFGUIOnlyFunctions::MakePictureRegionImage(picture, x, y, width, height, sx, sy, sw, sh));
}

void MyPDFGraphics::Graphics(::Graphics *) {}
void MyPDFGraphics::PDFGraphics(::PDFGraphics *surface) { mGraphics = surface; }

void MyPDFGraphics::PhysicalWidth(qint32 value) { g().setPhysicalWidth(value); }
void MyPDFGraphics::PhysicalHeight(qint32 value) { g().setPhysicalHeight(value); }
void MyPDFGraphics::MarginLeft(qint32 value) { g().setMarginLeft(value); }
void MyPDFGraphics::MarginRight(qint32 value) { g().setMarginRight(value); }
void MyPDFGraphics::MarginTop(qint32 value) { g().setMarginTop(value); }
void MyPDFGraphics::MarginBottom(qint32 value) { g().setMarginBottom(value); }

namespace {

// Keeps the error that ended a write.
class FailureListener : public PDFWriteEventListener
{
public:
    explicit FailureListener(MyPDFGraphics::SaveFailure *failure) : mFailure(failure) {}
    bool WriteProgress(double) override { return false; }
    void WriteFailed(const PDFDocumentException &error) override
    {
        if (mFailure) {
            mFailure->number = error.ErrorNumber();
            mFailure->message = error.Message();
            mFailure->cause = error.Cause();
        }
    }

private:
    MyPDFGraphics::SaveFailure *mFailure;
};

} // namespace

bool MyPDFGraphics::SavePDF(const QString &path, SaveFailure *failure)
{
    PDFDocumentWriter writer;
    writer.SourceDocument = &g();
    FailureListener listener(failure);
    return writer.WriteToFile(path, &listener);
}
