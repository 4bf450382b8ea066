/*
 * Keeps a document's fonts in three maps: loaded fonts by long name, the answers to
 * family-and-style requests, and resource names. GetFont tries the remembered last request first,
 * then the request map, and only then builds a font and passes it to CreateOrGetCachedFont, which
 * loads each long name once. Clear empties all of them together.
 */
#include "PDFFontCache.h"

#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontUtil.h"

#include <new>

std::shared_ptr<PDFFont> PDFFontCache::CreateOrGetCachedFont(std::shared_ptr<PDFFont> font,
                                                             const QString &longName)
{
    const auto it = mFonts.constFind(longName);
    if (it != mFonts.constEnd())
        return *it;
    // The font is stored before loading and removed again on each failure handled below.
    mFonts.insert(longName, font);
    try {
        font->LoadFontData();
    } catch (const PDFDocumentException &) {
        mFonts.remove(longName);
        throw;
    } catch (const std::bad_alloc &) {
        mFonts.remove(longName);
        throw PDFDocumentException(QStringLiteral("There is not enough memory to read the font \"%1\".")
                                       .arg(font->FontName()),
                                   PDFDocumentException::UnknownFontFile);
    } catch (const std::exception &e) {
        mFonts.remove(longName);
        throw PDFDocumentException(QStringLiteral("The font \"%1\" could not be read: %2")
                                       .arg(font->FontName(), QString::fromLocal8Bit(e.what())),
                                   PDFDocumentException::UnknownFontFile);
    }
    return font;
}

std::shared_ptr<PDFFont> PDFFontCache::GetFont(const QString &name, bool bold, bool italic)
{
    if (mLast && bold == mLastBold && italic == mLastItalic && name == mLastName)
        return mLast;
    // The key is the name, a line feed and two style letters: a bold, non-italic request ends in B
    // followed by a hyphen.
    const QString request = name + QLatin1Char('\n') + QLatin1Char(bold ? 'B' : '-') + QLatin1Char(italic ? 'I' : '-');
    auto known = mRequests.constFind(request);
    if (known == mRequests.constEnd()) {
        auto font = std::make_shared<PDFFont>(name, bold, italic);
        const QString longName = PDFUtil::GenerateLongFontName(font->FontName(), font->Bold(), font->Italic());
        // Two requests whose names lead to the same long name share one font through
        // CreateOrGetCachedFont; if it throws, nothing is recorded for the request and the last
        // answer stays as it was.
        known = mRequests.insert(request, CreateOrGetCachedFont(std::move(font), longName));
    }
    mLastName = name;
    mLastBold = bold;
    mLastItalic = italic;
    mLast = *known;
    return mLast;
}

void PDFFontCache::Clear()
{
    mFonts.clear();
    mRequests.clear();
    mResourceNames.clear();
    mLast.reset();
}

void PDFFontCache::AssignResourceName(PDFFont &font)
{
    for (auto it = mResourceNames.constBegin(); it != mResourceNames.constEnd(); ++it) {
        if (it.value() == &font)
            return;
    }
    const QByteArray base = PDFUtil::EscapeName(font.PostScriptName());
    QByteArray name = base;
    // Suffixes are tried in order: with two faces named Foo the second gets Foo-2 and a third
    // Foo-3.
    for (int n = 2; mResourceNames.contains(name); ++n)
        name = base + "-" + QByteArray::number(n);
    mResourceNames.insert(name, &font);
    font.SetResourceName(name);
}
