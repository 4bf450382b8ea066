/*
 * Tests Preferences: writing and reading its XML property-list file of key/value strings, the
 * separate page-setup file, the refusals and failures reported through message boxes, and the
 * static escapers and converters. init gives each test a fresh preferences folder and installs a
 * recording message-box sink. cleanup gives the owner its permissions on that folder back before
 * dropping it, then removes the sink. named() gives a store with both filenames set, and path(),
 * readAll and writeRaw reach the same files inside the folder.
 */
#include "TestApp.h"
#include "PlatformFakes.h"
#include "Preferences.h"
#include "MessageBoxes.h"
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <optional>

#include <sys/fsuid.h>
#include <unistd.h>

// Runs a block with file permissions enforced even when the tests run as root: the filesystem
// user id of this thread becomes "nobody", which drops the capability to override them.
template <typename F>
static auto AsUnprivileged(F f)
{
    // Only a root run changes the filesystem id, because an ordinary user already has permissions
    // enforced. The result is returned after root is restored, so the checks and cleanup that
    // follow run with the usual rights.
    const bool root = geteuid() == 0;
    if (root)
        setfsuid(65534);
    auto result = f();
    if (root)
        setfsuid(0);
    return result;
}

class tst_Preferences : public QObject
{
    Q_OBJECT

private:
    // An optional, so that init can build a new folder for each test with emplace and cleanup can
    // destroy it with reset.
    std::optional<TestSupport::PrefsFolder> mFolder;
    RecordingMessageBoxes mBoxes;
    // Created in init and deleted in cleanup, so the recorder is installed only while a test runs.
    Platform::ScopedMessageBoxes *mScoped = nullptr;
    // What the message boxes said, each a plain box with one OK button.
    QStringList messages()
    {
        QStringList texts;
        for (const MessageBoxes::Message &m : std::as_const(mBoxes.shown)) {
            // A box with an icon, a title or an extra button adds a marker before its text, so it
            // can never equal an expected plain list: for example, a titled box "x" yields {"<not
            // a plain box>", "x"}.
            if (m.icon != MessageBoxes::Icon::None || !m.title.isEmpty() || !m.cancelCaption.isEmpty()
                || !m.alternateCaption.isEmpty())
                texts << QStringLiteral("<not a plain box>");
            texts << m.message;
        }
        return texts;
    }

    QString path(const QString &name) const { return mFolder->filePath(name); }
    QByteArray readAll(const QString &name) const
    {
        QFile f(path(name));
        // A file that cannot be opened reads as "<missing>", so a vanished file fails a comparison
        // instead of passing as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void writeRaw(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static Preferences named()
    {
        Preferences p;
        p.Filename = QStringLiteral("Orvanto_Prefs.plist");
        p.PagePrefsFilename = QStringLiteral("Orvanto_PagePrefs.plist");
        return p;
    }

private slots:
    void initTestCase()
    {
        TestSupport::UseTestFolders();
    }

    void init()
    {
        mFolder.emplace();
        QVERIFY(mFolder->isValid());
        mBoxes.shown.clear();
        mScoped = new Platform::ScopedMessageBoxes(&mBoxes);
    }
    void cleanup()
    {
        // Owner write comes back first, because failedWriteKeepsTheOldFile leaves the folder
        // without it, and the folder is dropped right after.
        QFile::setPermissions(mFolder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        mFolder.reset();
        delete mScoped;
    }

    void goldenBytes()
    {
        Preferences p = named();
        // The value holds &, < and >, and the golden bytes expect them escaped. Non-text values
        // are written as strings too: 4 becomes "4" and false becomes "False".
        p.Put(QStringLiteral("Font"), QStringLiteral("A&B <x>"));
        p.Put(QStringLiteral("Columns"), 4);
        p.Put(QStringLiteral("Bold"), false);
        QVERIFY(p.WriteFile());
        QCOMPARE(readAll(p.Filename),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                            "<plist version=\"1.0\">\n"
                            "<dict>\n"
                            "\t<key>Font</key>\n"
                            "\t\n"
                            "\t<string>A&amp;B &lt;x&gt;</string>\n"
                            "\t\n"
                            "\t<key>Columns</key>\n"
                            "\t\n"
                            "\t<string>4</string>\n"
                            "\t\n"
                            "\t<key>Bold</key>\n"
                            "\t\n"
                            "\t<string>False</string>\n"
                            "\t</dict>\n"
                            "</plist>\n"
                            "\n"));
        QVERIFY(messages().isEmpty());
    }

    void oneEntryLineCount()
    {
        Preferences p = named();
        p.Put(QStringLiteral("k"), true);
        QVERIFY(p.WriteFile());
        const QList<QByteArray> lines = readAll(p.Filename).split('\n');
        // 4 header lines, 3 entry lines, "\t</dict>", "</plist>", then the empty line made by
        // the platform line end and the empty rest behind it.
        QCOMPARE(lines.size(), 11);
        // A boolean is written as the word True, which ToBoolean reads back as true.
        QCOMPARE(lines.at(6), QByteArray("\t<string>True</string>"));
        QCOMPARE(lines.at(8), QByteArray("</plist>"));
        QCOMPARE(lines.at(9) + lines.at(10), QByteArray());
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("Helvetica");
        QTest::newRow("markup") << QStringLiteral("a&b<c>d");
        // Text that already looks escaped must come back unchanged, so reading undoes exactly one
        // level of escaping.
        QTest::newRow("entities") << QStringLiteral("&lt;&amp;&gt;&amp;amp;");
        QTest::newRow("quotes, tab, line end") << QStringLiteral("\"q\" 'a'\tb\nc");
        QTest::newRow("empty") << QString();
        QTest::newRow("non-ASCII") << QStringLiteral("Zapf ÷×∙ ★");
        // Unescaped, this value would close the string element early and add a bogus key.
        QTest::newRow("tag text") << QStringLiteral("</string><key>x</key>");
    }
    void roundTrip()
    {
        QFETCH(QString, value);
        Preferences w = named();
        // The key carries markup characters as well, so keys are escaped and unescaped too.
        w.Put(QStringLiteral("key<&>"), value);
        // This is the smallest 32-bit int, written as a subtraction because the literal 2147483648
        // does not fit in int.
        w.Put(QStringLiteral("Number"), -2147483647 - 1);
        w.Put(QStringLiteral("Flag"), true);
        QVERIFY(w.WriteFile());

        Preferences r = named();
        QVERIFY(r.ReadFile());
        // Keys come back in the same order as they were put, through a write and a read.
        QCOMPARE(r.Keys(), w.Keys());
        QCOMPARE(r.Get(QStringLiteral("key<&>"), QStringLiteral("?")).toString(), value);
        // Values read from the file are text, so the number comes back as the string
        // "-2147483648", and ToInteger turns it into an int again.
        QCOMPARE(r.Get(QStringLiteral("Number"), 0).toString(), QStringLiteral("-2147483648"));
        QCOMPARE(Preferences::ToInteger(r.Get(QStringLiteral("Number"), 0)), -2147483647 - 1);
        QCOMPARE(r.Get(QStringLiteral("Flag"), false).toString(), QStringLiteral("True"));
        QCOMPARE(Preferences::ToBoolean(r.Get(QStringLiteral("Flag"), false)), true);
    }

    void unreadableFileLeavesStoreUnchanged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut off in the header")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUB");
        QTest::newRow("foreign text") << QByteArray("[Settings]\nFont=Helvetica\n");
        QTest::newRow("key never closed") << QByteArray("<dict>\n\t<key>Font\n\t<string>x</string>");
        QTest::newRow("close before open") << QByteArray("</key><key>Font");
        // The length of 7 is given explicitly because the literal holds zero bytes, and without a
        // length the array would end at the first of them.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe<\x00k\x00", 7);
    }
    void unreadableFileLeavesStoreUnchanged()
    {
        QFETCH(QByteArray, bytes);
        writeRaw(QStringLiteral("Orvanto_Prefs.plist"), bytes);
        Preferences p = named();
        p.Put(QStringLiteral("Font"), QStringLiteral("Kept"));
        // A failed read keeps the entries already in memory and shows no message.
        QVERIFY(!p.ReadFile());
        QCOMPARE(p.Keys(), QStringList{QStringLiteral("Font")});
        QCOMPARE(p.Get(QStringLiteral("Font"), QString()).toString(), QStringLiteral("Kept"));
        QVERIFY(messages().isEmpty());
    }

    void missingFileReadsFalseSilently()
    {
        Preferences p = named();
        // A missing file also reads as false without a box, unlike a store with no filename set.
        QVERIFY(!p.ReadFile());
        QCOMPARE(p.Count(), 0);
        QVERIFY(messages().isEmpty());
    }

    void tolerantScan_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("last key without string")
            << QByteArray("<key>A</key><string>1</string><key>B</key>")
            << QStringList{"A", "1"};
        QTest::newRow("cut off inside the last value")
            << QByteArray("<key>A</key><string>1</string><key>B</key><string>2")
            << QStringList{"A", "1"};
        QTest::newRow("key met twice: the later value")
            << QByteArray("<key>A</key><string>1</string><key>A</key><string>2</string>")
            << QStringList{"A", "2"};
        // A value in any element other than string is skipped, and its key takes the next string.
        // Here A gets "2", and B is lost because its string went to A.
        QTest::newRow("value that is no string takes the next one")
            << QByteArray("<key>A</key><integer>5</integer><key>B</key><string>2</string>"
                          "<key>C</key><string>3</string>")
            << QStringList{"A", "2", "C", "3"};
        QTest::newRow("escaped")
            << QByteArray("<key>&lt;k&gt;</key><string>&amp;lt;</string>")
            << QStringList{"<k>", "&lt;"};
        QTest::newRow("CR LF line ends")
            << QByteArray("<dict>\r\n\t<key>A</key>\r\n\t\r\n\t<string>x y</string>\r\n</dict>\r\n")
            << QStringList{"A", "x y"};
    }
    void tolerantScan()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, pairs);
        writeRaw(QStringLiteral("Orvanto_Prefs.plist"), bytes);
        Preferences p = named();
        // Each of these files reads as true, even when it is cut off or partly malformed, as long
        // as some key/string pair in it can be read.
        QVERIFY(p.ReadFile());
        QStringList got;
        for (const QString &k : p.Keys())
            got << k << p.Get(k, QString()).toString();
        QCOMPARE(got, pairs);
    }

    void getStoresTheDefault()
    {
        writeRaw(QStringLiteral("Orvanto_Prefs.plist"), "<key>A</key><string>1</string>");
        Preferences p = named();
        QVERIFY(p.ReadFile());
        // Asking for a missing key stores the default as well as returning it, so the write below
        // saves "Sheets" after "A".
        QCOMPARE(p.Get(QStringLiteral("Sheets"), 1).toInt(), 1);
        QVERIFY(p.WriteFile());
        Preferences r = named();
        QVERIFY(r.ReadFile());
        QCOMPARE(r.Keys(), (QStringList{"A", "Sheets"}));
        // The stored "1" wins over the new default 7.
        QCOMPARE(r.Get(QStringLiteral("Sheets"), 7).toString(), QStringLiteral("1"));
    }

    void writeRefusals_data()
    {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<bool>("withEntry");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << QString() << true
                                 << "can't write preferences because no filename has been set";
        QTest::newRow("no entry") << "Orvanto_Prefs.plist" << false
                                  << "can't write preferences because none have been set";
        // A name with a folder part is refused with the general write message. Each refusal shows
        // exactly one box and makes no file.
        QTest::newRow("not a file name") << "../Orvanto_Prefs.plist" << true
                                         << "couldn't write preferences File";
    }
    void writeRefusals()
    {
        QFETCH(QString, filename);
        QFETCH(bool, withEntry);
        QFETCH(QString, message);
        Preferences p;
        p.Filename = filename;
        if (withEntry)
            p.Put(QStringLiteral("A"), 1);
        QVERIFY(!p.WriteFile());
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(QDir(mFolder->path()).entryList(QDir::Files), QStringList());
    }

    void readWithoutNameSaysSo()
    {
        Preferences p;
        QVERIFY(!p.ReadFile());
        QCOMPARE(p.ReadPagePrefsFile(), QString());
        // ReadFile and ReadPagePrefsFile each report the missing name, so two identical boxes are
        // shown.
        QCOMPARE(messages(), QStringList(2, "Can't read preferences because no filename has been set"));
    }

    void failedWriteKeepsTheOldFile()
    {
        Preferences old = named();
        old.Put(QStringLiteral("Font"), QStringLiteral("Old"));
        QVERIFY(old.WriteFile());
        QVERIFY(old.WritePagePrefsFile(QStringLiteral("<page/>")));
        const QByteArray before = readAll(old.Filename);
        const QByteArray pageBefore = readAll(old.PagePrefsFilename);

        // Only the folder loses its write bit; the files keep theirs. The expected cause still
        // names the folder, so these writes need to make a file in the folder.
        QVERIFY(QFile::setPermissions(mFolder->path(), QFile::ReadOwner | QFile::ExeOwner
                                          | QFile::ReadOther | QFile::ExeOther));
        Preferences p = named();
        p.Put(QStringLiteral("Font"), QStringLiteral("New"));
        // Wrapped so that the permission holds even when the tests run as root.
        QVERIFY(!AsUnprivileged([&] { return p.WriteFile(); }));
        QVERIFY(!AsUnprivileged([&] { return p.WritePagePrefsFile(QStringLiteral("<new/>")); }));
        const QString cause = QStringLiteral("\nThe folder \"%1\" cannot be written.").arg(mFolder->path());
        QCOMPARE(messages(), (QStringList{"couldn't write preferences File" + cause,
                                         "couldn't write page preferences File" + cause}));
        QCOMPARE(readAll(old.Filename), before);
        QCOMPARE(readAll(old.PagePrefsFilename), pageBefore);
        // Still just the two old files, with no partial new file beside them.
        QCOMPARE(QDir(mFolder->path()).entryList(QDir::Files).size(), 2);
    }

    void oversizedFileIsNotRead()
    {
        QByteArray big("<key>A</key><string>1</string>");
        // The spaces push the file past MaxFileSize, so the read is refused and not even the valid
        // leading pair is taken.
        big.append(QByteArray(Preferences::MaxFileSize, ' '));
        writeRaw(QStringLiteral("Orvanto_Prefs.plist"), big);
        Preferences p = named();
        QVERIFY(!p.ReadFile());
        QCOMPARE(p.Count(), 0);
    }

    void pageSetupRoundTripDoesNotGrow()
    {
        const QString setup = QStringLiteral("<?xml version=\"1.0\"?>\n<page paper=\"A4\">x</page>");
        Preferences p = named();
        QVERIFY(p.WritePagePrefsFile(setup));
        // One line end is added on write and dropped on read, so three rounds of reading and
        // rewriting leave the file the same size.
        QCOMPARE(readAll(p.PagePrefsFilename), setup.toUtf8() + '\n');
        for (int start = 0; start < 3; ++start) {
            Preferences q = named();
            const QString read = q.ReadPagePrefsFile();
            QCOMPARE(read, setup);
            QVERIFY(q.WritePagePrefsFile(read));
        }
        QCOMPARE(readAll(p.PagePrefsFilename), setup.toUtf8() + '\n');
    }

    void pageSetupInvalidIsNeitherWrittenNorRead()
    {
        Preferences p = named();
        QVERIFY(p.WritePagePrefsFile(QStringLiteral("<ok/>")));
        // The text must be well-formed XML: an unclosed element and empty text are refused, and
        // the good file stays in place.
        QVERIFY(!p.WritePagePrefsFile(QStringLiteral("<broken>")));
        QVERIFY(!p.WritePagePrefsFile(QString()));
        QCOMPARE(p.ReadPagePrefsFile(), QStringLiteral("<ok/>"));
        // A malformed file on disk reads as empty, and none of these cases shows a message.
        writeRaw(p.PagePrefsFilename, "<a><b></a>\n");
        QCOMPARE(p.ReadPagePrefsFile(), QString());
        QVERIFY(messages().isEmpty());
    }

    void pageSetupMissingFileIsEmpty()
    {
        Preferences p = named();
        QCOMPARE(p.ReadPagePrefsFile(), QString());
        QVERIFY(messages().isEmpty());
    }

    void pageSetupWriteRefusals()
    {
        Preferences p;
        QVERIFY(!p.WritePagePrefsFile(QStringLiteral("<x/>")));
        p.PagePrefsFilename = QStringLiteral("a/b");
        // A name with a folder part fails with the general message, as with the main file.
        QVERIFY(!p.WritePagePrefsFile(QStringLiteral("<x/>")));
        QCOMPARE(messages(), (QStringList{"can't write page preferences because no filename has been set",
                                         "couldn't write page preferences File"}));
    }

    void deleteAndClear()
    {
        Preferences p = named();
        p.Put(QStringLiteral("A"), 1);
        QVERIFY(p.WriteFile());
        QVERIFY(p.WritePagePrefsFile(QStringLiteral("<x/>")));
        // Each delete removes only its own file, and deleting a file that is already gone is
        // harmless.
        p.DeleteFile();
        QVERIFY(!QFile::exists(path(p.Filename)));
        QVERIFY(QFile::exists(path(p.PagePrefsFilename)));
        p.DeletePagePrefsFile();
        QVERIFY(!QFile::exists(path(p.PagePrefsFilename)));
        p.DeleteFile(); // nothing left to delete: no harm
        // Clear empties the entries held in memory.
        p.Clear();
        QCOMPARE(p.Count(), 0);
    }

    void escaping()
    {
        // Only &, < and > are escaped; quotes, the apostrophe and the tab pass through unchanged.
        QCOMPARE(Preferences::ToXML(QStringLiteral("a&<>\"'\t")), QStringLiteral("a&amp;&lt;&gt;\"'\t"));
        // FromXML undoes one level only, so "&amp;lt;" becomes "&lt;" and not "<".
        QCOMPARE(Preferences::FromXML(QStringLiteral("&amp;lt;")), QStringLiteral("&lt;"));
        QCOMPARE(Preferences::FromXML(Preferences::ToXML(QStringLiteral("&lt;&gt;&amp;"))),
                 QStringLiteral("&lt;&gt;&amp;"));
    }

    void conversions_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("boolean");
        QTest::addColumn<QString>("text");
        QTest::newRow("int") << QVariant(-42) << -42 << false << "-42";
        QTest::newRow("bool true") << QVariant(true) << 1 << true << "True";
        QTest::newRow("bool false") << QVariant(false) << 0 << false << "False";
        // For text, ToInteger ignores surrounding spaces, drops a fraction ("2.9" gives 2) and
        // keeps leading digits ("7abc" gives 7). Text with no digits gives 0, and numbers out of
        // range are held at the int limits: "99999999999999" gives 2147483647 and "-1e300" gives
        // the minimum.
        QTest::newRow("text number") << QVariant(" 12 ") << 12 << false << " 12 ";
        QTest::newRow("text fraction") << QVariant("2.9") << 2 << false << "2.9";
        QTest::newRow("text leading digits") << QVariant("7abc") << 7 << false << "7abc";
        QTest::newRow("text none") << QVariant("abc") << 0 << false << "abc";
        QTest::newRow("text huge") << QVariant("99999999999999") << 2147483647 << false << "99999999999999";
        QTest::newRow("text exponent") << QVariant("-1e300") << (-2147483647 - 1) << false << "-1e300";
        // ToBoolean is true for text that spells true in any case. An int such as -42 is false,
        // and ToText keeps text exactly as given.
        QTest::newRow("text true") << QVariant("tRUE") << 0 << true << "tRUE";
    }
    void conversions()
    {
        QFETCH(QVariant, value);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        QFETCH(QString, text);
        QCOMPARE(Preferences::ToInteger(value), integer);
        QCOMPARE(Preferences::ToBoolean(value), boolean);
        QCOMPARE(Preferences::ToText(value), text);
    }
};

QTEST_MAIN(tst_Preferences)
#include "tst_Preferences.moc"
