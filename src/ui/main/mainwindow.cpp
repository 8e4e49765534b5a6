#include "ui/main/mainwindow.h"

#include <algorithm>
#include <vector>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>

#include "game/texts.h"
#include "ui/common/controlarray.h"
#include "ui/common/design.h"
#include "ui/common/palette.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"
#include "ui/main/boardgeometry.h"
#include "ui/main/boardspeech.h"

namespace {

// The designed window. MainWindow's own entry is its client area; the labels without a size
// size themselves to their text; piece(0), hitLabel(0) and blowLabel(0) are placed by the layout.
namespace layout {
constexpr design::Control kForm1{0, 0, 11145, 8055, 36};
constexpr design::Control kLabel2{240, 120, 0, 0, 36};
constexpr design::Control kJikan{6720, 240, 0, 0, 27.75};
constexpr design::Control kGamen{240, 1080, 6000, 6000, 9};
constexpr design::Control kKoma{0, 0, 0, 0, 9};
constexpr design::Control kCount{0, 0, 0, 0, 9};  // hitLabel(0) and blowLabel(0)
constexpr design::Control kOwari{9840, 240, 1095, 615, 20.25};
constexpr design::Control kTwo{480, 7320, 1455, 615, 20.25};
constexpr design::Control kThree{2520, 7320, 1455, 615, 20.25};
constexpr design::Control kFour{4680, 7320, 1455, 615, 20.25};
constexpr design::Control kSetumei{7080, 7320, 1455, 615, 20.25};
constexpr design::Control kSeiseki{9360, 7320, 1455, 615, 20.25};
// The design places the dialogs on the screen next to the main window's designed place
// (its client area's top left, in twips); they open at the same place relative to wherever
// the main window is now.
constexpr design::Control kForm1OnScreen{210, 345, 0, 0, 0};
constexpr design::Control kForm3OnScreen{6975, 1140, 0, 0, 0};
constexpr design::Control kForm2OnScreen{6945, 1095, 0, 0, 0};

const QColor kLabel2Text(0xC0, 0xFF, 0xFF);
}  // namespace layout

QString fromStd(const std::string& caption) {
    return QString::fromStdString(caption);
}

// A label that sizes itself to its text keeps its left and top edges.
void setAutoSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->sizeHint());
}

// Every change of an accessible name is an event for the screen reader: send one only when
// the name is new.
void updateAccessibleName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

void updateAccessibleDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

MouseButton toGameButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::Right;
    }
}

}  // namespace

MainWindow::MainWindow(Game& game, QWidget* parent) : QWidget(parent), game_(game) {
    setWindowTitle(QStringLiteral("課題学習５(Quistal)"));
    const QRect client = design::twipsRect(layout::kForm1);
    setFixedSize(client.size());
    setWindowFlags(Qt::Window | design::kFixedWindowHints);
    setFont(design::font(layout::kForm1.points));
    design::setBackground(this, palette::kMainWindow, design::kWhite);
    createControls();
    // The window opens with the focus on the first size button: a first Space starts a game,
    // never ends the program.
    twoButton_->setFocus();
    game_.load();
    layoutPieces();
    layoutCountLabels();
    drawBoard();
    syncTimer();
}

MainWindow::~MainWindow() {
    delete help_;
}

void MainWindow::createControls() {
    clockTimer_ = new QTimer(this);
    connect(clockTimer_, &QTimer::timeout, this, &MainWindow::timerTick);

    titleLabel_ = new QLabel(QStringLiteral("Morinta"), this);
    titleLabel_->move(design::twipsRect(layout::kLabel2).topLeft());
    titleLabel_->setFont(design::font(layout::kLabel2.points));
    design::setBackground(titleLabel_, palette::kTitle, layout::kLabel2Text);
    titleLabel_->resize(titleLabel_->sizeHint());

    clockLabel_ = new QLabel(this);
    clockLabel_->move(design::twipsRect(layout::kJikan).topLeft());
    clockLabel_->setFont(design::font(layout::kJikan.points));
    design::useThemeColours(clockLabel_);
    drawClock();

    createBoard();
    announcer_ = new Announcer(this);
    history_ = std::make_unique<HistoryPanel>(this);
    createButtons();
    arrangeTabOrder();
}

// The size buttons first, then the pieces row by row (the arrow keys move among them too),
// then the other buttons.
void MainWindow::arrangeTabOrder() {
    std::vector<QWidget*> order = {twoButton_, threeButton_, fourButton_};
    order.insert(order.end(), pieces_.begin(), pieces_.end());
    order.insert(order.end(), {helpButton_, resultsButton_, endButton_});
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::stepFocus(int piece, int columns, int rows) {
    const int n = game_.boardSize();
    const int r = std::clamp(piece / n + rows, 0, n - 1);
    const int c = std::clamp(piece % n + columns, 0, n - 1);
    pieces_[n * r + c]->setFocus(Qt::TabFocusReason);
}

// The board area, piece 0 and the count labels 0 as designed, and their copies.
void MainWindow::createBoard() {
    boardArea_ = new PictureBox(design::twipsRect(layout::kGamen), palette::kBoard, this);
    boardArea_->setFont(design::font(layout::kGamen.points));
    boardArea_->setAccessibleName(tr("盤面"));

    pieces_[0] = new Piece(boardArea_);
    pieces_[0]->setText(QStringLiteral("Command1"));
    pieces_[0]->setFont(design::font(layout::kKoma.points));
    pieces_[0]->setEnabled(false);
    for (int k = 1; k < kPieces; ++k) {
        pieces_[k] = controlarray::newMember(*pieces_[0]);
    }
    for (int k = 0; k < kPieces; ++k) {
        connect(pieces_[k], &Piece::mouseDown, this,
                [this, k](Qt::MouseButton button) { pieceMouseDown(k, button); });
        connect(pieces_[k], &Piece::focusStep, this,
                [this, k](int columns, int rows) { stepFocus(k, columns, rows); });
    }

    const auto member0 = [this](const QString& caption, QColor background) {
        auto* label = new QLabel(caption, boardArea_);
        label->setFont(design::font(layout::kCount.points));
        label->setAlignment(Qt::AlignCenter);
        design::setBackground(label, background, design::kBlack);
        return label;
    };
    hitLabels_[0] = member0(QStringLiteral("Label7"), palette::kHit);
    blowLabels_[0] = member0(QStringLiteral("Label8"), palette::kBlow);
    for (int k = 1; k < kCountLabels; ++k) {
        hitLabels_[k] = controlarray::newMember(*hitLabels_[0]);
        blowLabels_[k] = controlarray::newMember(*blowLabels_[0]);
    }
}

void MainWindow::createButtons() {
    const auto button = [this](const QString& caption, const design::Control& designed,
                               const QString& accessibleName) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(design::twipsRect(designed));
        b->setFont(design::font(designed.points));
        b->setAutoDefault(false);
        b->setAccessibleName(accessibleName);
        return b;
    };
    endButton_ = button(tr("終了"), layout::kOwari, tr("終了"));
    twoButton_ = button(tr("２×２"), layout::kTwo, tr("２×２の新しいゲーム"));
    threeButton_ = button(tr("３×３"), layout::kThree, tr("３×３の新しいゲーム"));
    fourButton_ = button(tr("４×４"), layout::kFour, tr("４×４の新しいゲーム"));
    helpButton_ = button(tr("説明"), layout::kSetumei, tr("説明：遊び方を開く"));
    resultsButton_ = button(tr("成績"), layout::kSeiseki, tr("成績を開く"));

    connect(twoButton_, &QPushButton::clicked, this, [this] { sizeClick(2); });
    connect(threeButton_, &QPushButton::clicked, this, [this] { sizeClick(3); });
    connect(fourButton_, &QPushButton::clicked, this, [this] { sizeClick(4); });
    connect(endButton_, &QPushButton::clicked, this, &MainWindow::endRequested);
    // Opened from the button, the results window has no game to enter.
    connect(resultsButton_, &QPushButton::clicked, this, [this] { showResults(FinishedGame{}); });
    connect(helpButton_, &QPushButton::clicked, this, &MainWindow::showHelp);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit endRequested();
}

void MainWindow::sizeClick(std::int16_t boardSize) {
    game_.sizeClick(boardSize);
    layoutPieces();
    layoutCountLabels();
    history_->resetHistory();
    drawBoard();
    // A new game's clock ticks from its own start, not on the last game's beat.
    clockTimer_->stop();
    syncTimer();
    announcer_->say(boardspeech::newGameText(boardSize));
}

void MainWindow::pieceMouseDown(int piece, Qt::MouseButton button) {
    const MoveOutcome outcome = game_.mouseDown(piece, toGameButton(button));
    switch (outcome.kind) {
        case MoveOutcome::Kind::Ignored:
            return;
        case MoveOutcome::Kind::Exchanged:
            history_->recordHistory(outcome.before, game_.boardSize(), game_.moveCount());
            drawPiece(outcome.other);
            drawPiece(outcome.piece);
            drawCounts();
            break;
        default:
            drawPiece(outcome.piece);
            break;
    }
    announce(outcome);
    if (outcome.finished) {
        completed(*outcome.finished);
    }
}

// A screen reader speaks neither a changed name nor a pressed state of a button, so every
// change a press makes is said aloud as well. An exchange is told from the piece pressed
// second, where the player is: its new number and its lines' counts.
void MainWindow::announce(const MoveOutcome& outcome) {
    const int n = game_.boardSize();
    const int row = outcome.piece / n;
    const int column = outcome.piece % n;
    const int number = game_.board().shown[outcome.piece];
    switch (outcome.kind) {
        case MoveOutcome::Kind::Picked:
            announcer_->say(boardspeech::pickText(row, column, number));
            break;
        case MoveOutcome::Kind::Cancelled:
            announcer_->say(boardspeech::cancelText(row, column, number));
            break;
        case MoveOutcome::Kind::Marked:
        case MoveOutcome::Kind::Unmarked:
            announcer_->say(boardspeech::markText(row, column, number,
                                                  outcome.kind == MoveOutcome::Kind::Marked));
            break;
        case MoveOutcome::Kind::Exchanged:
            announcer_->say(boardspeech::swapText(outcome.other / n, outcome.other % n, row, column,
                                                  number, lineCountsAt(row),
                                                  lineCountsAt(n + column)));
            break;
        case MoveOutcome::Kind::Ignored:
            break;
    }
}

boardspeech::LineCounts MainWindow::lineCountsAt(int line) const {
    const Board& board = game_.board();
    return {board.hits[line], board.blows[line]};
}

void MainWindow::timerTick() {
    if (game_.timerTick()) {
        drawClock();
    }
}

// The clock shows the final time, the message box and then the results window open, and
// only when they are closed do the pieces show that they take no more presses.
void MainWindow::completed(const FinishedGame& finished) {
    syncTimer();
    drawClock();
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    tr("完成です。おめでとう！"), QMessageBox::Ok, this);
    box.exec();
    showResults(finished);
    const bool onBoard = std::find(pieces_.begin(), pieces_.end(), focusWidget()) != pieces_.end();
    drawEnabled();
    // A disabled piece hands the focus on to the next control, which would be 説明: it waits
    // on the size button of the game just played instead, where Space starts the next one.
    if (onBoard) {
        sizeButton(finished.boardSize)->setFocus(Qt::OtherFocusReason);
    }
}

QPushButton* MainWindow::sizeButton(int boardSize) const {
    return boardSize == 2 ? twoButton_ : boardSize == 3 ? threeButton_ : fourButton_;
}

// The results window is built afresh at every opening and gone when the modal showing
// returns; while it is open the game's clock keeps ticking behind it.
void MainWindow::showResults(const FinishedGame& finished) {
    ResultsWindow resultsWindow(finished, ResultsFile::defaultPath(), this);
    resultsWindow.setGeometry(
        QRect(designedScreenPlace(layout::kForm3OnScreen), resultsWindow.size()));
    resultsWindow.exec();
}

void MainWindow::showHelp() {
    if (help_ == nullptr) {
        help_ = new HelpWindow;
        help_->setGeometry(QRect(designedScreenPlace(layout::kForm2OnScreen), help_->size()));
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
           QPoint(design::pixels(dialog.left - layout::kForm1OnScreen.left),
                  design::pixels(dialog.top - layout::kForm1OnScreen.top));
}

// Piece 0 is sized and placed first and every other piece is placed from its geometry as
// the button reports it, so the pieces follow whatever pixel snapping piece 0 received.
void MainWindow::layoutPieces() {
    using namespace boardgeometry;
    const int n = game_.boardSize();
    for (int k = 1; k < kPieces; ++k) {
        pieces_[k]->hide();
    }
    boardArea_->moveChild(pieces_[0], kMargin, kMargin);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            Piece* piece = pieces_[n * r + c];
            const auto side = static_cast<float>(pieceSide(n));
            boardArea_->resizeChild(piece, side, side);
            QFont font = piece->font();
            font.setPointSizeF(pieceFontPoints(n));
            piece->setFont(font);
            if (r != 0 || c != 0) {
                const QRectF p0 = boardArea_->logicalGeometry(pieces_[0]);
                boardArea_->moveChild(piece, p0.x() + (p0.width() + kGap) * c,
                                      p0.y() + (p0.height() + kGap) * r);
                piece->show();
            }
        }
    }
}

void MainWindow::layoutCountLabels() {
    for (int k = 1; k < kCountLabels; ++k) {
        hitLabels_[k]->hide();
        blowLabels_[k]->hide();
    }
    layoutCountLabels(hitLabels_, boardgeometry::kHitColumn, tr("Ｈ"));
    layoutCountLabels(blowLabels_, boardgeometry::kBlowColumn, tr("Ｂ"));
    const int n = game_.boardSize();
    hitLabels_[2 * n]->setAccessibleName(tr("ヒットの見出し"));
    blowLabels_[2 * n]->setAccessibleName(tr("ブローの見出し"));
}

// Label 0 is placed first; the other row labels step down from its top as it reports it.
void MainWindow::layoutCountLabels(std::array<QLabel*, kCountLabels>& labels, double column,
                                   const QString& heading) {
    using namespace boardgeometry;
    const int n = game_.boardSize();
    const auto place = [&](QLabel* label, double left, double top) {
        boardArea_->resizeChild(label, kCountSide, kCountSide);
        boardArea_->moveChild(label, left, top);
        QFont font = label->font();
        font.setPointSizeF(kCountFontPoints);
        label->setFont(font);
    };
    place(labels[0], column, rowCountTop(n, 0));
    const double top0 = boardArea_->logicalGeometry(labels[0]).y();
    for (int i = 1; i < 2 * n; ++i) {
        if (i < n) {
            place(labels[i], column, top0 + pitch(n) * i);
        } else {
            place(labels[i], columnCountLeft(n, i - n), column);
        }
        labels[i]->show();
    }
    place(labels[2 * n], column, column);
    labels[2 * n]->show();
    labels[2 * n]->setText(heading);
}

void MainWindow::drawBoard() {
    for (int piece = 0; piece < game_.cellCount(); ++piece) {
        drawPiece(piece);
    }
    drawEnabled();
    drawCounts();
}

// A piece shows its number, blank while it waits for its partner, underlined when marked.
// Before the first game the pieces of the 3x3 layout read 1 to 9 in order.
//
// What a screen reader says of it: "2行3列のこま 7、印あり"; a piece that waits says so.
void MainWindow::drawPiece(int piece) {
    const int n = game_.boardSize();
    const bool puzzle = game_.hasPuzzle();
    const int number = puzzle ? game_.board().shown[piece] : piece + 1;
    Piece* p = pieces_[piece];
    p->setText(puzzle
                   ? fromStd(game_.pieceText(piece))
                   : fromStd(pieceCaption(static_cast<std::int16_t>(number), game_.boardSize())));
    if (p->font().underline() != game_.isMarked(piece)) {
        QFont font = p->font();
        font.setUnderline(game_.isMarked(piece));
        p->setFont(font);
    }

    updateAccessibleName(p, boardspeech::pieceName(piece / n, piece % n, number,
                                                   game_.isPicked(piece), game_.isMarked(piece)));
}

// What a piece tells of its row's and column's counts, the same as the count labels show;
// nothing before the first game.
QString MainWindow::describeLines(int piece) const {
    if (!game_.hasPuzzle()) {
        return {};
    }
    const int n = game_.boardSize();
    return boardspeech::pieceDescription(lineCountsAt(piece / n), lineCountsAt(n + piece % n));
}

void MainWindow::drawEnabled() {
    for (int piece = 0; piece < kPieces; ++piece) {
        pieces_[piece]->setEnabled(game_.isEnabled(piece));
    }
}

// The counts of every line, blank until the first game. A screen reader hears
// "1行目のヒット 2", "3列目のブロー 0", or "なし" before the first game.
void MainWindow::drawCounts() {
    const int n = game_.boardSize();
    const Board& board = game_.board();
    const auto draw = [&](QLabel* label, const QString& name, int place, std::int16_t count) {
        const QString text = game_.hasPuzzle() ? fromStd(numberText(count)) : QString();
        label->setText(text);
        updateAccessibleName(label,
                             name.arg(place).arg(text.isEmpty() ? tr("なし") : text.trimmed()));
    };
    for (int r = 0; r < n; ++r) {
        draw(hitLabels_[r], tr("%1行目のヒット %2"), r + 1, board.hits[r]);
        draw(blowLabels_[r], tr("%1行目のブロー %2"), r + 1, board.blows[r]);
    }
    for (int c = 0; c < n; ++c) {
        draw(hitLabels_[n + c], tr("%1列目のヒット %2"), c + 1, board.hits[n + c]);
        draw(blowLabels_[n + c], tr("%1列目のブロー %2"), c + 1, board.blows[n + c]);
    }
    for (int piece = 0; piece < game_.cellCount(); ++piece) {
        updateAccessibleDescription(pieces_[piece], describeLines(piece));
    }
}

void MainWindow::drawClock() {
    const QString text = fromStd(game_.clockCaption());
    setAutoSizedText(clockLabel_, text);
    updateAccessibleName(clockLabel_, tr("経過時間 %1").arg(text));
}

void MainWindow::syncTimer() {
    if (!game_.clockRunning()) {
        clockTimer_->stop();
    } else if (!clockTimer_->isActive()) {
        clockTimer_->start(Game::kTickMilliseconds);
    }
}
