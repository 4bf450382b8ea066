/*
 * Tests the registry layout that FileAssociation writes, using MemoryRegistry: an in-memory
 * registry that can list its keys and values, count its operations and be told to refuse a key or
 * a whole root. Fill sets up the smallest complete association. Each test then either compares the
 * whole Dump, reads single values through Key, or checks which keys exist after a refused write.
 * Together the refusal tests show the order of writes: the ProgID and its subkeys come first, then
 * each extension in the order added, and nothing is undone when a write fails. Each precondition
 * is checked before the first write.
 */
#include "FileAssociation.h"
#include "MemoryRegistry.h"

#include <QTest>

namespace {

// The ProgID is the company, product and version joined by dots, with the company's apostrophe and
// blank kept.
const QString kProgId = QStringLiteral("Brannock's Freeware.Orvanto.1");
// The command is stored unchanged as the default value of shell\open\command.
const QString kCommand = QStringLiteral("\"/opt/My Apps/orvanto\" \"%1\"");

void Fill(FileAssociation &fa)
{
    fa.AddExtension(QStringLiteral(".ovs"), QStringLiteral(".ovs"), QString(), QString());
    fa.AddVerb(QStringLiteral("open"), kCommand);
    fa.CompanyName(QStringLiteral("Brannock's Freeware"));
    fa.ProductName(QStringLiteral("Orvanto"));
    fa.FriendlyName(QStringLiteral("Orvanto Settings"));
    fa.Version(1);
}

// Builds a key path below FileAssociation::Root; for example, Key({".ovs"}) is {Root, ".ovs"}.
QStringList Key(const QStringList &path)
{
    return QStringList{FileAssociation::Root} + path;
}

} // namespace

class tst_FileAssociation : public QObject
{
    Q_OBJECT

private slots:
    void applicationLayout()
    {
        MemoryRegistry reg;
        FileAssociation fa(reg);
        Fill(fa);
        QCOMPARE(fa.ProgID(), kProgId);
        QVERIFY(fa.Register());
        const QString r = FileAssociation::Root + QLatin1Char('\\');
        // Dump lists each key and then, for a key with a default value, a line "key: @=\"value\"".
        // CurVer points back at the ProgID itself, and the friendly name is the ProgID's default
        // value.
        QCOMPARE(reg.Dump(), (QStringList{
                     r + ".ovs",
                     r + ".ovs: @=\"" + kProgId + "\"",
                     r + kProgId,
                     r + kProgId + ": @=\"Orvanto Settings\"",
                     r + kProgId + "\\CurVer",
                     r + kProgId + "\\CurVer: @=\"" + kProgId + "\"",
                     r + kProgId + "\\shell",
                     r + kProgId + "\\shell\\open",
                     r + kProgId + "\\shell\\open\\command",
                     r + kProgId + "\\shell\\open\\command: @=\"" + kCommand + "\"",
                 }));
    }

    void iconExtensionFormsAndExtraVerb()
    {
        MemoryRegistry reg;
        FileAssociation fa(reg);
        Fill(fa);
        // With an icon path set, a DefaultIcon key under the ProgID holds the path as given.
        fa.IconPath(QStringLiteral("/opt/icons/doc.ico"));
        fa.AddVerb(QStringLiteral("print"), QStringLiteral("\"/opt/orvanto\" -p \"%1\""));
        // Both names get a leading dot added, and each becomes its own extension key carrying the
        // perceived type and content type as named values.
        fa.AddExtension(QStringLiteral("ovx"), QStringLiteral("ovsettings"), QStringLiteral("text"),
                        QStringLiteral("application/x-ovs"));
        QVERIFY(fa.Register());
        QCOMPARE(reg.Value(Key({kProgId, "DefaultIcon"})), QStringLiteral("/opt/icons/doc.ico"));
        QCOMPARE(reg.Value(Key({kProgId, "shell", "print", "command"})),
                 QStringLiteral("\"/opt/orvanto\" -p \"%1\""));
        QCOMPARE(reg.Value(Key({kProgId, "shell", "open", "command"})), kCommand);
        for (const QString &ext : {QStringLiteral(".ovx"), QStringLiteral(".ovsettings")}) {
            QCOMPARE(reg.Value(Key({ext})), kProgId);
            QCOMPARE(reg.Value(Key({ext}), QStringLiteral("PerceivedType")), QStringLiteral("text"));
            QCOMPARE(reg.Value(Key({ext}), QStringLiteral("ContentType")), QStringLiteral("application/x-ovs"));
        }
        // The application's extension carries neither named value.
        QCOMPARE(reg.Values(Key({".ovs"})).keys(), QStringList{QString()});
    }

    // spoil picks the one precondition to break in each row, from 0 to 5.
    void preconditions_data()
    {
        QTest::addColumn<int>("spoil");
        QTest::newRow("no company") << 0;
        QTest::newRow("no product") << 1;
        QTest::newRow("version 0") << 2;
        QTest::newRow("no extension") << 3;
        QTest::newRow("no verb") << 4;
        QTest::newRow("no friendly name") << 5;
    }
    void preconditions()
    {
        QFETCH(int, spoil);
        MemoryRegistry reg;
        FileAssociation fa(reg);
        // Rows 3 and 4 leave out the extension or the verb entirely, instead of passing empty
        // values.
        if (spoil != 3)
            fa.AddExtension(QStringLiteral(".ovs"), QStringLiteral(".ovs"), QString(), QString());
        if (spoil != 4)
            fa.AddVerb(QStringLiteral("open"), kCommand);
        fa.CompanyName(spoil == 0 ? QString() : QStringLiteral("C"));
        fa.ProductName(spoil == 1 ? QString() : QStringLiteral("P"));
        fa.Version(spoil == 2 ? 0 : 1);
        fa.FriendlyName(spoil == 5 ? QString() : QStringLiteral("F"));
        QVERIFY(!fa.Register());
        // Zero operations means every precondition is checked before anything is written.
        QCOMPARE(reg.Operations(), 0);
    }

    // The refused .two key stops Register there. The ProgID and .ovs, written before it, stay, and
    // .three, which comes after it, is never written.
    void refusalOnTheSecondExtension()
    {
        MemoryRegistry reg;
        reg.RefuseKey(Key({".two"}));
        FileAssociation fa(reg);
        Fill(fa);
        fa.AddExtension(QStringLiteral("two"), QStringLiteral("two"), QString(), QString());
        fa.AddExtension(QStringLiteral("three"), QStringLiteral("three"), QString(), QString());
        QVERIFY(!fa.Register());
        QCOMPARE(reg.Value(Key({kProgId})), QStringLiteral("Orvanto Settings"));
        QCOMPARE(reg.Value(Key({".ovs"})), kProgId);
        QVERIFY(!reg.HasKey(Key({".two"})));
        QVERIFY(!reg.HasKey(Key({".three"})));
    }

    // Refusing shell leaves CurVer, which was written earlier, and no extension key, so the
    // extensions come after the ProgID's subkeys.
    void refusalInsideTheProgId()
    {
        MemoryRegistry reg;
        reg.RefuseKey(Key({kProgId, "shell"}));
        FileAssociation fa(reg);
        Fill(fa);
        QVERIFY(!fa.Register());
        QVERIFY(reg.HasKey(Key({kProgId, "CurVer"})));
        QVERIFY(!reg.HasKey(Key({".ovs"})));

        MemoryRegistry closed;
        // With the whole root refused, not even the first key is created.
        closed.RefuseRoot(FileAssociation::Root);
        FileAssociation fb(closed);
        Fill(fb);
        QVERIFY(!fb.Register());
        QVERIFY(closed.Dump().isEmpty());
    }

    // A second Register on the same object, and one from a fresh object, must leave the identical
    // Dump, with no keys or values added twice.
    void registeringTwiceGivesTheSameLayout()
    {
        MemoryRegistry reg;
        FileAssociation fa(reg);
        Fill(fa);
        QVERIFY(fa.Register());
        const QStringList once = reg.Dump();
        QVERIFY(fa.Register());
        FileAssociation fb(reg);
        Fill(fb);
        QVERIFY(fb.Register());
        QCOMPARE(reg.Dump(), once);
    }

    void emptyExtensionIsSkipped()
    {
        MemoryRegistry reg;
        FileAssociation fa(reg);
        Fill(fa);
        // An empty first name is skipped without creating a bare "." key, and the second name is
        // still registered with a dot added.
        fa.AddExtension(QString(), QStringLiteral("ovz"), QString(), QString());
        QVERIFY(fa.Register());
        QVERIFY(!reg.HasKey(Key({"."})));
        QCOMPARE(reg.Value(Key({".ovz"})), kProgId);
    }
};

QTEST_APPLESS_MAIN(tst_FileAssociation)
#include "tst_FileAssociation.moc"
