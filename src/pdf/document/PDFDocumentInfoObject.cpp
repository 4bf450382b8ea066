/*
 * Copies the document's metadata when constructed. When written, it produces an information
 * dictionary whose creation and modification dates are both the time of writing, followed by each
 * non-empty text entry.
 */
#include "PDFDocumentInfoObject.h"

#include "PDFDocument.h"
#include "PDFUtil.h"

PDFDocumentInfoObject::PDFDocumentInfoObject(const PDFDocument *document)
{
    // With a null document every string stays empty, so only the two dates are written.
    if (!document)
        return;
    mDocumentTitle = document->Title;
    mDocumentAuthor = document->Author;
    mDocumentSubject = document->Subject;
    mDocumentKeywords = document->Keywords;
    mDocumentCreator = document->CreatorApp;
    // An empty producer falls back to the creator name.
    mDocumentProducer = document->ProducerApp.isEmpty() ? document->CreatorApp : document->ProducerApp;
}

void PDFDocumentInfoObject::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    appendSelf(objects);
}

QByteArray PDFDocumentInfoObject::TimeStamp(const QDateTime &localTime)
{
    const QDate d = localTime.date();
    const QTime t = localTime.time();
    // Built from the numbers themselves: no locale may change the digits.
    return QByteArray::number(d.year()).rightJustified(4, '0') + QByteArray::number(d.month()).rightJustified(2, '0')
        + QByteArray::number(d.day()).rightJustified(2, '0') + QByteArray::number(t.hour()).rightJustified(2, '0')
        + QByteArray::number(t.minute()).rightJustified(2, '0') + QByteArray::number(t.second()).rightJustified(2, '0');
}

QByteArray PDFDocumentInfoObject::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    // One clock reading serves both dates, so they are always equal.
    const QByteArray stamp = TimeStamp(QDateTime::currentDateTime());
    QByteArray text = PDFUtil::FStr(mObjectIndex, 3) + " 0 obj << /CreationDate (D:" + stamp + ") /ModDate (D:"
        + stamp + ") ";
    const std::pair<const char *, const QString *> entries[] = {
        {"/Title (", &mDocumentTitle},     {"/Author (", &mDocumentAuthor},   {"/Subject (", &mDocumentSubject},
        {"/Keywords (", &mDocumentKeywords}, {"/Creator (", &mDocumentCreator}, {"/Producer (", &mDocumentProducer},
    };
    for (const auto &[key, value] : entries) {
        // Empty entries are left out entirely; values pass through EncodeStringForPDF before the
        // closing parenthesis.
        if (!value->isEmpty())
            text += key + PDFUtil::EncodeStringForPDF(*value) + ") ";
    }
    return text + ">> endobj" + PDFUtil::kLF();
}
