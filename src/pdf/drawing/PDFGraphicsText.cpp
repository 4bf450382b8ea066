#include "PDFGraphics.h"

#include "PDFDocumentException.h"

// Text on the surface waits for the text blocks and the loaded fonts of the PDF writer.
namespace {
[[noreturn]] void notYet()
{
    throw PDFDocumentException(QStringLiteral("Text cannot be drawn on PDF pages yet."), -1);
}
} // namespace

void PDFGraphics::DrawString(const QString &, qint32, qint32, qint32) { notYet(); }
qint32 PDFGraphics::StringWidth(const QString &) { notYet(); }
qint32 PDFGraphics::StringHeight(const QString &, qint32) { notYet(); }
qint32 PDFGraphics::TextAscent() { notYet(); }
qint32 PDFGraphics::TextHeight() { notYet(); }
std::shared_ptr<PDFFont> PDFGraphics::GetCurrentFont() { notYet(); }
