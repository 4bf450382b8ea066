#pragma once

#include "PDFObject.h"

#include <QList>
#include <QPair>
#include <memory>

class PDFFont;

// The /ToUnicode CMap stream of an embedded font, whose text shows glyph indices: it tells for
// each glyph the Unicode text it stands for, so that text copied from the file is the text drawn.
// It covers the characters 0 to 255 (Mac Roman codes for a Macintosh subtable) and every
// character that the font's text operands have shown.
class PDFToUnicodeCMap : public PDFNumberedObject
{
public:
    // (glyph, character) pairs.
    using Pairs = QList<QPair<qint32, char32_t>>;

    explicit PDFToUnicodeCMap(const std::shared_ptr<PDFFont> &font);

    // The CMap text for candidate pairs given in ascending character order: each glyph keeps its
    // first character, except glyph 0, the font's glyph for characters it lacks, which stands for
    // U+FFFD (the replacement character) so that a missing character never copies out as a real
    // one; the pairs sorted by glyph are written in runs of rising glyphs (bfrange with an array
    // of destinations) and single pairs (bfchar), in blocks of at most 100 lines.
    static QByteArray BuildContent(const Pairs &candidates);
    // The candidates of the font: characters 0..255 and the characters shown, in ascending order.
    Pairs Candidates() const;

    void _AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *info) override;
    QByteArray _GetPDFCode(qint64 byteOffset) override;
    void _ClearReferences() override;

protected:
    std::weak_ptr<PDFFont> mFont;
};
