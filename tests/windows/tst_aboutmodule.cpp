#include "PlatformFakes.h"
#include "App.h"
#include "Clock.h"
#include "Platform.h"
#include "AboutModule.h"

#include <QtTest>

using AboutModule::VersionRecord;

// Version numbers, their texts and the copyright notice.
class TestAboutModule : public QObject
{
    Q_OBJECT
private slots:
    void versionNumber_data()
    {
        QTest::addColumn<VersionRecord>("version");
        QTest::addColumn<qint64>("number");
        // Each field is one base-1000 place, so 1.2.3.3.1.45 gives 1·1000^5 + 2·1000^4 + 3·1000^3
        // + 3·1000^2 + 1·1000 + 45.
        const qint64 k = 1000;
        QTest::newRow("empty") << VersionRecord{} << qint64(0);
        QTest::newRow("five numbers") << VersionRecord{1, 2, 3, 3, 1} << qint64(0);
        QTest::newRow("seven numbers") << VersionRecord{1, 2, 3, 3, 1, 45, 6} << qint64(0);
        QTest::newRow("1.2.3 final build 45") << VersionRecord{1, 2, 3, 3, 1, 45}
                                              << 1 * k * k * k * k * k + 2 * k * k * k * k + 3 * k * k * k + 3 * k * k + 1 * k + 45;
        // Fields are not limited to 0 through 999, so 1000 in the last place spills into the next:
        // 1·1000 + 1000 = 2000, the same as 2·1000 + 0 in the next row.
        QTest::newRow("carry") << VersionRecord{0, 0, 0, 0, 1, 1000} << qint64(2000);
        QTest::newRow("no carry") << VersionRecord{0, 0, 0, 0, 2, 0} << qint64(2000);
        // A negative field subtracts: 1·1000 − 1 = 999.
        QTest::newRow("negative lowers") << VersionRecord{0, 0, 0, 0, 1, -1} << qint64(999);
    }

    void versionNumber()
    {
        QFETCH(VersionRecord, version);
        QTEST(AboutModule::VersionNumber(version), "number");
    }

    void versionOrder()
    {
        QVERIFY(AboutModule::VersionNumber({1, 2, 3, 3, 1, 45}) > AboutModule::VersionNumber({1, 2, 3, 2, 9, 99}));
        // Major 2 outranks 1.999.999 because no field here reaches 1000, so the higher place
        // decides.
        QVERIFY(AboutModule::VersionNumber({2, 0, 0, 0, 1, 1}) > AboutModule::VersionNumber({1, 999, 999, 3, 1, 999}));
    }

    void versionString_data()
    {
        QTest::addColumn<VersionRecord>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("development") << VersionRecord{1, 2, 3, 0, 1, 45} << "1.2.3 Dev1 (Build 45)";
        QTest::newRow("alpha") << VersionRecord{1, 2, 3, 1, 1, 45} << "1.2.3a1 (Build 45)";
        QTest::newRow("beta") << VersionRecord{1, 2, 3, 2, 1, 45} << "1.2.3b1 (Build 45)";
        QTest::newRow("final") << VersionRecord{1, 2, 3, 3, 1, 45} << "1.2.3 (Build 45)";
        // Stages 0, 1 and 2 add Dev, a or b followed by the fifth field; stage 3 and an unknown
        // code such as 9 add no stage text.
        QTest::newRow("unknown stage") << VersionRecord{1, 2, 3, 9, 1, 45} << "1.2.3 (Build 45)";
        QTest::newRow("negative element") << VersionRecord{1, -2, 3, 3, 1, 4} << "1.-2.3 (Build 4)";
        QTest::newRow("five numbers") << VersionRecord{1, 2, 3, 3, 1} << "Invalid Version";
        QTest::newRow("empty") << VersionRecord{} << "Invalid Version";
    }

    void versionString()
    {
        QFETCH(VersionRecord, version);
        QTEST(AboutModule::VersionString(version), "text");
    }

    void shortVersion()
    {
        QCOMPARE(AboutModule::ShortVersionString({1, 2, 0, 3, 1, 45}), QStringLiteral("1.2.0.3.1.45"));
        const VersionRecord current = AboutModule::CurrentVersion();
        // The fifth element of the current version is fixed at 1 and is not taken from App.
        QCOMPARE(current, (VersionRecord{App::MajorVersion(), App::MinorVersion(), App::BugVersion(), App::StageCode(), 1,
                                         App::NonReleaseVersion()}));
        QCOMPARE(AboutModule::ShortVersionString(), AboutModule::ShortVersionString(current));
        QCOMPARE(AboutModule::ShortVersionString().count(QLatin1Char('.')), 5);
    }

    void copyright_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("years");
        QTest::newRow("later year") << 2026 << "2009 - 2026";
        QTest::newRow("first year") << 2009 << "2009";
        // A range is shown only when the clock's year is after 2009; an earlier clock shows its
        // own year alone rather than a reversed range.
        QTest::newRow("clock before the first year") << 2001 << "2001";
    }

    void copyright()
    {
        QFETCH(int, year);
        QFETCH(QString, years);
        FakeClock clock;
        clock.date = QDate(year, 6, 1);
        Platform::ScopedClock useClock(&clock);
        const QStringList lines = AboutModule::CopyrightString().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("Copyright \u00A9 ") + years + QStringLiteral(" The Orvanto Authors"));
        QCOMPARE(lines[1], QStringLiteral("All rights reserved."));
    }
};

QTEST_APPLESS_MAIN(TestAboutModule)
#include "tst_aboutmodule.moc"
