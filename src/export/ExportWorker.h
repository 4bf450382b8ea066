#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

class QThread;
class Random;

// How an export run ended. Filled by the worker thread; read on the main thread once Done arrives.
struct ExportResult
{
    enum class Outcome {
        Succeeded,  // everything was written
        Cancelled,  // the user stopped the run; what was written stays
        NothingToDo, // no destination was given: nothing drawn, nothing written
        Failed      // something could not be made or written; `message` says what
    };
    Outcome outcome = Outcome::NothingToDo;
    QString message;      // for Failed: a sentence for the user, naming the file when there is one
    QStringList written;  // the files written, in the order they were written
};

// The base of the export workers. The body (`Run`) runs on a thread of its own and never touches a
// widget: it works from the copies of the settings its owner put into it before `start`, reports
// through signals that reach the owner queued on the main thread, and checks the cancel flag once
// per sheet. Anything the body throws ends the run as a failure instead of the program.
//
// The owner lives on the main thread: it fills the worker's fields, connects to `UpdateProgress`
// and `Done`, calls `start` and reads `result()` when `Done` arrives. Destroying a running worker
// cancels it and waits for its thread.
class ExportWorker : public QObject
{
    Q_OBJECT
public:
    explicit ExportWorker(QObject *parent = nullptr);
    ~ExportWorker() override;

    // Starts the body on a new thread. Does nothing while a run is going on.
    void start();
    // True from `start` until `Done` has been emitted.
    bool isRunning() const { return mRunning; }
    // Asks the body to stop before its next sheet. Safe from any thread; never reset.
    void requestCancel() { mCancel.store(true, std::memory_order_relaxed); }
    bool cancelRequested() const { return mCancel.load(std::memory_order_relaxed); }
    // How the last run ended; valid once `Done` has arrived.
    const ExportResult &result() const { return mResult; }
    // Blocks until the body's thread has ended (tests and benchmarks; never on a live interface).
    void wait();

    // A seed for a run's own random source, drawn from `source` on the calling thread; 0 without
    // a source.
    static quint32 SeedFrom(Random *source);

signals:
    // A maximum of 0 shows an indeterminate bar.
    void UpdateProgress(qint32 maximum, qint32 value);
    // The run is over and `result()` tells how; emitted on the main thread after the body's thread ended.
    void Done();

protected:
    // The body, on the worker's thread. It fills `out`; an exception it throws becomes a failure.
    virtual void Run(ExportResult &out) = 0;

private:
    void execute();
    void threadFinished();

    std::atomic<bool> mCancel{false};
    bool mRunning = false;
    ExportResult mResult;
    std::unique_ptr<QThread> mThread;
};
