// The results store: where the file is, reading and writing it under the lock, and the file
// system's faults it must survive without harm to the file.
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include "filefaults.h"
#include "resultsfixture.h"

namespace {

using testsupport::ScopedEnvironment;

struct XdgCase : testsupport::NamedCase {
    const char* xdgDataHome;  // nullptr: not set; "<abs>": an absolute directory of the test
    bool underXdg;            // else under $HOME/.local/share
};

class DefaultPath : public testing::TestWithParam<XdgCase> {};

TEST_P(DefaultPath, IsInThePlayersDataDirectoryAsTheXdgRulesSay) {
    const XdgCase& c = GetParam();
    QTemporaryDir home, xdg, work;
    const QString oldWork = QDir::currentPath();
    QDir::setCurrent(work.path());
    const QByteArray value = c.xdgDataHome == nullptr               ? QByteArray()
                             : QByteArray(c.xdgDataHome) == "<abs>" ? QFile::encodeName(xdg.path())
                                                                    : QByteArray(c.xdgDataHome);
    const ScopedEnvironment homeSet("HOME", QFile::encodeName(home.path()));
    const ScopedEnvironment xdgSet("XDG_DATA_HOME", value);
    const QString expected = c.underXdg
                                 ? xdg.filePath(QStringLiteral("pylko/pylko.rnk"))
                                 : home.filePath(QStringLiteral(".local/share/pylko/pylko.rnk"));
    EXPECT_EQ(ResultsFile::defaultPath(), QFile::encodeName(expected));
    EXPECT_TRUE(QFileInfo(expected).dir().exists()) << "the directory is made";
    EXPECT_TRUE(QDir(work.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot))
        << "nothing is made under the working directory";
    QDir::setCurrent(oldWork);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultPath,
                         testing::Values(XdgCase{{"Absolute"}, "<abs>", true},
                                         XdgCase{{"Relative"}, "data", false},
                                         XdgCase{{"DotRelative"}, "./data", false},
                                         XdgCase{{"Empty"}, "", false},
                                         XdgCase{{"Unset"}, nullptr, false}),
                         testsupport::CaseName{});

TEST(DefaultPathEnvironment, IsPutBackAsItWas) {
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    { const ScopedEnvironment set("XDG_DATA_HOME", "/nowhere"); }
    EXPECT_EQ(qEnvironmentVariableIsSet("XDG_DATA_HOME"), wasSet);
    EXPECT_EQ(qgetenv("XDG_DATA_HOME"), before);
}

class Store : public ResultsFixture {};

TEST_F(Store, NoFileIsMadeEmptyAndStaysEmptyUntilSomethingIsWritten) {
    FileOutcome outcome;
    const ResultsTable table = loaded(&outcome);
    EXPECT_EQ(outcome.kind, FileOutcome::kDone);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(table, ResultsTable(resultscodec::decode(QByteArray())));
    EXPECT_EQ(storeEntry(game(2, 1000, 3601), u"x"_qs).kind, FileOutcome::kDone)
        << "a game that does not rank writes nothing";
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(Store, TheTailAfterTheFifteenthRecordSurvivesAWrite) {
    const QByteArray tail("sixty bytes of something that is not ours to touch, at all!!");
    ASSERT_EQ(tail.size(), 60);
    writeFile(kResetRecord.repeated(15) + tail);
    EXPECT_EQ(storeEntry(game(4, 9, 99), u"z"_qs).kind, FileOutcome::kDone);
    const QByteArray bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 300);
    EXPECT_EQ(bytes.mid(240), tail);
    EXPECT_EQ(bytes.mid(160, 16), record("z", 9, 99));
}

TEST_F(Store, ResetWritesFifteenResetRecords) {
    writeFile(record("abcdefghij", 3, 30).repeated(15));
    EXPECT_EQ(storeReset().kind, FileOutcome::kDone);
    EXPECT_EQ(fileBytes(), kResetRecord.repeated(15));
}

// Two programs with their results windows open at once: each writes its entry into the table
// as the file holds it at its Back, so neither loses the other's.
TEST_F(Store, TwoEntriesOnOnePathBothStay) {
    writeFile(kResetRecord.repeated(15));
    ResultsFile other(store.path());
    EXPECT_EQ(storeEntry(game(3, 5, 50), u"bee"_qs).kind, FileOutcome::kDone);
    EXPECT_EQ(storeEntry(game(3, 10, 100), u"ant"_qs).kind, FileOutcome::kDone);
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
    EXPECT_FALSE(update.written) << "nothing reached the file";
    if (update.kind == FileOutcome::kFailed && update.step != FileOutcome::kNoFolder &&
        update.step != FileOutcome::kNotRegular && update.step != FileOutcome::kReplaced) {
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
                  FileOutcome::kDone,
                  FileOutcome::kFailed,
                  FileOutcome::kOpen,
                  [](Fault& t) { EXPECT_EQ(t.fileBytes(), kCarol); }},
        FaultCase{{"ReadOnlyFolder"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      auto guard = std::make_shared<filefaults::ReadOnly>(t.folder());
                      return guard->holds() ? guard : nullptr;
                  },
                  nullptr,
                  FileOutcome::kMissing,
                  FileOutcome::kFailed,
                  FileOutcome::kOpen,
                  [](Fault& t) { EXPECT_FALSE(QFileInfo::exists(t.path)); }},
        FaultCase{{"DirectoryInPlace"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      EXPECT_TRUE(QDir().mkpath(t.path));
                      return std::make_shared<int>();
                  },
                  nullptr,
                  FileOutcome::kFailed,
                  FileOutcome::kFailed,
                  FileOutcome::kNotRegular,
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
                  FileOutcome::kDone,
                  FileOutcome::kFailed,
                  FileOutcome::kReserve,
                  [](Fault& t) { EXPECT_EQ(t.fileBytes(), QByteArray()); }},
        FaultCase{{"NoUsableFolder"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      // A plain file where the game's folder belongs: nothing can be made there.
                      EXPECT_TRUE(QDir(t.folder()).removeRecursively());
                      EXPECT_TRUE(testsupport::writeFile(t.folder(), QByteArray()));
                      return std::make_shared<int>();
                  },
                  nullptr,
                  FileOutcome::kFailed,
                  FileOutcome::kFailed,
                  FileOutcome::kOpen,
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
                  FileOutcome::kFailed,
                  FileOutcome::kFailed,
                  FileOutcome::kNoFolder,
                  [](Fault&) {}},
        FaultCase{{"Fifo"},
                  [](Fault& t) -> std::shared_ptr<void> {
                      EXPECT_EQ(::mkfifo(QFile::encodeName(t.path).constData(), 0644), 0);
                      return std::make_shared<int>();
                  },
                  nullptr,
                  FileOutcome::kFailed,
                  FileOutcome::kFailed,
                  FileOutcome::kNotRegular,
                  [](Fault& t) { EXPECT_TRUE(t.isFifo()); }},
        FaultCase{{"LockedByAnotherProgram"},
                  carolFile,
                  [](Fault& t) {
                      // Held from before the write until the case ends.
                      t.heldLock = std::make_unique<filefaults::HeldLock>(t.path);
                      EXPECT_TRUE(t.heldLock->holds());
                  },
                  FileOutcome::kDone,
                  FileOutcome::kBusy,
                  FileOutcome::kLock,
                  [](Fault& t) { EXPECT_EQ(t.fileBytes(), kCarol); }},
        FaultCase{{"ReplacedBetweenVisits"},
                  carolFile,
                  [](Fault& t) { t.replaceFile(record("dave", 50, 500).repeated(15)); },
                  FileOutcome::kDone,
                  FileOutcome::kDone,
                  FileOutcome::kNoStep,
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
                  FileOutcome::kDone,
                  FileOutcome::kDone,
                  FileOutcome::kNoStep,
                  [](Fault& t) {
                      EXPECT_EQ(t.fileBytes().toHex(' '),
                                (kNewFileRecord.repeated(5) + record("abc", 1, 30) +
                                 kNewFileRecord.repeated(9))
                                    .toHex(' '));
                  }}),
    testsupport::CaseName{});

}  // namespace
