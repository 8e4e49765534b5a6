// SPDX-License-Identifier: MIT
// The store between its system calls: what another program or a failing disk does between
// the stat, the open, the lock, the writes, the flushes and the rename, staged through the
// store's system calls; and who holds a busy file.
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <future>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFileInfo>

#include "filefaults.h"
#include "resultsfixture.h"
#include "support/stagedsystem.h"

using namespace pylko;

namespace {

using Call = StagedSystem::Call;

const QByteArray kCarol = record("carol", 40, 400).repeated(15);
const QByteArray kDave = record("dave", 50, 500).repeated(15);
const QByteArray kTail("bytes after the table, another program's");
// carol's table with abc's 3x3 game of one move at rank 1 of its band.
const QByteArray kCarolWithAbc = kCarol.left(80) + record("abc", 1, 30) + kCarol.mid(96);

class Races : public ResultsFixture {
public:
    StagedSystem system;
    // The paths as the system names them, for the records of the staged calls.
    QByteArray file;
    QByteArray fresh;
    QByteArray folder;

    Races() {
        folder = QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath());
        file = folder + "/pylko.rnk";
        fresh = file + ".new";
        store.setSystem(&system);
    }
    FileOutcome enterAbc() { return storeEntry(game(3, 1, 30), u"abc"_qs); }
    // Puts a file holding `bytes` in the results file's place, as a program that writes a
    // new file and renames it over the old one does.
    void replaceFile(const QByteArray& bytes) {
        const QString other = dir.filePath(QStringLiteral("other"));
        ASSERT_TRUE(testsupport::writeFile(other, bytes));
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), file.constData()), 0);
    }
    bool isFifo() const {
        struct stat st {};
        return ::stat(file.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    bool freshLeft() const { return QFileInfo::exists(QFile::decodeName(fresh)); }
};

// Runs `stage` once, before the first `call` on `path`.
std::function<std::optional<long>(Call, const QByteArray&)> once(Call call, QByteArray path,
                                                                 std::function<void()> stage) {
    auto done = std::make_shared<bool>(false);
    return [=](Call c, const QByteArray& p) -> std::optional<long> {
        if (c == call && p == path && !*done) {
            *done = true;
            stage();
        }
        return std::nullopt;
    };
}

// Answers the first `call` on `path` with a failure of `error`.
std::function<std::optional<long>(Call, const QByteArray&)> failing(Call call, QByteArray path,
                                                                    int error) {
    auto done = std::make_shared<bool>(false);
    return [=](Call c, const QByteArray& p) -> std::optional<long> {
        if (c == call && p == path && !*done) {
            *done = true;
            errno = error;
            return -1;
        }
        return std::nullopt;
    };
}

TEST_F(Races, AFileReplacedBetweenTheOpenAndTheLockTakesTheEntry) {
    writeFile(kCarol);
    system.before = once(Call::Flock, file, [this] { replaceFile(kDave); });
    const FileOutcome outcome = enterAbc();
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Done);
    EXPECT_EQ(fileBytes().toHex(' '),
              (kDave.left(80) + record("abc", 1, 30) + kDave.mid(96)).toHex(' '))
        << "the entry went to the file now at the path, and dave's table stayed";
}

TEST_F(Races, AFileDeletedBetweenTheOpenAndTheLockIsMadeAfresh) {
    writeFile(kCarol);
    system.before = once(Call::Flock, file, [this] { ::unlink(file.constData()); });
    EXPECT_EQ(enterAbc().kind, FileOutcome::Kind::Done);
    EXPECT_EQ(
        fileBytes().toHex(' '),
        (kNewFileRecord.repeated(5) + record("abc", 1, 30) + kNewFileRecord.repeated(9)).toHex(' '))
        << "not carol's table, which is no longer at the path";
}

TEST_F(Races, AFileReplacedAtEveryAttemptIsToldAndTheLastOneStays) {
    writeFile(kCarol);
    system.before = [this](Call c, const QByteArray& p) -> std::optional<long> {
        if (c == Call::Flock && p == file) {
            replaceFile(kDave);
        }
        return std::nullopt;
    };
    const FileOutcome outcome = enterAbc();
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Failed);
    EXPECT_EQ(outcome.step, FileOutcome::Step::Replaced);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(fileBytes(), kDave);
}

TEST_F(Races, AFifoSwappedInBetweenTheStatAndTheOpenIsLeftAlone) {
    writeFile(kCarol);
    system.before = once(Call::Open, file, [this] {
        ::unlink(file.constData());
        ::mkfifo(file.constData(), 0644);
    });
    const FileOutcome outcome = enterAbc();
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Failed);
    EXPECT_EQ(outcome.step, FileOutcome::Step::NotRegular);
    EXPECT_TRUE(isFifo()) << "nothing took the FIFO's place";
    EXPECT_FALSE(freshLeft());
}

// Opening a device or a FIFO can do something of its own (a tape rewinds): what is no
// regular file at the stat is never opened.
TEST_F(Races, WhatIsNoRegularFileIsNeverOpened) {
    ASSERT_EQ(::mkfifo(file.constData(), 0644), 0);
    QByteArray bytes;
    EXPECT_EQ(store.load(bytes).step, FileOutcome::Step::NotRegular);
    EXPECT_EQ(enterAbc().step, FileOutcome::Step::NotRegular);
    EXPECT_EQ(system.count(Call::Open, file), 0);
}

// A write that stops part way, or whose new file the disk does not confirm, leaves the old
// file whole, every byte of it, and says that nothing of the new table is in it.
struct CutShortCase : testsupport::NamedCase {
    std::function<void(Races&)> stage;
    FileOutcome::Step step;
    int error;
    bool written;
    bool newTable;  // else the old one, byte for byte
};

class CutShort : public Races, public testing::WithParamInterface<CutShortCase> {};

TEST_P(CutShort, LeavesTheWholeOldTableOrTheWholeNewOneAndSaysWhich) {
    const CutShortCase& c = GetParam();
    writeFile(kCarol + kTail);
    c.stage(*this);
    const FileOutcome outcome = enterAbc();
    EXPECT_EQ(outcome.kind, c.step == FileOutcome::Step::NoStep ? FileOutcome::Kind::Done
                                                                : FileOutcome::Kind::Failed);
    EXPECT_EQ(outcome.step, c.step);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(outcome.written, c.written);
    EXPECT_EQ(fileBytes().toHex(' '), ((c.newTable ? kCarolWithAbc : kCarol) + kTail).toHex(' '));
    EXPECT_FALSE(freshLeft()) << "no new file is left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutShort,
    testing::Values(
        CutShortCase{{"ShortWriteThenFullDisk"},
                     [](Races& t) {
                         auto calls = std::make_shared<int>(0);
                         t.system.write = [&t, calls](int fd, const void* b, std::size_t n,
                                                      off_t at) -> ssize_t {
                             if ((*calls)++ == 0) {
                                 return t.system.direct(fd, b, n / 2, at);
                             }
                             errno = ENOSPC;
                             return -1;
                         };
                     },
                     FileOutcome::Step::Write,
                     ENOSPC,
                     false,
                     false},
        CutShortCase{{"FailingFlushOfTheNewFile"},
                     [](Races& t) { t.system.before = failing(Call::Fsync, t.fresh, EIO); },
                     FileOutcome::Step::Sync,
                     EIO,
                     false,
                     false},
        CutShortCase{{"FailingCopyOfTheTail"},
                     [](Races& t) {
                         auto reads = std::make_shared<int>(0);
                         t.system.before = [&t, reads](Call c,
                                                       const QByteArray& p) -> std::optional<long> {
                             // The first read is the table's, the next the tail's.
                             if (c == Call::Pread && p == t.file && (*reads)++ == 1) {
                                 errno = EIO;
                                 return -1;
                             }
                             return std::nullopt;
                         };
                     },
                     FileOutcome::Step::Read,
                     EIO,
                     false,
                     false},
        CutShortCase{{"FailingRename"},
                     [](Races& t) { t.system.before = failing(Call::Rename, t.fresh, EXDEV); },
                     FileOutcome::Step::Write,
                     EXDEV,
                     false,
                     false},
        // A network file system can report a rename its server made: the file decides.
        CutShortCase{{"RenameMadeButReportedFailed"},
                     [](Races& t) {
                         t.system.before = [&t](Call c,
                                                const QByteArray& p) -> std::optional<long> {
                             if (c == Call::Rename && p == t.fresh) {
                                 ::rename(t.fresh.constData(), t.file.constData());
                                 errno = EIO;
                                 return -1;
                             }
                             return std::nullopt;
                         };
                     },
                     FileOutcome::Step::NoStep,
                     0,
                     true,
                     true},
        // The new file is in place: only the folder's entry for it may not be on the disk.
        CutShortCase{{"FailingFlushOfTheFolder"},
                     [](Races& t) { t.system.before = failing(Call::Fsync, t.folder, EIO); },
                     FileOutcome::Step::Sync,
                     EIO,
                     true,
                     true}),
    testsupport::CaseName{});

// A copy killed in the middle of its write leaves the old table whole; its lock goes with it,
// and the next write gets in and clears what it left.
TEST_F(Races, ACopyKilledMidWriteLeavesTheOldTable) {
    writeFile(kCarol + kTail);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        system.write = [this](int fd, const void* b, std::size_t n, off_t at) -> ssize_t {
            system.direct(fd, b, n / 2, at);
            ::raise(SIGKILL);
            return -1;
        };
        enterAbc();
        ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(fileBytes(), kCarol + kTail);
    EXPECT_TRUE(freshLeft()) << "the half-written new file is what the copy left";
    system.write = nullptr;
    EXPECT_EQ(enterAbc().kind, FileOutcome::Kind::Done);
    EXPECT_EQ(fileBytes(), kCarolWithAbc + kTail);
    EXPECT_FALSE(freshLeft());
}

// From the first read to the end of the write, the file at the path is locked: before the
// rename the old one, after it the new one, which is locked before it takes the old one's
// place. Another copy that opens either is told the file is busy, by another copy of pylko.
TEST_F(Races, TheLockHoldsAcrossTheRenameUntilTheWriteIsDone) {
    writeFile(kCarol);
    std::promise<void> inFolderFlush, release;
    std::shared_future<void> released = release.get_future().share();
    std::once_flag told;
    system.before = once(Call::Fsync, folder, [&] {
        std::call_once(told, [&] { inFolderFlush.set_value(); });
        released.wait();
    });
    FileOutcome first;
    std::thread writer([&] {
        first = enterAbc();
        // A write that never flushes the folder ends the wait too, and fails below.
        std::call_once(told, [&] { inFolderFlush.set_value(); });
    });
    inFolderFlush.get_future().wait();
    ResultsFile other(store.path());
    const FileOutcome second = other.update([](const QByteArray&) {
        return std::optional<QByteArray>(resultscodec::encode(ResultsTable()));
    });
    QByteArray bytes;
    const FileOutcome read = other.load(bytes);
    release.set_value();
    writer.join();
    EXPECT_EQ(system.count(Call::Fsync, folder), 1);
    EXPECT_EQ(second.kind, FileOutcome::Kind::Busy);
    EXPECT_EQ(second.holder, FileOutcome::Holder::Pylko);
    EXPECT_EQ(read.kind, FileOutcome::Kind::Busy);
    EXPECT_EQ(first.kind, FileOutcome::Kind::Done);
    EXPECT_EQ(fileBytes(), kCarolWithAbc);
}

TEST_F(Races, TheNewFileKeepsTheOldOnesMode) {
    writeFile(kCarol);
    ASSERT_EQ(::chmod(file.constData(), 0640), 0);
    EXPECT_EQ(enterAbc().kind, FileOutcome::Kind::Done);
    struct stat st {};
    ASSERT_EQ(::stat(file.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A link the player made to keep the results elsewhere stays a link to the new table.
TEST_F(Races, ASymbolicLinkAtThePathStaysOne) {
    const QByteArray elsewhere = folder + "/elsewhere.rnk";
    ASSERT_TRUE(testsupport::writeFile(QFile::decodeName(elsewhere), kCarol));
    ASSERT_EQ(::symlink(elsewhere.constData(), file.constData()), 0);
    EXPECT_EQ(enterAbc().kind, FileOutcome::Kind::Done);
    struct stat st {};
    ASSERT_EQ(::lstat(file.constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testsupport::fileBytes(QFile::decodeName(elsewhere)), kCarolWithAbc);
}

// A shared folder that takes no new file, with a file the player may write: the table goes
// into the file itself, as it did before writes were made whole.
TEST_F(Races, AFolderThatTakesNoNewFileHasTheTableWrittenInPlace) {
    writeFile(kCarol);
    struct stat before {};
    ASSERT_EQ(::stat(file.constData(), &before), 0);
    filefaults::ReadOnly folderOnly(dir.path());
    if (!folderOnly.holds()) {
        GTEST_SKIP() << "this system cannot make the folder read-only for this user";
    }
    const FileOutcome outcome = enterAbc();
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Done);
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(fileBytes(), kCarolWithAbc);
    struct stat after {};
    ASSERT_EQ(::stat(file.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// Written in place, a write cut short part way leaves part of the new table in the file, and
// says so: trying again could enter the game twice.
TEST_F(Races, AWriteInPlaceCutShortSaysPartOfTheNewTableMayBeThere) {
    writeFile(kCarol);
    filefaults::ReadOnly folderOnly(dir.path());
    if (!folderOnly.holds()) {
        GTEST_SKIP() << "this system cannot make the folder read-only for this user";
    }
    auto calls = std::make_shared<int>(0);
    system.write = [this, calls](int fd, const void* b, std::size_t n, off_t at) -> ssize_t {
        if ((*calls)++ == 0) {
            return system.direct(fd, b, n / 2, at);
        }
        errno = ENOSPC;
        return -1;
    };
    const FileOutcome outcome = enterAbc();
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Failed);
    EXPECT_EQ(outcome.step, FileOutcome::Step::Write);
    EXPECT_EQ(outcome.error, ENOSPC);
    EXPECT_TRUE(outcome.written);
}

// Who holds a busy file: copies of pylko mark it on a side file that only they lock.
struct HolderCase : testsupport::NamedCase {
    // Holds the file until the returned object goes.
    std::function<std::shared_ptr<void>(Races&)> hold;
    FileOutcome::Holder holder;
};

class Holders : public Races, public testing::WithParamInterface<HolderCase> {};

// Another copy of pylko, paused in a visit through the staged calls on its own thread.
std::shared_ptr<void> pylkoVisit(Races& t, Call pausedAt, const QByteArray& on, bool writing) {
    struct Copy {
        StagedSystem system;
        ResultsFile store;
        std::promise<void> paused, release;
        std::once_flag told;
        std::thread thread;
        explicit Copy(const QByteArray& path) : store(path) {}
        ~Copy() {
            release.set_value();
            thread.join();
        }
    };
    auto copy = std::make_shared<Copy>(t.store.path());
    copy->store.setSystem(&copy->system);
    auto future = copy->release.get_future().share();
    copy->system.before = once(pausedAt, on, [copy = copy.get(), future] {
        std::call_once(copy->told, [copy] { copy->paused.set_value(); });
        future.wait();
    });
    copy->thread = std::thread([copy = copy.get(), writing] {
        if (writing) {
            copy->store.update([](const QByteArray& now) { return std::optional(now); });
        } else {
            QByteArray bytes;
            copy->store.load(bytes);
        }
        // A visit that never came to its pause ends the wait too: the file is then free.
        std::call_once(copy->told, [copy] { copy->paused.set_value(); });
    });
    copy->paused.get_future().wait();
    return copy;
}

TEST_P(Holders, AreToldWhenTheFileIsBusy) {
    writeFile(kCarol);
    const std::shared_ptr<void> held = GetParam().hold(*this);
    const FileOutcome outcome = enterAbc();
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Busy);
    EXPECT_EQ(outcome.holder, GetParam().holder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Holders,
    testing::Values(HolderCase{{"AnotherProgramsLock"},
                               [](Races& t) -> std::shared_ptr<void> {
                                   auto lock = std::make_shared<filefaults::HeldLock>(t.path);
                                   EXPECT_TRUE(lock->holds());
                                   return lock;
                               },
                               FileOutcome::Holder::OtherProgram},
                    HolderCase{{"AnotherProgramsLockAfterPylkosVisits"},
                               [](Races& t) -> std::shared_ptr<void> {
                                   QByteArray bytes;
                                   EXPECT_EQ(t.store.load(bytes).kind, FileOutcome::Kind::Done);
                                   EXPECT_TRUE(
                                       QFileInfo::exists(QFile::decodeName(t.file + ".lock")));
                                   auto lock = std::make_shared<filefaults::HeldLock>(t.path);
                                   EXPECT_TRUE(lock->holds());
                                   return lock;
                               },
                               FileOutcome::Holder::OtherProgram},
                    HolderCase{{"AnotherCopyWriting"},
                               [](Races& t) { return pylkoVisit(t, Call::Pwrite, t.fresh, true); },
                               FileOutcome::Holder::Pylko},
                    HolderCase{{"AnotherCopyReading"},
                               [](Races& t) { return pylkoVisit(t, Call::Pread, t.file, false); },
                               FileOutcome::Holder::Pylko}),
    testsupport::CaseName{});

// A holder that completes writes puts a new file at the path each time: the busy visits see
// another version. One that sits on the lock shows the same one.
TEST_F(Races, ABusyFilesVersionChangesWhenItsHolderWrites) {
    writeFile(kCarol);
    const auto busyVersion = [this] {
        filefaults::HeldLock lock(path);
        EXPECT_TRUE(lock.holds());
        const FileOutcome outcome = enterAbc();
        EXPECT_EQ(outcome.kind, FileOutcome::Kind::Busy);
        return outcome.version;
    };
    const std::uint64_t first = busyVersion();
    EXPECT_EQ(busyVersion(), first);
    ResultsFile other(store.path());
    ASSERT_EQ(other.update([](const QByteArray& now) { return std::optional(now); }).kind,
              FileOutcome::Kind::Done);
    EXPECT_NE(busyVersion(), first);
}

}  // namespace
