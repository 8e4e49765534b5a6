// SPDX-License-Identifier: MIT
// The results window through its widgets: entering a name after a finished game, viewing the
// table, Reset, and closing through the frame.
#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QMessageBox>

#include "app/accessibility.h"
#include "dialogs/dialogsfixture.h"
#include "results/filefaults.h"
#include "support/messagecatcher.h"
#include "support/namedcase.h"
#include "support/recordbytes.h"
#include "ui/common/announcer.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

using testsupport::kNewFileRecord;
using testsupport::kResetRecord;
using testsupport::NamedCase;
using testsupport::record;
using uitesting::WhenModalOpens;

class Results : public DialogsFixture {
protected:
    QByteArray fileBytes() const {
        QFile f(resultsPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) const {
        QDir().mkpath(dataHome.filePath(QStringLiteral("pylko")));
        QFile f(resultsPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Plays a 3x3 game to the end in `seconds`; the message box is answered, and `inResults`
    // runs in the results window that follows.
    void finishGame(double seconds, std::function<void(ResultsWindow*)> inResults) {
        startGame(3);
        WhenModalOpens<QMessageBox>([this, inResults](QMessageBox* box) {
            WhenModalOpens<ResultsWindow>(inResults);
            box->button(QMessageBox::Ok)->click();
        });
        clock.now = 1000.0 + seconds;
        solveBoard();
    }
    // Opens the results window with the results button and runs `inside` in it.
    void openResults(std::function<void(ResultsWindow*)> inside) {
        WhenModalOpens<ResultsWindow>(inside);
        QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "resultsButton"),
                          Qt::LeftButton);
    }
    static void type(QWidget* box, const QString& committed) {
        QInputMethodEvent event;
        event.setCommitString(committed);
        QApplication::sendEvent(box, &event);
    }
};

TEST_F(Results, RankedGameAsksForTheNameAndStoresIt) {
    bool checked = false;
    finishGame(95, [&](ResultsWindow* w) {
        EXPECT_EQ(w->session().entryRow(), 5);
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 5)->text(), u"ここです！");
        EXPECT_TRUE(uitesting::Named<QLineEdit>(*w, "nameEdit")->isVisible());
        EXPECT_TRUE(uitesting::Named<QLabel>(*w, "namePrompt")->isVisible());
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "namePrompt")->text(),
                  u" 名前を入力し  てください。");
        EXPECT_EQ(w->focusWidget(), uitesting::Named<QLineEdit>(*w, "nameEdit"));
        type(uitesting::Named<QLineEdit>(*w, "nameEdit"), QStringLiteral("山田"));
        QTest::keyClicks(uitesting::Named<QLineEdit>(*w, "nameEdit"), QStringLiteral("abc"));
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 5)->text(), u"山田abc");
        uitesting::SaveGrab(w, QStringLiteral("resultsWindow-ranked-entry"));
        checked = true;
        QTest::keyClick(uitesting::Named<QLineEdit>(*w, "nameEdit"), Qt::Key_Return);
    });
    EXPECT_TRUE(checked);
    for (int k = 0; k < 9; ++k) {
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(k)->isEnabled());
    }
    const QByteArray bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 240);
    // 山田 is 8E 52 93 63 in code page 932; the game took one swap in 95 seconds.
    EXPECT_EQ(bytes.mid(5 * 16, 16).toHex(' '),
              QByteArray::fromHex("8E52 9363 616263 202020 0100 5F000000").toHex(' '));
}

struct NameCase : testsupport::NamedCase {
    std::function<void(QLineEdit*)> typing;
    const char16_t* shown;
    const char* fieldHex;
};

class NameEntry : public Results, public testing::WithParamInterface<NameCase> {};

TEST_P(NameEntry, BackStoresWhatTheRowShows) {
    const NameCase& c = GetParam();
    finishGame(30, [&](ResultsWindow* w) {
        if (c.typing) {
            c.typing(uitesting::Named<QLineEdit>(*w, "nameEdit"));
        }
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 5)->text(),
                  QString::fromUtf16(c.shown));
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    EXPECT_EQ(fileBytes().mid(80, 10).toHex(' '), QByteArray::fromHex(c.fieldHex).toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameEntry,
    testing::Values(NameCase{{"NothingTyped"}, nullptr, u"ここです！", "82B182B182C582B78149"},
                    NameCase{{"TypedThenErased"},
                             [](QLineEdit* box) {
                                 QTest::keyClicks(box, QStringLiteral("xy"));
                                 QTest::keyClick(box, Qt::Key_Backspace);
                                 QTest::keyClick(box, Qt::Key_Backspace);
                             },
                             u"",
                             "20202020202020202020"},
                    NameCase{{"TwelveCharacters"},
                             [](QLineEdit* box) {
                                 QTest::keyClicks(box, QStringLiteral("abcdefghijkl"));
                             },
                             u"abcdefghij",  // the row shows what the file keeps
                             "6162636465666768696A"}),
    testsupport::CaseName{});

TEST_F(Results, ResultsButtonWithoutAGameEntersAndWritesNothing) {
    writeFile(record("alice", 3, 75) + kResetRecord.repeated(14));
    const QByteArray before = fileBytes();
    openResults([&](ResultsWindow* w) {
        EXPECT_TRUE(uitesting::Named<QLineEdit>(*w, "nameEdit")->isHidden());
        EXPECT_TRUE(uitesting::Named<QLabel>(*w, "namePrompt")->isHidden());
        EXPECT_EQ(w->focusWidget(), uitesting::Named<QPushButton>(*w, "backButton"));
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 0)->text(), u"alice     ");
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "movesLabel", 0)->text(), u" 3回");
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "timeLabel", 0)->text(), u"0:01:15");
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "movesLabel", 1)->text(), u" 1000回");
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "timeLabel", 1)->text(), u"1:00:00");
        uitesting::SaveGrab(w, QStringLiteral("resultsWindow-plain-table"));
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Results, ResultsButtonDuringAGameLeavesTheClockRunning) {
    startGame(2);
    openResults([&](ResultsWindow* w) {
        EXPECT_TRUE(uitesting::Named<QLineEdit>(*w, "nameEdit")->isHidden());
        EXPECT_TRUE(uitesting::Named<QTimer>(mainWindow, "clockTimer")->isActive());
        clock.now = 1000.0 + 7.0;
        // Qt Test's QTRY macros report to Qt Test, not to this runner: the wait is told here.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return uitesting::Named<QLabel>(mainWindow, "clockLabel")->text() == u"0:00:07";
            },
            10000));
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    EXPECT_EQ(fileBytes().size(), 0) << "the file was made empty and nothing written";
    EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->piece(0)->isEnabled())
        << "the game goes on";
}

TEST_F(Results, ResetDuringANameEntryThenBackWritesFifteenResetRecords) {
    finishGame(30, [&](ResultsWindow* w) {
        QTest::keyClicks(uitesting::Named<QLineEdit>(*w, "nameEdit"), QStringLiteral("bob"));
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "resetButton"), Qt::LeftButton);
        EXPECT_TRUE(uitesting::Named<QLineEdit>(*w, "nameEdit")->isHidden());
        EXPECT_TRUE(uitesting::Named<QLabel>(*w, "namePrompt")->isHidden());
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", i)->text(), u"");
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "timeLabel", i)->text(), u"1:00:00");
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "movesLabel", i)->text(), u" 1000回");
        }
        uitesting::SaveGrab(w, QStringLiteral("resultsWindow-reset-table"));
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    EXPECT_EQ(fileBytes(), kResetRecord.repeated(15));
}

TEST_F(Results, ClosingThroughTheFrameWritesNothingAndReleasesTheFile) {
    writeFile(record("carol", 40, 400).repeated(15));
    const QByteArray before = fileBytes();
    finishGame(30, [&](ResultsWindow* w) {
        EXPECT_EQ(w->session().entryRow(), 5);
        w->close();
    });
    EXPECT_EQ(fileBytes(), before);
    openResults([&](ResultsWindow* w) {
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 5)->text(), u"carol     ");
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "resetButton"), Qt::LeftButton);
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    EXPECT_EQ(fileBytes(), kResetRecord.repeated(15)) << "the second opening could write";
}

TEST_F(Results, EscapeDoesNotThrowTheEntryAway) {
    finishGame(30, [&](ResultsWindow* w) {
        QTest::keyClick(uitesting::Named<QLineEdit>(*w, "nameEdit"), Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    EXPECT_EQ(fileBytes().size(), 240);
}

TEST_F(Results, EveryOpeningBuildsTheSameRowsFromTheDesign) {
    std::vector<std::pair<QString, QRect>> first;
    for (int opening = 0; opening < 2; ++opening) {
        openResults([&](ResultsWindow* w) {
            // The title, the prompt, the line of a game left out, the bands and the rows.
            EXPECT_EQ(w->findChildren<QLabel*>().size(), 3 + 3 + 4 * 15);
            std::vector<std::pair<QString, QRect>> rows;
            for (int i = 0; i < 15; ++i) {
                for (QLabel* label : {uitesting::Named<QLabel>(*w, "rankLabel", i),
                                      uitesting::Named<QLabel>(*w, "nameLabel", i),
                                      uitesting::Named<QLabel>(*w, "timeLabel", i),
                                      uitesting::Named<QLabel>(*w, "movesLabel", i)}) {
                    rows.emplace_back(label->text(), label->geometry());
                }
            }
            if (opening == 0) {
                first = rows;
            } else {
                EXPECT_EQ(rows, first);
            }
            QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
        });
    }
}

TEST_F(Results, RowsStandWhereTheDesignPlacesThem) {
    openResults([&](ResultsWindow* w) {
        EXPECT_EQ(w->size(), QSize(319, 507));
        EXPECT_EQ(w->windowTitle(), u"Morinta");
        // Bands five rows apart at 56, 179 1/3 and 302 2/3 pixels.
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "bandLabel", 0)->y(), 56);
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "bandLabel", 1)->y(), 179);
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "bandLabel", 2)->y(), 303);
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "bandLabel", 1)->text(), u"３×３");
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "bandLabel", 2)->text(), u"４×４");
        // Rank and name step 24 2/3 pixels, moves and time 25.
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "rankLabel", 14)->y(), 401);
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 14)->y(), 401);
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "movesLabel", 14)->y(), 406);
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "timeLabel", 14)->y(), 406);
        QString ranks;
        for (int i = 0; i < 15; ++i) {
            ranks += uitesting::Named<QLabel>(*w, "rankLabel", i)->text();
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", i)->x(), 80);
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "movesLabel", i)->alignment() & Qt::AlignRight,
                      Qt::AlignRight);
        }
        EXPECT_EQ(ranks, u"123451234512345");
        // Every text fits its label: nothing is cut at the right.
        for (int i = 0; i < 15; ++i) {
            for (QLabel* label : {uitesting::Named<QLabel>(*w, "rankLabel", i),
                                  uitesting::Named<QLabel>(*w, "timeLabel", i),
                                  uitesting::Named<QLabel>(*w, "movesLabel", i)}) {
                const QRect room = QRect(label->pos(), label->size()) & w->rect();
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room.width())
                    << label->text().toStdString() << " in row " << i;
            }
        }
        EXPECT_LT(uitesting::Named<QLabel>(*w, "timeLabel", 14)->geometry().bottom(),
                  uitesting::Named<QPushButton>(*w, "backButton")->y());
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
}

TEST_F(Results, NewFileShowsEmptyEntriesWithBlankNames) {
    openResults([&](ResultsWindow* w) {
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(w->session().table().name(i), QString(10, QChar(u'\0')));
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", i)->text(), u"");
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "movesLabel", i)->text(), u" 1000回");
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "timeLabel", i)->text(), u"1:00:00");
        }
        // The code-0 names leave the name column as blank as the window behind it.
        const QImage name = uitesting::Named<QLabel>(*w, "nameLabel", 3)->grab().toImage();
        EXPECT_EQ(uitesting::MajorityColour(name, name.rect()), 0xFFFF80u);
        int dark = 0;
        for (int y = 0; y < name.height(); ++y) {
            for (int x = 0; x < name.width(); ++x) {
                dark += qGray(name.pixel(x, y)) < 128;
            }
        }
        EXPECT_EQ(dark, 0);
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
}

// Names that another program stored: a name ends at its first code-0 byte, as a C string
// does, and control characters never reach the row.
TEST_F(Results, NamesFromTheFileShowAsTextWithoutControls) {
    const struct {
        QByteArray field;
        const char16_t* shown;
    } names[] = {
        {QByteArray("ab\0cdefgh", 10), u"ab"},
        {QByteArray("\ttab\n\x01x   "), u"tabx   "},
        {QByteArray(10, '\0'), u""},
    };
    QByteArray bytes;
    for (const auto& n : names) {
        bytes += n.field + record("", 5, 50).mid(10);
    }
    writeFile(bytes + kResetRecord.repeated(15 - std::size(names)));
    openResults([&](ResultsWindow* w) {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", static_cast<int>(i))->text(),
                      QString::fromUtf16(names[i].shown))
                << "row " << i;
        }
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
}

// The results file before each fault case: carol in every row, so that a 3x3 game of one
// move enters at rank 1 of its band.
const QByteArray kCarol = record("carol", 40, 400).repeated(15);

class FileFault;
struct FaultCase : testsupport::NamedCase {
    // Makes the fault before the results window opens; what it returns is undone at the end.
    // Returns nothing where this system cannot make the fault.
    std::function<std::shared_ptr<void>(FileFault&)> before;
    // Runs while the window stands open, before Back.
    std::function<void(FileFault&)> whileOpen;
    bool told;
    // Checks the bytes on disk after Back.
    std::function<void(FileFault&)> after;
};

class FileFault : public Results, public testing::WithParamInterface<FaultCase> {
public:
    QString folder() const { return dataHome.filePath(QStringLiteral("pylko")); }
    using Results::fileBytes;
    using Results::writeFile;
    QString path() const { return resultsPath; }
    std::unique_ptr<filefaults::HeldLock> heldLock;
};

TEST_P(FileFault, BackTellsThePlayerWhenTheTableIsNotStoredAndChangesNothingWhenGivenUp) {
    const FaultCase& c = GetParam();
    QDir().mkpath(folder());
    const std::shared_ptr<void> fault = c.before(*this);
    if (fault == nullptr) {
        GTEST_SKIP() << "this system cannot make this fault for this user";
    }
    std::unique_ptr<MessageCatcher> catcher;
    bool opened = false;
    finishGame(30, [&](ResultsWindow* w) {
        opened = true;
        EXPECT_EQ(w->session().entryRow(), 5) << "the window shows the entry as usual";
        QTest::keyClicks(uitesting::Named<QLineEdit>(*w, "nameEdit"), QStringLiteral("abc"));
        if (c.whileOpen) {
            c.whileOpen(*this);
        }
        catcher = std::make_unique<MessageCatcher>();
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    ASSERT_TRUE(opened);
    ASSERT_NE(catcher, nullptr);
    if (c.told) {
        ASSERT_EQ(catcher->texts.size(), 1u);
        EXPECT_EQ(catcher->titles[0], u"pylko");
        EXPECT_TRUE(catcher->texts[0].startsWith(u"成績を保存できませんでした。"))
            << catcher->texts[0].toStdString();
        EXPECT_TRUE(catcher->texts[0].contains(resultsPath)) << catcher->texts[0].toStdString();
        EXPECT_TRUE(catcher->parentShown) << "the results window still shows behind the box";
        EXPECT_TRUE(catcher->choices[0]) << "the player may try again";
        EXPECT_TRUE(catcher->defaultIsRetry[0]) << "and that is what Enter and Escape do";
    } else {
        EXPECT_TRUE(catcher->texts.empty());
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window closed";
    c.after(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FileFault,
    testing::Values(FaultCase{{"ReadOnlyFile"},
                              [](FileFault& t) -> std::shared_ptr<void> {
                                  t.writeFile(kCarol);
                                  auto guard = std::make_shared<filefaults::ReadOnly>(t.path());
                                  return guard->holds() ? guard : nullptr;
                              },
                              nullptr,
                              true,
                              [](FileFault& t) { EXPECT_EQ(t.fileBytes(), kCarol); }},
                    FaultCase{{"LockedByAnotherProgram"},
                              [](FileFault& t) -> std::shared_ptr<void> {
                                  t.writeFile(kCarol);
                                  return std::make_shared<int>();
                              },
                              [](FileFault& t) {
                                  // Held from before Back until the case ends.
                                  t.heldLock = std::make_unique<filefaults::HeldLock>(t.path());
                                  EXPECT_TRUE(t.heldLock->holds());
                              },
                              true,
                              [](FileFault& t) { EXPECT_EQ(t.fileBytes(), kCarol); }}),
    testsupport::CaseName{});

// Fifteen games of one move in one second: no game can enter.
const QByteArray kUnbeatable = record("best", 1, 1).repeated(15);
const QString kEmptyTable = u"２×２：記録なし。３×３：記録なし。４×４：記録なし。"_qs;

struct LeftOutCase : NamedCase {
    QByteArray file;            // the results file before the window opens
    bool afterGame;             // opened after a game of one move in 75 seconds, else by the button
    bool reset;                 // 初期化 is clicked first
    const char16_t* line;       // the line where the name entry would stand; none: hidden
    const char16_t* described;  // how the description starts
    bool wholeDescription;      // the description is exactly that
};

class LeftOut : public Results, public testing::WithParamInterface<LeftOutCase> {};

// A finished game that does not enter the table is told to the eye where the name entry
// would stand, and first to the ear; a game that enters, or the table alone, tells no such
// game, and a Reset leaves nothing of the entry it ended.
TEST_P(LeftOut, TheLineAndTheDescriptionTellAGameLeftOutOfTheTable) {
    const LeftOutCase& c = GetParam();
    accessibility::install();
    writeFile(c.file);
    bool checked = false;
    const auto check = [&](ResultsWindow* w) {
        if (c.reset) {
            QTest::mouseClick(uitesting::Named<QPushButton>(*w, "resetButton"), Qt::LeftButton);
        }
        QLabel* line = uitesting::Named<QLabel>(*w, "notEnteredLabel");
        if (c.line == nullptr) {
            EXPECT_TRUE(line->isHidden());
        } else {
            EXPECT_TRUE(line->isVisible());
            EXPECT_EQ(line->text(), QString::fromUtf16(c.line));
            EXPECT_TRUE(uitesting::Named<QLineEdit>(*w, "nameEdit")->isHidden());
            uitesting::SaveGrab(
                w, QStringLiteral("resultsWindow-left-out-") + QString::fromLatin1(c.name));
        }
        const QString description =
            QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
        const QString described = QString::fromUtf16(c.described);
        if (c.wholeDescription) {
            EXPECT_EQ(description, described);
        } else {
            EXPECT_TRUE(description.startsWith(described)) << description.toStdString();
        }
        checked = true;
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    };
    if (c.afterGame) {
        finishGame(75, check);
    } else {
        openResults(check);
    }
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, LeftOut,
    testing::Values(LeftOutCase{{"GameThatDoesNotRank"},
                                kUnbeatable,
                                true,
                                false,
                                u"今回の記録：1回、0:01:15。\n成績には入りませんでした。",
                                u"今回の記録：1回、0:01:15。成績には入りませんでした。"
                                u"２×２：1位 best、1回、0:00:01、2位 best",
                                false},
                    LeftOutCase{{"GameThatDoesNotRankThenReset"},
                                kUnbeatable,
                                true,
                                true,
                                u"今回の記録：1回、0:01:15。\n成績には入りませんでした。",
                                u"今回の記録：1回、0:01:15。成績には入りませんでした。"
                                u"２×２：記録なし。３×３：記録なし。４×４：記録なし。",
                                true},
                    LeftOutCase{{"GameThatRanks"},
                                kResetRecord.repeated(15),
                                true,
                                false,
                                nullptr,
                                u"名前を入力してください。３×３の1位、1回、0:01:15",
                                true},
                    LeftOutCase{{"GameThatRanksThenReset"},
                                kResetRecord.repeated(15),
                                true,
                                true,
                                nullptr,
                                u"２×２：記録なし。３×３：記録なし。４×４：記録なし。",
                                true},
                    LeftOutCase{{"ResultsButton"},
                                kUnbeatable,
                                false,
                                false,
                                nullptr,
                                u"２×２：1位 best、1回、0:00:01、2位 best",
                                false}),
    testsupport::CaseName{});

// The longest game there can be, told on a full table: its two lines fit where the prompt and
// the name box would stand, clear of Back and of the last row.
TEST_F(Results, TheLineOfAGameLeftOutFitsItsPlace) {
    writeFile(kUnbeatable);
    ResultsWindow w({4, 32767, 32767}, resultsPath);
    ASSERT_TRUE(uitesting::WaitUntilRead(&w));
    w.show();
    QLabel* line = uitesting::Named<QLabel>(w, "notEnteredLabel");
    ASSERT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), u"今回の記録：32767回、9:06:07。\n成績には入りませんでした。");
    const QRect place = line->geometry();
    EXPECT_TRUE(w.rect().contains(place));
    EXPECT_LT(place.right(), uitesting::Named<QPushButton>(w, "backButton")->x());
    EXPECT_GT(place.top(), uitesting::Named<QLabel>(w, "timeLabel", 14)->geometry().bottom());
    EXPECT_EQ(place, uitesting::Named<QLabel>(w, "namePrompt")
                         ->geometry()
                         .united(uitesting::Named<QLineEdit>(w, "nameEdit")->geometry()));
    const QFontMetricsF metrics(line->font());
    for (const QString& text : line->text().split(u'\n')) {
        EXPECT_LE(metrics.horizontalAdvance(text), line->contentsRect().width())
            << text.toStdString();
    }
    EXPECT_LE(2 * metrics.lineSpacing(), line->contentsRect().height());
    uitesting::SaveGrab(&w, QStringLiteral("resultsWindow-left-out-longest"));
}

struct ShownNameCase : testsupport::NamedCase {
    const char16_t* typed;
    const char16_t* shown;  // what the row and the box show: the text as the file will keep it
};

class ShownName : public Results, public testing::WithParamInterface<ShownNameCase> {};

// Typed through an input method, pasted, and read back at the next opening: the row shows the
// name as plain text, never as markup, no control character or character that the file
// cannot hold reaches the row, and the row shows at Back what the next opening shows.
TEST_P(ShownName, IsWhatTheFileWillHold) {
    const ShownNameCase& c = GetParam();
    const QString shown = QString::fromUtf16(c.shown);
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        clock.now = 1000.0;
        finishGame(30, [&](ResultsWindow* w) {
            if (paste) {
                QApplication::clipboard()->setText(QString::fromUtf16(c.typed));
                QTest::keyClick(uitesting::Named<QLineEdit>(*w, "nameEdit"), Qt::Key_V,
                                Qt::ControlModifier);
            } else {
                type(uitesting::Named<QLineEdit>(*w, "nameEdit"), QString::fromUtf16(c.typed));
            }
            EXPECT_EQ(uitesting::Named<QLineEdit>(*w, "nameEdit")->text(), shown);
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 5)->text(), shown);
            for (int i = 0; i < 15; ++i) {
                EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", i)->textFormat(), Qt::PlainText)
                    << "row " << i;
            }
            QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
        });
        openResults([&](ResultsWindow* w) {
            // Every case fits the ten bytes: the field's filling blanks follow the name.
            QString next = uitesting::Named<QLabel>(*w, "nameLabel", 5)->text();
            while (next.endsWith(u' ')) {
                next.chop(1);
            }
            EXPECT_EQ(next, shown);
            QTest::mouseClick(uitesting::Named<QPushButton>(*w, "resetButton"), Qt::LeftButton);
            QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShownName,
    testing::Values(ShownNameCase{{"Markup"}, u"<s>abc</s>", u"<s>abc</s>"},
                    ShownNameCase{{"LineFeed"}, u"a\nb", u"ab"},
                    ShownNameCase{{"Tab"}, u"a\tb", u"ab"},
                    ShownNameCase{{"OtherControls"}, u"\x01x\x7Fy\r", u"xy"},
                    // Characters that code page 932 lacks are refused like controls...
                    ShownNameCase{{"Emoji"}, u"a😀b", u"ab"},
                    ShownNameCase{{"KanjiBeyondTheCodePage"}, u"𠮷野家", u"野家"},
                    ShownNameCase{{"LatinWithAccent"}, u"José", u"Jos"},
                    // ...and those it holds under another code show as they will read back.
                    ShownNameCase{{"YenIsStoredAsBackslash"}, u"¥100", u"\\100"},
                    ShownNameCase{{"WaveDash"}, u"a〜b", u"a～b"},
                    ShownNameCase{{"MinusSign"}, u"−1", u"－1"},
                    ShownNameCase{{"CircledDigitIsHeld"}, u"①位", u"①位"}),
    testsupport::CaseName{});

struct NameToldCase : testsupport::NamedCase {
    const char16_t* typed;  // through an input method, in one piece
    const char16_t* row;    // what the row shows: what the file will keep
    const char16_t* told;   // what a screen reader is told as it happens; none: nothing
};

class NameTold : public Results, public testing::WithParamInterface<NameToldCase> {};

// A name is never changed without a word: a character the file cannot hold is refused and
// told, and the cut at ten bytes shows in the row and is told as it first takes something.
TEST_P(NameTold, AsItHappens) {
    const NameToldCase& c = GetParam();
    accessibility::install();
    finishGame(30, [&](ResultsWindow* w) {
        const QString before = uitesting::Named<Announcer>(*w, "announcer")->message();
        type(uitesting::Named<QLineEdit>(*w, "nameEdit"), QString::fromUtf16(c.typed));
        EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", 5)->text(), QString::fromUtf16(c.row));
        if (c.told == nullptr) {
            QApplication::processEvents();
            EXPECT_EQ(uitesting::Named<Announcer>(*w, "announcer")->message(), before);
        } else {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return uitesting::Named<Announcer>(*w, "announcer")->message() ==
                           QString::fromUtf16(c.told);
                },
                5000))
                << uitesting::Named<Announcer>(*w, "announcer")->message().toStdString();
        }
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameTold,
    testing::Values(
        NameToldCase{{"Fits"}, u"Taro", u"Taro", nullptr},
        NameToldCase{{"AccentRefused"}, u"Zoë", u"Zo", u"「ë」は名前に使えない文字です。"},
        NameToldCase{{"EmojiRefused"}, u"a😀b", u"ab", u"「😀」は名前に使えない文字です。"},
        NameToldCase{{"CutAtTenBytes"},
                     u"Alice Smith-Jones",
                     u"Alice Smit",
                     u"名前は10バイトまでです。「Alice Smit」として保存されます。"},
        NameToldCase{{"DoubleByteCut"},
                     u"山田花子さん",
                     u"山田花子さ",
                     u"名前は10バイトまでです。「山田花子さ」として保存されます。"}),
    testsupport::CaseName{});

// What the box leaves out of an insertion in the middle of the name moves the caret no
// further: the next key typed lands right after what was kept.
TEST_F(Results, TheCaretStaysInPlaceWhenTheBoxLeavesCharactersOut) {
    const struct {
        const char16_t* inserted;  // between the x and the y of "xy", then z is typed
        const char16_t* name;
    } edits[] = {{u"😀", u"xzy"}, {u"\t", u"xzy"}, {u"a\nb", u"xabzy"}};
    for (const auto& e : edits) {
        SCOPED_TRACE(QString::fromUtf16(e.name).toStdString());
        clock.now = 1000.0;
        finishGame(30, [&](ResultsWindow* w) {
            QTest::keyClicks(uitesting::Named<QLineEdit>(*w, "nameEdit"), QStringLiteral("xy"));
            QTest::keyClick(uitesting::Named<QLineEdit>(*w, "nameEdit"), Qt::Key_Home);
            QTest::keyClick(uitesting::Named<QLineEdit>(*w, "nameEdit"), Qt::Key_Right);
            type(uitesting::Named<QLineEdit>(*w, "nameEdit"), QString::fromUtf16(e.inserted));
            QTest::keyClicks(uitesting::Named<QLineEdit>(*w, "nameEdit"), QStringLiteral("z"));
            EXPECT_EQ(uitesting::Named<QLineEdit>(*w, "nameEdit")->text(),
                      QString::fromUtf16(e.name));
            QTest::mouseClick(uitesting::Named<QPushButton>(*w, "resetButton"), Qt::LeftButton);
            QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
        });
    }
}

}  // namespace
