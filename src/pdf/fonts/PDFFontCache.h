#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

class PDFFont;

// The fonts of one document write (the writer makes one per write and hands it to every page
// through its resources dictionary) or of one measuring surface: one loaded font object per
// long font name. Not shared between writes or threads; no locks.
class PDFFontCache
{
public:
    // The cached font of longName; otherwise stores `font`, loads it and returns it. A font
    // whose loading fails leaves the cache again, so every later request gives the same error;
    // every failure, running out of memory included, leaves as a PDFDocumentException.
    std::shared_ptr<PDFFont> CreateOrGetCachedFont(std::shared_ptr<PDFFont> font, const QString &longName);
    // Finds the face (PDFDocumentException 7 when there is none) and returns the cache's loaded
    // font for it: the measuring surface's way to a font. A request made before is answered
    // without a second lookup: a page of text asks for its font once per string.
    std::shared_ptr<PDFFont> GetFont(const QString &name, bool bold, bool italic);
    // The cached font of longName, or nullptr.
    std::shared_ptr<PDFFont> Find(const QString &longName) const { return mFonts.value(longName); }
    qsizetype Count() const { return mFonts.size(); }
    void Clear();

    // Gives the font a resource name that no other font of this cache has: its escaped
    // PostScript name, with "-2", "-3"... added when another face has the same one.
    void AssignResourceName(PDFFont &font);

private:
    QHash<QString, std::shared_ptr<PDFFont>> mFonts;
    QHash<QByteArray, const PDFFont *> mResourceNames;
    QHash<QString, std::shared_ptr<PDFFont>> mRequests; // family and styles asked for -> font
    // The last request and its answer: the texts of a page ask for the same font in a row.
    QString mLastName;
    bool mLastBold = false;
    bool mLastItalic = false;
    std::shared_ptr<PDFFont> mLast;
};
