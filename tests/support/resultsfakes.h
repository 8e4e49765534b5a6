// SPDX-License-Identifier: MIT
// Scripted stand-ins for what a results session is told: the time, the store, and the
// thread its visits run on. A visit runs at once and lands when the scripted time says.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "results/resultsfile.h"
#include "results/resultssession.h"
#include "results/resultsstore.h"

namespace pylko {

namespace testsupport {

struct ScriptedClock {
    qint64 now = 0;
    ResultsSession::Clock clock() {
        return [this] { return now; };
    }
};

// Results held in memory. `holder`, while it says so, makes a visit find the store busy;
// each visit takes `visitMs` of the scripted time, or what `duration` says of it.
class ScriptedStore : public ResultsStore {
public:
    mutable QByteArray bytes;
    std::function<std::optional<FileOutcome::Holder>()> holder;  // none: free
    std::function<qint64(const FileOutcome&)> duration;
    mutable int loads = 0;
    mutable int updates = 0;
    mutable qint64 lastVisitMs = 0;

    FileOutcome load(QByteArray& out) const override {
        ++loads;
        const FileOutcome outcome = visit();
        if (outcome.kind == FileOutcome::Kind::Done) {
            out = bytes;
        }
        return timed(outcome);
    }
    FileOutcome update(const Change& change) const override {
        ++updates;
        const FileOutcome outcome = visit();
        if (outcome.kind == FileOutcome::Kind::Done) {
            if (const std::optional<QByteArray> next = change(bytes)) {
                bytes = *next;
            }
        }
        return timed(outcome);
    }
    const QByteArray& path() const override { return path_; }

private:
    FileOutcome visit() const {
        FileOutcome outcome;
        if (holder) {
            if (const std::optional<FileOutcome::Holder> h = holder()) {
                outcome.kind = FileOutcome::Kind::Busy;
                outcome.holder = *h;
            }
        }
        return outcome;
    }
    FileOutcome timed(const FileOutcome& outcome) const {
        lastVisitMs = duration ? duration(outcome) : 0;
        return outcome;
    }
    QByteArray path_ = "scripted.rnk";
};

// Runs each visit at once and lands it once the clock has reached the visit's end.
class ScriptedRunner : public VisitRunner {
public:
    ScriptedRunner(const ScriptedClock& clock, const ScriptedStore& store)
        : clock_(clock), store_(store) {}
    void run(std::function<void()> visit, std::function<void()> landed) override {
        visit();
        pending_.push_back({clock_.now + store_.lastVisitMs, std::move(landed)});
    }
    // Lands what is due; true when something landed.
    bool landDue() {
        bool any = false;
        for (;;) {
            const auto due = std::find_if(pending_.begin(), pending_.end(),
                                          [&](const Landing& l) { return l.at <= clock_.now; });
            if (due == pending_.end()) {
                return any;
            }
            std::function<void()> landed = std::move(due->landed);
            pending_.erase(due);
            landed();
            any = true;
        }
    }
    bool idle() const { return pending_.empty(); }

private:
    struct Landing {
        qint64 at;
        std::function<void()> landed;
    };
    const ScriptedClock& clock_;
    const ScriptedStore& store_;
    std::vector<Landing> pending_;
};

}  // namespace testsupport

}  // namespace pylko
