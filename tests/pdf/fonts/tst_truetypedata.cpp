/*
 * Unit tests for the TrueType reading code used by the PDF writer: the byte reader over a RAM
 * buffer, the table directory entry with its load, save, checksum and ordering, and the cmap
 * encoding subtables, which FontBuilder builds in memory and each test looks up code by code.
 * parseOne wraps one subtable in a one-record cmap and parses it. errorOf turns a thrown
 * PDFDocumentException into its error number, so damaged input can be checked with QCOMPARE. Each
 * data-driven test pairs a _data function of named rows with a body that fetches those columns.
 */
#include "FontBuilder.h"

#include "PDFDocumentException.h"
#include "PDFFontUtil.h"
#include "PDFReadOnlyRAMStream.h"
#include "PDFTrueTypeCMap.h"
#include "PDFTrueTypeCMapSubtableType0.h"
#include "PDFTrueTypeCMapSubtableType12.h"
#include "PDFTrueTypeCMapSubtableType4.h"
#include "PDFTrueTypeCMapSubtableType6.h"
#include "PDFTrueTypeCMapSubtableType8.h"
#include "PDFTrueTypeFontTable.h"

#include <QTest>

using namespace FontBuilder;

namespace {

// The single subtable of a cmap built around it.
std::shared_ptr<PDFTrueTypeCMapSubtable> parseOne(const QByteArray &subtable)
{
    // The record is platform 3, encoding 1, and subtableLookups checks that these IDs come back on
    // the parsed subtable.
    return PDFUtil::ParseEncodingSubtable(CMap({{3, 1, subtable}}), 4);
}

// Runs f and returns the ErrorNumber of any PDFDocumentException it throws, or 0 when it returns
// normally. The message is written only when such an exception is thrown; any other exception
// passes through.
qint32 errorOf(const std::function<void()> &f, QString *message = nullptr)
{
    try {
        f();
    } catch (const PDFDocumentException &e) {
        if (message)
            *message = e.Message();
        return e.ErrorNumber();
    }
    return 0;
}

} // namespace

// Every input is built in memory, so no font file is read.
class TestTrueTypeData : public QObject
{
    Q_OBJECT

private slots:
    void readerReadsBigAndLittleEndian()
    {
        // Reads are big-endian by default, so 00 01 00 00 read as a long is 65536, and Position
        // moves by 4 to the end of the buffer.
        PDFReadOnlyRAMStream r(QByteArray::fromHex("00010000"));
        QCOMPARE(r.ReadLong(), 65536);
        QCOMPARE(r.Position, 4);
        QVERIFY(r.IsEOF());
        // The same bytes read little-endian give 0x00000100, which is 256.
        PDFReadOnlyRAMStream le(QByteArray::fromHex("00010000"));
        le.SetLittleEndian(true);
        QCOMPARE(le.ReadLong(), 256);

        // FF FE is -2 signed and 65534 unsigned. Position is rewound to 0 to read the pair again,
        // and then the third byte FF reads as 255.
        PDFReadOnlyRAMStream s(QByteArray::fromHex("FFFEFF"));
        QCOMPARE(s.ReadShort(), -2);
        s.Position = 0;
        QCOMPARE(s.ReadUShort(), 65534);
        QCOMPARE(s.ReadByte(), 255);

        // Floats and doubles are read as big-endian IEEE 754 bits: 3F800000 is 1.0 and
        // 4000000000000000 is 2.0, and the double advances Position by 8.
        PDFReadOnlyRAMStream f(QByteArray::fromHex("3F800000"));
        QCOMPARE(f.ReadSingle(), 1.0f);
        PDFReadOnlyRAMStream d(QByteArray::fromHex("4000000000000000"));
        QCOMPARE(d.ReadDouble(), 2);
        QCOMPARE(d.Position, 8);
    }

    void readerOutOfRangeGivesNeutralResultsAndStays()
    {
        PDFReadOnlyRAMStream r(QByteArray::fromHex("0102"));
        // A long needs 4 bytes but only 2 remain, so the read gives 0 and leaves Position at 0
        // instead of failing.
        QCOMPARE(r.ReadLong(), 0);
        QCOMPARE(r.Position, 0);
        QVERIFY(!r.IsEOF());
        // A block longer than what remains, a block of length 0 and a block of negative length all
        // come back empty, and Position does not move.
        QVERIFY(r.ReadMemoryblock(3).isEmpty());
        QVERIFY(r.ReadMemoryblock(0).isEmpty());
        QCOMPARE(r.Position, 0);
        QVERIFY(r.ReadMemoryblock(-1).isEmpty());
        // IsEOF is expected to be false at 7 in a 2-byte buffer, so it does not report every
        // position past the end; reads from there still give 0.
        r.Position = 7;
        QVERIFY(!r.IsEOF());
        QCOMPARE(r.ReadShort(), 0);
        QCOMPARE(r.ReadByte(), 0);
        // A negative Position also reads as 0 and is left unchanged.
        r.Position = -3;
        QCOMPARE(r.ReadByte(), 0);
        QCOMPARE(r.Position, -3);
    }

    void tableDirectoryEntry_data()
    {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("dataSize");
        QTest::newRow("inside") << 300 << 10;
        // The entry points at offset 268 with length 10, so the table needs 278 bytes. A 300-byte
        // font is enough, while a 270-byte font cuts the table off and nothing is loaded.
        QTest::newRow("past the end") << 270 << 0;
    }

    void tableDirectoryEntry()
    {
        QFETCH(int, fontSize);
        QFETCH(int, dataSize);
        // Each byte holds its own index modulo 256, so the loaded data can be matched to its place
        // by value.
        QByteArray font(fontSize, '\0');
        for (int i = 0; i < fontSize; ++i)
            font[i] = char(i);
        // The 16-byte directory entry at 20 holds the tag, the checksum 0x12345678, the offset
        // 0x10C (268) and the length 0x0A (10).
        font.replace(20, 16, QByteArray::fromHex("636D6170123456780000010C0000000A"));
        PDFReadOnlyRAMStream r(font);
        r.Position = 20;
        PDFTrueTypeFontTable t;
        t.ReadDirectoryEntryAndLoadData(r);
        QCOMPARE(t.Tag, QByteArray("cmap"));
        QCOMPARE(t.Checksum, 0x12345678);
        QCOMPARE(t.Data.size(), dataSize);
        if (dataSize)
            QCOMPARE(t.Data, font.mid(268, 10));
        // Position ends just after the entry, at 20 + 16 = 36, whether or not the data loaded, so
        // the caller can go on to the next entry.
        QCOMPARE(r.Position, 36);
    }

    void tableDirectoryEntryWithHugeOffsetAndLength()
    {
        // The offset and length fields are near the 32-bit maximum, so their sum overflows; the
        // test expects empty data and Position just past the entry.
        QByteArray font = QByteArray::fromHex("676C7966" "00000000" "FFFFFFF0" "FFFFFFFF");
        PDFReadOnlyRAMStream r(font);
        PDFTrueTypeFontTable t;
        t.ReadDirectoryEntryAndLoadData(r);
        QVERIFY(t.Data.isEmpty());
        QCOMPARE(r.Position, 16);
    }

    void tableSave_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("returned");
        // Save pads the data with zero bytes to a multiple of 4: sizes 9, 10 and 11 all give 12, 8
        // stays 8, and 0 stays 0.
        QTest::newRow("10") << 10 << 12;
        QTest::newRow("9") << 9 << 12;
        QTest::newRow("11") << 11 << 12;
        QTest::newRow("8") << 8 << 8;
        QTest::newRow("0") << 0 << 0;
    }

    void tableSave()
    {
        QFETCH(int, size);
        QFETCH(int, returned);
        PDFTrueTypeFontTable t;
        t.Tag = "glyf";
        t.Checksum = 0x01020304;
        t.Data = QByteArray(size, 'x');
        QByteArray entry(16, '\0');
        qint32 offset = 220;
        // offset is where this table starts in the font. Save advances it by the padded size and
        // writes the 16-byte directory record into entry.
        const QByteArray out = t.Save(entry, offset);
        QCOMPARE(out.size(), returned);
        QCOMPARE(out.left(size), t.Data);
        QCOMPARE(out.mid(size), QByteArray(returned - size, '\0'));
        QCOMPARE(offset, 220 + returned);
        // The record holds the unpadded length and the offset from before the call, here 220.
        QCOMPARE(entry, Bytes().raw("glyf").u32(0x01020304).u32(220).u32(quint32(size)).b);
    }

    void tableChecksumAndOrder()
    {
        PDFTrueTypeFontTable a, b;
        a.Data = QByteArray::fromHex("000000010000000201");
        // The checksum sums big-endian 32-bit words and pads the short tail with zeros: 1 + 2 +
        // 0x01000000 = 0x01000003.
        QCOMPARE(a.CalculateChecksum(), 0x01000003);
        a.Tag = "glyf";
        b.Tag = "fpgm";
        // Tags are compared byte by byte: glyf sorts after fpgm, a table is not greater than
        // itself, and any table is greater than null.
        QVERIFY(a.IsGreaterThan(&b));
        QVERIFY(!b.IsGreaterThan(&a));
        QVERIFY(!a.IsGreaterThan(&a));
        QVERIFY(a.IsGreaterThan(nullptr));
        a.Tag = "cmap";
        b.Tag = "cvt ";
        // cmap sorts before "cvt " because 'm' comes before 'v' at the second byte.
        QVERIFY(!a.IsGreaterThan(&b));
    }

    void subtableLookups_data()
    {
        QTest::addColumn<QByteArray>("subtable");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("glyph");

        // Format 0 is a 256-entry byte array. Code c maps to (c * 7 + 3) % 256, so code 0 gives 3
        // and code 65 gives 458 % 256 = 202.
        QList<int> bytes(256);
        for (int c = 0; c < 256; ++c)
            bytes[c] = (c * 7 + 3) % 256;
        const QByteArray f0 = Format0(bytes);
        // The array follows the 6-byte header (format, length, language), so the entry for code 65
        // is byte 71.
        QTest::newRow("0: code 65 is the byte at 71") << f0 << 65 << int(quint8(f0[71]));
        QTest::newRow("0: code 0") << f0 << 0 << 3;
        // Codes outside 0..255 give glyph 0 rather than reading beyond the array.
        QTest::newRow("0: code 256") << f0 << 256 << 0;
        QTest::newRow("0: code -1") << f0 << -1 << 0;

        // A segment with no range offset adds its delta to the code: 65 - 29 = 36 and 65 + 3 = 68.
        QTest::newRow("4: delta -29") << Format4({{60, 70, -29, 0}, {0xFFFF, 0xFFFF, 1, 0}})
                                      << 65 << 36;
        QTest::newRow("4: delta 3") << Format4({{60, 70, 3, 0}, {0xFFFF, 0xFFFF, 1, 0}}) << 65
                                    << 68;
        // segCount 4; segment 1 reads entry 8/2 + 2 - 3 = 3 of the glyph index array.
        const QList<Segment> segs{{0x10, 0x12, 0, 0}, {0x20, 0x30, 5, 8}, {0x40, 0x41, 0, 0},
                                  {0xFFFF, 0xFFFF, 1, 0}};
        // A glyph entry of 0 stays 0. A nonzero entry gets the segment's delta added, so 17 + 5 =
        // 22.
        QTest::newRow("4: range offset, entry 0") << Format4(segs, {9, 9, 9, 0, 9}) << 0x22 << 0;
        QTest::newRow("4: range offset, entry 17") << Format4(segs, {9, 9, 9, 17, 9}) << 0x22
                                                   << 22;
        // With only three entries, index 3 lies past the array and the lookup gives 0.
        QTest::newRow("4: range offset past the array") << Format4(segs, {9, 9, 9}) << 0x22 << 0;
        // A code that no segment covers, below the first segment or in a gap, gives 0.
        QTest::newRow("4: below the first segment") << Format4(segs, {}) << 0x0F << 0;
        QTest::newRow("4: between segments") << Format4(segs, {}) << 0x35 << 0;
        // The closing segment maps 0xFFFF with delta 1 to 0x10000, which wraps modulo 65536 to 0.
        QTest::newRow("4: only the closing segment") << Format4({{0xFFFF, 0xFFFF, 1, 0}})
                                                     << 0xFFFF << 0;
        QTest::newRow("4: no segments") << Format4({}) << 65 << 0;

        // Format 6 covers the consecutive codes from 32, one per entry given, here 32 to 34.
        const QByteArray f6 = Format6(32, {7, 8, 9});
        QTest::newRow("6: 32") << f6 << 32 << 7;
        QTest::newRow("6: 34") << f6 << 34 << 9;
        QTest::newRow("6: 31") << f6 << 31 << 0;
        QTest::newRow("6: 35") << f6 << 35 << 0;

        // A format 2 subtable made of a header and 512 zero bytes, like the long formats below,
        // parses but maps no code.
        QTest::newRow("2 maps nothing") << Bytes().u16(2).u16(6 + 512).u16(0).zeros(512).b << 65
                                        << 0;
        QTest::newRow("8 maps nothing") << LongFormat(8, 16, 0) << 65 << 0;
        QTest::newRow("10 maps nothing") << LongFormat(10, 20, 0) << 65 << 0;
        QTest::newRow("12 maps nothing") << LongFormat(12, 16, 0) << 65 << 0;
    }

    void subtableLookups()
    {
        QFETCH(QByteArray, subtable);
        QFETCH(int, code);
        QFETCH(int, glyph);
        auto table = parseOne(subtable);
        QCOMPARE(table->PlatformID, 3);
        QCOMPARE(table->PlatformSpecificID, 1);
        // The float format is compared with the low byte of the 16-bit format field, which is the
        // whole value for every format used here.
        QCOMPARE(table->Format, float(quint8(subtable[1])));
        QCOMPARE(table->GetGlyphIndex(code), glyph);
    }

    void format4GlyphCount()
    {
        auto table = parseOne(Format4({{0x20, 0x7E, 0, 0}, {0xFFFF, 0xFFFF, 1, 0}}));
        auto *f4 = dynamic_cast<PDFTrueTypeCMapSubtableType4 *>(table.get());
        QVERIFY(f4);
        // 0x20 to 0x7E is 95 codes, and the closing segment adds 0xFFFF, giving 96.
        QCOMPARE(f4->GetGlyphCount(), 96);
    }

    void format12KeepsItsBytesAndLanguage()
    {
        // LongFormat's second and third arguments set the length and the language; RawData keeps
        // all 0x1234 bytes.
        auto table = parseOne(LongFormat(12, 0x1234, 0x00010002));
        QVERIFY(dynamic_cast<PDFTrueTypeCMapSubtableType12 *>(table.get()));
        QCOMPARE(table->RawData.size(), 0x1234);
        QCOMPARE(table->Language, 0x00010002);
        // Format 8 is recognised as its own subtable type.
        QVERIFY(dynamic_cast<PDFTrueTypeCMapSubtableType8 *>(parseOne(LongFormat(8, 12, 0)).get()));
    }

    void unknownFormat_data()
    {
        QTest::addColumn<QByteArray>("subtable");
        QTest::addColumn<QString>("message");
        QTest::newRow("14") << QByteArray::fromHex("000E0000000000100000000000000000")
                            << "Invalid encoding subtable version 14 (int) or 14 (float).";
        // The format is read both as a 16-bit integer and as a 16.16 fixed-point number: 0x0003
        // followed by 0x8000 gives 3 and 3.5, and both are rejected.
        QTest::newRow("3.5") << QByteArray::fromHex("00038000000000100000000000000000")
                             << "Invalid encoding subtable version 3 (int) or 3.5 (float).";
    }

    void unknownFormat()
    {
        QFETCH(QByteArray, subtable);
        QFETCH(QString, message);
        QString got;
        // An unknown format throws error number 6 with the message given in the row.
        QCOMPARE(errorOf([&] { parseOne(subtable); }, &got), 6);
        QCOMPARE(got, message);
    }

    void cmapKeepsRecordOrderAndFindsTheFirstMatch()
    {
        const QByteArray f4 = Format4({{65, 66, 1, 0}, {0xFFFF, 0xFFFF, 1, 0}});
        PDFTrueTypeCMap cmap;
        // The records are (0,3) format 4, (1,0) format 0, (3,1) format 6, and (3,1) format 4
        // again.
        cmap.ParseData(CMap({{0, 3, f4}, {1, 0, Format0({})}, {3, 1, Format6(65, {5})},
                             {3, 1, f4}}));
        const auto &tables = cmap.EncodingTablesList();
        QCOMPARE(tables.size(), 4);
        // Of the two (3,1) records, the first one (format 6, at index 2) is returned. It maps 65
        // to 5, not to format 4's 65 + 1 = 66.
        QCOMPARE(cmap.GetEncodingTable(3, 1), tables[2]);
        QCOMPARE(cmap.GetEncodingTable(1, 0), tables[1]);
        QCOMPARE(cmap.GetEncodingTable(3, 10), nullptr);
        QCOMPARE(cmap.GetEncodingTable(3, 1)->GetGlyphIndex(65), 5);
    }

    void cmapWithNoRecords()
    {
        PDFTrueTypeCMap cmap;
        // A cmap with zero records parses to an empty list without throwing.
        cmap.ParseData(CMap({}));
        QVERIFY(cmap.EncodingTablesList().isEmpty());
        QCOMPARE(cmap.GetEncodingTable(3, 1), nullptr);
    }

    void cmapPassesOverFormats13And14()
    {
        PDFTrueTypeCMap cmap;
        cmap.ParseData(CMap({{0, 5, LongFormat(14, 16, 0)}, {3, 1, Format6(65, {5})},
                             {3, 10, LongFormat(13, 16, 0)}}));
        // The format 14 and format 13 records are passed over without error, so only the format 6
        // subtable is listed.
        QCOMPARE(cmap.EncodingTablesList().size(), 1);
        QCOMPARE(cmap.GetEncodingTable(3, 1)->GetGlyphIndex(65), 5);
    }

    void damagedCmap_data()
    {
        QTest::addColumn<QByteArray>("cmap");
        const QByteArray good = CMap({{3, 1, Format4({{65, 90, 1, 0}, {0xFFFF, 0xFFFF, 1, 0}})}});
        QTest::newRow("empty") << QByteArray();
        // The record count claims 0xFFFF records, while only one is present.
        QTest::newRow("huge record count") << Bytes().u16(0).u16(0xFFFF).u16(3).u16(1).u32(12).b;
        QTest::newRow("subtable offset past the end")
            << Bytes().u16(0).u16(1).u16(3).u16(1).u32(0xFFFFFFF0).b;
        // Dropping the last 12 bytes cuts into the format 4 arrays.
        QTest::newRow("cut in the segments") << good.left(good.size() - 12);
        // Format 0 needs 6 + 256 = 262 bytes, so 100 bytes leave the glyph array short.
        QTest::newRow("format 0 cut short") << CMap({{1, 0, Format0({}).left(100)}});
        // The entry count 0xFFFF promises entries that are not there.
        QTest::newRow("format 6 count past the end")
            << CMap({{1, 0, Bytes().u16(6).u16(10).u16(0).u16(32).u16(0xFFFF).b}});
        // A segCountX2 of 0xFFFE asks for 32767 segments, while only 6 bytes follow.
        QTest::newRow("format 4 odd segment count past the end")
            << CMap({{3, 1, Bytes().u16(4).u16(0xFFFF).u16(0).u16(0xFFFE).zeros(6).b}});
    }

    void damagedCmap()
    {
        QFETCH(QByteArray, cmap);
        // Each damaged cmap is expected to make ParseData throw error number 10.
        QCOMPARE(errorOf([&] {
                     PDFTrueTypeCMap c;
                     c.ParseData(cmap);
                 }),
                 10);
    }
};

// No application object is created, since these tests need no GUI and no event loop.
QTEST_APPLESS_MAIN(TestTrueTypeData)
#include "tst_truetypedata.moc"
