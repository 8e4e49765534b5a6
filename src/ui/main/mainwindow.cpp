// SPDX-License-Identifier: MIT
#include "ui/main/mainwindow.h"

#include <cmath>
#include <utility>
#include <variant>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

#include "ui/common/accessiblename.h"
#include "ui/common/design.h"
#include "ui/common/palette.h"
#include "ui/common/texts.h"
#include "ui/main/boardspeech.h"

namespace pylko {

namespace {

// The designed window. The window's own entry is its client area; the labels without a size
// size themselves to their text.
namespace layout {
constexpr design::Control kWindow{0, 0, 11145, 8055, 36};
constexpr design::Control kTitle{240, 120, 0, 0, 36};
constexpr design::Control kClock{6720, 240, 0, 0, 27.75};
constexpr design::Control kBoard{240, 1080, 6000, 6000, 9};
constexpr design::Control kEndButton{9840, 240, 1095, 615, 20.25};
constexpr design::Control kTwoButton{480, 7320, 1455, 615, 20.25};
constexpr design::Control kThreeButton{2520, 7320, 1455, 615, 20.25};
constexpr design::Control kFourButton{4680, 7320, 1455, 615, 20.25};
constexpr design::Control kHelpButton{7080, 7320, 1455, 615, 20.25};
constexpr design::Control kResultsButton{9360, 7320, 1455, 615, 20.25};
// The design places the dialogs on the screen next to the main window's designed place
// (its client area's top left, in twips); they open at the same place relative to wherever
// the main window is now.
constexpr design::Control kWindowOnScreen{210, 345, 0, 0, 0};
constexpr design::Control kResultsOnScreen{6975, 1140, 0, 0, 0};
constexpr design::Control kHelpOnScreen{6945, 1095, 0, 0, 0};

const QColor kTitleText(0xC0, 0xFF, 0xFF);
}  // namespace layout

// The sizes of the size buttons, in their order on the window.
constexpr int kBoardSizes[] = {2, 3, 4};

// A label that sizes itself to its text keeps its left and top edges.
void setAutoSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->sizeHint());
}

}  // namespace

MainWindow::MainWindow(Game& game, DayClock& clock, MainWindowDialogs dialogs, QWidget* parent)
    : QWidget(parent), game_(game), clock_(clock), dialogs_(std::move(dialogs)) {
    setWindowTitle(QStringLiteral("課題学習５(Quistal)"));
    const QRect client = design::twipsRect(layout::kWindow);
    setFixedSize(client.size());
    setWindowFlags(Qt::Window | design::kFixedWindowHints);
    setFont(design::font(layout::kWindow.points));
    design::setBackground(this, palette::kMainWindow, design::kWhite);
    createControls();
    // The window opens with the focus on the first size button: a first Space starts a game,
    // never ends the program.
    twoButton_->setFocus();
    board_->layOut(game_.state().boardSize);
    board_->draw(game_.state());
    syncTimer();
}

MainWindow::~MainWindow() {
    delete help_;
}

void MainWindow::createControls() {
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("clockTimer"));
    clockTimer_->setSingleShot(true);
    clockTimer_->setTimerType(Qt::PreciseTimer);
    connect(clockTimer_, &QTimer::timeout, this, &MainWindow::tick);

    titleLabel_ = new QLabel(QStringLiteral("Morinta"), this);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    design::placeSizedToText(titleLabel_, layout::kTitle);
    design::setBackground(titleLabel_, palette::kTitle, layout::kTitleText);

    clockLabel_ = new QLabel(this);
    clockLabel_->setObjectName(QStringLiteral("clockLabel"));
    design::placeSizedToText(clockLabel_, layout::kClock);
    design::useThemeColours(clockLabel_);
    drawClock();

    board_ = new BoardView(design::twipsRect(layout::kBoard), this);
    connect(board_, &BoardView::pressed, this, [this](int cell) { play(Press{cell}); });
    connect(board_, &BoardView::markAsked, this, [this](int cell) { play(Mark{cell}); });
    connect(board_, &BoardView::edgeReached, this, [this](int columns, int rows) {
        announcer_->say(boardspeech::edgeText(columns, rows));
    });
    announcer_ = new Announcer(this);
    announcer_->setObjectName(QStringLiteral("announcer"));
    history_ = new HistoryPanel(this);
    createButtons();
    arrangeTabOrder();
    // Wherever the focus is in the window: T says the time and the moves, P and the Pause key
    // pause and resume, F1 opens the help and Ctrl+Q ends the program, as in the desktop's
    // own games.
    addShortcut(QKeySequence(kTimeAndMovesKey), &MainWindow::announceTimeAndMoves);
    addShortcut(QKeySequence(kPauseKey), &MainWindow::togglePause);
    addShortcut(QKeySequence(Qt::Key_Pause), &MainWindow::togglePause);
    addShortcut(QKeySequence::HelpContents, &MainWindow::showHelp);
    addShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Q), &MainWindow::endRequested);
}

void MainWindow::addShortcut(const QKeySequence& keys, void (MainWindow::*slot)()) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, slot);
}

bool MainWindow::takesRequests() const {
    return QApplication::activeModalWidget() == nullptr;
}

// The size buttons first, then the pieces row by row (the arrow keys move among them too),
// then the other buttons.
void MainWindow::arrangeTabOrder() {
    std::vector<QWidget*> order;
    for (const int boardSize : kBoardSizes) {
        order.push_back(sizeButton(boardSize));
    }
    for (int k = 0; k < kPieces; ++k) {
        order.push_back(board_->piece(k));
    }
    order.insert(order.end(), {helpButton_, resultsButton_, endButton_});
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::createButtons() {
    // Each button is named, so that a test reaches it as a player does: by the button.
    const auto button = [this](const char* name, const QString& caption,
                               const design::Control& designed, const QString& accessibleName) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        design::place(b, designed);
        b->setAutoDefault(false);
        b->setAccessibleName(accessibleName);
        return b;
    };
    endButton_ = button("endButton", tr("終了"), layout::kEndButton, tr("終了"));
    twoButton_ = button("twoButton", tr("２×２"), layout::kTwoButton, tr("２×２の新しいゲーム"));
    threeButton_ =
        button("threeButton", tr("３×３"), layout::kThreeButton, tr("３×３の新しいゲーム"));
    fourButton_ = button("fourButton", tr("４×４"), layout::kFourButton, tr("４×４の新しいゲーム"));
    helpButton_ = button("helpButton", tr("説明"), layout::kHelpButton, tr("説明：遊び方を開く"));
    resultsButton_ = button("resultsButton", tr("成績"), layout::kResultsButton, tr("成績を開く"));

    for (const int size : kBoardSizes) {
        const auto boardSize = static_cast<std::int16_t>(size);
        connect(sizeButton(size), &QPushButton::clicked, this,
                [this, boardSize] { play(NewGame{boardSize}); });
    }
    connect(endButton_, &QPushButton::clicked, this, [this] {
        if (takesRequests()) {
            emit endRequested();
        }
    });
    // Opened from the button, the results window has no game to enter.
    connect(resultsButton_, &QPushButton::clicked, this, [this] {
        if (takesRequests()) {
            showResults(FinishedGame{});
        }
    });
    connect(helpButton_, &QPushButton::clicked, this, &MainWindow::showHelp);
}

void MainWindow::startGame(int boardSize) {
    play(NewGame{static_cast<std::int16_t>(boardSize)});
    board_->tabStop()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::togglePause() {
    if (game_.state().isPaused()) {
        play(Resume{});
    } else {
        play(Pause{});
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit endRequested();
}

void MainWindow::play(const Action& action) {
    if (!takesRequests()) {
        return;
    }
    const ActionOutcome outcome = game_.apply(action, clock_.secondsSinceMidnight());
    const GameState& state = game_.state();
    switch (outcome.kind) {
        case ActionOutcome::Kind::Ignored:
            // A mark is refused while a pick waits: the player hears why nothing changed.
            if (std::holds_alternative<Mark>(action) && state.pick &&
                state.takesPresses(outcome.cell)) {
                const int n = state.boardSize;
                announcer_->say(boardspeech::markRefusedText(outcome.cell / n, outcome.cell % n,
                                                             state.board.shown[outcome.cell]));
            }
            return;
        case ActionOutcome::Kind::Started:
            board_->layOut(state.boardSize);
            history_->reset();
            history_->setCovered(false);  // a paused game replaced by a new one
            board_->draw(state);
            // The clock shows the last game's time until the new game's first second.
            syncTimer();
            break;
        case ActionOutcome::Kind::Paused:
        case ActionOutcome::Kind::Resumed:
            board_->draw(state);
            history_->setCovered(state.isPaused());
            shownSeconds_ = state.elapsedSeconds(clock_.secondsSinceMidnight());
            drawClock();
            syncTimer();
            break;
        case ActionOutcome::Kind::Exchanged:
            history_->record(outcome.before, state.boardSize, state.moveCount);
            if (outcome.finished) {
                // The clock stops on the final time. The pieces take no more presses: the
                // focus waits on the size button of the game just played, where Space starts
                // the next one, before they are disabled once the game is over.
                syncTimer();
                shownSeconds_ = state.finalSeconds;
                drawClock();
                if (board_->hasFocusedPiece()) {
                    sizeButton(state.boardSize)->setFocus(Qt::OtherFocusReason);
                }
            }
            board_->draw(state);
            break;
        case ActionOutcome::Kind::Ended:
            board_->draw(state);
            return;
        default:
            board_->drawPiece(state, outcome.cell);
            break;
    }
    announce(outcome);
    if (outcome.finished) {
        // The message box and the results window are modal: they open once the press that
        // finished the game has returned, so that whoever pressed (a mouse, a key, a screen
        // reader's action) is not kept waiting until the player closes them.
        QTimer::singleShot(0, this, [this, finished = *outcome.finished] { finish(finished); });
    }
}

// A screen reader speaks neither a changed name nor a pressed state of a button, so every
// change a press makes is said aloud as well. An exchange is told from the piece pressed
// second, where the player is: its new number and the counts of every line the exchange
// changed.
void MainWindow::announce(const ActionOutcome& outcome) {
    const GameState& state = game_.state();
    const int n = state.boardSize;
    const int row = outcome.cell / n;
    const int column = outcome.cell % n;
    const int number = outcome.cell >= 0 ? state.board.shown[outcome.cell] : 0;
    switch (outcome.kind) {
        case ActionOutcome::Kind::Started:
            announcer_->say(boardspeech::newGameText(n));
            break;
        case ActionOutcome::Kind::Picked:
            announcer_->say(boardspeech::pickText(row, column, number));
            break;
        case ActionOutcome::Kind::Cancelled:
            announcer_->say(boardspeech::cancelText(row, column, number));
            break;
        case ActionOutcome::Kind::Marked:
        case ActionOutcome::Kind::Unmarked:
            announcer_->say(boardspeech::markText(row, column, number,
                                                  outcome.kind == ActionOutcome::Kind::Marked));
            break;
        case ActionOutcome::Kind::Exchanged:
            announcer_->say(
                boardspeech::swapText(outcome.before, state.board, n, outcome.other, outcome.cell));
            break;
        case ActionOutcome::Kind::Paused:
            announcer_->say(boardspeech::pausedText(shownSeconds_));
            break;
        case ActionOutcome::Kind::Resumed:
            announcer_->say(boardspeech::resumedText());
            break;
        case ActionOutcome::Kind::Ignored:
        case ActionOutcome::Kind::Ended:
            break;
    }
}

// The time as the clock reads it now, and the moves, for a player who cannot see them.
void MainWindow::announceTimeAndMoves() {
    const GameState& state = game_.state();
    announcer_->say(boardspeech::timeAndMovesText(
        state.elapsedSeconds(clock_.secondsSinceMidnight()), state.moveCount));
}

void MainWindow::tick() {
    const std::int16_t seconds = game_.state().elapsedSeconds(clock_.secondsSinceMidnight());
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        drawClock();
    }
    syncTimer();
}

// The end of a game: the message box, then the results window, which may take the name.
void MainWindow::finish(const FinishedGame& finished) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    tr("完成です。おめでとう！"), QMessageBox::Ok, this);
    // A screen reader reads the description with the designed text: the moves and the time.
    box.setAccessibleDescription(
        boardspeech::finishedText(finished.elapsedSeconds, finished.moveCount));
    box.exec();
    showResults(finished);
    play(EndSeen{});
}

QPushButton* MainWindow::sizeButton(int boardSize) const {
    return boardSize == 2 ? twoButton_ : boardSize == 3 ? threeButton_ : fourButton_;
}

// The results window is built afresh at every opening and gone when the modal showing
// returns; while it is open the game's clock keeps ticking behind it.
void MainWindow::showResults(const FinishedGame& finished) {
    const std::unique_ptr<QDialog> resultsWindow = dialogs_.makeResults(finished, this);
    resultsWindow->setGeometry(
        QRect(designedScreenPlace(layout::kResultsOnScreen), resultsWindow->size()));
    resultsWindow->exec();
}

void MainWindow::showHelp() {
    if (!takesRequests()) {
        return;
    }
    if (help_ == nullptr) {
        help_ = dialogs_.makeHelp();
        help_->setGeometry(QRect(designedScreenPlace(layout::kHelpOnScreen), help_->size()));
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

// The designed places are those of the client areas, whatever frame the window manager draws
// around them: the place is for setGeometry, which places a client area, never for move,
// which places the frame.
QPoint MainWindow::designedScreenPlace(const design::Control& dialog) const {
    return mapToGlobal(QPoint(0, 0)) +
           QPoint(design::pixels(dialog.left - layout::kWindowOnScreen.left),
                  design::pixels(dialog.top - layout::kWindowOnScreen.top));
}

void MainWindow::drawClock() {
    const QString text = texts::clockText(shownSeconds_);
    setAutoSizedText(clockLabel_, text);
    updateAccessibleName(clockLabel_, tr("経過時間 %1").arg(text));
}

// The program wakes for the clock only when its text changes: the timer is set for just after
// the next change, and stands still with the clock.
void MainWindow::syncTimer() {
    const auto wait = game_.state().secondsToNextChange(clock_.secondsSinceMidnight());
    if (!wait) {
        clockTimer_->stop();
        return;
    }
    clockTimer_->start(static_cast<int>(std::lround(*wait * 1000.0)) + kTickLateMilliseconds);
}

}  // namespace pylko
