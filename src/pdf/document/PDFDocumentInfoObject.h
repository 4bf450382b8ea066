#pragma once

#include <QDateTime>
#include <QString>

#include "PDFObject.h"

class PDFDocument;

// The document information dictionary: creation and modification date (the moment its text is
// produced) and the metadata texts that are not empty.
class PDFDocumentInfoObject : public PDFNumberedObject
{
public:
    // Copies the document's metadata; with no document every text stays empty.
    explicit PDFDocumentInfoObject(const PDFDocument *document = nullptr);

    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    void _ClearReferences() override {}

    // The fourteen digits YYYYMMDDHHMMSS of a local time, as the dates are written.
    static QByteArray TimeStamp(const QDateTime &localTime);

    QString mDocumentCreator;
    QString mDocumentProducer;

protected:
    QString mDocumentAuthor;
    QString mDocumentTitle;
    QString mDocumentSubject;
    QString mDocumentKeywords;
};
