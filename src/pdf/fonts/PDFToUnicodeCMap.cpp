/*
 * Writes a font's ToUnicode CMap as a numbered PDF stream object. Candidates collects (glyph,
 * character) pairs from the font's CID font over the codes 0..255 and every shown character.
 * BuildContent reduces these pairs to one character per glyph and writes the CMap text, and
 * _GetPDFCode wraps that text in the object. The font is held weakly, so once it is gone or
 * _ClearReferences has run, Candidates is empty and _GetPDFCode throws.
 */
#include "PDFToUnicodeCMap.h"

#include "PDFCIDFont.h"
#include "PDFDocumentException.h"
#include "PDFFont.h"
#include "PDFTextEncoding.h"
#include "PDFUtil.h"
#include "StringBuffer.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// A destination as UTF-16BE hexadecimal digits (a surrogate pair outside the BMP).
QByteArray destination(char32_t character)
{
    if (character < 0x10000)
        return PDFUtil::FHex(qint32(character), 4);
    const char32_t v = character - 0x10000;
    // Example: U+1F600 gives v = 0xF600, a high unit of 0xD800 + 0x3D = 0xD83D and a low unit of
    // 0xDC00 + 0x200 = 0xDE00.
    return PDFUtil::FHex(qint32(0xD800 + (v >> 10)), 4) + PDFUtil::FHex(qint32(0xDC00 + (v & 0x3FF)), 4);
}

// Lines of one kind that wait for their block.
struct PendingBlock
{
    const char *keyword;
    StringBuffer lines;
    qint32 count = 0;

    void flushInto(StringBuffer &content)
    {
        // An empty kind writes no block, so the closing flushes add nothing when the last add has
        // already flushed.
        if (count == 0)
            return;
        const QByteArray lf = PDFUtil::kLF();
        content.Append(PDFUtil::FStr(count, 3) + " begin" + keyword + lf);
        content.Append(lines);
        content.Append(QByteArray("end") + keyword + lf);
        lines = StringBuffer();
        count = 0;
    }
    void add(const QByteArray &line, StringBuffer &content)
    {
        lines.Append(line);
        // A full block goes into content at once, so bfchar and bfrange blocks may alternate in
        // the output.
        if (++count == 100)
            flushInto(content);
    }
};

} // namespace

PDFToUnicodeCMap::PDFToUnicodeCMap(const std::shared_ptr<PDFFont> &font) : mFont(font) {}

PDFToUnicodeCMap::Pairs PDFToUnicodeCMap::Candidates() const
{
    Pairs pairs;
    const auto font = mFont.lock();
    if (!font || !font->CIDFont)
        return pairs;
    const PDFCIDFont &cid = *font->CIDFont;
    QList<char32_t> characters;
    // Without a Mac Roman subtable, the character of each code is the code itself.
    for (int code = 0; code < 256; ++code)
        characters.append(cid.UsesMacRoman() ? PDFTextEncoding::MacRomanToUnicode(quint8(code)) : char32_t(code));
    for (char32_t character : font->ShownCharacters())
        characters.append(character);
    std::sort(characters.begin(), characters.end());
    // Sorting and removing duplicates means each character asks the font for its glyph only once.
    // It also puts the pairs in ascending character order, which BuildContent needs so that each
    // glyph keeps its lowest character.
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    for (char32_t character : std::as_const(characters))
        pairs.append({cid.GlyphForCharacter(character), character});
    return pairs;
}

QByteArray PDFToUnicodeCMap::BuildContent(const Pairs &candidates)
{
    // Each glyph keeps its first character, and glyph 0 (what the font shows for a character it
    // lacks) the replacement character; then in ascending glyph order.
    Pairs pairs;
    QSet<qint32> seen;
    for (const auto &pair : candidates) {
        if (seen.contains(pair.first))
            continue;
        seen.insert(pair.first);
        pairs.append({pair.first, pair.first == 0 ? kReplacementCharacter : pair.second});
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    const QByteArray lf = PDFUtil::kLF();
    StringBuffer content;
    content.Append("/CIDInit /ProcSet findresource begin" + lf + "12 dict begin" + lf + "begincmap" + lf);
    content.Append("/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def" + lf);
    content.Append("/CMapType 2 def" + lf + "1 begincodespacerange" + lf + "<0000> <FFFF>" + lf
                   + "endcodespacerange" + lf);
    PendingBlock chars{"bfchar", {}, 0};
    PendingBlock ranges{"bfrange", {}, 0};
    qsizetype i = 0;
    while (i < pairs.size()) {
        qsizetype end = i + 1;
        // The run grows while each glyph is one more than the one before. Glyphs 3, 4, 5 and 9
        // give one bfrange line <0003><0005> with three destinations and one bfchar line for glyph
        // 9.
        while (end < pairs.size() && pairs[end].first == pairs[end - 1].first + 1)
            ++end;
        if (end - i == 1) {
            chars.add("<" + PDFUtil::FHex(pairs[i].first, 4) + "><" + destination(pairs[i].second) + ">" + lf,
                      content);
        } else {
            QByteArray line = "<" + PDFUtil::FHex(pairs[i].first, 4) + "><"
                              + PDFUtil::FHex(pairs[end - 1].first, 4) + "> [";
            for (qsizetype k = i; k < end; ++k)
                line += "<" + destination(pairs[k].second) + ">";
            ranges.add(line + "]" + lf, content);
        }
        i = end;
    }
    chars.flushInto(content);
    ranges.flushInto(content);
    content.Append("endcmap" + lf + "CMapName currentdict /CMap defineresource pop" + lf + "end" + lf
                   + "end" + lf);
    return content.data();
}

void PDFToUnicodeCMap::_AddObjects(PDFObjectArray &objects, PDFDocumentInfoForPDFPage *)
{
    appendSelf(objects);
}

QByteArray PDFToUnicodeCMap::_GetPDFCode(qint64 byteOffset)
{
    mByteOffset = byteOffset;
    const auto font = mFont.lock();
    // Without this check Candidates would return no pairs, and the stream would hold a CMap with
    // no mappings.
    if (!font || !font->CIDFont)
        throw PDFDocumentException(QStringLiteral("A ToUnicode map was written without its font."), PDFDocumentException::InternalError);
    const QByteArray content = BuildContent(Candidates());
    const QByteArray lf = PDFUtil::kLF();
    return PDFUtil::FStr(mObjectIndex, 3) + " 0 obj" + lf + "<< /Length "
           + PDFUtil::FStr(double(content.size()), 3) + " >>" + lf + "stream" + lf + content
           + "endstream" + lf + "endobj" + lf;
}

void PDFToUnicodeCMap::_ClearReferences()
{
    // After this reset, any later _GetPDFCode call throws.
    mFont.reset();
}
