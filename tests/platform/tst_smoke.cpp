#include <QtTest>

// Checks that the test environment is what every other test relies on.
class TestSmoke : public QObject
{
    Q_OBJECT
private slots:
    void cLocaleAndOffscreen()
    {
        QCOMPARE(qgetenv("LC_ALL"), QByteArray("C"));
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    }
};

QTEST_APPLESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
