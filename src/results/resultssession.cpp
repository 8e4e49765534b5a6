// SPDX-License-Identifier: MIT
#include "results/resultssession.h"

#include "results/resultscodec.h"

ResultsSession::ResultsSession(std::shared_ptr<const ResultsStore> store, VisitRunner& runner,
                               Clock clock, const FinishedGame& finished, QString placeholder)
    : store_(std::move(store)),
      runner_(runner),
      clock_(std::move(clock)),
      finished_(finished),
      placeholder_(std::move(placeholder)),
      typedName_(placeholder_) {}

// Until the table is read the entry waits in the row it would take in an empty table, for
// the player to type its name meanwhile; its true row comes with the table.
void ResultsSession::open() {
    entryRow_ = table_.insert(finished_, placeholder_);
    change_ = entryRow_ ? Change::kEntry : Change::kNone;
    notEntered_ = finished_.elapsedSeconds != 0 && !entryRow_;
    startWaiting(Visit::kRead);
}

void ResultsSession::startWaiting(Visit visit) {
    visit_ = visit;
    waitStartedAt_ = clock_();
    foreignSince_.reset();
    closeAsked_ = false;
    this->visit();
}

// One visit at a time: what it needs is copied, for it runs beside the session.
void ResultsSession::visit() {
    nextVisitAt_.reset();
    inFlight_ = true;
    visitStartedAt_ = clock_();
    const int generation = ++generation_;
    struct Landing {
        FileOutcome outcome;
        QByteArray bytes;
    };
    auto landing = std::make_shared<Landing>();
    std::function<void()> work;
    if (visit_ == Visit::kRead) {
        work = [store = store_, landing] { landing->outcome = store->load(landing->bytes); };
    } else {
        inFlightWrite_ = std::make_shared<InFlight>();
        work = [store = store_, landing, change = changeForBack(), write = inFlightWrite_] {
            landing->outcome = store->update(change);
            Keeper keeper;
            {
                const std::lock_guard lock(write->mutex);
                write->finished = true;
                write->outcome = landing->outcome;
                keeper = write->keeper;
            }
            if (keeper && landing->outcome.kind == FileOutcome::kBusy) {
                keeper(change);
            }
        };
    }
    runner_.run(std::move(work), [this, generation, landing] {
        if (generation != generation_) {
            return;
        }
        inFlight_ = false;
        if (visit_ == Visit::kRead) {
            readLanded(landing->outcome, landing->bytes);
        } else if (visit_ == Visit::kWrite) {
            writeLanded(landing->outcome);
        }
        notify();
    });
}

void ResultsSession::tick() {
    if (nextVisitAt_ && clock_() >= *nextVisitAt_) {
        visit();
    }
}

// Another copy of pylko holds the file only while it reads or writes it: it is waited for
// quietly, up to a bound for a copy that hangs. Any other holder, or one that cannot be told,
// may never let go: the player is asked after a short while.
bool ResultsSession::patienceOver(const FileOutcome& busy) {
    const qint64 now = clock_();
    if (busy.holder == FileOutcome::kPylko) {
        return now - waitStartedAt_ >= kPylkoPatienceMs;
    }
    if (!foreignSince_) {
        foreignSince_ = visitStartedAt_;
    }
    return now - *foreignSince_ >= kPatienceMs;
}

void ResultsSession::readLanded(const FileOutcome& outcome, const QByteArray& bytes) {
    outcome_ = outcome;
    if (outcome.kind == FileOutcome::kBusy) {
        if (patienceOver(outcome)) {
            message_ = Message::kAskRead;
        } else {
            nextVisitAt_ = clock_() + kVisitIntervalMs;
        }
        return;
    }
    visit_ = Visit::kNone;
    if (outcome.kind == FileOutcome::kDone || outcome.kind == FileOutcome::kMissing) {
        takeTable(bytes);
    } else {
        message_ = Message::kReadFailed;
    }
}

void ResultsSession::writeLanded(const FileOutcome& outcome) {
    outcome_ = outcome;
    if (outcome.kind == FileOutcome::kDone) {
        visit_ = Visit::kNone;
        closed_ = true;
    } else if (outcome.kind == FileOutcome::kBusy && !closeAsked_ && !patienceOver(outcome)) {
        nextVisitAt_ = clock_() + kVisitIntervalMs;
    } else if (outcome.written) {
        // Trying again could enter the game twice: it may well be in the file already.
        message_ = Message::kMayNotBeStored;
    } else {
        message_ = Message::kAskWrite;
    }
}

// The table as read at last: the entry waiting for its name is ranked in it again, and keeps
// what was typed; a game that does not rank in the file's table leaves the window.
void ResultsSession::takeTable(const QByteArray& bytes) {
    read_ = resultscodec::decode(bytes);
    table_ = *read_;
    entryRow_ = change_ == Change::kEntry ? table_.insert(finished_, typedName_) : std::nullopt;
    if (!entryRow_) {
        leaveTable();
    }
}

// The entry, if any, goes: the game is told as not entered.
void ResultsSession::leaveTable() {
    if (change_ == Change::kEntry) {
        change_ = Change::kNone;
    }
    notEntered_ = finished_.elapsedSeconds != 0 && change_ != Change::kReset;
    if (entryRow_) {
        // The row the entry took before the table was read is no row of the table.
        if (!read_) {
            table_ = ResultsTable();
        }
        entryRow_.reset();
    }
    typedName_ = placeholder_;
}

void ResultsSession::typeName(const QString& name) {
    if (entryRow_) {
        typedName_ = name;
        table_.setName(*entryRow_, name);
    }
}

// Every row back to an empty slot; a name entry in progress ends, its row with it. What the
// file holds changes only at Back.
void ResultsSession::reset() {
    if (!read_ || visit_ == Visit::kWrite) {
        return;  // nothing read, nothing to clear
    }
    table_.reset();
    change_ = Change::kReset;
    entryRow_.reset();
    typedName_ = placeholder_;
}

// Back stores the name typed, or the Reset; a read still under way is no longer waited for.
void ResultsSession::back() {
    if (visit_ == Visit::kWrite || message_ != Message::kNone) {
        return;  // already on its way, or the player is being asked
    }
    visit_ = Visit::kNone;
    nextVisitAt_.reset();
    ++generation_;
    if (change_ == Change::kNone) {
        closed_ = true;
        return;
    }
    startWaiting(Visit::kWrite);
}

void ResultsSession::answer(bool tryAgain) {
    const Message asked = message_;
    message_ = Message::kNone;
    if (tryAgain) {
        startWaiting(asked == Message::kAskRead ? Visit::kRead : Visit::kWrite);
    } else if (asked == Message::kAskRead) {
        // Given up: the table stays unread, and so does the entry.
        visit_ = Visit::kNone;
        change_ = Change::kNone;
        leaveTable();
    } else {
        visit_ = Visit::kNone;
        closed_ = true;
    }
}

void ResultsSession::told() {
    if (message_ == Message::kMayNotBeStored) {
        visit_ = Visit::kNone;
        closed_ = true;
    }
    message_ = Message::kNone;
}

void ResultsSession::closeRequested() {
    if (message_ != Message::kNone) {
        return;
    }
    if (visit_ != Visit::kWrite) {
        visit_ = Visit::kNone;
        ++generation_;
        nextVisitAt_.reset();
        closed_ = true;
        return;
    }
    closeAsked_ = true;
    if (!inFlight_) {
        // Waiting between two tries on a busy file: the player says now whether to wait on.
        nextVisitAt_.reset();
        message_ = Message::kAskWrite;
    }
}

void ResultsSession::abandon(Keeper keep) {
    const bool pending = visit_ == Visit::kWrite && !closed_;
    visit_ = Visit::kNone;
    ++generation_;
    nextVisitAt_.reset();
    closed_ = true;
    if (!pending) {
        return;
    }
    if (inFlight_) {
        const std::lock_guard lock(inFlightWrite_->mutex);
        if (!inFlightWrite_->finished) {
            inFlightWrite_->keeper = std::move(keep);
            return;
        }
        if (inFlightWrite_->outcome.kind != FileOutcome::kBusy) {
            return;  // stored, or failed in a way that trying again would not mend
        }
    }
    keep(changeForBack());
}

// What Back writes: the change of this opening made again on the table as the store holds
// it now, since another program may have written it after this session read it. The entry is
// ranked against that table (better games entered meanwhile may push it out); a Reset clears
// the records this session read, and records stored since stay.
ResultsStore::Change ResultsSession::changeForBack() const {
    return [reset = change_ == Change::kReset, read = read_, entered = finished_,
            name = typedName_](const QByteArray& now) -> std::optional<QByteArray> {
        ResultsTable table = resultscodec::decode(now);
        if (reset) {
            table.clearRecordsOf(*read);
        } else if (!table.insert(entered, name)) {
            return std::nullopt;
        }
        return resultscodec::encode(table);
    };
}

void ResultsSession::notify() {
    if (changed) {
        changed();
    }
}
