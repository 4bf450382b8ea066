#include "app/FileTypes1.h"
#include "app/Misc.h"

#include <QFontDatabase>
#include <QTest>

class tst_Misc : public QObject
{
    Q_OBJECT

private slots:
    void fileTypes()
    {
        const FileType &pdf = FileTypes1::ApplicationPdf();
        const FileType &ovs = FileTypes1::OrvantoSettings();
        QCOMPARE(&pdf, &FileTypes1::ApplicationPdf());
        QCOMPARE(&ovs, &FileTypes1::OrvantoSettings());
        QCOMPARE(pdf.Name, QStringLiteral("application/pdf"));
        QCOMPARE(pdf.Extensions, QStringLiteral(".pdf"));
        QCOMPARE(pdf.MacType, QStringLiteral("PDF "));
        QCOMPARE(pdf.MacCreator, QStringLiteral("prvw"));
        QCOMPARE(ovs.Name, QStringLiteral("Orvanto Settings"));
        QCOMPARE(ovs.Extensions, QStringLiteral(".ovs"));
        QCOMPARE(ovs.MacType, QStringLiteral("TEXT"));
        QCOMPARE(ovs.MacCreator, QStringLiteral("xqOV"));
        QCOMPARE(ovs.Filter(), QStringLiteral("Orvanto Settings (*.ovs)"));
        QVERIFY(ovs.Matches(QStringLiteral("/a/b/Some.OVS")));
        QVERIFY(!ovs.Matches(QStringLiteral("/a/b/Some.ovs.txt")));
    }

    void fontAvailable()
    {
        const QStringList families = QFontDatabase::families();
        QVERIFY(!families.isEmpty());
        const QString installed = families.first();
        QVERIFY(Misc::FontAvailable(installed));
        QVERIFY(Misc::FontAvailable(installed.toUpper()));
        QVERIFY(Misc::FontAvailable(installed.toLower()));
        QVERIFY(!Misc::FontAvailable(QString()));
        QVERIFY(!Misc::FontAvailable(installed + QStringLiteral(" Nonexistent")));
    }
};

QTEST_MAIN(tst_Misc)
#include "tst_Misc.moc"
