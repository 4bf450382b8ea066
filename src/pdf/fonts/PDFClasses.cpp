#include "PDFClasses.h"

#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFFontCache.h"

#include <QDebug>
#include <QFile>

#include <utility>

namespace {

// Why the file of a face that was found cannot be read, from its first bytes.
QString unreadableFileReason(const QString &name, const QString &path, const QString &message)
{
    QFile file(path);
    const QByteArray tag = file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    // CFF outlines, or Type 1 outlines (a binary .pfb segment or a .pfa/.t1 text).
    if (tag == "OTTO" || tag.startsWith("\x80\x01") || tag.startsWith("%!"))
        return QStringLiteral("\"%1\" has PostScript outlines; choose a TrueType font").arg(name);
    if (tag == "ttcf")
        return QStringLiteral("\"%1\" is kept in a font collection; choose a font of a file of its own")
            .arg(name);
    return QStringLiteral("\"%1\" cannot be read: %2").arg(name, message);
}

QString styleWord(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("bold italic");
    if (bold)
        return QStringLiteral("bold");
    return italic ? QStringLiteral("italic") : QStringLiteral("regular");
}

} // namespace

namespace PDFClasses {

QString FontProblem(const QString &name, bool bold, bool italic)
{
    std::shared_ptr<PDFFont> font;
    try {
        font = std::make_shared<PDFFont>(name, bold, italic);
    } catch (const PDFDocumentException &) {
        // A family installed in other styles only (a bold face alone): the style is missing.
        for (const auto &[b, i] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
            try {
                PDFFont other(name, b, i);
                return QStringLiteral("\"%1\" has no %2 face installed; choose another font or style")
                    .arg(name, styleWord(bold, italic));
            } catch (const PDFDocumentException &) {
            }
        }
        return QStringLiteral("No installed font is named \"%1\"").arg(name);
    }
    if (!font->_LocateFontFile())
        return QStringLiteral("The file of \"%1\" is missing").arg(name);
    try {
        // Many installed faces are CFF-based .otf files or collections that the PDF writer
        // cannot read: load the face now, as the export would, so that the check fails here
        // with its reason rather than half-way through writing the file.
        PDFFontCache cache;
        cache.CreateOrGetCachedFont(font, name);
        return QString();
    } catch (const PDFDocumentException &e) {
        if (e.ErrorNumber() != PDFDocumentException::NoMatchingFont)
            qWarning().noquote() << "Font check of" << name << "failed:" << e.Message();
        return unreadableFileReason(name, font->FontFilePath(), e.Message());
    } catch (const std::exception &e) {
        // Out of memory or any other failure: the font is not available, the program goes on.
        qWarning().noquote() << "Font check of" << name << "failed:" << e.what();
        return QStringLiteral("\"%1\" cannot be read: %2").arg(name, QString::fromLocal8Bit(e.what()));
    }
}

bool IsFontAvailable(const QString &name, bool bold, bool italic)
{
    return FontProblem(name, bold, italic).isEmpty();
}

} // namespace PDFClasses
