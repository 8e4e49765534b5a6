// SPDX-License-Identifier: MIT
// The one thread of the program that visits the results file, so that no window waits on
// the disk. It lives as long as the program: it is made on first use and never destroyed,
// so that every wait on it, the last one at the program's end, finds it there.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QMutex>
#include <QObject>
#include <QThread>

#include "results/resultssession.h"
#include "results/resultsstore.h"

namespace pylko {

class ResultsWorker {
public:
    static ResultsWorker& shared();

    // Runs `work` on the worker's thread, after every work posted before it.
    void post(std::function<void()> work);
    // Stores `change` without a window to ask: while the file is busy it is tried again
    // every few milliseconds, for up to `patienceMs`. What could not be stored is counted.
    void keep(std::shared_ptr<const ResultsStore> store, ResultsStore::Change change,
              int patienceMs);
    // Waits up to `ms` for every work posted to end, in the caller's thread: for the end
    // of the program only, once no window is left to answer. True when none is left.
    bool waitIdle(int ms);
    int pending() const;
    int lostChanges() const;  // kept changes that could not be stored

private:
    ResultsWorker();
    void done();

    QThread thread_;
    QObject* context_ = nullptr;  // lives in thread_: the works run as its events
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    int pending_ = 0;
    int lost_ = 0;
};

// Runs visits on the shared worker and their landings as events of `receiver`, which lives
// in the caller's thread; landings after the runner is gone are dropped.
class WorkerRunner : public VisitRunner {
public:
    explicit WorkerRunner(QObject* receiver);
    ~WorkerRunner() override;
    void run(std::function<void()> visit, std::function<void()> landed) override;

private:
    struct Mailbox {
        QMutex mutex;
        QObject* receiver = nullptr;
    };
    std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace pylko
