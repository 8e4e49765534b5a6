// SPDX-License-Identifier: MIT
// The results store: the file "pylko.rnk" and the only code that touches it. Every visit
// opens the file afresh, holds an advisory lock on it only while it reads or writes, and
// closes it again, so that the results windows of two running programs share one file
// without losing each other's entries. A visit never waits for the lock: when another
// program holds it, the visit says so at once (kBusy), and the caller tries again when it
// likes, so that no window stops answering while it waits. Paths are bytes, as the system
// knows them.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QByteArray>

#include "results/resultsstore.h"

// How one visit to the results file went: for a failure, the step that failed and the
// system's error number, for the interface to put into words.
struct FileOutcome {
    enum Kind {
        kDone,     // read or written
        kMissing,  // no file, and none could be made: read as empty, which is no fault
        kBusy,     // another program holds the lock
        kFailed,
    };
    enum Step {
        kNoStep,
        kNoFolder,    // no data folder to put the file in
        kNotRegular,  // something else than a regular file stands at the path
        kOpen,
        kLock,
        kReplaced,  // the file at the path kept being replaced while it was opened
        kRead,
        kReserve,  // the room for the records could not be taken: nothing was written
        kWrite,
        kSync,  // the bytes were written, but the disk did not confirm them
    };
    // Who holds the file when it is busy, when the store can tell.
    enum Holder {
        kUnknownHolder,
        kPylko,  // another copy of this program
        kOtherProgram,
    };
    Kind kind = kDone;
    Step step = kNoStep;
    int error = 0;                   // errno of the failed call, 0 when the step failed without one
    bool written = false;            // some bytes of the new table may have reached the file
    Holder holder = kUnknownHolder;  // for kBusy

    static FileOutcome failed(Step step, int error, bool written = false) {
        return {kFailed, step, error, written};
    }
};

class ResultsFile : public ResultsStore {
public:
    // Records and bytes the table takes at the start of the file.
    static constexpr int kRecords = 15;
    static constexpr int kBytes = 240;

    // pylko/pylko.rnk in the player's data directory: $XDG_DATA_HOME when it is an absolute
    // path, else $HOME/.local/share, byte for byte as the environment gives them. The
    // directory is made when missing. Empty when there is no home directory to put it in.
    static QByteArray defaultPath();

    explicit ResultsFile(QByteArray path) : path_(std::move(path)) {}
    const QByteArray& path() const override { return path_; }

    // How the written bytes are brought to the disk: fsync, unless a test slows it down.
    using Sync = std::function<int(int fd)>;
    void setSync(Sync sync) { sync_ = std::move(sync); }

    // The first 240 bytes, read in one piece under a shared lock; shorter when the file is.
    // kBusy while another program writes.
    // A missing file is created empty. Anything but a regular file is left alone, unopened.
    FileOutcome load(QByteArray& bytes) const override;

    // Under an exclusive lock (kBusy while another program reads or writes): reads the file as it
    // is now (as load does) and hands its bytes to `change`; what that returns (240 bytes) is
    // written at offset 0 in one write and flushed to the disk. Nothing is written when it returns
    // nothing. The file is never shortened, never replaced, and a failure before the write leaves
    // its bytes as they were.
    FileOutcome update(const Change& change) const override;

private:
    QByteArray path_;
    Sync sync_;
};
