#include "ui/main/form1.h"

#include <algorithm>
#include <vector>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>

#include "game/texts.h"
#include "ui/common/controlarray.h"
#include "ui/common/design.h"
#include "ui/common/palette.h"
#include "ui/dialogs/form2.h"
#include "ui/dialogs/form3.h"
#include "ui/main/boardgeometry.h"
#include "ui/main/boardspeech.h"

namespace {

// The designed window. Form1's own entry is its client area; the labels without a size
// size themselves to their text; koma(0), hit(0) and brow(0) are placed by the layout.
namespace layout {
constexpr design::Control kForm1{0, 0, 11145, 8055, 36};
constexpr design::Control kLabel2{240, 120, 0, 0, 36};
constexpr design::Control kJikan{6720, 240, 0, 0, 27.75};
constexpr design::Control kGamen{240, 1080, 6000, 6000, 9};
constexpr design::Control kKoma{0, 0, 0, 0, 9};
constexpr design::Control kCount{0, 0, 0, 0, 9};  // hit(0) and brow(0)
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

QString Text(const std::string& caption) {
    return QString::fromStdString(caption);
}

// A label that sizes itself to its text keeps its left and top edges.
void SetAutoSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->sizeHint());
}

// Every change of an accessible name is an event for the screen reader: send one only when
// the name is new.
void SetAccessibleName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

void SetAccessibleDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

MouseButton ToGameButton(Qt::MouseButton button) {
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

Form1::Form1(Game& game, QWidget* parent) : QWidget(parent), game_(game) {
    setWindowTitle(QStringLiteral("課題学習５(Quistal)"));
    const QRect client = design::TwipsRect(layout::kForm1);
    setFixedSize(client.size());
    // A window of a fixed size has nothing to maximize to: minimize and close only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(design::Font(layout::kForm1.points));
    design::SetBackground(this, palette::kMainWindow, design::kWhite);
    CreateControls();
    // The window opens with the focus on the first size button: a first Space starts a game,
    // never ends the program.
    two_->setFocus();
    game_.Load();
    LayoutPieces();
    LayoutCountLabels();
    DrawBoard();
    SyncTimer();
}

Form1::~Form1() {
    delete help_;
}

void Form1::CreateControls() {
    timer1_ = new QTimer(this);
    connect(timer1_, &QTimer::timeout, this, &Form1::TimerTick);

    label2_ = new QLabel(QStringLiteral("Morinta"), this);
    label2_->move(design::TwipsRect(layout::kLabel2).topLeft());
    label2_->setFont(design::Font(layout::kLabel2.points));
    design::SetBackground(label2_, palette::kTitle, layout::kLabel2Text);
    label2_->resize(label2_->sizeHint());

    jikan_ = new QLabel(this);
    jikan_->move(design::TwipsRect(layout::kJikan).topLeft());
    jikan_->setFont(design::Font(layout::kJikan.points));
    design::UseThemeColours(jikan_);
    DrawClock();

    CreateBoard();
    announcer_ = new Announcer(this);
    history_ = std::make_unique<HistoryPanel>(this);
    CreateButtons();
    SetTabOrder();
}

// The size buttons first, then the pieces row by row (the arrow keys move among them too),
// then the other buttons.
void Form1::SetTabOrder() {
    std::vector<QWidget*> order = {two_, three_, four_};
    order.insert(order.end(), koma_.begin(), koma_.end());
    order.insert(order.end(), {setumei_, seiseki_, owari_});
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void Form1::StepFocus(int piece, int columns, int rows) {
    const int n = game_.boardSize();
    const int r = std::clamp(piece / n + rows, 0, n - 1);
    const int c = std::clamp(piece % n + columns, 0, n - 1);
    koma_[n * r + c]->setFocus(Qt::TabFocusReason);
}

// The board area, piece 0 and the count labels 0 as designed, and their copies.
void Form1::CreateBoard() {
    gamen_ = new PictureBox(design::TwipsRect(layout::kGamen), palette::kBoard, this);
    gamen_->setFont(design::Font(layout::kGamen.points));
    gamen_->setAccessibleName(tr("盤面"));

    koma_[0] = new Piece(gamen_);
    koma_[0]->setText(QStringLiteral("Command1"));
    koma_[0]->setFont(design::Font(layout::kKoma.points));
    koma_[0]->setEnabled(false);
    for (int k = 1; k < kPieces; ++k) {
        koma_[k] = controlarray::NewMember(*koma_[0]);
    }
    for (int k = 0; k < kPieces; ++k) {
        connect(koma_[k], &Piece::mouseDown, this,
                [this, k](Qt::MouseButton button) { KomaMouseDown(k, button); });
        connect(koma_[k], &Piece::focusStep, this,
                [this, k](int columns, int rows) { StepFocus(k, columns, rows); });
    }

    const auto member0 = [this](const QString& caption, QColor background) {
        auto* label = new QLabel(caption, gamen_);
        label->setFont(design::Font(layout::kCount.points));
        label->setAlignment(Qt::AlignCenter);
        design::SetBackground(label, background, design::kBlack);
        return label;
    };
    hit_[0] = member0(QStringLiteral("Label7"), palette::kHit);
    brow_[0] = member0(QStringLiteral("Label8"), palette::kBlow);
    for (int k = 1; k < kCountLabels; ++k) {
        hit_[k] = controlarray::NewMember(*hit_[0]);
        brow_[k] = controlarray::NewMember(*brow_[0]);
    }
}

void Form1::CreateButtons() {
    const auto button = [this](const QString& caption, const design::Control& designed,
                               const QString& accessibleName) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(design::TwipsRect(designed));
        b->setFont(design::Font(designed.points));
        b->setAutoDefault(false);
        b->setAccessibleName(accessibleName);
        return b;
    };
    owari_ = button(tr("終了"), layout::kOwari, tr("終了"));
    two_ = button(tr("２×２"), layout::kTwo, tr("２×２の新しいゲーム"));
    three_ = button(tr("３×３"), layout::kThree, tr("３×３の新しいゲーム"));
    four_ = button(tr("４×４"), layout::kFour, tr("４×４の新しいゲーム"));
    setumei_ = button(tr("説明"), layout::kSetumei, tr("説明：遊び方を開く"));
    seiseki_ = button(tr("成績"), layout::kSeiseki, tr("成績を開く"));

    connect(two_, &QPushButton::clicked, this, [this] { SizeClick(2); });
    connect(three_, &QPushButton::clicked, this, [this] { SizeClick(3); });
    connect(four_, &QPushButton::clicked, this, [this] { SizeClick(4); });
    connect(owari_, &QPushButton::clicked, this, &Form1::endRequested);
    // Opened from the button, the results window has no game to enter.
    connect(seiseki_, &QPushButton::clicked, this, [this] { ShowResults(FinishedGame{}); });
    connect(setumei_, &QPushButton::clicked, this, &Form1::ShowHelp);
}

void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    emit endRequested();
}

void Form1::SizeClick(std::int16_t boardSize) {
    game_.SizeClick(boardSize);
    LayoutPieces();
    LayoutCountLabels();
    history_->ResetHistory();
    DrawBoard();
    // A new game's clock ticks from its own start, not on the last game's beat.
    timer1_->stop();
    SyncTimer();
    announcer_->Say(boardspeech::NewGameText(boardSize));
}

void Form1::KomaMouseDown(int piece, Qt::MouseButton button) {
    const MoveOutcome outcome = game_.MouseDown(piece, ToGameButton(button));
    switch (outcome.kind) {
        case MoveOutcome::Kind::Ignored:
            return;
        case MoveOutcome::Kind::Exchanged:
            history_->RecordHistory(outcome.before, game_.boardSize(), game_.moveCount());
            DrawPiece(outcome.other);
            DrawPiece(outcome.piece);
            DrawCounts();
            break;
        default:
            DrawPiece(outcome.piece);
            break;
    }
    Announce(outcome);
    if (outcome.finished) {
        Completed(*outcome.finished);
    }
}

// A screen reader speaks neither a changed name nor a pressed state of a button, so every
// change a press makes is said aloud as well. An exchange is told from the piece pressed
// second, where the player is: its new number and its lines' counts.
void Form1::Announce(const MoveOutcome& outcome) {
    const int n = game_.boardSize();
    const int row = outcome.piece / n;
    const int column = outcome.piece % n;
    const int number = game_.board().shown[outcome.piece];
    switch (outcome.kind) {
        case MoveOutcome::Kind::Picked:
            announcer_->Say(boardspeech::PickText(row, column, number));
            break;
        case MoveOutcome::Kind::Cancelled:
            announcer_->Say(boardspeech::CancelText(row, column, number));
            break;
        case MoveOutcome::Kind::Marked:
        case MoveOutcome::Kind::Unmarked:
            announcer_->Say(boardspeech::MarkText(row, column, number,
                                                  outcome.kind == MoveOutcome::Kind::Marked));
            break;
        case MoveOutcome::Kind::Exchanged:
            announcer_->Say(boardspeech::SwapText(outcome.other / n, outcome.other % n, row, column,
                                                  number, LineCountsAt(row),
                                                  LineCountsAt(n + column)));
            break;
        case MoveOutcome::Kind::Ignored:
            break;
    }
}

boardspeech::LineCounts Form1::LineCountsAt(int line) const {
    const Board& board = game_.board();
    return {board.hits[line], board.blows[line]};
}

void Form1::TimerTick() {
    if (game_.TimerTick()) {
        DrawClock();
    }
}

// The clock shows the final time, the message box and then the results window open, and
// only when they are closed do the pieces show that they take no more presses.
void Form1::Completed(const FinishedGame& finished) {
    SyncTimer();
    DrawClock();
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    tr("完成です。おめでとう！"), QMessageBox::Ok, this);
    box.exec();
    ShowResults(finished);
    const bool onBoard = std::find(koma_.begin(), koma_.end(), focusWidget()) != koma_.end();
    DrawEnabled();
    // A disabled piece hands the focus on to the next control, which would be 説明: it waits
    // on the size button of the game just played instead, where Space starts the next one.
    if (onBoard) {
        SizeButton(finished.boardSize)->setFocus(Qt::OtherFocusReason);
    }
}

QPushButton* Form1::SizeButton(int boardSize) const {
    return boardSize == 2 ? two_ : boardSize == 3 ? three_ : four_;
}

// The results window is built afresh at every opening and gone when the modal showing
// returns; while it is open the game's clock keeps ticking behind it.
void Form1::ShowResults(const FinishedGame& finished) {
    Form3 form3(finished, ResultsFile::DefaultPath(), this);
    form3.setGeometry(QRect(DesignedScreenPlace(layout::kForm3OnScreen), form3.size()));
    form3.exec();
}

void Form1::ShowHelp() {
    if (help_ == nullptr) {
        help_ = new Form2;
        help_->setGeometry(QRect(DesignedScreenPlace(layout::kForm2OnScreen), help_->size()));
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

// The designed places are those of the client areas, whatever frame the window manager draws
// around them: the place is for setGeometry, which places a client area, never for move,
// which places the frame.
QPoint Form1::DesignedScreenPlace(const design::Control& dialog) const {
    return mapToGlobal(QPoint(0, 0)) +
           QPoint(design::Pixels(dialog.left - layout::kForm1OnScreen.left),
                  design::Pixels(dialog.top - layout::kForm1OnScreen.top));
}

// Piece 0 is sized and placed first and every other piece is placed from its geometry as
// the button reports it, so the pieces follow whatever pixel snapping piece 0 received.
void Form1::LayoutPieces() {
    using namespace boardgeometry;
    const int n = game_.boardSize();
    for (int k = 1; k < kPieces; ++k) {
        koma_[k]->hide();
    }
    gamen_->MoveChild(koma_[0], kMargin, kMargin);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            Piece* piece = koma_[n * r + c];
            const auto side = static_cast<float>(PieceSide(n));
            gamen_->ResizeChild(piece, side, side);
            QFont font = piece->font();
            font.setPointSizeF(PieceFontPoints(n));
            piece->setFont(font);
            if (r != 0 || c != 0) {
                const QRectF p0 = gamen_->LogicalGeometry(koma_[0]);
                gamen_->MoveChild(piece, p0.x() + (p0.width() + kGap) * c,
                                  p0.y() + (p0.height() + kGap) * r);
                piece->show();
            }
        }
    }
}

void Form1::LayoutCountLabels() {
    for (int k = 1; k < kCountLabels; ++k) {
        hit_[k]->hide();
        brow_[k]->hide();
    }
    LayoutCountLabels(hit_, boardgeometry::kHitColumn, tr("Ｈ"));
    LayoutCountLabels(brow_, boardgeometry::kBlowColumn, tr("Ｂ"));
    const int n = game_.boardSize();
    hit_[2 * n]->setAccessibleName(tr("ヒットの見出し"));
    brow_[2 * n]->setAccessibleName(tr("ブローの見出し"));
}

// Label 0 is placed first; the other row labels step down from its top as it reports it.
void Form1::LayoutCountLabels(std::array<QLabel*, kCountLabels>& labels, double column,
                              const QString& heading) {
    using namespace boardgeometry;
    const int n = game_.boardSize();
    const auto place = [&](QLabel* label, double left, double top) {
        gamen_->ResizeChild(label, kCountSide, kCountSide);
        gamen_->MoveChild(label, left, top);
        QFont font = label->font();
        font.setPointSizeF(kCountFontPoints);
        label->setFont(font);
    };
    place(labels[0], column, RowCountTop(n, 0));
    const double top0 = gamen_->LogicalGeometry(labels[0]).y();
    for (int i = 1; i < 2 * n; ++i) {
        if (i < n) {
            place(labels[i], column, top0 + Pitch(n) * i);
        } else {
            place(labels[i], ColumnCountLeft(n, i - n), column);
        }
        labels[i]->show();
    }
    place(labels[2 * n], column, column);
    labels[2 * n]->show();
    labels[2 * n]->setText(heading);
}

void Form1::DrawBoard() {
    for (int piece = 0; piece < game_.cellCount(); ++piece) {
        DrawPiece(piece);
    }
    DrawEnabled();
    DrawCounts();
}

// A piece shows its number, blank while it waits for its partner, underlined when marked.
// Before the first game the pieces of the 3x3 layout read 1 to 9 in order.
//
// What a screen reader says of it: "2行3列のこま 7、印あり"; a piece that waits says so.
void Form1::DrawPiece(int piece) {
    const int n = game_.boardSize();
    const bool puzzle = game_.hasPuzzle();
    const int number = puzzle ? game_.board().shown[piece] : piece + 1;
    Piece* p = koma_[piece];
    p->setText(puzzle ? Text(game_.PieceText(piece))
                      : Text(PieceCaption(static_cast<std::int16_t>(number), game_.boardSize())));
    if (p->font().underline() != game_.IsMarked(piece)) {
        QFont font = p->font();
        font.setUnderline(game_.IsMarked(piece));
        p->setFont(font);
    }

    SetAccessibleName(p, boardspeech::PieceName(piece / n, piece % n, number, game_.IsPicked(piece),
                                                game_.IsMarked(piece)));
}

// What a piece tells of its row's and column's counts, the same as the count labels show;
// nothing before the first game.
QString Form1::DescribeLines(int piece) const {
    if (!game_.hasPuzzle()) {
        return {};
    }
    const int n = game_.boardSize();
    return boardspeech::PieceDescription(LineCountsAt(piece / n), LineCountsAt(n + piece % n));
}

void Form1::DrawEnabled() {
    for (int piece = 0; piece < kPieces; ++piece) {
        koma_[piece]->setEnabled(game_.IsEnabled(piece));
    }
}

// The counts of every line, blank until the first game. A screen reader hears
// "1行目のヒット 2", "3列目のブロー 0", or "なし" before the first game.
void Form1::DrawCounts() {
    const int n = game_.boardSize();
    const Board& board = game_.board();
    const auto draw = [&](QLabel* label, const QString& name, int place, std::int16_t count) {
        const QString text = game_.hasPuzzle() ? Text(NumberText(count)) : QString();
        label->setText(text);
        SetAccessibleName(label, name.arg(place).arg(text.isEmpty() ? tr("なし") : text.trimmed()));
    };
    for (int r = 0; r < n; ++r) {
        draw(hit_[r], tr("%1行目のヒット %2"), r + 1, board.hits[r]);
        draw(brow_[r], tr("%1行目のブロー %2"), r + 1, board.blows[r]);
    }
    for (int c = 0; c < n; ++c) {
        draw(hit_[n + c], tr("%1列目のヒット %2"), c + 1, board.hits[n + c]);
        draw(brow_[n + c], tr("%1列目のブロー %2"), c + 1, board.blows[n + c]);
    }
    for (int piece = 0; piece < game_.cellCount(); ++piece) {
        SetAccessibleDescription(koma_[piece], DescribeLines(piece));
    }
}

void Form1::DrawClock() {
    const QString text = Text(game_.ClockCaption());
    SetAutoSizedText(jikan_, text);
    SetAccessibleName(jikan_, tr("経過時間 %1").arg(text));
}

void Form1::SyncTimer() {
    if (!game_.clockRunning()) {
        timer1_->stop();
    } else if (!timer1_->isActive()) {
        timer1_->start(Game::kTickMilliseconds);
    }
}
