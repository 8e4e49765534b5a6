// SPDX-License-Identifier: MIT
// The results window when the file is busy, slow or unreadable, and when another copy of the
// program changes it meanwhile: the window answers throughout, tells the player, and keeps
// the entry until it is stored or the player gives it up.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <future>
#include <thread>

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/accessibility.h"
#include "results/filefaults.h"
#include "results/resultscodec.h"
#include "support/messagecatcher.h"
#include "support/namedcase.h"
#include "support/recordbytes.h"
#include "support/resultsfakes.h"
#include "support/stagedsystem.h"
#include "support/uitesting.h"
#include "ui/common/announcer.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

using testsupport::kResetRecord;
using testsupport::record;

const QByteArray kCarol = record("carol", 40, 400).repeated(15);
// The file after a 3x3 game of one move in 30 seconds entered as "abc" over carol.
const QByteArray kCarolAndAbc =
    kCarol.left(80) + record("abc", 1, 30) + record("carol", 40, 400).repeated(9);
constexpr FinishedGame kRanked{3, 1, 30};
constexpr int kTimeoutMs = 15000;

const QString kBusy = u"ほかのプログラムが成績ファイルを使っています"_qs;

class Waiting : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("pylko.rnk"));

    void SetUp() override { ASSERT_TRUE(testsupport::writeFile(path, kCarol)); }

    testsupport::ScriptedClock time;
    std::shared_ptr<ResultsFile> store;  // the file of the window opened last

    // With `scripted`, the window is told the scripted time, which stands still until the
    // test moves it: the waits for patience take no real time.
    std::unique_ptr<ResultsWindow> open(const FinishedGame& finished, bool scripted = false) {
        store = std::make_shared<ResultsFile>(QFile::encodeName(path));
        auto window = std::make_unique<ResultsWindow>(
            finished, store, nullptr, scripted ? time.clock() : ResultsSession::Clock());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    // Until the window has found the file busy, then a while later in its time.
    void patienceRunsOut(ResultsWindow& w) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w.session().outcome().kind == FileOutcome::Kind::Busy; }, kTimeoutMs));
        time.now += ResultsSession::kPatienceMs;
    }
    QByteArray fileBytes() const { return testsupport::fileBytes(path); }
    static void typeName(ResultsWindow& w, const QString& name) {
        QTest::keyClicks(uitesting::Named<QLineEdit>(w, "nameEdit"), name);
    }
    // A ranked game named "abc", read from the file; then another program takes the file
    // (`lock`), Back finds it busy, and the window goes (as at the end of the program) while
    // the entry still waits.
    void leaveAnEntryOnTheBusyFile(std::optional<filefaults::HeldLock>& lock) {
        auto w = open(kRanked);
        ASSERT_TRUE(uitesting::WaitUntilRead(w.get()));
        typeName(*w, u"abc"_qs);
        lock.emplace(path);
        ASSERT_TRUE(lock->holds());
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w->session().outcome().kind == FileOutcome::Kind::Busy; }, kTimeoutMs));
    }
    // Whether the window's event loop still runs: a timer set now goes off.
    static bool answers() {
        bool ticked = false;
        QTimer::singleShot(1, [&] { ticked = true; });
        return QTest::qWaitFor([&] { return ticked; }, kTimeoutMs);
    }
};

// How long the window waits is the session's (see its tests): here, what the player is asked.
TEST_F(Waiting, ALockHeldIsAskedAboutAfterAWhileAndTheEntryKept) {
    auto w = open(kRanked, true);
    ASSERT_TRUE(uitesting::WaitUntilRead(w.get()));
    typeName(*w, u"abc"_qs);
    filefaults::HeldLock lock(path);
    ASSERT_TRUE(lock.holds());
    MessageCatcher catcher([&](QMessageBox*) {
        lock.release();
        return MessageCatcher::Answer::Retry;
    });
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    EXPECT_TRUE(w->session().waiting());
    EXPECT_TRUE(answers()) << "the window answers while it waits";
    patienceRunsOut(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    ASSERT_EQ(catcher.texts.size(), 1u);
    EXPECT_TRUE(catcher.texts[0].startsWith(u"成績を保存できませんでした。"));
    EXPECT_TRUE(catcher.texts[0].endsWith(kBusy)) << "the player is told the file is busy";
    EXPECT_TRUE(catcher.choices[0] && catcher.defaultIsRetry[0]);
    EXPECT_EQ(fileBytes().toHex(' '), kCarolAndAbc.toHex(' '));
}

TEST_F(Waiting, ALockReleasedWhileTheWindowWaitsLetsTheEntryIn) {
    auto w = open(kRanked);
    typeName(*w, u"abc"_qs);
    filefaults::HeldLock lock(path);
    ASSERT_TRUE(lock.holds());
    MessageCatcher catcher([](QMessageBox*) { return MessageCatcher::Answer::Retry; });
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    ASSERT_TRUE(w->session().waiting());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fileBytes(), kCarol);
    EXPECT_TRUE(answers());
    lock.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    EXPECT_EQ(fileBytes().toHex(' '), kCarolAndAbc.toHex(' '));
}

TEST_F(Waiting, AnEntryGivenUpLeavesTheFileAlone) {
    auto w = open(kRanked, true);
    ASSERT_TRUE(uitesting::WaitUntilRead(w.get()));
    filefaults::HeldLock lock(path);
    MessageCatcher catcher;  // gives up
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    patienceRunsOut(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    EXPECT_EQ(catcher.texts.size(), 1u);
    lock.release();
    EXPECT_EQ(fileBytes(), kCarol);
}

// A writer takes the lock for itself alone: a program that reads the file meanwhile holds
// it back.
TEST_F(Waiting, AForeignReadHoldsTheWriteBack) {
    auto w = open(kRanked);
    typeName(*w, u"abc"_qs);
    filefaults::HeldLock reading(path, LOCK_SH);
    ASSERT_TRUE(reading.holds());
    MessageCatcher catcher([](QMessageBox*) { return MessageCatcher::Answer::Retry; });
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    EXPECT_TRUE(w->session().waiting());
    EXPECT_EQ(fileBytes(), kCarol) << "nothing is written under another's read";
    reading.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    EXPECT_EQ(fileBytes().toHex(' '), kCarolAndAbc.toHex(' '));
}

// Another copy's disk takes its time over the flush while it holds the lock: this window
// waits for it, and both entries are kept.
TEST_F(Waiting, ASlowFlushOfAnotherCopyDelaysTheEntryButLosesNothing) {
    ResultsFile other(QFile::encodeName(path));
    std::promise<void> inFlush, flushDone;
    std::shared_future<void> release = flushDone.get_future().share();
    other.setSync([&](int fd) {
        inFlush.set_value();
        release.wait();
        return ::fsync(fd);
    });
    std::future<void> reached = inFlush.get_future();
    std::thread otherCopy([&] {
        other.update([](const QByteArray& now) -> std::optional<QByteArray> {
            ResultsTable table = resultscodec::decode(now);
            table.insert({3, 2, 20}, u"ann"_qs);
            return resultscodec::encode(table);
        });
    });
    reached.wait();
    auto w = open(kRanked);
    typeName(*w, u"abc"_qs);
    MessageCatcher catcher([](QMessageBox*) { return MessageCatcher::Answer::Retry; });
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    EXPECT_TRUE(w->session().waiting());
    EXPECT_TRUE(answers());
    flushDone.set_value();
    otherCopy.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    EXPECT_EQ(fileBytes().toHex(' '), (kCarol.left(80) + record("abc", 1, 30) +
                                       record("ann", 2, 20) + record("carol", 40, 400).repeated(8))
                                          .toHex(' '));
}

// This copy's own disk is the slow one: the window answers while its flush lasts. The flush
// ends once the window has answered, or, should the window be stuck, after a while, so
// that the test fails rather than hangs.
TEST_F(Waiting, ASlowFlushOfItsOwnStopsNoWindow) {
    auto w = open(kRanked);
    typeName(*w, u"abc"_qs);
    std::promise<void> inFlush, answered;
    std::future<void> reached = inFlush.get_future();
    std::future<void> heard = answered.get_future();
    bool stuck = false;
    ASSERT_TRUE(uitesting::WaitUntilRead(w.get()));
    store->setSync([&](int fd) {
        inFlush.set_value();
        stuck = heard.wait_for(std::chrono::seconds(20)) == std::future_status::timeout;
        return ::fsync(fd);
    });
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    reached.wait();
    EXPECT_TRUE(w->isVisible()) << "the window stays until the entry is on the disk";
    EXPECT_TRUE(answers()) << "the window answers while the disk works";
    answered.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    EXPECT_FALSE(stuck) << "the window did not answer until the flush was over";
    EXPECT_EQ(fileBytes().toHex(' '), kCarolAndAbc.toHex(' '));
}

TEST_F(Waiting, ABusyFileAtOpeningShowsNoTableUntilItIsRead) {
    filefaults::HeldLock lock(path);
    accessibility::install();
    auto w = open(kRanked, true);
    EXPECT_FALSE(w->session().isRead());
    EXPECT_TRUE(w->session().waiting());
    EXPECT_TRUE(uitesting::Named<QLineEdit>(*w, "nameEdit")->isVisible())
        << "the entry waits for its name all the same";
    EXPECT_FALSE(uitesting::Named<QPushButton>(*w, "resetButton")->isEnabled())
        << "nothing read, nothing to clear";
    for (int i = 0; i < 15; ++i) {
        if (i != *w->session().entryRow()) {
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "movesLabel", i)->text(), QString())
                << "no empty slot passes for the file's";
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "timeLabel", i)->text(), QString());
        }
    }
    // Where the game will stand is known only once the table is read.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.get())->text(QAccessible::Description),
              u"名前を入力してください。成績はまだ読み込めていません。");
    typeName(*w, u"abc"_qs);
    MessageCatcher catcher([&](QMessageBox*) {
        lock.release();
        return MessageCatcher::Answer::Retry;
    });
    patienceRunsOut(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->session().isRead(); }, kTimeoutMs));
    ASSERT_EQ(catcher.texts.size(), 1u);
    EXPECT_TRUE(catcher.texts[0].startsWith(u"成績を読み込めませんでした。"));
    EXPECT_TRUE(catcher.texts[0].endsWith(kBusy));
    EXPECT_EQ(w->session().entryRow(), 5);
    EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 5)->text(), u"abc");
    EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 6)->text(), u"carol     ");
    EXPECT_EQ(uitesting::Named<QLabel>(*w, "movesLabel", 6)->text(), u" 40回");
    EXPECT_TRUE(uitesting::Named<QPushButton>(*w, "resetButton")->isEnabled());
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    EXPECT_EQ(fileBytes().toHex(' '), kCarolAndAbc.toHex(' '));
}

// The file, once free, holds better games than the one waiting for its name: the game leaves
// the window and is told as not entered, with its moves and time.
TEST_F(Waiting, AGameThatDoesNotRankInTheFileReadLateIsToldAsNotEntered) {
    ASSERT_TRUE(testsupport::writeFile(path, record("best", 1, 1).repeated(15)));
    filefaults::HeldLock lock(path);
    accessibility::install();
    auto w = open(kRanked);
    EXPECT_TRUE(uitesting::Named<QLineEdit>(*w, "nameEdit")->isVisible())
        << "the entry waits for its name all the same";
    EXPECT_TRUE(uitesting::Named<QLabel>(*w, "notEnteredLabel")->isHidden());
    lock.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->session().isRead(); }, kTimeoutMs));
    EXPECT_EQ(w->session().entryRow(), std::nullopt);
    EXPECT_TRUE(uitesting::Named<QLineEdit>(*w, "nameEdit")->isHidden());
    EXPECT_EQ(uitesting::Named<QLabel>(*w, "notEnteredLabel")->text(),
              u"今回の記録：1回、0:00:30。\n成績には入りませんでした。");
    EXPECT_TRUE(uitesting::Named<QLabel>(*w, "notEnteredLabel")->isVisible());
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(w.get())
            ->text(QAccessible::Description)
            .startsWith(u"今回の記録：1回、0:00:30。成績には入りませんでした。２×２：1位 best"));
}

// The player gives up waiting for the file at opening: the entry goes with the table it was
// to enter, and Back stores nothing, also once the file is free again.
TEST_F(Waiting, AFileGivenUpAtOpeningTakesTheEntryWithIt) {
    filefaults::HeldLock lock(path);
    ASSERT_TRUE(lock.holds());
    accessibility::install();
    MessageCatcher catcher;  // gives up
    auto w = open(kRanked, true);
    patienceRunsOut(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->session().waiting(); }, kTimeoutMs));
    ASSERT_EQ(catcher.texts.size(), 1u);
    EXPECT_TRUE(catcher.texts[0].startsWith(u"成績を読み込めませんでした。"));
    EXPECT_FALSE(w->session().isRead());
    EXPECT_EQ(w->session().entryRow(), std::nullopt);
    EXPECT_TRUE(uitesting::Named<QLineEdit>(*w, "nameEdit")->isHidden());
    EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 5)->text(), QString())
        << "the entry's row is blank like the rest";
    // The game given up is not in the table: its moves and time are told, before the table.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(w.get())->text(QAccessible::Description),
        u"今回の記録：1回、0:00:30。成績には入りませんでした。成績はまだ読み込めていません。");
    EXPECT_FALSE(uitesting::Named<QLabel>(*w, "notEnteredLabel")->isHidden());
    EXPECT_EQ(w->focusWidget(), uitesting::Named<QPushButton>(*w, "backButton"));
    lock.release();
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    EXPECT_EQ(fileBytes(), kCarol) << "nothing given up is stored";
}

TEST_F(Waiting, AnUnreadableFileIsToldAtOpeningAndItsRowsStayBlank) {
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    accessibility::install();
    MessageCatcher catcher;
    auto w = open({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catcher.texts.empty(); }, kTimeoutMs));
    EXPECT_TRUE(catcher.texts[0].startsWith(u"成績を読み込めませんでした。"));
    EXPECT_TRUE(catcher.texts[0].endsWith(u"通常のファイルではありません"));
    EXPECT_TRUE(catcher.parentShown) << "told over the window, as it opens";
    EXPECT_FALSE(w->session().isRead());
    EXPECT_EQ(uitesting::Named<QLabel>(*w, "movesLabel", 0)->text(), QString());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.get())->text(QAccessible::Description),
              u"成績はまだ読み込めていません。");
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    EXPECT_EQ(catcher.texts.size(), 1u) << "told once";
}

// Copy A shows the table, copy B stores a game, A resets and goes Back: B's game stays.
TEST_F(Waiting, AResetKeepsWhatAnotherCopyStoredMeanwhile) {
    auto a = open({});
    auto b = open(kRanked);
    ASSERT_TRUE(uitesting::WaitUntilRead(a.get()));
    ASSERT_TRUE(uitesting::WaitUntilRead(b.get()));
    typeName(*b, u"bee"_qs);
    QTest::mouseClick(uitesting::Named<QPushButton>(*b, "backButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b->isVisible(); }, kTimeoutMs));
    a->activateWindow();
    QTest::mouseClick(uitesting::Named<QPushButton>(*a, "resetButton"), Qt::LeftButton);
    QTest::mouseClick(uitesting::Named<QPushButton>(*a, "backButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->isVisible(); }, kTimeoutMs));
    EXPECT_EQ(
        fileBytes().toHex(' '),
        (kResetRecord.repeated(5) + record("bee", 1, 30) + kResetRecord.repeated(9)).toHex(' '));
}

TEST_F(Waiting, AfterAResetTheWindowNoLongerReadsAsAskingForAName) {
    accessibility::install();
    auto w = open(kRanked);
    ASSERT_TRUE(uitesting::WaitUntilRead(w.get()));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.get());
    ASSERT_TRUE(a->text(QAccessible::Description).startsWith(u"名前を入力してください。"));
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "resetButton"), Qt::LeftButton);
    EXPECT_EQ(a->text(QAccessible::Description),
              u"２×２：記録なし。３×３：記録なし。４×４：記録なし。");
    // The Reset is told as it happens, and what Back will do with it.
    EXPECT_EQ(uitesting::Named<Announcer>(*w, "announcer")->message(),
              u"成績をすべて消しました。戻るを押すと、成績ファイルに保存されます。");
}

// The new table took the file's place, but the disk did not confirm the folder's entry for
// it: trying again could enter the game twice, so the player is told it may not be safe, and
// the window closes.
TEST_F(Waiting, AFailedFlushSaysTheResultMayNotBeStoredSafely) {
    StagedSystem system;
    const QByteArray folder = QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath());
    system.before = [&](StagedSystem::Call call, const QByteArray& of) -> std::optional<long> {
        if (call == StagedSystem::Call::Fsync && of == folder) {
            errno = EIO;
            return -1;
        }
        return std::nullopt;
    };
    auto w = open(kRanked);
    typeName(*w, u"abc"_qs);
    ASSERT_TRUE(uitesting::WaitUntilRead(w.get()));
    store->setSystem(&system);
    MessageCatcher catcher([](QMessageBox*) { return MessageCatcher::Answer::Retry; });
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    ASSERT_EQ(catcher.texts.size(), 1u);
    EXPECT_TRUE(catcher.texts[0].startsWith(u"成績が正しく保存されなかったかもしれません。"))
        << catcher.texts[0].toStdString();
    EXPECT_FALSE(catcher.choices[0]) << "no second try that could enter the game twice";
    EXPECT_EQ(fileBytes().toHex(' '), kCarolAndAbc.toHex(' '));
}

// A data folder whose name is not UTF-8 is used as it is, not as a look-alike.
TEST_F(Waiting, AFolderWhoseNameIsNotUtf8IsUsedAsItIs) {
    const QByteArray folder = QFile::encodeName(dir.path()) + "/\xB7\xEB\xB2\xCC";  // EUC-JP
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray file = folder + "/pylko.rnk";
    MessageCatcher catcher;
    ResultsWindow w(kRanked, file);
    w.show();
    QTest::keyClicks(uitesting::Named<QLineEdit>(w, "nameEdit"), u"abc"_qs);
    QTest::mouseClick(uitesting::Named<QPushButton>(w, "backButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, kTimeoutMs));
    EXPECT_TRUE(catcher.texts.empty()) << catcher.texts[0].toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(file.constData(), &st), 0);
    EXPECT_EQ(st.st_size, 240);
    int entries = 0;
    DIR* listing = ::opendir(QFile::encodeName(dir.path()).constData());
    ASSERT_NE(listing, nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        entries += entry->d_name[0] != '.';
    }
    ::closedir(listing);
    EXPECT_EQ(entries, 2) << "pylko.rnk and the folder, and no look-alike beside them";
}

struct FrameCloseCase : testsupport::NamedCase {
    MessageCatcher::Answer answer;
    bool stored;
};

class FrameClose : public Waiting, public testing::WithParamInterface<FrameCloseCase> {};

// Back while another program holds the file, then the window's frame: the player is asked at
// once, and the entry is either stored once the file is free or given up by the player.
TEST_P(FrameClose, AfterBackWhileTheFileIsBusyAsksAtOnce) {
    auto w = open(kRanked, true);
    ASSERT_TRUE(uitesting::WaitUntilRead(w.get()));
    typeName(*w, u"abc"_qs);
    filefaults::HeldLock lock(path);
    ASSERT_TRUE(lock.holds());
    MessageCatcher catcher([&](QMessageBox*) {
        lock.release();
        return GetParam().answer;
    });
    QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w->session().outcome().kind == FileOutcome::Kind::Busy; }, kTimeoutMs));
    w->close();  // as the frame's close button does, before the patience runs out
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kTimeoutMs));
    ASSERT_EQ(catcher.texts.size(), 1u) << "the player is asked, never left untold";
    EXPECT_TRUE(catcher.texts[0].startsWith(u"成績を保存できませんでした。"));
    EXPECT_EQ(fileBytes().toHex(' '), (GetParam().stored ? kCarolAndAbc : kCarol).toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FrameClose,
    testing::Values(FrameCloseCase{{"TryAgain"}, MessageCatcher::Answer::Retry, true},
                    FrameCloseCase{{"GiveUp"}, MessageCatcher::Answer::GiveUp, false}),
    testsupport::CaseName{});

// The program ends while the entry waits for a busy file: the window goes at once, and the
// entry is stored without it once the file is free; the end waits for that.
TEST_F(Waiting, AnEntryLeftByItsWindowIsStoredOnceTheFileIsFree) {
    std::optional<filefaults::HeldLock> lock;
    ASSERT_NO_FATAL_FAILURE(leaveAnEntryOnTheBusyFile(lock));
    EXPECT_EQ(fileBytes(), kCarol);
    lock->release();
    ASSERT_TRUE(ResultsWorker::shared().waitIdle(kTimeoutMs));
    EXPECT_EQ(ResultsWorker::shared().lostChanges(), 0);
    EXPECT_EQ(fileBytes().toHex(' '), kCarolAndAbc.toHex(' '));
}

// The question says who holds the file when the store can tell: another copy of pylko is
// not "another program".
TEST(BusyReason, NamesTheHolderWhenItIsKnown) {
    FileOutcome busy{FileOutcome::Kind::Busy};
    const struct {
        FileOutcome::Holder holder;
        const char16_t* reason;
    } cases[] = {
        {FileOutcome::Holder::Pylko, u"別の pylko が成績ファイルを使っています"},
        {FileOutcome::Holder::OtherProgram, u"ほかのプログラムが成績ファイルを使っています"},
        {FileOutcome::Holder::Unknown, u"ほかのプログラムが成績ファイルを使っています"}};
    for (const auto& c : cases) {
        busy.holder = c.holder;
        EXPECT_EQ(ResultsWindow::reasonText(busy), QString::fromUtf16(c.reason))
            << static_cast<int>(c.holder);
    }
}

// The program ends, and the file stays busy past the end's patience: the player is told that
// the result may not be stored, and the end does not wait for good.
TEST_F(Waiting, TheEndOfTheProgramTellsAnEntryItCouldNotWaitFor) {
    std::optional<filefaults::HeldLock> lock;
    ASSERT_NO_FATAL_FAILURE(leaveAnEntryOnTheBusyFile(lock));
    MessageCatcher catcher;
    EXPECT_FALSE(ResultsWindow::finishStoring(50));
    ASSERT_EQ(catcher.texts.size(), 1u);
    EXPECT_EQ(catcher.texts[0],
              u"成績の保存が終わらないまま終了します。成績は保存されていないかもしれません。");
    lock->release();
    ASSERT_TRUE(ResultsWorker::shared().waitIdle(kTimeoutMs));
    EXPECT_EQ(fileBytes().toHex(' '), kCarolAndAbc.toHex(' ')) << "stored once the file was free";
}

}  // namespace
