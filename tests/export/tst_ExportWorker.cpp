/*
 * Tests the export worker's contract through a subclass whose Run is scripted: it reports progress
 * sheet by sheet, then succeeds, throws or stops on a cancel. The tests start it, wait on Done
 * with a QSignalSpy and then read result(). They check that the signals reach the owner's thread
 * in order, that every kind of exception becomes a Failed result, that a cancel made before start
 * is honoured, and that deleting a running worker joins its body.
 */
#include "ExportWorker.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <stdexcept>

namespace {

// A body scripted by the test: reports `steps` sheets, then ends as told.
class ScriptedWorker : public ExportWorker
{
public:
    // Picks how Run ends after its loop; the three throwing values each raise a different kind of
    // exception, so the failure rows can check the message each one yields.
    enum class End { Normally, StdException, OtherException, OutOfMemory };
    End end = End::Normally;
    int steps = 3;
    QThread *bodyThread = nullptr;
    // Atomic because Run writes it on the body's thread and the test reads it on its own.
    std::atomic<bool> sawCancel{false};

    // Cancels and then waits here, in the derived destructor, so that a Run still looping sees
    // cancelRequested and returns before this object's members and its override are gone.
    ~ScriptedWorker() override
    {
        requestCancel();
        wait();
    }

protected:
    void Run(ExportResult &out) override
    {
        bodyThread = QThread::currentThread();
        // The first report comes before any sheet, so three steps give four values, 0 to 3.
        emit UpdateProgress(steps, 0);
        for (int i = 1; i <= steps; ++i) {
            // Checked before each sheet's report: a cancel made before start returns at i = 1,
            // which leaves only the opening report.
            if (cancelRequested()) {
                sawCancel = true;
                out.outcome = ExportResult::Outcome::Cancelled;
                return;
            }
            emit UpdateProgress(steps, i);
        }
        switch (end) {
        case End::Normally:
            out.outcome = ExportResult::Outcome::Succeeded;
            out.written << QStringLiteral("a");
            return;
        case End::StdException:
            throw std::runtime_error("disk on fire");
        case End::OtherException:
            throw 42;
        case End::OutOfMemory:
            throw std::bad_alloc();
        }
    }
};

} // namespace

class TestExportWorker : public QObject
{
    Q_OBJECT
private slots:
    void progressThenDoneOnTheOwnersThread();
    void everyExceptionEndsTheRunAsAFailure_data();
    void everyExceptionEndsTheRunAsAFailure();
    void cancelBeforeStartStopsAtTheFirstSheet();
    void destroyingARunningWorkerWaitsForIt();
};

void TestExportWorker::progressThenDoneOnTheOwnersThread()
{
    ScriptedWorker w;
    QList<int> values;
    QList<QThread *> threads;
    // With this as the context object, signals emitted on the body's thread are queued to the
    // test's thread, which is what the recorded threads show.
    connect(&w, &ExportWorker::UpdateProgress, this, [&](qint32, qint32 v) {
        values << v;
        threads << QThread::currentThread();
    });
    QSignalSpy done(&w, &ExportWorker::Done);
    connect(&w, &ExportWorker::Done, this, [&] { threads << QThread::currentThread(); });
    w.start();
    QVERIFY(w.isRunning());
    QVERIFY(done.wait(10000));
    QVERIFY(!w.isRunning());
    QCOMPARE(values, (QList<int>{0, 1, 2, 3})); // every report arrives before Done
    QVERIFY(w.bodyThread != QThread::currentThread());
    for (QThread *t : threads)
        QCOMPARE(t, QThread::currentThread());
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Succeeded);
    QCOMPARE(w.result().written, QStringList{QStringLiteral("a")});

    // A second run starts afresh.
    w.end = ScriptedWorker::End::StdException;
    // The same object is started again: written must come out empty even though the first run left
    // "a" in it.
    w.start();
    QVERIFY(done.wait(10000));
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Failed);
    QVERIFY(w.result().written.isEmpty());
}

void TestExportWorker::everyExceptionEndsTheRunAsAFailure_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("std::exception") << int(ScriptedWorker::End::StdException) << "disk on fire";
    QTest::newRow("anything else") << int(ScriptedWorker::End::OtherException) << "unexpected";
    QTest::newRow("out of memory") << int(ScriptedWorker::End::OutOfMemory) << "memory";
}

void TestExportWorker::everyExceptionEndsTheRunAsAFailure()
{
    QFETCH(int, end);
    QFETCH(QString, message);
    ScriptedWorker w;
    w.end = ScriptedWorker::End(end);
    QSignalSpy done(&w, &ExportWorker::Done);
    w.start();
    QVERIFY(done.wait(10000));
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Failed);
    QVERIFY2(w.result().message.contains(message), qPrintable(w.result().message));
}

void TestExportWorker::cancelBeforeStartStopsAtTheFirstSheet()
{
    ScriptedWorker w;
    w.requestCancel();
    QSignalSpy progress(&w, &ExportWorker::UpdateProgress);
    QSignalSpy done(&w, &ExportWorker::Done);
    w.start();
    QVERIFY(done.wait(10000));
    QVERIFY(w.sawCancel);
    QCOMPARE(progress.size(), 1);
    QCOMPARE(w.result().outcome, ExportResult::Outcome::Cancelled);
}

void TestExportWorker::destroyingARunningWorkerWaitsForIt()
{
    auto *w = new ScriptedWorker;
    // So many steps that Run is still looping when the delete comes.
    w->steps = 1000000;
    w->start();
    delete w; // cancels and joins; ASan would see a body outliving its object
    QCoreApplication::processEvents();
}

QTEST_GUILESS_MAIN(TestExportWorker)
#include "tst_ExportWorker.moc"
