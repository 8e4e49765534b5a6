// SPDX-License-Identifier: MIT
// The results session on a scripted clock and a scripted store: when it waits, when it asks,
// what it keeps, and what a Reset made again at Back leaves of another copy's games.
#include <gtest/gtest.h>

#include <memory>

#include "results/resultscodec.h"
#include "results/resultssession.h"
#include "support/namedcase.h"
#include "support/recordbytes.h"
#include "support/resultsfakes.h"

using namespace pylko;

namespace {

using testsupport::kResetRecord;
using testsupport::record;
using testsupport::ScriptedClock;
using testsupport::ScriptedRunner;
using testsupport::ScriptedStore;
using Message = ResultsSession::Message;

const QByteArray kCarol = record("carol", 40, 400).repeated(15);
// The file after a 3x3 game of one move in 30 seconds entered as "abc" over carol.
const QByteArray kCarolAndAbc =
    kCarol.left(80) + record("abc", 1, 30) + record("carol", 40, 400).repeated(9);
constexpr FinishedGame kRanked{3, 1, 30};
const QString kPlaceholder = u"ここです！"_qs;

// One opening of the results, on a store that holds carol's table.
class Session : public testing::Test {
protected:
    ScriptedClock time;
    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    ScriptedRunner runner{time, *store};
    std::unique_ptr<ResultsSession> session;
    std::vector<qint64> askedAt;

    void SetUp() override { store->bytes = kCarol; }
    void open(const FinishedGame& finished = kRanked) {
        session =
            std::make_unique<ResultsSession>(store, runner, time.clock(), finished, kPlaceholder);
        session->open();
    }
    // Lets the scripted time pass a millisecond at a time, as the window's timer would;
    // `answer` answers each question and says whether to try again.
    void pass(qint64 ms, const std::function<bool()>& answer = nullptr) {
        for (qint64 end = time.now + ms; time.now < end;) {
            ++time.now;
            runner.landDue();
            session->tick();
            if (session->message() == Message::AskRead || session->message() == Message::AskWrite) {
                askedAt.push_back(time.now);
                session->answer(answer ? answer() : false);
            }
        }
    }
    // Busy for as long as `busy` says.
    void holdWhile(std::function<bool()> busy, FileOutcome::Holder holder) {
        store->holder = [busy, holder]() -> std::optional<FileOutcome::Holder> {
            return busy() ? std::optional(holder) : std::nullopt;
        };
    }
};

TEST_F(Session, ALockHeldForSecondsIsWaitedOutAndTheEntryKept) {
    open();
    pass(1);
    ASSERT_TRUE(session->isRead());
    session->typeName(u"abc"_qs);
    bool held = true;
    holdWhile([&] { return held; }, FileOutcome::Holder::OtherProgram);
    const qint64 backAt = time.now;
    session->back();
    EXPECT_TRUE(session->waiting());
    // The other program lets go only after the third question.
    pass(10000, [&] {
        EXPECT_EQ(session->outcome().kind, FileOutcome::Kind::Busy);
        EXPECT_EQ(session->outcome().holder, FileOutcome::Holder::OtherProgram);
        held = askedAt.size() < 3;
        return true;
    });
    ASSERT_EQ(askedAt.size(), 3u);
    for (std::size_t i = 0; i < askedAt.size(); ++i) {
        EXPECT_GE(askedAt[i] - backAt, static_cast<qint64>(i + 1) * ResultsSession::kPatienceMs)
            << "question " << i + 1 << " comes only after a while of trying";
        EXPECT_LT(askedAt[i] - backAt,
                  static_cast<qint64>(i + 1) * (ResultsSession::kPatienceMs + 100));
    }
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(store->bytes.toHex(' '), kCarolAndAbc.toHex(' '));
}

TEST_F(Session, AnEntryGivenUpLeavesTheStoreAlone) {
    open();
    pass(1);
    holdWhile([] { return true; }, FileOutcome::Holder::Unknown);
    session->back();
    pass(5000);  // gives up
    EXPECT_EQ(askedAt.size(), 1u);
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(store->bytes, kCarol);
}

TEST_F(Session, ABusyFileAtOpeningShowsNoTableUntilItIsRead) {
    bool held = true;
    holdWhile([&] { return held; }, FileOutcome::Holder::OtherProgram);
    open();
    pass(10);
    EXPECT_FALSE(session->isRead());
    EXPECT_TRUE(session->reading());
    EXPECT_EQ(session->entryRow(), 5) << "the entry waits for its name all the same";
    session->typeName(u"abc"_qs);
    pass(5000, [&] {
        EXPECT_EQ(session->message(), Message::AskRead);
        held = false;
        return true;
    });
    ASSERT_EQ(askedAt.size(), 1u);
    EXPECT_GE(askedAt[0], ResultsSession::kPatienceMs) << "asked only after a while of trying";
    ASSERT_TRUE(session->isRead());
    EXPECT_EQ(session->entryRow(), 5);
    EXPECT_EQ(session->typedName(), u"abc");
    EXPECT_EQ(session->table().name(6), u"carol     ");
    session->back();
    pass(10);
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(store->bytes.toHex(' '), kCarolAndAbc.toHex(' '));
}

// The player gives up waiting for the file at opening: the entry goes with the table it was
// to enter, and Back stores nothing, also once the file is free again.
TEST_F(Session, AFileGivenUpAtOpeningTakesTheEntryWithIt) {
    bool held = true;
    holdWhile([&] { return held; }, FileOutcome::Holder::OtherProgram);
    open();
    pass(5000);  // gives up
    ASSERT_EQ(askedAt.size(), 1u);
    EXPECT_FALSE(session->waiting());
    EXPECT_FALSE(session->isRead());
    EXPECT_EQ(session->entryRow(), std::nullopt);
    EXPECT_TRUE(session->notEntered()) << "the game given up is told as not in the table";
    held = false;
    session->back();
    pass(10);
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(store->updates, 0);
    EXPECT_EQ(store->bytes, kCarol) << "nothing given up is stored";
}

// Another copy of pylko lets go once its disk has the table: it is waited for without a
// word, up to a bound for a copy that hangs, and the question then names it.
TEST_F(Session, AnotherCopyOfPylkoIsWaitedForQuietlyUpToItsBound) {
    open();
    pass(1);
    holdWhile([] { return true; }, FileOutcome::Holder::Pylko);
    const qint64 backAt = time.now;
    session->back();
    pass(ResultsSession::kPylkoPatienceMs + 100);
    ASSERT_EQ(askedAt.size(), 1u);
    EXPECT_GE(askedAt[0] - backAt, ResultsSession::kPylkoPatienceMs);
    EXPECT_GE(ResultsSession::kPylkoPatienceMs, 30000);
    EXPECT_EQ(session->outcome().holder, FileOutcome::Holder::Pylko)
        << "the question says who holds it";
}

TEST_F(Session, ABusyFileTurnsToAnotherProgramAndIsAskedAboutSoon) {
    open();
    pass(1);
    holdWhile([&] { return true; }, FileOutcome::Holder::Pylko);
    session->back();
    pass(5000);
    EXPECT_TRUE(askedAt.empty());
    holdWhile([&] { return true; }, FileOutcome::Holder::OtherProgram);
    pass(ResultsSession::kPatienceMs + 100);
    EXPECT_EQ(askedAt.size(), 1u);
}

// Six copies store a game each at once; each copy's flush takes a second with the file held.
TEST(SixCopies, NoSaveAsksMoreThanTwice) {
    ScriptedClock time;
    qint64 heldUntil = 0;
    auto shared = std::make_shared<QByteArray>(kResetRecord.repeated(15));
    struct Copy {
        std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
        std::unique_ptr<ScriptedRunner> runner;
        std::unique_ptr<ResultsSession> session;
        int asked = 0;
    };
    std::vector<Copy> copies(6);
    for (int i = 0; i < 6; ++i) {
        Copy& c = copies[i];
        c.runner = std::make_unique<ScriptedRunner>(time, *c.store);
        c.session = std::make_unique<ResultsSession>(
            c.store, *c.runner, time.clock(), FinishedGame{2, static_cast<std::int16_t>(i + 1), 9},
            kPlaceholder);
        c.store->bytes = *shared;
        c.session->open();
    }
    time.now += 1;
    for (Copy& c : copies) {
        c.runner->landDue();
        ASSERT_TRUE(c.session->isRead());
    }
    // The copies share one file, which a save holds for the second its flush takes.
    for (Copy& c : copies) {
        ScriptedStore* store = c.store.get();
        store->holder = [&]() -> std::optional<FileOutcome::Holder> {
            return time.now < heldUntil ? std::optional(FileOutcome::Holder::Pylko) : std::nullopt;
        };
        store->duration = [&, store](const FileOutcome& o) -> qint64 {
            if (o.kind != FileOutcome::Kind::Done) {
                return 0;
            }
            *shared = store->bytes;
            heldUntil = time.now + 1000;
            return 1000;
        };
        c.session->back();
    }
    for (int ms = 0; ms < 120000; ++ms) {
        ++time.now;
        for (Copy& c : copies) {
            c.store->bytes = *shared;
            c.runner->landDue();
            c.session->tick();
            if (c.session->message() == Message::AskWrite) {
                ++c.asked;
                c.session->answer(true);
            }
        }
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_LE(copies[i].asked, 2) << "copy " << i;
        EXPECT_TRUE(copies[i].session->closed()) << "copy " << i;
    }
    const ResultsTable table = resultscodec::decode(*shared);
    EXPECT_EQ(table.moves(0), 1);
    EXPECT_EQ(table.moves(4), 5) << "five of the six games fit the band, best first";
}

// A frame close while the entry waits for a busy file asks at once: the entry is stored or
// given up by the player, never dropped without a word.
TEST_F(Session, AFrameCloseWhileTheFileIsBusyAsksAtOnce) {
    open();
    pass(1);
    bool held = true;
    holdWhile([&] { return held; }, FileOutcome::Holder::OtherProgram);
    session->typeName(u"abc"_qs);
    session->back();
    pass(100);
    session->closeRequested();
    EXPECT_FALSE(session->closed());
    EXPECT_EQ(session->message(), Message::AskWrite);
    session->answer(true);
    held = false;
    pass(100);
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(store->bytes.toHex(' '), kCarolAndAbc.toHex(' '));
}

// A frame close while the write is at the disk closes once it is stored.
TEST_F(Session, AFrameCloseDuringTheWriteClosesOnceStored) {
    open();
    pass(1);
    store->duration = [](const FileOutcome&) { return 2000; };
    session->back();
    pass(100);
    session->closeRequested();
    EXPECT_FALSE(session->closed());
    EXPECT_EQ(session->message(), Message::NoMessage);
    pass(2000);
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(session->message(), Message::NoMessage);
}

// The window goes while the entry waits: the change is handed over whole to be stored
// later, once, whether the window went between two tries or during one.
struct AbandonCase : testsupport::NamedCase {
    bool duringTheWrite;  // else between two tries
    bool writeFindsItBusy;
    int handedOver;
};

class Abandoned : public Session, public testing::WithParamInterface<AbandonCase> {};

TEST_P(Abandoned, AnEntryIsHandedOverOnceWhenTheStoreDoesNotHaveIt) {
    const AbandonCase& c = GetParam();
    open();
    pass(1);
    bool busy = !c.duringTheWrite || c.writeFindsItBusy;
    holdWhile([&] { return busy; }, FileOutcome::Holder::OtherProgram);
    store->duration = [](const FileOutcome&) { return 50; };
    session->typeName(u"abc"_qs);
    session->back();
    if (!c.duringTheWrite) {
        pass(100);  // a try or two, now between two of them
    }
    std::vector<ResultsStore::Change> handed;
    session->abandon([&](ResultsStore::Change change) { handed.push_back(std::move(change)); });
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(handed.size(), static_cast<std::size_t>(c.handedOver));
    for (const ResultsStore::Change& change : handed) {
        EXPECT_EQ(change(kCarol).value_or(QByteArray()).toHex(' '), kCarolAndAbc.toHex(' '));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Abandoned,
    testing::Values(AbandonCase{{"BetweenTwoTries"}, false, true, 1},
                    // The scripted write has run by the time it is abandoned, only its
                    // landing is to come: a write that stored the entry hands nothing over.
                    AbandonCase{{"DuringAWriteThatStores"}, true, false, 0},
                    AbandonCase{{"DuringAWriteThatFindsTheFileBusy"}, true, true, 1}),
    testsupport::CaseName{});

TEST_F(Session, NothingAcknowledgedIsNothingHandedOver) {
    open();
    pass(1);
    int handed = 0;
    session->abandon([&](ResultsStore::Change) { ++handed; });
    EXPECT_EQ(handed, 0);
}

// Copy A shows a 3x3 record under the entry's placeholder name; copy B stores a game of the
// same moves and time under that name in 2x2; A resets and goes Back: B's game stays.
TEST_F(Session, AResetKeepsAnotherCopysEqualRecordOfAnotherBand) {
    const QByteArray placeholder =
        QByteArray::fromHex("82B182B182C582B78149") + record("", 1, 30).mid(10);
    store->bytes = kResetRecord.repeated(5) + placeholder + kResetRecord.repeated(9);
    open(FinishedGame{});
    pass(1);
    ASSERT_TRUE(session->isRead());
    session->reset();
    store->bytes = placeholder + kResetRecord.repeated(4) + placeholder + kResetRecord.repeated(9);
    session->back();
    pass(10);
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(store->bytes.toHex(' '), (placeholder + kResetRecord.repeated(14)).toHex(' '));
}

}  // namespace
