// What a screen reader reads and does on the board through the program's own accessible
// interfaces: the pieces' actions, the board as a group of what it shows, the announcer, and
// the texts of names, descriptions and announcements.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMessageBox>

#include "main/mainwindowfixture.h"
#include "ui/common/announcer.h"
#include "ui/dialogs/resultswindow.h"
#include "ui/main/accessibility.h"
#include "ui/main/boardspeech.h"

namespace {

QAccessibleInterface* accessible(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

// Installed before the window is made, as the program does: an interface, once made for a
// widget, stays.
struct AccessibilityInstalled {
    AccessibilityInstalled() { accessibility::install(); }
};

class ScreenReader : private AccessibilityInstalled, public MainWindowFixture {
protected:
    void act(int piece, const QString& action) {
        QAccessibleActionInterface* actions =
            accessible(mainWindow.piece(piece))->actionInterface();
        ASSERT_NE(actions, nullptr);
        actions->doAction(action);
        QCoreApplication::processEvents();
    }
};

TEST_F(ScreenReader, PieceActionsDoWhatTheMouseButtonsDo) {
    QAccessibleInterface* piece = accessible(mainWindow.piece(0));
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
        EXPECT_EQ(mainWindow.game().state().pick.has_value(), s.selecting)
            << s.piece << " " << s.action.toStdString();
        EXPECT_EQ(mainWindow.game().state().isMarked(4), s.marked4)
            << s.piece << " " << s.action.toStdString();
        EXPECT_EQ(mainWindow.game().moveCount(), s.moves)
            << s.piece << " " << s.action.toStdString();
    }
    EXPECT_EQ(mainWindow.piece(0)->text(), u"5");
    EXPECT_EQ(mainWindow.piece(4)->text(), u"2");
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
            [](ResultsWindow* w) { w->backButton()->click(); });
        box->button(QMessageBox::Ok)->click();
    });
    accessible(mainWindow.piece(1))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(mainWindow.game().moveCount(), 1) << "the press was played";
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
    EXPECT_TRUE(mainWindow.game().state().pick.has_value());
    QTest::mouseClick(mainWindow.piece(4), Qt::RightButton);
    QTest::mouseClick(mainWindow.piece(3), Qt::RightButton);
    EXPECT_FALSE(mainWindow.game().state().isMarked(4));
    press(0);
    EXPECT_FALSE(mainWindow.game().state().pick.has_value());
    QTest::mouseClick(mainWindow.piece(3), Qt::RightButton);
    EXPECT_TRUE(mainWindow.game().state().isMarked(3));
}

TEST_F(ScreenReader, BoardIsAGroupOfWhatItShowsAndThumbnailsArePictures) {
    QAccessibleInterface* board = accessible(mainWindow.boardView());
    EXPECT_EQ(board->role(), QAccessible::Grouping);
    EXPECT_EQ(board->text(QAccessible::Name), u"盤面");
    EXPECT_EQ(accessible(mainWindow.thumbnail(1))->role(), QAccessible::Graphic);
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
        EXPECT_EQ(board->indexOfChild(accessible(mainWindow.piece(15))), c.n == 4 ? 15 : -1);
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

// What the count labels of a piece's row and column show, as its description must say it.
QString linesShown(const MainWindow& mainWindow, int piece) {
    const int n = mainWindow.game().boardSize();
    const auto count = [](QLabel* label) { return label->text().trimmed(); };
    const int row = piece / n;
    const int column = n + piece % n;
    return QStringLiteral("行 ヒット %1 ブロー %2、列 ヒット %3 ブロー %4")
        .arg(count(mainWindow.hitLabel(row)), count(mainWindow.blowLabel(row)),
             count(mainWindow.hitLabel(column)), count(mainWindow.blowLabel(column)));
}

TEST_F(ScreenReader, EveryChangeIsSaidAndPiecesTellTheirLines) {
    EXPECT_TRUE(accessible(mainWindow.piece(0))->text(QAccessible::Description).isEmpty())
        << "no counts before the first game";
    startGame(3);  // shows 2 1 3 / 4 5 6 / 7 8 9
    EXPECT_EQ(mainWindow.announcer()->message(), u"3×3の新しいゲーム、こまは9個");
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
        {4, Qt::LeftButton, {}},
    };
    for (const Step& s : steps) {
        press(s.piece, s.button);
        const QString said = s.said.isEmpty()
                                 ? QStringLiteral("1行1列と2行2列を入れ替え、2行2列のこま 2、") +
                                       linesShown(mainWindow, 4)
                                 : s.said;
        EXPECT_EQ(mainWindow.announcer()->message(), said) << s.piece;
    }
    EXPECT_EQ(mainWindow.piece(4)->text(), u"2");
    for (int piece = 0; piece < 9; ++piece) {
        EXPECT_EQ(accessible(mainWindow.piece(piece))->text(QAccessible::Description),
                  linesShown(mainWindow, piece))
            << piece;
    }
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
        {swapText(0, 0, 1, 1, 2, {1, 0}, {0, 1}),
         u"1行1列と2行2列を入れ替え、2行2列のこま 2、行 ヒット 1 ブロー 0、列 ヒット 0 ブロー 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.said, QString::fromUtf16(c.expected));
    }
}

}  // namespace
