// The results file: reading and writing the fifteen 16-byte records, byte for byte.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "filefaults.h"
#include "results/codepage932.h"
#include "resultsfixture.h"

namespace {

using filefaults::ReadOnly;

class FileTest : public ResultsFixture {
protected:
    std::unique_ptr<ResultsTable> table;

    FileOutcome loaded;

    ResultsTable& Open() {
        table = std::make_unique<ResultsTable>(path);
        loaded = table->loadResults();
        return *table;
    }
    void Finish(int n, int moves, int seconds) { table->insertResult(Game(n, moves, seconds)); }
    // Enters a 2x2 game of one move at rank 1 under `name`, then opens the table again.
    ResultsTable& StoreAndReload(const QString& name) {
        Open();
        Finish(2, 1, 1);
        table->saveResults(name);
        return Open();
    }
    static QByteArray Records(const QByteArray& one, int count) { return one.repeated(count); }
};

struct XdgCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: not set; "<abs>": an absolute directory of the test
    bool underXdg;            // else under $HOME/.local/share
};
// Test names show the case by its name.
void PrintTo(const XdgCase& c, std::ostream* out) {
    *out << c.name;
}

class DefaultPath : public testing::TestWithParam<XdgCase> {};

TEST_P(DefaultPath, IsInThePlayersDataDirectoryAsTheXdgRulesSay) {
    const XdgCase& c = GetParam();
    QTemporaryDir home, xdg, work;
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldWork = QDir::currentPath();
    qputenv("HOME", home.path().toLocal8Bit());
    QDir::setCurrent(work.path());
    if (c.xdgDataHome == nullptr) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        const QByteArray value = QByteArray(c.xdgDataHome) == "<abs>" ? xdg.path().toLocal8Bit()
                                                                      : QByteArray(c.xdgDataHome);
        qputenv("XDG_DATA_HOME", value);
    }
    const QString expected = c.underXdg
                                 ? xdg.filePath(QStringLiteral("pylko/pylko.rnk"))
                                 : home.filePath(QStringLiteral(".local/share/pylko/pylko.rnk"));
    EXPECT_EQ(ResultsFile::defaultPath(), expected);
    EXPECT_TRUE(QFileInfo(expected).dir().exists()) << "the directory is made";
    EXPECT_TRUE(QDir(work.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot))
        << "nothing is made under the working directory";
    QDir::setCurrent(oldWork);
    qputenv("HOME", oldHome);
    qunsetenv("XDG_DATA_HOME");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPath,
    testing::Values(XdgCase{"Absolute", "<abs>", true}, XdgCase{"Relative", "data", false},
                    XdgCase{"DotRelative", "./data", false}, XdgCase{"Empty", "", false},
                    XdgCase{"Unset", nullptr, false}),
    [](const testing::TestParamInfo<XdgCase>& info) { return std::string(info.param.name); });

TEST_F(FileTest, NoFileGivesEmptySlotsAndAnEmptyFileThatStaysEmpty) {
    ResultsTable& t = Open();
    ASSERT_TRUE(QFileInfo::exists(path));
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(t.moves(i), 1000);
        EXPECT_EQ(t.seconds(i), 3600);
        EXPECT_EQ(t.name(i), QString(10, QChar(u'\0')));
    }
    EXPECT_FALSE(Written(t.saveResults(QString())));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(FileTest, FirstGameIntoANewFileWritesItAndKeepsEmptyRowsAsZeroNames) {
    Open();
    Finish(3, 12, 95);
    EXPECT_TRUE(Written(table->saveResults(QStringLiteral("ここです！"))));
    const QByteArray expected = Records(kNewFileRecord, 5) +
                                Record(Hex("82B182B182C582B78149"), 12, 95) +
                                Records(kNewFileRecord, 9);
    EXPECT_EQ(FileBytes().toHex(' '), expected.toHex(' '));
    EXPECT_EQ(Record(Hex("82B182B182C582B78149"), 12, 95).toHex(),
              QByteArray("82b182b182c582b781490c005f000000"));
}

TEST_F(FileTest, ResetThenBackWritesFifteenResetRecords) {
    WriteFile(Record("abcdefghij", 3, 30).repeated(15));
    Open().resetResults();
    EXPECT_TRUE(Written(table->saveResults(QString())));
    EXPECT_EQ(FileBytes(), Records(kResetRecord, 15));
}

TEST_F(FileTest, ShortFileReadsTheMissingBytesAsZero) {
    // Record 1 whole, then the name and the moves of record 2 (moves 7), nothing more.
    WriteFile(Record("alice     ", 4, 40) + Record("bob       ", 7, 70).left(12));
    ResultsTable& t = Open();
    EXPECT_EQ(t.name(0), u"alice     ");
    EXPECT_EQ(t.moves(0), 4);
    EXPECT_EQ(t.seconds(0), 40);
    EXPECT_EQ(t.name(1), u"bob       ");
    EXPECT_EQ(t.moves(1), 7);
    EXPECT_EQ(t.seconds(1), 3600);
    EXPECT_EQ(t.moves(2), 1000);
}

TEST_F(FileTest, TailAfterTheFifteenthRecordSurvivesAWrite) {
    const QByteArray tail =
        QByteArray("sixty bytes of something that is not ours to touch, at all!!");
    ASSERT_EQ(tail.size(), 60);
    WriteFile(Records(kResetRecord, 15) + tail);
    Open();
    Finish(4, 9, 99);
    EXPECT_TRUE(Written(table->saveResults(QStringLiteral("z"))));
    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 300);
    EXPECT_EQ(bytes.mid(240), tail);
    EXPECT_EQ(bytes.mid(160, 16), Record("z         ", 9, 99));
}

TEST_F(FileTest, StoredValuesEnterAsStoredExceptZeros) {
    WriteFile(Record("neg       ", -5, 20) + Record("zero      ", 0, 50) +
              Record("nosecs    ", 7, 0) + Record("negsecs   ", 3, -40));
    ResultsTable& t = Open();
    EXPECT_EQ(t.moves(0), -5);
    EXPECT_EQ(t.moves(1), 1000);
    EXPECT_EQ(t.seconds(1), 50);
    EXPECT_EQ(t.moves(2), 7);
    EXPECT_EQ(t.seconds(2), 3600);
    EXPECT_EQ(t.seconds(3), -40);
    Finish(2, 0, 1);  // no game can beat -5 moves: it enters below that row
    EXPECT_EQ(t.entryRow(), 1);
}

struct NameCase {
    const char* name;
    const char16_t* typed;
    const char* fieldHex;
    const char16_t* readBack;
};
// Test names show the case by its name, not its bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class NameRoundTrip : public FileTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameRoundTrip, StoresTheFieldAndReadsItBack) {
    const NameCase& c = GetParam();
    ResultsTable& t = StoreAndReload(QString::fromUtf16(c.typed));
    EXPECT_EQ(FileBytes().left(10).toHex(' '), QByteArray::fromHex(c.fieldHex).toHex(' '));
    EXPECT_EQ(t.name(0), QString::fromUtf16(c.readBack));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameRoundTrip,
    testing::Values(
        NameCase{"ElevenAscii", u"abcdefghijk", "6162636465666768696A", u"abcdefghij"},
        NameCase{"ThreeKana", u"あいう", "82A082A282A420202020", u"あいう    "},
        NameCase{"TenFullWidth", u"一二三四五六七八九十", "88EA93F18E4F8E6C8CDC", u"一二三四五"},
        NameCase{"Placeholder", u"ここです！", "82B182B182C582B78149", u"ここです！"},
        NameCase{"CutDoubleByte", u"abcdefghiあ", "61626364656667686920", u"abcdefghi "},
        NameCase{"CodePageLacksIt", u"a\u00e9", "613F2020202020202020", u"a?        "},
        NameCase{"Emoji", u"😀", "3F202020202020202020", u"?         "},
        NameCase{"Empty", u"", "20202020202020202020", u"          "}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST_F(FileTest, ReadOnlyFileIsReadAndLeftUntouched) {
    const QByteArray before = Record("keep      ", 5, 50) + Records(kResetRecord, 14);
    WriteFile(before);
    ReadOnly guard(path);
    if (!guard.holds()) {
        GTEST_SKIP() << "this file system cannot make the file read-only for this user";
    }
    ResultsTable& t = Open();
    EXPECT_EQ(t.name(0), u"keep      ");
    EXPECT_EQ(t.moves(0), 5);
    t.resetResults();
    const SaveOutcome saved = t.saveResults(QString());
    EXPECT_EQ(saved.kind, SaveOutcome::kFailed) << "a failed write is not taken for success";
    EXPECT_FALSE(saved.reason.isEmpty());
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(FileTest, ReadOnlyDirectoryWithoutAFileGivesEmptySlotsAndWritesNothing) {
    ReadOnly guard(dir.path());
    if (!guard.holds()) {
        GTEST_SKIP() << "this file system cannot make the directory read-only for this user";
    }
    ResultsTable& t = Open();
    EXPECT_EQ(t.moves(14), 1000);
    EXPECT_EQ(loaded.kind, FileOutcome::kMissing) << "no file is no fault";
    t.resetResults();
    EXPECT_EQ(t.saveResults(QString()).kind, SaveOutcome::kFailed);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(FileTest, DirectoryInPlaceOfTheFileGivesEmptySlots) {
    ASSERT_TRUE(QDir().mkpath(path));
    ResultsTable& t = Open();
    EXPECT_EQ(t.moves(0), 1000);
    EXPECT_EQ(t.seconds(0), 3600);
    EXPECT_EQ(loaded.kind, FileOutcome::kFailed);
    t.resetResults();
    EXPECT_EQ(t.saveResults(QString()).kind, SaveOutcome::kFailed);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(FileTest, FileIsReleasedWithoutBackSoTheNextOpeningWorks) {
    Open();
    Finish(2, 3, 30);
    table.reset();  // the window went away through its frame: nothing written
    EXPECT_EQ(FileBytes().size(), 0);
    ResultsTable& t = Open();
    EXPECT_EQ(t.moves(0), 1000);
    Finish(2, 3, 30);
    EXPECT_TRUE(Written(t.saveResults(QStringLiteral("x"))));
    EXPECT_EQ(FileBytes().size(), 240);
}

TEST_F(FileTest, TheLastRecordIsReadToo) {
    WriteFile(Records(kResetRecord, 14) + Record("last      ", 11, 111));
    ResultsTable& t = Open();
    EXPECT_EQ(t.moves(14), 11);
    EXPECT_EQ(t.seconds(14), 111);
}

// Bytes that do not decode, code page 932 codes that decode to a character spelled with
// other bytes (ED 40 and FA 5C are both 纊, 87 90 and 81 E0 both ≒), a stored 0 read as an
// empty slot, control bytes: a record nobody changed is written back as it was, also when
// the new entry pushes it down a row.
TEST_F(FileTest, RecordsNobodyChangedKeepTheirBytes) {
    const QByteArray band2 = Record("\x09tab\x0A", 2, 20).repeated(5);
    const QByteArray r5 = Hex("FFFE4142434445464748 0300 1E000000");
    const QByteArray r6 = Hex("ED402020202020202020 0500 32000000");
    const QByteArray r7 = Hex("87902020202020202020 0700 46000000");
    const QByteArray r8 = Hex("7A65726F202020202020 0000 00000000");
    const QByteArray r9 = Record("last", 900, 9);
    const QByteArray band4 = Hex("00000000000000000000 0000 00000000").repeated(5);
    const QByteArray tail("twenty bytes of tail");
    WriteFile(band2 + r5 + r6 + r7 + r8 + r9 + band4 + tail);
    ResultsTable& t = Open();
    EXPECT_EQ(t.moves(8), 1000) << "a stored 0 reads as an empty slot";
    t.insertResult(Game(3, 4, 10));
    ASSERT_EQ(t.entryRow(), 6);
    EXPECT_TRUE(Written(t.saveResults(QStringLiteral("new"))));
    EXPECT_EQ(FileBytes().toHex(' '),
              (band2 + r5 + Record("new", 4, 10) + r6 + r7 + r8 + band4 + tail).toHex(' '));
}

// Two programs with their results windows open at once: each writes its entry into the table
// as the file holds it at its Back, so neither loses the other's.
TEST_F(FileTest, TwoTablesOnOnePathBothKeepTheirEntry) {
    WriteFile(Records(kResetRecord, 15));
    ResultsTable first(path), second(path);
    first.loadResults();
    second.loadResults();
    first.insertResult(Game(3, 10, 100));
    second.insertResult(Game(3, 5, 50));
    ASSERT_EQ(first.entryRow(), 5);
    ASSERT_EQ(second.entryRow(), 5);
    EXPECT_TRUE(Written(second.saveResults(QStringLiteral("bee"))));
    EXPECT_TRUE(Written(first.saveResults(QStringLiteral("ant"))));
    EXPECT_EQ(FileBytes().toHex(' '), (Records(kResetRecord, 5) + Record("bee", 5, 50) +
                                       Record("ant", 10, 100) + Records(kResetRecord, 8))
                                          .toHex(' '));
}

}  // namespace
