// SPDX-License-Identifier: MIT
// One opening of the results: the table as read, the change Back makes (the game just
// finished entered under its name, or a Reset), and the visits to the store that read and
// write it. It is told the time and runs its visits through a runner, so that it never waits
// on the disk itself; the window shows what it says and asks the player what it asks.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <QByteArray>
#include <QString>

#include "game/finishedgame.h"
#include "results/resultsfile.h"
#include "results/resultsstore.h"
#include "results/resultstable.h"

namespace pylko {

// Runs one visit away from the caller's thread, then `landed` back on it, unless the
// caller has gone meanwhile.
class VisitRunner {
public:
    virtual ~VisitRunner() = default;
    virtual void run(std::function<void()> visit, std::function<void()> landed) = 0;
};

class ResultsSession {
public:
    using Clock = std::function<qint64()>;  // milliseconds on a clock that never goes back

    // How long a visit tries a file that another program holds before the player is asked
    // whether to go on; another copy of pylko, which lets go as soon as its disk has the
    // table, is waited for quietly much longer. Tries come this often.
    static constexpr qint64 kPatienceMs = 1000;
    static constexpr qint64 kPylkoPatienceMs = 60000;
    static constexpr qint64 kVisitIntervalMs = 20;

    // What the window says now, about `outcome()`.
    enum class Message {
        NoMessage,
        ReadFailed,      // tell: the table could not be read
        AskRead,         // ask: the file is still busy; go on trying to read it?
        AskWrite,        // ask: the change is not stored; go on trying?
        MayNotBeStored,  // tell: the bytes went out, but the disk did not confirm them
    };
    enum class Change { NoChange, Entry, Reset };

    // `placeholder` is the name an entry has until one is typed.
    ResultsSession(std::shared_ptr<const ResultsStore> store, VisitRunner& runner, Clock clock,
                   const FinishedGame& finished, QString placeholder);

    // Whatever a visit that lands changes, the window hears of it here.
    std::function<void()> changed;

    void open();  // the first read
    void tick();  // the time asked by nextVisitAt() has come
    void typeName(const QString& name);
    void reset();
    void back();
    void answer(bool tryAgain);  // to kAskRead and kAskWrite
    void told();                 // kReadFailed and kMayNotBeStored were shown
    // The window's frame. Before Back nothing is stored; after it the window closes once the
    // change is stored, and a file that is busy is asked about at once.
    void closeRequested();
    // The window goes while Back's change still waits for the file: `keep` is handed the
    // change, to store it without the window, once it is known that the store does not have
    // it (at once, or when the write at the disk finds the file busy), and the session ends.
    using Keeper = std::function<void(ResultsStore::Change)>;
    void abandon(Keeper keep);

    const ResultsTable& table() const { return table_; }  // as the rows show it
    const std::optional<ResultsTable>& read() const { return read_; }
    bool isRead() const { return read_.has_value(); }
    bool reading() const { return visit_ == Visit::Read; }
    bool waiting() const { return visit_ != Visit::NoVisit; }
    bool writing() const { return visit_ == Visit::Write; }
    std::optional<int> entryRow() const { return entryRow_; }
    const QString& typedName() const { return typedName_; }
    Change change() const { return change_; }
    bool notEntered() const { return notEntered_; }
    const FinishedGame& finished() const { return finished_; }
    Message message() const { return message_; }
    const FileOutcome& outcome() const { return outcome_; }
    bool closed() const { return closed_; }
    std::optional<qint64> nextVisitAt() const { return nextVisitAt_; }

private:
    enum class Visit { NoVisit, Read, Write };
    void startWaiting(Visit visit);
    void visit();
    void readLanded(const FileOutcome& outcome, const QByteArray& bytes);
    void writeLanded(const FileOutcome& outcome);
    bool patienceOver(const FileOutcome& busy);
    void takeTable(const QByteArray& bytes);
    void leaveTable();
    ResultsStore::Change changeForBack() const;
    void notify();

    std::shared_ptr<const ResultsStore> store_;
    VisitRunner& runner_;
    Clock clock_;
    FinishedGame finished_;
    QString placeholder_;
    ResultsTable table_;
    std::optional<ResultsTable> read_;
    Change change_ = Change::NoChange;
    std::optional<int> entryRow_;
    QString typedName_;
    bool notEntered_ = false;
    Visit visit_ = Visit::NoVisit;
    bool inFlight_ = false;
    int generation_ = 0;  // a landing of an earlier visit is left alone
    qint64 visitStartedAt_ = 0;
    qint64 waitStartedAt_ = 0;
    std::optional<qint64> foreignSince_;  // the first try that found a holder not pylko
    std::optional<qint64> nextVisitAt_;
    bool closeAsked_ = false;
    Message message_ = Message::NoMessage;
    FileOutcome outcome_;
    bool closed_ = false;
    // The write at the disk, shared with it: a write that finds the file busy after the
    // session was abandoned hands its change to the keeper itself.
    struct InFlight {
        std::mutex mutex;
        bool finished = false;
        FileOutcome outcome;
        Keeper keeper;
    };
    std::shared_ptr<InFlight> inFlightWrite_;
};

}  // namespace pylko
