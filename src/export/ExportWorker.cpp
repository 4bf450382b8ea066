#include "ExportWorker.h"

#include "Random.h"

#include <QThread>
#include <exception>
#include <new>

ExportWorker::ExportWorker(QObject *parent) : QObject(parent) {}

quint32 ExportWorker::SeedFrom(Random *source)
{
    return source ? quint32(source->InRange(0, 0x7fffffff)) : 0u;
}

ExportWorker::~ExportWorker()
{
    if (mThread) {
        requestCancel();
        mThread->wait();
    }
}

void ExportWorker::start()
{
    if (mRunning)
        return;
    if (mThread) {
        mThread->wait();
        mThread.reset();
    }
    mRunning = true;
    mResult = ExportResult();
    mThread.reset(QThread::create([this] { execute(); }));
    // `finished` is emitted on the worker's thread; this object lives on the owner's thread, so
    // the slot runs there, queued behind every progress report the body sent.
    connect(mThread.get(), &QThread::finished, this, &ExportWorker::threadFinished, Qt::QueuedConnection);
    mThread->start();
}

void ExportWorker::wait()
{
    if (mThread)
        mThread->wait();
}

void ExportWorker::execute()
{
    ExportResult out;
    try {
        Run(out);
    } catch (const std::bad_alloc &) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = tr("There was not enough memory to finish the export.");
    } catch (const std::exception &e) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        out.outcome = ExportResult::Outcome::Failed;
        out.message = tr("An unexpected error ended the export.");
    }
    // Read by the owner only after `finished` has crossed to its thread.
    mResult = std::move(out);
}

void ExportWorker::threadFinished()
{
    if (mThread)
        mThread->wait();
    mRunning = false;
    emit Done();
}
