// SPDX-License-Identifier: MIT
// What a screen reader reads and does on the board through the program's own accessible
// interfaces: the pieces' actions, the board as a group of what it shows, the announcer, and
// the texts of names, descriptions and announcements.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMessageBox>

#include <algorithm>

#include "app/accessibility.h"
#include "main/mainwindowfixture.h"
#include "support/namedcase.h"
#include "ui/common/announcer.h"
#include "ui/dialogs/resultswindow.h"
#include "ui/main/boardspeech.h"

using namespace pylko;

namespace {

QAccessibleInterface* accessible(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

class ScreenReader : private AccessibilityInstalled, public MainWindowFixture {
protected:
    void act(int piece, const QString& action) {
        QAccessibleActionInterface* actions =
            accessible(uitesting::Only<BoardView>(mainWindow)->piece(piece))->actionInterface();
        ASSERT_NE(actions, nullptr);
        actions->doAction(action);
        QCoreApplication::processEvents();
    }
};

TEST_F(ScreenReader, PieceActionsDoWhatTheMouseButtonsDo) {
    QAccessibleInterface* piece = accessible(uitesting::Only<BoardView>(mainWindow)->piece(0));
    EXPECT_EQ(piece->role(), QAccessible::Button);
    EXPECT_FALSE(
        piece->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        << "no game uses the piece yet";
    startGame(3);  // shows 2 1 3 / 4 5 6 / 7 8 9
    const QStringList names = piece->actionInterface()->actionNames();
    EXPECT_EQ(names.mid(0, 2), QStringList({QAccessibleActionInterface::pressAction(),
                                            QAccessibleActionInterface::showMenuAction()}));
    EXPECT_EQ(
        piece->actionInterface()->localizedActionName(QAccessibleActionInterface::showMenuAction()),
        u"印");

    struct Step {
        int piece;
        QString action;
        bool selecting;
        bool marked4;
        int moves;
    } steps[] = {
        {0, QAccessibleActionInterface::pressAction(), true, false, 0},     // pick
        {4, QAccessibleActionInterface::showMenuAction(), true, false, 0},  // no mark now
        {0, QAccessibleActionInterface::pressAction(), false, false, 0},    // cancel
        {4, QAccessibleActionInterface::showMenuAction(), false, true, 0},  // mark
        {4, QAccessibleActionInterface::pressAction(), true, true, 0},      // pick
        {0, QAccessibleActionInterface::pressAction(), false, false, 1},    // exchange
    };
    for (const Step& s : steps) {
        act(s.piece, s.action);
        EXPECT_EQ(game.state().pick.has_value(), s.selecting)
            << s.piece << " " << s.action.toStdString();
        EXPECT_EQ(game.state().isMarked(4), s.marked4) << s.piece << " " << s.action.toStdString();
        EXPECT_EQ(game.state().moveCount, s.moves) << s.piece << " " << s.action.toStdString();
    }
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(0)->text(), u"5");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(4)->text(), u"2");
}

// The press that solves the board opens modal windows; the assistive technology's call must
// not wait for the player to close them.
TEST_F(ScreenReader, ActionThatSolvesTheBoardReturnsBeforeTheBoxOpens) {
    startGame(3);  // solved by exchanging the first two pieces
    act(0, QAccessibleActionInterface::pressAction());
    bool told = false;
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        told = box->text() == u"完成です。おめでとう！";
        uitesting::WhenModalOpens<ResultsWindow>(
            [](ResultsWindow* w) { uitesting::Named<QPushButton>(*w, "backButton")->click(); });
        box->button(QMessageBox::Ok)->click();
    });
    accessible(uitesting::Only<BoardView>(mainWindow)->piece(1))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(game.state().moveCount, 1) << "the press was played";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr)
        << "the call returned before the box opened";
    EXPECT_FALSE(told);
    QCoreApplication::processEvents();
    EXPECT_TRUE(told);
}

// The press goes to the game on the button's way down; its way up must not add a second one.
TEST_F(ScreenReader, OneMouseClickIsOnePress) {
    startGame(3);
    press(0);
    EXPECT_TRUE(game.state().pick.has_value());
    QTest::mouseClick(uitesting::Only<BoardView>(mainWindow)->piece(4), Qt::RightButton);
    QTest::mouseClick(uitesting::Only<BoardView>(mainWindow)->piece(3), Qt::RightButton);
    EXPECT_FALSE(game.state().isMarked(4));
    press(0);
    EXPECT_FALSE(game.state().pick.has_value());
    QTest::mouseClick(uitesting::Only<BoardView>(mainWindow)->piece(3), Qt::RightButton);
    EXPECT_TRUE(game.state().isMarked(3));
}

TEST_F(ScreenReader, BoardIsAGroupOfWhatItShowsAndThumbnailsArePictures) {
    QAccessibleInterface* board = accessible(uitesting::Only<BoardView>(mainWindow));
    EXPECT_EQ(board->role(), QAccessible::Grouping);
    EXPECT_EQ(board->text(QAccessible::Name), u"盤面");
    EXPECT_EQ(accessible(uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1))->role(),
              QAccessible::Graphic);
    struct Case {
        int n;
        int children;  // pieces, then a hit and a blow label per line, then the two headings
    } cases[] = {{3, 9 + 12 + 2}, {4, 16 + 16 + 2}, {2, 4 + 8 + 2}};
    for (const Case& c : cases) {
        startGame(c.n);
        ASSERT_EQ(board->childCount(), c.children) << c.n;
        for (int i = 0; i < board->childCount(); ++i) {
            QAccessibleInterface* child = board->child(i);
            ASSERT_NE(child, nullptr);
            EXPECT_FALSE(static_cast<QWidget*>(child->object())->isHidden()) << i;
            EXPECT_EQ(board->indexOfChild(child), i);
            const QString name = child->text(QAccessible::Name);
            EXPECT_FALSE(name.startsWith(u"Command") || name.startsWith(u"Label")) << i;
        }
        EXPECT_EQ(
            board->indexOfChild(accessible(uitesting::Only<BoardView>(mainWindow)->piece(15))),
            c.n == 4 ? 15 : -1);
    }
}

// Orca speaks a notification when it starts showing, reading its name then: every message
// shows the announcer anew, the same message twice too.
class ShowCounter : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        shown += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

TEST_F(ScreenReader, AnnouncerShowsItselfAnewWithEveryMessage) {
    Announcer announcer(&mainWindow);
    QAccessibleInterface* note = accessible(&announcer);
    EXPECT_EQ(note->role(), QAccessible::Notification);
    // In a status bar, whose messages Orca says without the role word "notification"...
    ASSERT_NE(note->parent(), nullptr);
    EXPECT_EQ(note->parent()->role(), QAccessible::StatusBar);
    EXPECT_TRUE(note->parent()->rect().isEmpty()) << "nothing to see";
    // ...in an area that is a window of its own to a screen reader: Orca reads a dialog whole
    // before a message whose nearest window is the dialog.
    QAccessibleInterface* area = note->parent()->parent();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->role(), QAccessible::Window);
    EXPECT_TRUE(area->rect().isEmpty()) << "nothing to see";
    EXPECT_EQ(area->parent()->object(), &mainWindow);
    EXPECT_EQ(announcer.window(), &mainWindow);
    EXPECT_EQ(announcer.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(announcer.size().isEmpty()) << "nothing to see";

    ShowCounter counter;
    announcer.installEventFilter(&counter);
    int expectedShows = 0;
    for (const QString& message :
         {QStringLiteral("1行2列のこま 4、選択中"), QStringLiteral("1行2列のこま 4、選択中"),
          QStringLiteral("1行2列のこま 4、選択解除")}) {
        announcer.say(message);
        EXPECT_EQ(announcer.message(), message);
        EXPECT_EQ(note->text(QAccessible::Name), message);
        EXPECT_TRUE(announcer.isVisible());
        EXPECT_EQ(counter.shown, ++expectedShows) << message.toStdString();
    }
}

// A notification that appears with its window is spoken, empty or not: the announcer appears
// with a message only, and a message said before the window is shown appears with it.
TEST(Announcer, AppearsWithAMessageOnly) {
    QWidget window;
    Announcer announcer(&window);
    window.show();
    EXPECT_FALSE(announcer.isVisible());
    window.hide();
    announcer.say(QStringLiteral("成績をすべて消しました。"));
    EXPECT_FALSE(announcer.isVisible());
    window.show();
    EXPECT_TRUE(announcer.isVisible());
}

// What the count labels of a piece's row and column show, as its description must say it.
QString linesShown(const MainWindow& mainWindow, const Game& game, int piece) {
    const int n = game.state().boardSize;
    const auto count = [](QLabel* label) { return label->text().trimmed(); };
    const int row = piece / n;
    const int column = n + piece % n;
    return QStringLiteral("行 ヒット %1 ブロー %2、列 ヒット %3 ブロー %4")
        .arg(count(uitesting::Only<BoardView>(mainWindow)->hitLabel(row)),
             count(uitesting::Only<BoardView>(mainWindow)->blowLabel(row)),
             count(uitesting::Only<BoardView>(mainWindow)->hitLabel(column)),
             count(uitesting::Only<BoardView>(mainWindow)->blowLabel(column)));
}

// What the count labels of one line show, as an exchange must tell it: "2行目 ヒット 1 ブロー 0".
QString lineShown(const MainWindow& mainWindow, const Game& game, int line) {
    const int n = game.state().boardSize;
    const auto count = [](QLabel* label) { return label->text().trimmed(); };
    return QStringLiteral("%1%2目 ヒット %3 ブロー %4")
        .arg(line % n + 1)
        .arg(line < n ? QStringLiteral("行") : QStringLiteral("列"))
        .arg(count(uitesting::Only<BoardView>(mainWindow)->hitLabel(line)),
             count(uitesting::Only<BoardView>(mainWindow)->blowLabel(line)));
}

TEST_F(ScreenReader, EveryChangeIsSaidAndPiecesTellTheirLines) {
    EXPECT_TRUE(accessible(uitesting::Only<BoardView>(mainWindow)->piece(0))
                    ->text(QAccessible::Description)
                    .isEmpty())
        << "no counts before the first game";
    startGame(3);  // shows 2 1 3 / 4 5 6 / 7 8 9
    EXPECT_EQ(uitesting::Named<Announcer>(mainWindow, "announcer")->message(),
              u"3×3の新しいゲーム、こまは9個");
    struct Step {
        int piece;
        Qt::MouseButton button;
        QString said;  // empty: filled in from the count labels after the swap
    } steps[] = {
        {0, Qt::LeftButton, QStringLiteral("1行1列のこま 2、選択中")},
        {0, Qt::LeftButton, QStringLiteral("1行1列のこま 2、選択解除")},
        {4, Qt::RightButton, QStringLiteral("2行2列のこま 5、印あり")},
        {4, Qt::RightButton, QStringLiteral("2行2列のこま 5、印なし")},
        {0, Qt::LeftButton, QStringLiteral("1行1列のこま 2、選択中")},
        {4, Qt::RightButton, QStringLiteral("2行2列のこま 5、選択中は印をつけられません")},
        {4, Qt::LeftButton, {}},
    };
    for (const Step& s : steps) {
        press(s.piece, s.button);
        // The exchange changed row 2, column 2 and row 1; column 1 shows 5 4 7 for 2 4 7,
        // with the same counts.
        const QString said =
            s.said.isEmpty()
                ? QStringLiteral("1行1列と2行2列を入れ替え、2行2列のこま 2、%1、%2、%3")
                      .arg(lineShown(mainWindow, game, 1), lineShown(mainWindow, game, 4),
                           lineShown(mainWindow, game, 0))
                : s.said;
        EXPECT_EQ(uitesting::Named<Announcer>(mainWindow, "announcer")->message(), said) << s.piece;
    }
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(4)->text(), u"2");
    EXPECT_FALSE(game.state().isMarked(4)) << "the refused mark was not made";
    for (int piece = 0; piece < 9; ++piece) {
        EXPECT_EQ(accessible(uitesting::Only<BoardView>(mainWindow)->piece(piece))
                      ->text(QAccessible::Description),
                  linesShown(mainWindow, game, piece))
            << piece;
    }
}

// An exchange tells the counts of every line whose counts it changed, each once, where the
// player is first: the row and the column of the piece pressed second, then the other's.
struct ExchangeCase : testsupport::NamedCase {
    int first;               // pressed first
    int second;              // pressed second, where the player is
    std::vector<int> lines;  // the lines told, in order: rows 0..2, columns 3..5
};

class ExchangeSpeech : public ScreenReader, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeSpeech, TellsEveryLineItChangedOnce) {
    const ExchangeCase& c = GetParam();
    startGame(3);
    swap(2, 3);  // shows 2 1 4 / 3 5 6 / 7 8 9
    const Board before = game.state().board;
    swap(c.first, c.second);
    const Board after = game.state().board;
    const auto counts = [](const Board& b, int line) {
        return std::pair(b.hits[line], b.blows[line]);
    };
    QStringList told;
    for (int line = 0; line < 6; ++line) {
        const bool listed = std::count(c.lines.begin(), c.lines.end(), line) == 1;
        EXPECT_EQ(listed, counts(before, line) != counts(after, line))
            << "line " << line << (listed ? " is told but did not change" : " changed untold");
    }
    for (int line : c.lines) {
        told << lineShown(mainWindow, game, line);
    }
    const QString place = QStringLiteral("%1行%2列");
    const auto at = [&](int cell) { return place.arg(cell / 3 + 1).arg(cell % 3 + 1); };
    EXPECT_EQ(
        uitesting::Named<Announcer>(mainWindow, "announcer")->message(),
        QStringLiteral("%1と%2を入れ替え、%2のこま %3、%4")
            .arg(at(c.first), at(c.second))
            .arg(after.shown[c.second])
            .arg(told.isEmpty() ? QStringLiteral("ヒットもブローも変わらず") : told.join(u'、')));
}

INSTANTIATE_TEST_SUITE_P(Lines, ExchangeSpeech,
                         testing::Values(ExchangeCase{{"NoLine"}, 0, 3, {}},
                                         ExchangeCase{{"OneColumn"}, 0, 2, {3}},
                                         ExchangeCase{{"ARowAndAColumn"}, 2, 4, {1, 4}},
                                         ExchangeCase{{"ThreeLines"}, 0, 1, {0, 4, 3}},
                                         ExchangeCase{{"FourLines"}, 2, 3, {1, 3, 0, 5}}),
                         testsupport::CaseName{});

// T says the time as the clock reads it and the moves, wherever the focus is in the window.
TEST_F(ScreenReader, TimeAndMovesKeyWorksWithTheFocusAnywhere) {
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QTest::keyClick(uitesting::Named<QPushButton>(mainWindow, "twoButton"),
                    MainWindow::kTimeAndMovesKey);
    EXPECT_EQ(uitesting::Named<Announcer>(mainWindow, "announcer")->message(),
              u"経過時間 0:00:00、入れ替え 0回")
        << "before the first game";
    startGame(3);
    swap(4, 5);
    swap(4, 5);
    clock.now = 1000.0 + 75.2;
    for (QWidget* focus : std::initializer_list<QWidget*>{
             uitesting::Only<BoardView>(mainWindow)->piece(4),
             uitesting::Named<QPushButton>(mainWindow, "endButton"),
             uitesting::Named<QPushButton>(mainWindow, "threeButton")}) {
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, MainWindow::kTimeAndMovesKey);
        EXPECT_EQ(uitesting::Named<Announcer>(mainWindow, "announcer")->message(),
                  u"経過時間 0:01:15、入れ替え 2回")
            << focus->accessibleName().toStdString();
    }
    EXPECT_EQ(game.state().moveCount, 2) << "the key plays nothing";
    EXPECT_FALSE(game.state().pick);
}

// The completion box keeps its designed text; a screen reader hears the moves and the time
// from its description.
TEST_F(ScreenReader, CompletionBoxDescribesTheMovesAndTheTime) {
    QString text, description;
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        description = accessible(box)->text(QAccessible::Description);
        uitesting::WhenModalOpens<ResultsWindow>(
            [](ResultsWindow* w) { uitesting::Named<QPushButton>(*w, "backButton")->click(); });
        box->button(QMessageBox::Ok)->click();
    });
    startGame(3);
    swap(4, 5);
    swap(4, 5);
    clock.now = 1000.0 + 3725.0;
    solveBoard();
    EXPECT_EQ(text, u"完成です。おめでとう！");
    EXPECT_EQ(description, u"入れ替え 3回、1:02:05で完成");
}

TEST(BoardSpeech, NamesDescriptionsAndAnnouncements) {
    using namespace boardspeech;
    struct Case {
        QString said;
        const char16_t* expected;
    } cases[] = {
        {pieceName(1, 2, 7, false, false), u"2行3列のこま 7"},
        {pieceName(1, 2, 7, true, false), u"2行3列のこま 7、選択中"},
        {pieceName(0, 0, 12, true, true), u"1行1列のこま 12、選択中、印あり"},
        {pieceName(3, 3, 16, false, true), u"4行4列のこま 16、印あり"},
        {pieceDescription({0, 1}, {1, 0}), u"行 ヒット 0 ブロー 1、列 ヒット 1 ブロー 0"},
        {pieceDescription({4, 0}, {2, 2}), u"行 ヒット 4 ブロー 0、列 ヒット 2 ブロー 2"},
        {pickText(0, 1, 4), u"1行2列のこま 4、選択中"},
        {cancelText(0, 1, 4), u"1行2列のこま 4、選択解除"},
        {markText(2, 0, 9, true), u"3行1列のこま 9、印あり"},
        {markText(2, 0, 9, false), u"3行1列のこま 9、印なし"},
        {newGameText(4), u"4×4の新しいゲーム、こまは16個"},
        {markRefusedText(1, 1, 5), u"2行2列のこま 5、選択中は印をつけられません"},
        {countsText({1, 2}), u"ヒット 1 ブロー 2"},
        {timeAndMovesText(0, 0), u"経過時間 0:00:00、入れ替え 0回"},
        {timeAndMovesText(75, 3), u"経過時間 0:01:15、入れ替え 3回"},
        {timeAndMovesText(32767, 1000), u"経過時間 9:06:07、入れ替え 1000回"},
        {finishedText(42, 1), u"入れ替え 1回、0:00:42で完成"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.said, QString::fromUtf16(c.expected));
    }
}

}  // namespace
