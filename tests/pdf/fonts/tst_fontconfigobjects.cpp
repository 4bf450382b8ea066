// The fontconfig objects the font locator makes (patterns, object sets, font sets) are all
// destroyed. The leak check of the sanitizer runs passes over every block fontconfig allocates,
// since fontconfig loses a few blocks of its configuration's parse and its stacks cannot be told
// apart (the fast unwinder stops inside the library): a pattern the locator forgot would hide
// there. This test runs without that suppression. Fontconfig's parse happens with the leak check
// turned off, then every road through the locator that makes fontconfig objects is taken, and the
// leak check must find nothing. Without LeakSanitizer it has nothing to look with and skips.
// It runs against the test fonts with the desktop font that the PDF writer cannot read
// (Cantarell), so that the generic families are resolved to a readable face too, and two versions
// of Liberation Sans are ordered by fontconfig.

#include "FontLocator.h"

#include <QCoreApplication>
#include <QTest>

#if defined(__SANITIZE_ADDRESS__) || defined(__has_feature) && __has_feature(address_sanitizer)
#define ORVANTO_LEAK_CHECK 1
#include <sanitizer/lsan_interface.h>
#endif

#ifdef ORVANTO_LEAK_CHECK
namespace {

// Every road through the locator that asks fontconfig: the listing, the families' faces, the
// order among two versions of one face, and the families that stand for the desktop's fonts.
int askEverything(FontLocator &locator)
{
    int found = 0;
    for (const char *family : {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "Noto Sans"}) {
        for (const char *style : {"", "Bold", "Italic", "Bold Italic"})
            found += locator.FindFromName(QLatin1String(family), QLatin1String(style)) != 0;
        found += int(locator.FamilyFaces(QLatin1String(family)).size());
    }
    for (const char *name : {"System", "SmallSystem", "Sans Serif", "Serif", "Monospace"})
        found += !locator.DesktopFamily(QLatin1String(name)).isEmpty();
    return found;
}

} // namespace
#endif

class TestFontconfigObjects : public QObject
{
    Q_OBJECT

private slots:
    void everyObjectIsDestroyed()
    {
        QVERIFY2(qEnvironmentVariable("ORVANTO_TEST_DESKTOP") == "cantarell",
                 "run through ctest: the test fonts are set up by the build");
#ifndef ORVANTO_LEAK_CHECK
        QSKIP("LeakSanitizer looks for the leaks; this build has none (the sanitizer build runs it)");
#else
        {
            // Fontconfig's own configuration, parsed at its first use, loses a few blocks.
            __lsan::ScopedDisabler parse;
            FontconfigLocator warmUp;
            QVERIFY(askEverything(warmUp) > 0);
        }
        for (int round = 0; round < 2; ++round) {
            FontconfigLocator locator;
            QVERIFY(askEverything(locator) > 0);
        }
        QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#endif
    }
};

QTEST_GUILESS_MAIN(TestFontconfigObjects)
#include "tst_fontconfigobjects.moc"
