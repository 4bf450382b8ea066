#include "MyPDFGraphics.h"

#include "Globals.h"
#include "PDFDocumentException.h"
#include "PDFDocumentWriter.h"
#include "PDFFont.h"
#include "PDFFontFile.h"
#include "PDFWriteEventListener.h"
#include "PDFGUIOnlyFunctions.h"
#include "PDFGraphics.h"
#include "PDFNullObjectError.h"

MyPDFGraphics::MyPDFGraphics(std::shared_ptr<::PDFGraphics> surface)
    : mOwned(std::move(surface)), mGraphics(mOwned.get()), mMeasure(nullptr, 100, 100)
{
}

MyPDFGraphics::~MyPDFGraphics() = default;

namespace {

// The file of the face the PDF font of that name, bold and italic draws: the font's own lookup
// decides it, so layout and PDF use one face. Empty when the font is not found or the face is
// not the first of its file (which the measuring cannot load).
QString fileThePDFDraws(const QString &name, bool bold, bool italic)
{
    try {
        const PDFFont font(name, bold, italic);
        return font.FontFaceIndex() == 0 ? font.FontFilePath() : QString();
    } catch (const PDFDocumentException &) {
        return QString();
    }
}

} // namespace

MyPDFGraphics::Face MyPDFGraphics::loadFace(const QString &name, const QString &file)
{
    Face face;
    if (file.isEmpty())
        return face;
    // Read through the font file reader, whose bytes the PDF writer's font of the face shares
    // when it reads the file in turn; QRawFont keeps its own reference to them. A file the reader
    // refuses (a pipe, a file beyond the size limit, one that cannot be opened) ends the export
    // here, with the error the writer gives for that file: nothing measures in its place, for a
    // QRawFont made from the path would read the whole file and the screen's font of the family
    // would open that very file, and wait on a pipe for good.
    PDFFontFile::RequireFontFile(name, file);
    face.bytes = PDFFontFile::ReadFontFile(name, file);
    face.raw = QRawFont(*face.bytes, 12, QFont::PreferNoHinting);
    return face;
}

QRawFont MyPDFGraphics::faceThePDFDraws(const QString &name, bool bold, bool italic, qint32 size) const
{
    // One lookup and one load per font, bold and italic; the sizes of a page share the loaded
    // face, each with a copy of its own set to its size.
    const QString key = name + QLatin1Char('\n') + QLatin1Char(bold ? 'B' : '-') + QLatin1Char(italic ? 'I' : '-');
    auto face = mFaces.constFind(key);
    if (face == mFaces.constEnd())
        face = mFaces.insert(key, loadFace(name, fileThePDFDraws(name, bold, italic)));
    if (!face->raw.isValid())
        return QRawFont();
    QRawFont sized = face->raw;
    sized.setPixelSize(qMax(1, size));
    return sized;
}

double MyPDFGraphics::Measures::width(const QString &text) const
{
    if (!raw.isValid())
        return metrics.horizontalAdvance(text);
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
    if (!raw.isValid())
        return metrics.lineSpacing();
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
        mMeasure.TextFont = s.TextFont;
        mMeasure.Bold = s.Bold;
        mMeasure.Italic = s.Italic;
        mMeasure.TextSize = double(s.TextSize);
        entry = std::make_shared<Measures>(faceThePDFDraws(s.TextFont, s.Bold, s.Italic, s.TextSize),
                                           mMeasure.CurrentFont());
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
