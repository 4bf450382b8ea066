// Truncated and bit-flipped copies of a real font and of a suitcase around it: each must read
// or fail with a PDFDocumentException of the font errors. Run under AddressSanitizer by
// scripts/test, so any read outside the data fails the test run.

#include "support/MissingFont.h"
#include "FontBuilder.h"
#include "FontPipeline.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

namespace {

const char *const kFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Offsets where damage matters most: the directory, the first and last bytes of every table,
// and a sample of the bytes of the tables that the writer reads.
QList<qint64> interestingOffsets(const QByteArray &font)
{
    QSet<qint64> offsets;
    QRandomGenerator random(20261212);
    const qint64 numTables = PDFFontBytes::RawU16(font.constData() + 4);
    for (qint64 i = 0; i < 12 + 16 * numTables; ++i)
        offsets.insert(i);
    const QList<QByteArray> read{"cmap", "head", "hhea", "hmtx", "name", "post", "OS/2"};
    for (qint64 t = 0; t < numTables; ++t) {
        const char *entry = font.constData() + 12 + 16 * t;
        const qint64 start = PDFFontBytes::RawU32(entry + 8);
        const qint64 length = PDFFontBytes::RawU32(entry + 12);
        for (qint64 d = -2; d < 40; ++d) {
            offsets.insert(start + d);
            offsets.insert(start + length - 1 - d);
        }
        if (read.contains(QByteArray(entry, 4))) {
            for (int i = 0; i < 150; ++i)
                offsets.insert(start + random.bounded(qMax<qint64>(length, 1)));
        }
    }
    QList<qint64> list;
    for (qint64 o : offsets) {
        if (o >= 0 && o < font.size())
            list.append(o);
    }
    std::sort(list.begin(), list.end());
    return list;
}

bool isFontError(qint32 error)
{
    return error == 0 || error == 2 || error == 3 || error == 5 || error == 6 || error == 10;
}

} // namespace

class TestDamagedFonts : public QObject
{
    Q_OBJECT

    QByteArray mFont;

private slots:
    void initTestCase()
    {
        QFile f(kFont);
        if (!f.open(QIODevice::ReadOnly))
            QFAIL(qPrintable(TestSupport::MissingFont(QStringLiteral("Liberation Sans"), f.fileName())));
        mFont = f.readAll();
        QCOMPARE(FontPipeline::ReadFontData(mFont), 0);
    }

    void truncatedFont()
    {
        QList<qint64> lengths = interestingOffsets(mFont);
        for (qint64 n = 0; n < mFont.size(); n += 997)
            lengths.append(n);
        for (qint64 n : lengths) {
            // Cut tables are left empty, which the tables that the writer reads do not survive;
            // a cut in a table it does not read (glyf) still reads.
            const qint32 error = FontPipeline::ReadFontData(mFont.left(n));
            QVERIFY2(isFontError(error), qPrintable(QString::number(n)));
        }
    }

    void bitFlippedFont()
    {
        QRandomGenerator random(20261213);
        for (qint64 offset : interestingOffsets(mFont)) {
            for (int bit : {int(random.bounded(4)), 4 + int(random.bounded(4))}) {
                QByteArray damaged = mFont;
                damaged[offset] = char(damaged[offset] ^ (1 << bit));
                const qint32 error = FontPipeline::ReadFontData(damaged);
                QVERIFY2(isFontError(error),
                         qPrintable(QStringLiteral("offset %1 bit %2: error %3")
                                        .arg(offset).arg(bit).arg(error)));
            }
        }
    }

    void damagedSuitcase()
    {
        // The real font's table data is damaged by the other tests; here it is its directory.
        QByteArray font = mFont;
        const qint64 numTables = PDFFontBytes::RawU16(font.constData() + 4);
        font.truncate(12 + 16 * numTables + 200);
        const QByteArray suitcase = FontBuilder::Dfont(
            {{"Liberation Sans", font}, {"Liberation Sans Bold", FontBuilder::TinyFont().Data()}});
        QCOMPARE(FontPipeline::ReadSuitcase(suitcase, false, false), 10);
        QCOMPARE(FontPipeline::ReadSuitcase(suitcase, true, false), 0);
        // The map sits at the end: damage it byte by byte, and cut the file anywhere near it.
        const qint64 map = PDFFontBytes::RawU32(suitcase.constData() + 4);
        for (qint64 offset = 0; offset < suitcase.size(); ++offset) {
            if (offset >= 16 && offset < map && offset % 7)
                continue;
            for (int bit : {0, 3, 7}) {
                QByteArray damaged = suitcase;
                damaged[offset] = char(damaged[offset] ^ (1 << bit));
                QVERIFY(isFontError(FontPipeline::ReadSuitcase(damaged, true, true)));
            }
            QVERIFY(isFontError(FontPipeline::ReadSuitcase(suitcase.left(offset), false, false)));
        }
    }
};

QTEST_APPLESS_MAIN(TestDamagedFonts)
#include "tst_damagedfonts.moc"
