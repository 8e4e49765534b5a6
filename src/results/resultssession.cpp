// SPDX-License-Identifier: MIT
#include "results/resultssession.h"

#include "results/resultscodec.h"

namespace pylko {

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
    change_ = entryRow_ ? Change::Entry : Change::NoChange;
    notEntered_ = finished_.elapsedSeconds != 0 && !entryRow_;
    startWaiting(Visit::Read);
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
    if (visit_ == Visit::Read) {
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
            if (keeper && landing->outcome.kind == FileOutcome::Kind::Busy) {
                keeper(change);
            }
        };
    }
    runner_.run(std::move(work), [this, generation, landing] {
        if (generation != generation_) {
            return;
        }
        inFlight_ = false;
        if (visit_ == Visit::Read) {
            readLanded(landing->outcome, landing->bytes);
        } else if (visit_ == Visit::Write) {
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
    if (busy.holder == FileOutcome::Holder::Pylko) {
        return now - waitStartedAt_ >= kPylkoPatienceMs;
    }
    if (!foreignSince_) {
        foreignSince_ = visitStartedAt_;
    }
    return now - *foreignSince_ >= kPatienceMs;
}

void ResultsSession::readLanded(const FileOutcome& outcome, const QByteArray& bytes) {
    outcome_ = outcome;
    if (outcome.kind == FileOutcome::Kind::Busy) {
        if (patienceOver(outcome)) {
            message_ = Message::AskRead;
        } else {
            nextVisitAt_ = clock_() + kVisitIntervalMs;
        }
        return;
    }
    visit_ = Visit::NoVisit;
    if (outcome.kind == FileOutcome::Kind::Done || outcome.kind == FileOutcome::Kind::Missing) {
        takeTable(bytes);
    } else {
        message_ = Message::ReadFailed;
    }
}

void ResultsSession::writeLanded(const FileOutcome& outcome) {
    outcome_ = outcome;
    if (outcome.kind == FileOutcome::Kind::Done) {
        visit_ = Visit::NoVisit;
        closed_ = true;
    } else if (outcome.kind == FileOutcome::Kind::Busy && !closeAsked_ && !patienceOver(outcome)) {
        nextVisitAt_ = clock_() + kVisitIntervalMs;
    } else if (outcome.written) {
        // Trying again could enter the game twice: it may well be in the file already.
        message_ = Message::MayNotBeStored;
    } else {
        message_ = Message::AskWrite;
    }
}

// The table as read at last: the entry waiting for its name is ranked in it again, and keeps
// what was typed; a game that does not rank in the file's table leaves the window.
void ResultsSession::takeTable(const QByteArray& bytes) {
    read_ = resultscodec::decode(bytes);
    table_ = *read_;
    entryRow_ = change_ == Change::Entry ? table_.insert(finished_, typedName_) : std::nullopt;
    if (!entryRow_) {
        leaveTable();
    }
}

// The entry, if any, goes: the game is told as not entered.
void ResultsSession::leaveTable() {
    if (change_ == Change::Entry) {
        change_ = Change::NoChange;
    }
    notEntered_ = finished_.elapsedSeconds != 0 && change_ != Change::Reset;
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
    if (!read_ || visit_ == Visit::Write) {
        return;  // nothing read, nothing to clear
    }
    table_.reset();
    change_ = Change::Reset;
    entryRow_.reset();
    typedName_ = placeholder_;
}

// Back stores the name typed, or the Reset; a read still under way is no longer waited for.
void ResultsSession::back() {
    if (visit_ == Visit::Write || message_ != Message::NoMessage) {
        return;  // already on its way, or the player is being asked
    }
    visit_ = Visit::NoVisit;
    nextVisitAt_.reset();
    ++generation_;
    if (change_ == Change::NoChange) {
        closed_ = true;
        return;
    }
    startWaiting(Visit::Write);
}

void ResultsSession::answer(bool tryAgain) {
    const Message asked = message_;
    message_ = Message::NoMessage;
    if (tryAgain) {
        startWaiting(asked == Message::AskRead ? Visit::Read : Visit::Write);
    } else if (asked == Message::AskRead) {
        // Given up: the table stays unread, and so does the entry.
        visit_ = Visit::NoVisit;
        change_ = Change::NoChange;
        leaveTable();
    } else {
        visit_ = Visit::NoVisit;
        closed_ = true;
    }
}

void ResultsSession::told() {
    if (message_ == Message::MayNotBeStored) {
        visit_ = Visit::NoVisit;
        closed_ = true;
    }
    message_ = Message::NoMessage;
}

void ResultsSession::closeRequested() {
    if (message_ != Message::NoMessage) {
        return;
    }
    if (visit_ != Visit::Write) {
        visit_ = Visit::NoVisit;
        ++generation_;
        nextVisitAt_.reset();
        closed_ = true;
        return;
    }
    closeAsked_ = true;
    if (!inFlight_) {
        // Waiting between two tries on a busy file: the player says now whether to wait on.
        nextVisitAt_.reset();
        message_ = Message::AskWrite;
    }
}

void ResultsSession::abandon(Keeper keep) {
    const bool pending = visit_ == Visit::Write && !closed_;
    visit_ = Visit::NoVisit;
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
        if (inFlightWrite_->outcome.kind != FileOutcome::Kind::Busy) {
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
    return [reset = change_ == Change::Reset, read = read_, entered = finished_,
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

}  // namespace pylko
