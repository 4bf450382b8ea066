/*
 * Tests for a pooled allocator behind the drawing objects. The first test allocates straight from
 * ContentPool over several rounds and checks that every piece is aligned, that no two live pieces
 * overlap, and that freed memory meets later requests without the reserve growing. The other two
 * reach the pool indirectly, through PDFGraphics drawing onto a page or through
 * ContentPoolAllocator with std::allocate_shared. They check that drawn objects stay valid after
 * their surface and page are gone, and that objects can be released on one thread while another
 * keeps allocating from the same pool.
 */
#include "ContentPool.h"
#include "PDFGraphics.h"
#include "PDFLine.h"
#include "PDFPage.h"
#include "PDFText.h"

#include <QtTest>
#include <cstring>
#include <thread>
#include <vector>

class tst_ContentPool : public QObject
{
    Q_OBJECT

private slots:
    // Pieces of every size are aligned and apart; what is dropped serves later requests, so
    // drawing and dropping the same objects again takes no more memory.
    void piecesAreApartAndReused()
    {
        ContentPool pool;
        // The sizes fall on both sides of kLargest. With ten sizes over 3000 requests, each size
        // is asked for 300 times per round.
        const std::size_t sizes[] = {1, 8, 24, 100, 272, 288, 1000, ContentPool::kLargest, ContentPool::kLargest + 1, 5000};
        std::size_t reservedAfterFirst = 0;
        for (int round = 0; round < 5; ++round) {
            std::vector<std::pair<unsigned char *, std::size_t>> pieces;
            for (int i = 0; i < 3000; ++i) {
                const std::size_t size = sizes[i % std::size(sizes)];
                auto *piece = static_cast<unsigned char *>(pool.allocate(size));
                QCOMPARE(reinterpret_cast<quintptr>(piece) % ContentPool::kAlign, quintptr(0));
                // Each piece is filled with the low byte of its index and checked only after all
                // 3000 exist, so any overlap between two live pieces shows up as a wrong byte.
                std::memset(piece, i & 0xff, size);
                pieces.emplace_back(piece, size);
            }
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const auto [piece, size] = pieces[i];
                for (std::size_t b = 0; b < size; ++b)
                    QCOMPARE(int(piece[b]), int(i & 0xff));
            }
            for (const auto &[piece, size] : pieces)
                pool.deallocate(piece, size);
            // The reserve measured after round 0 is the baseline. Rounds 1 to 4 must end at
            // exactly that figure, which holds only if freed pieces are handed out again.
            if (round == 0)
                reservedAfterFirst = pool.reserved();
            QCOMPARE(pool.reserved(), reservedAfterFirst);
        }
        QVERIFY(reservedAfterFirst > 0);
    }

    // The objects a surface drew keep their memory after the surface is gone.
    void objectsOutliveTheirSurface()
    {
        std::shared_ptr<PDFPage> page;
        std::shared_ptr<PDFText> text;
        {
            PDFGraphics g(612, 792);
            for (int i = 0; i < 2000; ++i) {
                g.DrawString(QStringLiteral("Line %1").arg(i), 10, 20);
                g.DrawLine(0, i, 100, i);
            }
            page = g.CurrentPage();
            // Item(0) is the first string drawn. This pointer is kept past the surface's scope and
            // then past page.reset().
            text = std::dynamic_pointer_cast<PDFText>(page->Item(0));
        }
        QVERIFY(text);
        QCOMPARE(text->Text, QStringLiteral("Line 0"));
        // Each pass appends one text and one line, so 2000 passes give 4000 items, with the text
        // of pass i at index 2i. Index 3998 is therefore the text of pass 1999.
        QCOMPARE(page->Count(), qsizetype(4000));
        const auto last = std::dynamic_pointer_cast<PDFText>(page->Item(3998));
        QVERIFY(last);
        QCOMPARE(last->Text, QStringLiteral("Line 1999"));
        page.reset();
        QCOMPARE(text->Text, QStringLiteral("Line 0"));
    }

    // Objects made on one thread may be dropped on another while the first goes on drawing.
    void droppedOnAnotherThread()
    {
        auto pool = std::make_shared<ContentPool>();
        constexpr int kCount = 20000;
        std::vector<std::shared_ptr<PDFLine>> made;
        made.reserve(kCount);
        for (int i = 0; i < kCount; ++i)
            made.push_back(std::allocate_shared<PDFLine>(ContentPoolAllocator<PDFLine>(pool), 0.0, 0.0, double(i), 1.0));
        // The dropper releases the first 20000 lines while this thread allocates 20000 more from
        // the same pool. The X2 values read after join show the new lines were not disturbed.
        std::thread dropper([&made] { made.clear(); });
        std::vector<std::shared_ptr<PDFLine>> more;
        for (int i = 0; i < kCount; ++i)
            more.push_back(std::allocate_shared<PDFLine>(ContentPoolAllocator<PDFLine>(pool), 0.0, 0.0, double(i), 2.0));
        dropper.join();
        for (int i = 0; i < kCount; ++i)
            QCOMPARE(more[std::size_t(i)]->X2(), double(i));
    }
};

QTEST_GUILESS_MAIN(tst_ContentPool)
#include "tst_contentpool.moc"
