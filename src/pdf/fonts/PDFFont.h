#pragma once

#include "PDFObject.h"

#include <QString>

// An installed font named by a family and two style switches. The constructor finds the face
// (or throws PDFDocumentException 7); the font file is read when the font is loaded. In a PDF
// the font is one numbered object, its font dictionary.
class PDFFont : public PDFNumberedObject
{
public:
    // Throws PDFDocumentException 7, "Could not find font "<name>."", when no face matches.
    PDFFont(const QString &name, bool bold, bool italic);

    // The styles asked for, as the lookup left them (it clears what it could not find).
    bool Bold() const { return mBold; }
    bool Italic() const { return mItalic; }
    // The family name given to the constructor.
    QString FontName() const { return mFontName; }
    // True when the family names are equal without regard to case and both styles are equal.
    bool Matches(const PDFFont &other) const;
    // The PostScript name of the face, read when the font is loaded; empty before.
    QString PostScriptName() const { return mPostScriptFontName; }
    // The font locator's handle of the face found; never 0 once constructed.
    qint32 ATSFontHandle() const { return mATSFontHandle; }
    // The file of the face found, or an empty path.
    QString FontFilePath() const;
    // The index of the face inside its file (a collection may hold several).
    qint32 FontFaceIndex() const;
    // True when the file of the face exists.
    bool _LocateFontFile() const;
    double SpaceWidth() const { return mSpaceWidth; }

    // Font objects are not written yet: these throw PDFDocumentException -1.
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    void _ClearReferences() override;

    // Decided when the font is first added to a document.
    bool ShouldEmbed = false;

protected:
    // True for the five standard family names (Times, Helvetica, Courier, Symbol, Zapf Dingbats).
    bool IsStandardFont() const;
    // The standard PostScript name of a standard family ("Times-BoldItalic", "Helvetica-Oblique").
    QString MakeStandardFontPostScriptName() const;
    // The face lookup with its style fall-backs; sets mATSFontHandle, may clear mBold, mItalic.
    void FindATSFontHandle();

    bool mBold = false;
    QString mFontName;
    bool mItalic = false;
    QString mPostScriptFontName;
    qint32 mATSFontHandle = 0;
    double mSpaceWidth = 0;
};
