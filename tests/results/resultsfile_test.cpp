// SPDX-License-Identifier: MIT
// The results store: where the file is, reading and writing it under the lock, and the file
// system's faults it must survive without harm to the file.
#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFileInfo>

#include "filefaults.h"
#include "resultsfixture.h"
#include "support/environmentscope.h"

using namespace pylko;

namespace {

using testsupport::EnvironmentScope;

// The files this process brought to the disk, by the paths of their descriptors.
std::mutex syncedMutex;
QStringList synced;

// The home the password database gives while a test sets one, so that a test of the home
// taken from it makes its folders in a temporary folder of its own.
QByteArray accountHome;

}  // namespace

extern "C" struct passwd* getpwuid(uid_t uid) {
    static const auto real =
        reinterpret_cast<struct passwd* (*)(uid_t)>(::dlsym(RTLD_NEXT, "getpwuid"));
    struct passwd* entry = real(uid);
    if (entry == nullptr || accountHome.isEmpty()) {
        return entry;
    }
    static thread_local struct passwd changed;
    changed = *entry;
    changed.pw_dir = accountHome.data();
    return &changed;
}

// The program's own fsync calls come here first: nothing else can tell whether a write was
// brought to the disk.
extern "C" int fsync(int fd) {
    {
        const std::lock_guard<std::mutex> hold(syncedMutex);
        synced << QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
    }
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

struct XdgCase : testsupport::NamedCase {
    const char* xdgDataHome;     // nullptr: not set; "<abs>": an absolute directory of the test
    bool underXdg;               // else under $HOME/.local/share
    const char* home = "<abs>";  // $HOME, "<abs>" as above; a relative one is no home at all
};

class DefaultPath : public testing::TestWithParam<XdgCase> {};

TEST_P(DefaultPath, IsInThePlayersDataDirectoryAsTheXdgRulesSay) {
    const XdgCase& c = GetParam();
    QTemporaryDir home, xdg, work, account;
    accountHome = QFile::encodeName(account.path());
    const QString oldWork = QDir::currentPath();
    QDir::setCurrent(work.path());
    const QByteArray value = c.xdgDataHome == nullptr               ? QByteArray()
                             : QByteArray(c.xdgDataHome) == "<abs>" ? QFile::encodeName(xdg.path())
                                                                    : QByteArray(c.xdgDataHome);
    EnvironmentScope environment;
    environment.set("HOME", QByteArray(c.home) == "<abs>" ? QFile::encodeName(home.path())
                                                          : QByteArray(c.home));
    if (value.isNull()) {
        environment.unset("XDG_DATA_HOME");
    } else {
        environment.set("XDG_DATA_HOME", value);
    }
    const QString homeDir = QByteArray(c.home) == "<abs>" ? home.path() : account.path();
    const QString expected =
        c.underXdg ? xdg.filePath(QStringLiteral("pylko/pylko.rnk"))
                   : QDir(homeDir).filePath(QStringLiteral(".local/share/pylko/pylko.rnk"));
    EXPECT_EQ(ResultsFile::defaultPath(), QFile::encodeName(expected));
    EXPECT_TRUE(QFileInfo(expected).dir().exists()) << "the directory is made";
    EXPECT_TRUE(QDir(work.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot))
        << "nothing is made under the working directory";
    QDir::setCurrent(oldWork);
    accountHome.clear();
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultPath,
                         testing::Values(XdgCase{{"Absolute"}, "<abs>", true},
                                         XdgCase{{"Relative"}, "data", false},
                                         XdgCase{{"DotRelative"}, "./data", false},
                                         XdgCase{{"Empty"}, "", false},
                                         XdgCase{{"Unset"}, nullptr, false},
                                         // The password database's home, not one under the
                                         // working directory.
                                         XdgCase{{"RelativeHome"}, nullptr, false, "home"}),
                         testsupport::CaseName{});

// The environment's bytes are the path: a folder named in another encoding than UTF-8 is
// that folder, not one with U+FFFD in its name.
TEST(DefaultPathBytes, AreTheEnvironmentsAsTheyAre) {
    QTemporaryDir root;
    const QByteArray xdg =
        QFile::encodeName(root.path()) + "/\x83\x66\x81\x5B\x83\x5E";  // Shift_JIS
    EnvironmentScope environment;
    environment.set("XDG_DATA_HOME", xdg);
    EXPECT_EQ(ResultsFile::defaultPath(), xdg + "/pylko/pylko.rnk");
    struct stat st {};
    EXPECT_EQ(::stat((xdg + "/pylko").constData(), &st), 0) << "the folder is made there";
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

class Store : public ResultsFixture {};

TEST_F(Store, NoFileIsMadeEmptyAndStaysEmptyUntilSomethingIsWritten) {
    FileOutcome outcome;
    const ResultsTable table = loaded(&outcome);
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Done);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(table, ResultsTable(resultscodec::decode(QByteArray())));
    EXPECT_EQ(storeEntry(game(2, 1000, 3601), u"x"_qs).kind, FileOutcome::Kind::Done)
        << "a game that does not rank writes nothing";
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(Store, TheTailAfterTheFifteenthRecordSurvivesAWrite) {
    const QByteArray tail("sixty bytes of something that is not ours to touch, at all!!");
    ASSERT_EQ(tail.size(), 60);
    writeFile(kResetRecord.repeated(15) + tail);
    EXPECT_EQ(storeEntry(game(4, 9, 99), u"z"_qs).kind, FileOutcome::Kind::Done);
    const QByteArray bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 300);
    EXPECT_EQ(bytes.mid(240), tail);
    EXPECT_EQ(bytes.mid(160, 16), record("z", 9, 99));
}

TEST_F(Store, ResetWritesFifteenResetRecords) {
    writeFile(record("abcdefghij", 3, 30).repeated(15));
    EXPECT_EQ(storeReset().kind, FileOutcome::Kind::Done);
    EXPECT_EQ(fileBytes(), kResetRecord.repeated(15));
}

// Two programs with their results windows open at once: each writes its entry into the table
// as the file holds it at its Back, so neither loses the other's.
TEST_F(Store, TwoEntriesOnOnePathBothStay) {
    writeFile(kResetRecord.repeated(15));
    ResultsFile other(store.path());
    EXPECT_EQ(storeEntry(game(3, 5, 50), u"bee"_qs).kind, FileOutcome::Kind::Done);
    EXPECT_EQ(storeEntry(game(3, 10, 100), u"ant"_qs).kind, FileOutcome::Kind::Done);
    EXPECT_EQ(fileBytes().toHex(' '), (kResetRecord.repeated(5) + record("bee", 5, 50) +
                                       record("ant", 10, 100) + kResetRecord.repeated(8))
                                          .toHex(' '));
}

TEST_F(Store, AVisitLeavesNoLockBehind) {
    writeFile(kResetRecord.repeated(15));
    loaded();
    storeReset();
    filefaults::HeldLock lock(path);
    EXPECT_TRUE(lock.holds());
}

// Another program holds the lock, here from a thread of its own, for as long as the test
// likes: every visit says at once that the file is busy, and the first after the release
// gets in. Nothing waits inside the store.
TEST_F(Store, ALockHeldElsewhereMakesEveryVisitBusyUntilItIsReleased) {
    writeFile(kResetRecord.repeated(15));
    std::promise<void> held, release;
    std::thread holder([&] {
        filefaults::HeldLock lock(path);
        EXPECT_TRUE(lock.holds());
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray bytes;
        ASSERT_EQ(store.load(bytes).kind, FileOutcome::Kind::Busy);
        ASSERT_EQ(storeEntry(game(2, 1, 1), u"a"_qs).kind, FileOutcome::Kind::Busy);
    }
    EXPECT_EQ(fileBytes(), kResetRecord.repeated(15));
    release.set_value();
    holder.join();
    EXPECT_EQ(storeEntry(game(2, 1, 1), u"a"_qs).kind, FileOutcome::Kind::Done);
    EXPECT_EQ(fileBytes().left(16), record("a", 1, 1));
}

// A writer has the file to itself: another program's read holds it back, and two readers
// share the file.
TEST_F(Store, AForeignReadHoldsAWriterBackButNotAReader) {
    writeFile(kResetRecord.repeated(15));
    filefaults::HeldLock reading(path, LOCK_SH);
    ASSERT_TRUE(reading.holds());
    EXPECT_EQ(storeReset().kind, FileOutcome::Kind::Busy);
    FileOutcome load;
    loaded(&load);
    EXPECT_EQ(load.kind, FileOutcome::Kind::Done);
    reading.release();
    EXPECT_EQ(storeEntry(game(2, 1, 1), u"a"_qs).kind, FileOutcome::Kind::Done);
}

// The lock is held through the flush: a second copy cannot read a table that is not yet on
// the disk, nor write over it, and keeps its entry for the next try.
TEST_F(Store, ASlowFlushHoldsTheLockUntilItIsDoneAndBothEntriesStay) {
    writeFile(kResetRecord.repeated(15));
    ResultsFile slow(store.path());
    std::promise<void> inFlush, flushDone;
    std::shared_future<void> release = flushDone.get_future().share();
    slow.setSync([&](int fd) {
        inFlush.set_value();
        release.wait();
        return ::fsync(fd);
    });
    FileOutcome slowOutcome;
    std::thread first([&] {
        slowOutcome = slow.update([](const QByteArray& now) {
            ResultsTable table = resultscodec::decode(now);
            table.insert({3, 5, 50}, u"ann"_qs);
            return std::optional<QByteArray>(resultscodec::encode(table));
        });
    });
    inFlush.get_future().wait();
    EXPECT_EQ(storeEntry(game(3, 4, 40), u"bob"_qs).kind, FileOutcome::Kind::Busy);
    flushDone.set_value();
    first.join();
    EXPECT_EQ(slowOutcome.kind, FileOutcome::Kind::Done);
    EXPECT_EQ(storeEntry(game(3, 4, 40), u"bob"_qs).kind, FileOutcome::Kind::Done);
    EXPECT_EQ(fileBytes().mid(80, 32), record("bob", 4, 40) + record("ann", 5, 50));
}

// The new file reaches the disk before it takes the old one's place, and the folder's entry
// for it after.
TEST_F(Store, AWriteIsBroughtToTheDiskAndAReadIsNot) {
    writeFile(kResetRecord.repeated(15));
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const auto syncs = [](const QString& of) {
        const std::lock_guard<std::mutex> hold(syncedMutex);
        return synced.count(of);
    };
    loaded();
    EXPECT_EQ(syncs(folder + u"/pylko.rnk.new"_qs) + syncs(folder), 0);
    EXPECT_EQ(storeEntry(game(2, 1, 1), u"a"_qs).kind, FileOutcome::Kind::Done);
    EXPECT_EQ(syncs(folder + u"/pylko.rnk.new"_qs), 1);
    EXPECT_EQ(syncs(folder), 1);
    EXPECT_EQ(fileBytes().left(16), record("a", 1, 1));
}

TEST_F(Store, AFailedFlushOfTheNewFileLeavesTheOldTableAndSaysSo) {
    writeFile(kResetRecord.repeated(15));
    store.setSync([](int) {
        errno = EIO;
        return -1;
    });
    const FileOutcome outcome = storeEntry(game(2, 1, 1), u"a"_qs);
    EXPECT_EQ(outcome.kind, FileOutcome::Kind::Failed);
    EXPECT_EQ(outcome.step, FileOutcome::Step::Sync);
    EXPECT_EQ(outcome.error, EIO);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(fileBytes(), kResetRecord.repeated(15));
}

// Copy A read the file and pressed Reset; copy B stored a game since; A's Back clears what
// A had read and keeps B's game, at the top of its band.
TEST_F(Store, AResetAtBackKeepsWhatAnotherCopyStoredSince) {
    writeFile(record("carol", 40, 400).repeated(15));
    const ResultsTable shownByA = loaded();
    EXPECT_EQ(storeEntry(game(3, 1, 30), u"bee"_qs).kind, FileOutcome::Kind::Done);
    const FileOutcome reset = store.update([&](const QByteArray& now) {
        ResultsTable table = resultscodec::decode(now);
        table.clearRecordsOf(shownByA);
        return std::optional<QByteArray>(resultscodec::encode(table));
    });
    EXPECT_EQ(reset.kind, FileOutcome::Kind::Done);
    EXPECT_EQ(
        fileBytes().toHex(' '),
        (kResetRecord.repeated(5) + record("bee", 1, 30) + kResetRecord.repeated(9)).toHex(' '));
}

// The results file before each fault case: carol in every row, so that a 3x3 game of one
// move enters at rank 1 of its band.
const QByteArray kCarol = record("carol", 40, 400).repeated(15);

class Fault;
struct FaultCase : testsupport::NamedCase {
    // Makes the fault; what it returns is undone at the end. Returns nothing where this
    // system cannot make the fault.
    std::function<std::shared_ptr<void>(Fault&)> make;
    // Runs between the read of the opening and the write of Back.
    std::function<void(Fault&)> betweenVisits;
    FileOutcome::Kind loadKind;
    FileOutcome::Kind updateKind;
    FileOutcome::Step updateStep;
    // Checks the file system after the write.
    std::function<void(Fault&)> after;
};

class Fault : public ResultsFixture, public testing::WithParamInterface<FaultCase> {
public:
    using ResultsFixture::fileBytes;
    using ResultsFixture::writeFile;
    QString folder() const { return dir.filePath(QStringLiteral("pylko")); }
    QString file() const { return folder() + QStringLiteral("/pylko.rnk"); }
    std::unique_ptr<filefaults::HeldLock> heldLock;

    Fault() {
        QDir().mkpath(folder());
        path = file();
        store = ResultsFile(QFile::encodeName(path));
    }
    bool isFifo() const {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }
    // Puts a file holding `bytes` in the results file's place, as a program that writes a
    // new file and renames it over the old one does.
    void replaceFile(const QByteArray& bytes) {
        const QString other = folder() + QStringLiteral("/other");
        ASSERT_TRUE(testsupport::writeFile(other, bytes));
        ASSERT_EQ(
            ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    }
};

std::shared_ptr<void> carolFile(Fault& t) {
    t.writeFile(kCarol);
    return std::make_shared<int>();
}

TEST_P(Fault, TheStoreSaysWhichStepFailedAndLeavesTheFileAsItWas) {
    const FaultCase& c = GetParam();
    const std::shared_ptr<void> fault = c.make(*this);
    if (fault == nullptr) {
        GTEST_SKIP() << "this system cannot make this fault for this user";
    }
    FileOutcome load;
    loaded(&load);
    EXPECT_EQ(load.kind, c.loadKind);
    if (c.betweenVisits) {
        c.betweenVisits(*this);
    }
    const FileOutcome update = storeEntry(game(3, 1, 30), u"abc"_qs);
    EXPECT_EQ(update.kind, c.updateKind);
    EXPECT_EQ(update.step, c.updateStep);
    EXPECT_EQ(update.written, update.kind == FileOutcome::Kind::Done)
        << "nothing reached the file, unless all of it did";
    if (update.kind == FileOutcome::Kind::Failed && update.step != FileOutcome::Step::NoFolder &&
        update.step != FileOutcome::Step::NotRegular &&
        update.step != FileOutcome::Step::Replaced) {
        EXPECT_NE(update.error, 0) << "the system's reason comes with it";
    }
    c.after(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Fault,
    testing::Values(
        FaultCase{{"ReadOnlyFile"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      t.writeFile(kCarol);
                      auto guard = std::make_shared<filefaults::ReadOnly>(t.path);
                      return guard->holds() ? guard : nullptr;
                  },
                  nullptr,
                  FileOutcome::Kind::Done,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Step::Open,
                  [](Fault& t) { EXPECT_EQ(t.fileBytes(), kCarol); }},
        FaultCase{{"ReadOnlyFolder"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      auto guard = std::make_shared<filefaults::ReadOnly>(t.folder());
                      return guard->holds() ? guard : nullptr;
                  },
                  nullptr,
                  FileOutcome::Kind::Missing,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Step::Open,
                  [](Fault& t) { EXPECT_FALSE(QFileInfo::exists(t.path)); }},
        FaultCase{{"DirectoryInPlace"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      EXPECT_TRUE(QDir().mkpath(t.path));
                      return std::make_shared<int>();
                  },
                  nullptr,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Step::NotRegular,
                  [](Fault& t) {
                      EXPECT_TRUE(QFileInfo(t.path).isDir());
                      EXPECT_TRUE(QDir(t.path).isEmpty());
                  }},
        FaultCase{{"FullDisk"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      auto full = std::make_shared<filefaults::FullFileSystem>(t.folder());
                      return full->holds() ? full : nullptr;
                  },
                  nullptr,
                  FileOutcome::Kind::Done,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Step::Reserve,
                  [](Fault& t) { EXPECT_EQ(t.fileBytes(), QByteArray()); }},
        // Not a fault: the write goes ahead where no room can be reserved beforehand.
        FaultCase{{"NoRoomReservation"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      auto ramfs =
                          std::make_shared<filefaults::NoReservationFileSystem>(t.folder());
                      if (!ramfs->holds()) {
                          return nullptr;
                      }
                      t.writeFile(kCarol);
                      return ramfs;
                  },
                  nullptr,
                  FileOutcome::Kind::Done,
                  FileOutcome::Kind::Done,
                  FileOutcome::Step::NoStep,
                  [](Fault& t) {
                      EXPECT_EQ(
                          t.fileBytes().toHex(' '),
                          (kCarol.left(80) + record("abc", 1, 30) + kCarol.mid(96)).toHex(' '));
                  }},
        FaultCase{{"NoUsableFolder"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      // A plain file where the game's folder belongs: nothing can be made there.
                      EXPECT_TRUE(QDir(t.folder()).removeRecursively());
                      EXPECT_TRUE(testsupport::writeFile(t.folder(), QByteArray()));
                      return std::make_shared<int>();
                  },
                  nullptr,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Step::Open,
                  [](Fault& t) {
                      EXPECT_TRUE(QFileInfo(t.folder()).isFile());
                      EXPECT_EQ(QFileInfo(t.folder()).size(), 0);
                  }},
        FaultCase{{"NoFolderAtAll"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      t.store = ResultsFile(QByteArray());
                      return std::make_shared<int>();
                  },
                  nullptr,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Step::NoFolder,
                  [](Fault&) {}},
        FaultCase{{"Fifo"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      EXPECT_EQ(::mkfifo(QFile::encodeName(t.path).constData(), 0644), 0);
                      return std::make_shared<int>();
                  },
                  nullptr,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Kind::Failed,
                  FileOutcome::Step::NotRegular,
                  [](Fault& t) { EXPECT_TRUE(t.isFifo()); }},
        FaultCase{{"LockedByAnotherProgram"},
                  carolFile,
                  [](Fault& t) {
                      // Held from before the write until the case ends.
                      t.heldLock = std::make_unique<filefaults::HeldLock>(t.path);
                      EXPECT_TRUE(t.heldLock->holds());
                  },
                  FileOutcome::Kind::Done,
                  FileOutcome::Kind::Busy,
                  FileOutcome::Step::Lock,
                  [](Fault& t) { EXPECT_EQ(t.fileBytes(), kCarol); }},
        FaultCase{{"ReplacedBetweenVisits"},
                  carolFile,
                  [](Fault& t) { t.replaceFile(record("dave", 50, 500).repeated(15)); },
                  FileOutcome::Kind::Done,
                  FileOutcome::Kind::Done,
                  FileOutcome::Step::NoStep,
                  [](Fault& t) {
                      const QByteArray dave = record("dave", 50, 500);
                      EXPECT_EQ(
                          t.fileBytes().toHex(' '),
                          (dave.repeated(5) + record("abc", 1, 30) + dave.repeated(9)).toHex(' '))
                          << "the entry went to the file now at the path";
                  }},
        FaultCase{{"DeletedBetweenVisits"},
                  carolFile,
                  [](Fault& t) { EXPECT_TRUE(QFile::remove(t.path)); },
                  FileOutcome::Kind::Done,
                  FileOutcome::Kind::Done,
                  FileOutcome::Step::NoStep,
                  [](Fault& t) {
                      EXPECT_EQ(t.fileBytes().toHex(' '),
                                (kNewFileRecord.repeated(5) + record("abc", 1, 30) +
                                 kNewFileRecord.repeated(9))
                                    .toHex(' '));
                  }}),
    testsupport::CaseName{});

}  // namespace
