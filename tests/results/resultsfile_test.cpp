// The results file: reading and writing the fifteen 16-byte records, byte for byte.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "results/codepage932.h"
#include "resultsfixture.h"

namespace {

// Makes a file or directory unwritable, also for root (which ignores permission bits) by the
// immutable flag. Undone when it goes out of scope.
class ReadOnly {
public:
    explicit ReadOnly(const QString& path) : path_(path.toLocal8Bit()) {
        ::chmod(path_.constData(), 0555);
        SetImmutable(true);
    }
    ~ReadOnly() {
        SetImmutable(false);
        ::chmod(path_.constData(), 0755);
    }
    // Whether the path really refuses writes here (the flag needs a file system that has it).
    bool holds() const { return ::access(path_.constData(), W_OK) != 0; }

private:
    void SetImmutable(bool on) {
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            return;
        }
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    QByteArray path_;
};

class FileTest : public ResultsFixture {
protected:
    std::unique_ptr<ResultsTable> table;

    ResultsTable& Open() {
        table = std::make_unique<ResultsTable>(module, prompt, path);
        table->LoadResults();
        return *table;
    }
    void Finish(int n, int moves, int seconds) {
        module.boardSize = static_cast<std::int16_t>(n);
        module.moveCount = static_cast<std::int16_t>(moves);
        module.elapsedSeconds = static_cast<std::int16_t>(seconds);
        table->InsertResult();
        module.elapsedSeconds = 0;
    }
    // Enters a 2x2 game of one move at rank 1 under `name`, then opens the table again.
    ResultsTable& StoreAndReload(const QString& name) {
        Open();
        Finish(2, 1, 1);
        table->SaveResults(name);
        return Open();
    }
    static QByteArray Records(const QByteArray& one, int count) { return one.repeated(count); }
};

TEST_F(FileTest, DefaultPathIsInThePlayersDataDirectory) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication::setApplicationName(QStringLiteral("pylko"));
    const QString expected = home.filePath(QStringLiteral("pylko/pylko.rnk"));
    EXPECT_EQ(ResultsFile::DefaultPath(), expected);
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("pylko"))).isDir());
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(FileTest, NoFileGivesEmptySlotsAndAnEmptyFileThatStaysEmpty) {
    ResultsTable& t = Open();
    ASSERT_TRUE(QFileInfo::exists(path));
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(t.resultMoves[i], 1000);
        EXPECT_EQ(t.resultSeconds[i], 3600);
        EXPECT_EQ(t.resultNames[i], QString(10, QChar(u'\0')));
    }
    EXPECT_FALSE(t.SaveResults(QString()));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(FileTest, FirstGameIntoANewFileWritesItAndKeepsEmptyRowsAsZeroNames) {
    Open();
    Finish(3, 12, 95);
    EXPECT_TRUE(table->SaveResults(QStringLiteral("ここです！")));
    const QByteArray expected = Records(kNewFileRecord, 5) +
                                Record(Hex("82B182B182C582B78149"), 12, 95) +
                                Records(kNewFileRecord, 9);
    EXPECT_EQ(FileBytes().toHex(' '), expected.toHex(' '));
    EXPECT_EQ(Record(Hex("82B182B182C582B78149"), 12, 95).toHex(),
              QByteArray("82b182b182c582b781490c005f000000"));
}

TEST_F(FileTest, ResetThenBackWritesFifteenResetRecords) {
    WriteFile(Record("abcdefghij", 3, 30).repeated(15));
    Open().ResetResults();
    EXPECT_TRUE(table->SaveResults(QString()));
    EXPECT_EQ(FileBytes(), Records(kResetRecord, 15));
}

TEST_F(FileTest, ShortFileReadsTheMissingBytesAsZero) {
    // Record 1 whole, then the name and the moves of record 2 (moves 7), nothing more.
    WriteFile(Record("alice     ", 4, 40) + Record("bob       ", 7, 70).left(12));
    ResultsTable& t = Open();
    EXPECT_EQ(t.resultNames[0], u"alice     ");
    EXPECT_EQ(t.resultMoves[0], 4);
    EXPECT_EQ(t.resultSeconds[0], 40);
    EXPECT_EQ(t.resultNames[1], u"bob       ");
    EXPECT_EQ(t.resultMoves[1], 7);
    EXPECT_EQ(t.resultSeconds[1], 3600);
    EXPECT_EQ(t.resultMoves[2], 1000);
}

TEST_F(FileTest, TailAfterTheFifteenthRecordSurvivesAWrite) {
    const QByteArray tail =
        QByteArray("sixty bytes of something that is not ours to touch, at all!!");
    ASSERT_EQ(tail.size(), 60);
    WriteFile(Records(kResetRecord, 15) + tail);
    Open();
    Finish(4, 9, 99);
    EXPECT_TRUE(table->SaveResults(QStringLiteral("z")));
    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 300);
    EXPECT_EQ(bytes.mid(240), tail);
    EXPECT_EQ(bytes.mid(160, 16), Record("z         ", 9, 99));
}

TEST_F(FileTest, StoredValuesEnterAsStoredExceptZeros) {
    WriteFile(Record("neg       ", -5, 20) + Record("zero      ", 0, 50) +
              Record("nosecs    ", 7, 0) + Record("negsecs   ", 3, -40));
    ResultsTable& t = Open();
    EXPECT_EQ(t.resultMoves[0], -5);
    EXPECT_EQ(t.resultMoves[1], 1000);
    EXPECT_EQ(t.resultSeconds[1], 50);
    EXPECT_EQ(t.resultMoves[2], 7);
    EXPECT_EQ(t.resultSeconds[2], 3600);
    EXPECT_EQ(t.resultSeconds[3], -40);
    Finish(2, 0, 1);  // no game can beat -5 moves: it enters below that row
    EXPECT_EQ(t.entryRow, 1);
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
    EXPECT_EQ(t.resultNames[0], QString::fromUtf16(c.readBack));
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
    EXPECT_EQ(t.resultNames[0], u"keep      ");
    EXPECT_EQ(t.resultMoves[0], 5);
    t.ResetResults();
    EXPECT_FALSE(t.SaveResults(QString())) << "a failed write is not taken for success";
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(FileTest, ReadOnlyDirectoryWithoutAFileGivesEmptySlotsAndWritesNothing) {
    ReadOnly guard(dir.path());
    if (!guard.holds()) {
        GTEST_SKIP() << "this file system cannot make the directory read-only for this user";
    }
    ResultsTable& t = Open();
    EXPECT_EQ(t.resultMoves[14], 1000);
    t.ResetResults();
    EXPECT_FALSE(t.SaveResults(QString()));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(FileTest, DirectoryInPlaceOfTheFileGivesEmptySlots) {
    ASSERT_TRUE(QDir().mkpath(path));
    ResultsTable& t = Open();
    EXPECT_EQ(t.resultMoves[0], 1000);
    EXPECT_EQ(t.resultSeconds[0], 3600);
    t.ResetResults();
    EXPECT_FALSE(t.SaveResults(QString()));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(FileTest, FileIsReleasedWithoutBackSoTheNextOpeningWorks) {
    Open();
    Finish(2, 3, 30);
    table.reset();  // the window went away through its frame: nothing written
    EXPECT_EQ(FileBytes().size(), 0);
    ResultsTable& t = Open();
    EXPECT_EQ(t.resultMoves[0], 1000);
    Finish(2, 3, 30);
    EXPECT_TRUE(t.SaveResults(QStringLiteral("x")));
    EXPECT_EQ(FileBytes().size(), 240);
}

TEST_F(FileTest, RecordBufferOfModule1CarriesTheLastRecord) {
    WriteFile(Records(kResetRecord, 14) + Record("last      ", 11, 111));
    Open();
    EXPECT_EQ(module.resultRecord.moves, 11);
    EXPECT_EQ(module.resultRecord.seconds, 111);
}

}  // namespace
