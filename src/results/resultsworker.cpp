// SPDX-License-Identifier: MIT
#include "results/resultsworker.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>

#include "results/resultsfile.h"

namespace pylko {

// Runs works one at a time on a single thread and counts them. post() raises pending_ and queues
// the work on context_, done() lowers the count under the same mutex, and waitIdle() sleeps until
// it is zero. keep() posts a work that retries a store update; WorkerRunner posts a visit whose
// landing is queued back to its receiver.
ResultsWorker& ResultsWorker::shared() {
    // Never destroyed: a thread that may still be at the disk when the program ends is not
    // waited for by a destructor.
    static ResultsWorker* const worker = new ResultsWorker;
    return *worker;
}

ResultsWorker::ResultsWorker() {
    thread_.setObjectName(QStringLiteral("results"));
    context_ = new QObject;
    context_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
    thread_.start();
}

void ResultsWorker::post(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        // Counted before it is queued, or waitIdle() could see zero while the work is still on its
        // way.
        ++pending_;
    }
    QMetaObject::invokeMethod(
        context_,
        [this, work = std::move(work)] {
            work();
            done();
        },
        Qt::QueuedConnection);
}

void ResultsWorker::done() {
    const std::lock_guard lock(mutex_);
    --pending_;
    if (pending_ == 0) {
        idle_.notify_all();
    }
}

void ResultsWorker::keep(std::shared_ptr<const ResultsStore> store, ResultsStore::Change change,
                         int patienceMs) {
    post([this, store = std::move(store), change = std::move(change), patienceMs] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
        for (;;) {
            const FileOutcome outcome = store->update(change);
            if (outcome.kind == FileOutcome::Kind::Done) {
                return;
            }
            // The clock is read after the try, so a patience of 0 still gives one try. An outcome
            // other than Busy ends the retries at once.
            if (outcome.kind != FileOutcome::Kind::Busy ||
                std::chrono::steady_clock::now() >= until) {
                const std::lock_guard lock(mutex_);
                ++lost_;
                return;
            }
            // This holds the worker's thread, so works posted later wait and the changes keep
            // their order.
            std::this_thread::sleep_for(
                std::chrono::milliseconds(ResultsSession::kVisitIntervalMs));
        }
    });
}

bool ResultsWorker::waitIdle(int ms) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return pending_ == 0; });
}

int ResultsWorker::pending() const {
    const std::lock_guard lock(mutex_);
    return pending_;
}

int ResultsWorker::lostChanges() const {
    const std::lock_guard lock(mutex_);
    return lost_;
}

WorkerRunner::WorkerRunner(QObject* receiver) : mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->receiver = receiver;
}

WorkerRunner::~WorkerRunner() {
    const QMutexLocker lock(&mailbox_->mutex);
    mailbox_->receiver = nullptr;
}

void WorkerRunner::run(std::function<void()> visit, std::function<void()> landed) {
    ResultsWorker::shared().post([mailbox = mailbox_, visit = std::move(visit),
                                  landed = std::move(landed)]() mutable {
        visit();
        // Held from the check to the queuing; the destructor takes it too, so the receiver cannot
        // be cleared in between. The visit runs outside it, so destroying the runner does not wait
        // for a visit.
        const QMutexLocker lock(&mailbox->mutex);
        if (mailbox->receiver != nullptr) {
            QMetaObject::invokeMethod(mailbox->receiver, std::move(landed), Qt::QueuedConnection);
        }
    });
}

}  // namespace pylko
