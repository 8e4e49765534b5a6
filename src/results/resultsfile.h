// SPDX-License-Identifier: MIT
// The results store: the file "pylko.rnk" and the only code that touches it. Every visit
// opens the file afresh, holds an advisory lock (flock) on it only while it reads or writes,
// and closes it again, so that the results windows of two running programs share one file
// without losing each other's entries. A visit never waits for the lock: when another
// program holds it, the visit says so at once (FileOutcome::Kind::Busy), and the caller tries again
// when it likes, so that no window stops answering while it waits. Paths are bytes, as the system
// knows them.
//
// A write is all or nothing: the new table and the old file's bytes after it go to
// "pylko.rnk.new" in the same folder, which is flushed and renamed over the file, and the
// folder is flushed. The writer locks the new file before the rename and holds both locks
// until it is done, so the file at the path is locked from the first read to the end of
// the write; a visitor that locked a file no longer at the path starts over.
//
// While it holds the lock, every visit also holds a read lock (an open file description
// lock, F_OFD_SETLK) on "pylko.rnk.lock", which only copies of pylko take: a visit that finds
// the file busy tests that lock (F_OFD_GETLK, which takes nothing) to tell another copy of
// pylko from another program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <QByteArray>

#include "results/resultscodec.h"
#include "results/resultsstore.h"
#include "results/storesystem.h"

namespace pylko {

// How one visit to the results file went: for a failure, the step that failed and the
// system's error number, for the interface to put into words.
struct FileOutcome {
    enum class Kind {
        Done,     // read or written
        Missing,  // no file, and none could be made: read as empty, which is no fault
        Busy,     // another program holds the lock
        Failed,
    };
    enum class Step {
        NoStep,
        NoFolder,    // no data folder to put the file in
        NotRegular,  // something else than a regular file stands at the path
        Open,
        Lock,
        Replaced,  // the file at the path kept being replaced while it was opened
        Read,
        Reserve,  // the room for the records could not be taken: nothing was written
        Write,
        Sync,  // the disk did not confirm the new table (in place only when `written`)
    };
    // Who holds the lock when the file is busy, as far as the store can tell.
    enum class Holder { Unknown, Pylko, OtherProgram };
    Kind kind = FileOutcome::Kind::Done;
    Step step = FileOutcome::Step::NoStep;
    int error = 0;  // errno of the failed call, 0 when the step failed without one
    // The file at the path may hold the new table: trying again could enter it twice. A
    // write that failed before the new file took the old one's place leaves the old table
    // whole, and says false.
    bool written = false;
    Holder holder = FileOutcome::Holder::Unknown;
    // When busy: the identity of the file at the path (device, inode, change times, size).
    // Every completed write by a copy of pylko puts a new file there, so a holder whose
    // version keeps changing from one busy visit to the next is making progress.
    std::uint64_t version = 0;

    static FileOutcome failed(Step step, int error, bool written = false) {
        return {FileOutcome::Kind::Failed, step, error, written};
    }
};

class ResultsFile : public ResultsStore {
public:
    // The bytes the table takes at the start of the file.
    static constexpr int kBytes = resultscodec::kTableBytes;

    // pylko/pylko.rnk in the player's data directory: $XDG_DATA_HOME when it is an absolute
    // path, else $HOME/.local/share, byte for byte as the environment gives them. The
    // directory is made when missing. Empty when there is no home directory to put it in.
    static QByteArray defaultPath();

    explicit ResultsFile(QByteArray path) : path_(std::move(path)) {}
    const QByteArray& path() const override { return path_; }

    // How the new file's bytes are brought to the disk: fsync, unless a test slows it down.
    using Sync = std::function<int(int fd)>;
    void setSync(Sync sync) { sync_ = std::move(sync); }

    // The system calls the visits make; the direct ones unless a test stages a race. Not
    // owned: it must outlive the visits.
    void setSystem(StoreSystem* system) { system_ = system; }

    // The first 240 bytes, read in one piece under a shared lock; shorter when the file is.
    // FileOutcome::Kind::Busy while another program writes.
    // A missing file is created empty. Anything but a regular file is left alone, unopened.
    FileOutcome load(QByteArray& bytes) const override;

    // Under an exclusive lock (FileOutcome::Kind::Busy while another program reads or writes):
    // reads the file as it is now (as load does) and hands its bytes to `change`; what that returns
    // (240 bytes) takes the place of the file's first bytes, the rest kept byte for byte, all or
    // nothing (see above). Nothing is written when it returns nothing. The new file gets the old
    // one's mode (and owner, where the system allows). A symbolic link at the path stays one: the
    // file it names is replaced. Where the folder takes no new file but the file may be written,
    // the table is written in place, its room reserved first.
    FileOutcome update(const Change& change) const override;

private:
    QByteArray path_;
    Sync sync_;
    StoreSystem* system_ = nullptr;
};

}  // namespace pylko
