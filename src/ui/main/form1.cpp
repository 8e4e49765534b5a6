#include "ui/main/form1.h"

#include <algorithm>
#include <vector>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>

#include "game/texts.h"
#include "results/resultsfile.h"
#include "ui/common/controlarray.h"
#include "ui/common/design.h"
#include "ui/dialogs/form2.h"
#include "ui/dialogs/form3.h"
#include "ui/main/boardgeometry.h"

namespace {

// The designed window: its client area in twips, and the colours of its controls.
constexpr double kClientWidth = 11145;
constexpr double kClientHeight = 8055;
const QColor kWindowBackground(0x00, 0x40, 0x00);
const QColor kTitleBackground(0xFF, 0x00, 0xFF);
const QColor kTitleText(0xC0, 0xFF, 0xFF);
const QColor kBoardBackground(0xFF, 0xFF, 0x80);
constexpr double kButtonPoints = 20.25;

QString Text(const std::string& caption) {
    return QString::fromStdString(caption);
}

// A label that sizes itself to its text keeps its left and top edges.
void SetAutoSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->sizeHint());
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

Form1::Form1(Module1& module, RandomSource& random, GameClock& clock, QWidget* parent)
    : QWidget(parent), module_(module), game_(module, *this, random, clock) {
    setWindowTitle(QStringLiteral("課題学習５(Quistal)"));
    setFixedSize(design::Pixels(kClientWidth), design::Pixels(kClientHeight));
    setFont(design::Font(36));
    design::SetBackground(this, kWindowBackground);
    CreateControls();
    game_.Load();
}

Form1::~Form1() {
    delete help_;
}

void Form1::CreateControls() {
    timer1_ = new QTimer(this);
    connect(timer1_, &QTimer::timeout, this, [this] { game_.TimerTick(); });

    label2_ = new QLabel(QStringLiteral("Morinta"), this);
    label2_->move(design::TwipsRect(240, 120, 0, 0).topLeft());
    label2_->setFont(design::Font(36));
    design::SetBackground(label2_, kTitleBackground);
    design::SetTextColour(label2_, kTitleText);
    label2_->resize(label2_->sizeHint());

    jikan_ = new QLabel(this);
    jikan_->move(design::TwipsRect(6720, 240, 0, 0).topLeft());
    jikan_->setFont(design::Font(27.75));
    design::SetBackground(jikan_, QGuiApplication::palette().color(QPalette::Window));
    SetAutoSizedText(jikan_, QStringLiteral("0:00:00"));
    jikan_->setAccessibleName(QStringLiteral("経過時間 0:00:00"));

    CreateBoard();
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
    const int n = module_.boardSize;
    const int r = std::clamp(piece / n + rows, 0, n - 1);
    const int c = std::clamp(piece % n + columns, 0, n - 1);
    koma_[n * r + c]->setFocus(Qt::TabFocusReason);
}

// The board area, piece 0 and the count labels 0 as designed, and their copies.
void Form1::CreateBoard() {
    gamen_ = new PictureBox(design::TwipsRect(240, 1080, 6000, 6000), kBoardBackground, this);
    gamen_->setFont(design::Font(9));
    gamen_->setAccessibleName(QStringLiteral("盤面"));

    koma_[0] = new Piece(gamen_);
    koma_[0]->setText(QStringLiteral("Command1"));
    koma_[0]->setFont(design::Font(9));
    koma_[0]->setEnabled(false);
    for (int k = 1; k < kPieces; ++k) {
        koma_[k] = controlarray::NewMember(*koma_[0]);
        koma_[k]->setEnabled(false);
    }
    for (int k = 0; k < kPieces; ++k) {
        connect(koma_[k], &Piece::mouseDown, this,
                [this, k](Qt::MouseButton button) { game_.MouseDown(k, ToGameButton(button)); });
        connect(koma_[k], &Piece::focusStep, this,
                [this, k](int columns, int rows) { StepFocus(k, columns, rows); });
    }

    const auto member0 = [this](const QString& caption, QColor background) {
        auto* label = new QLabel(caption, gamen_);
        label->setFont(design::Font(9));
        label->setAlignment(Qt::AlignCenter);
        design::SetBackground(label, background);
        return label;
    };
    hit_[0] = member0(QStringLiteral("Label7"), boardgeometry::kHitColour);
    brow_[0] = member0(QStringLiteral("Label8"), boardgeometry::kBlowColour);
    for (int k = 1; k < kCountLabels; ++k) {
        hit_[k] = controlarray::NewMember(*hit_[0]);
        brow_[k] = controlarray::NewMember(*brow_[0]);
    }
}

QPushButton* Form1::NewButton(const QString& caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(geometry);
    button->setFont(design::Font(kButtonPoints));
    button->setAutoDefault(false);
    return button;
}

void Form1::CreateButtons() {
    owari_ = NewButton(QStringLiteral("終了"), design::TwipsRect(9840, 240, 1095, 615));
    two_ = NewButton(QStringLiteral("２×２"), design::TwipsRect(480, 7320, 1455, 615));
    three_ = NewButton(QStringLiteral("３×３"), design::TwipsRect(2520, 7320, 1455, 615));
    four_ = NewButton(QStringLiteral("４×４"), design::TwipsRect(4680, 7320, 1455, 615));
    setumei_ = NewButton(QStringLiteral("説明"), design::TwipsRect(7080, 7320, 1455, 615));
    seiseki_ = NewButton(QStringLiteral("成績"), design::TwipsRect(9360, 7320, 1455, 615));

    two_->setAccessibleName(QStringLiteral("２×２の新しいゲーム"));
    three_->setAccessibleName(QStringLiteral("３×３の新しいゲーム"));
    four_->setAccessibleName(QStringLiteral("４×４の新しいゲーム"));
    setumei_->setAccessibleName(QStringLiteral("説明：遊び方を開く"));
    seiseki_->setAccessibleName(QStringLiteral("成績を開く"));
    owari_->setAccessibleName(QStringLiteral("終了"));

    connect(two_, &QPushButton::clicked, this, [this] { game_.SizeClick(2); });
    connect(three_, &QPushButton::clicked, this, [this] { game_.SizeClick(3); });
    connect(four_, &QPushButton::clicked, this, [this] { game_.SizeClick(4); });
    connect(owari_, &QPushButton::clicked, this, &Form1::endRequested);
    connect(seiseki_, &QPushButton::clicked, this, &Form1::ShowResults);
    connect(setumei_, &QPushButton::clicked, this, &Form1::ShowHelp);
}

void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    emit endRequested();
}

// Piece 0 is sized and placed first and every other piece is placed from its geometry as
// the button reports it, so the pieces follow whatever pixel snapping piece 0 received.
void Form1::LayoutPieces() {
    using namespace boardgeometry;
    const int n = module_.boardSize;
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
            piece->setText(
                Text(PieceCaption(static_cast<std::int16_t>(n * r + c + 1), module_.boardSize)));
            UpdatePieceName(n * r + c);
        }
    }
}

void Form1::LayoutCountLabels() {
    for (int k = 1; k < kCountLabels; ++k) {
        hit_[k]->hide();
        brow_[k]->hide();
    }
    LayoutCountLabels(hit_, boardgeometry::kHitColumn, QStringLiteral("Ｈ"));
    LayoutCountLabels(brow_, boardgeometry::kBlowColumn, QStringLiteral("Ｂ"));
    const int n = module_.boardSize;
    for (int line = 0; line < 2 * n; ++line) {
        UpdateCountName(hit_[line], line, QStringLiteral("ヒット"));
        UpdateCountName(brow_[line], line, QStringLiteral("ブロー"));
    }
    hit_[2 * n]->setAccessibleName(QStringLiteral("ヒットの見出し"));
    brow_[2 * n]->setAccessibleName(QStringLiteral("ブローの見出し"));
}

// Label 0 is placed first; the other row labels step down from its top as it reports it.
void Form1::LayoutCountLabels(std::array<QLabel*, kCountLabels>& labels, double column,
                              const QString& heading) {
    using namespace boardgeometry;
    const int n = module_.boardSize;
    const auto place = [&](QLabel* label, double left, double top) {
        gamen_->ResizeChild(label, kCountSide, kCountSide);
        gamen_->MoveChild(label, left, top);
        QFont font = label->font();
        font.setPointSizeF(kCountFontPoints);
        label->setFont(font);
    };
    place(labels[0], column, RowCountTop(n, 0));
    labels[0]->clear();
    const double top0 = gamen_->LogicalGeometry(labels[0]).y();
    for (int i = 1; i < 2 * n; ++i) {
        if (i < n) {
            place(labels[i], column, top0 + Pitch(n) * i);
        } else {
            place(labels[i], ColumnCountLeft(n, i - n), column);
        }
        labels[i]->clear();
        labels[i]->show();
    }
    place(labels[2 * n], column, column);
    labels[2 * n]->show();
    labels[2 * n]->setText(heading);
}

void Form1::SetPieceCaption(int piece, const std::string& caption) {
    koma_[piece]->setText(Text(caption));
    UpdatePieceName(piece);
}

void Form1::SetPieceMarked(int piece, bool marked) {
    QFont font = koma_[piece]->font();
    font.setUnderline(marked);
    koma_[piece]->setFont(font);
    UpdatePieceName(piece);
}

// "2行3列のこま 7、印あり"; a picked piece, whose caption is blank, says that it waits.
void Form1::UpdatePieceName(int piece) {
    const int n = module_.boardSize;
    Piece* p = koma_[piece];
    const QString caption = p->text().trimmed();
    QString name = QStringLiteral("%1行%2列のこま ").arg(piece / n + 1).arg(piece % n + 1);
    name +=
        caption.isEmpty() ? QStringLiteral("%1、選択中").arg(game_.board().shown[piece]) : caption;
    if (p->font().underline()) {
        name += QStringLiteral("、印あり");
    }
    p->setAccessibleName(name);
}

// "1行目のヒット 2", "3列目のブロー 0"; before the first evaluation, "なし".
void Form1::UpdateCountName(QLabel* label, int line, const QString& what) {
    const int n = module_.boardSize;
    const QString where = line < n ? QStringLiteral("%1行目").arg(line + 1)
                                   : QStringLiteral("%1列目").arg(line - n + 1);
    const QString count = label->text().trimmed();
    label->setAccessibleName(where + QStringLiteral("の") + what + QStringLiteral(" ") +
                             (count.isEmpty() ? QStringLiteral("なし") : count));
}

void Form1::SetPieceEnabled(int piece, bool enabled) {
    koma_[piece]->setEnabled(enabled);
}

void Form1::SetHitCaption(int line, const std::string& caption) {
    hit_[line]->setText(Text(caption));
    UpdateCountName(hit_[line], line, QStringLiteral("ヒット"));
}

void Form1::SetBlowCaption(int line, const std::string& caption) {
    brow_[line]->setText(Text(caption));
    UpdateCountName(brow_[line], line, QStringLiteral("ブロー"));
}

void Form1::SetClockCaption(const std::string& caption) {
    SetAutoSizedText(jikan_, Text(caption));
    jikan_->setAccessibleName(QStringLiteral("経過時間 ") + jikan_->text());
}

void Form1::SetTimerInterval(int milliseconds) {
    if (milliseconds == 0) {
        timer1_->stop();
    } else {
        timer1_->start(milliseconds);
    }
}

void Form1::ResetHistory() {
    history_->ResetHistory();
}

void Form1::RecordHistory() {
    history_->RecordHistory(game_.board(), module_.boardSize, module_.moveCount);
}

void Form1::ShowCompletionMessage() {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("完成です。おめでとう！"), QMessageBox::Ok, this);
    box.exec();
}

// The results window is built afresh at every opening and gone when the modal showing
// returns; while it is open the game's clock keeps ticking behind it.
void Form1::ShowResults() {
    const FinishedGame finished{module_.boardSize, module_.moveCount, module_.elapsedSeconds};
    Form3 form3(finished, ResultsFile::DefaultPath(), this);
    module_.elapsedSeconds = 0;  // entered or not, the game has been taken in
    form3.move(DesignedScreenPlace(6975, 1140));
    form3.exec();
}

void Form1::ShowHelp() {
    if (help_ == nullptr) {
        help_ = new Form2;
        help_->move(DesignedScreenPlace(6945, 1095));
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

// The dialogs' designed places are on the screen, next to the main window's designed place;
// they open at the same place relative to wherever the main window is now.
QPoint Form1::DesignedScreenPlace(double leftTwips, double topTwips) const {
    constexpr double kForm1Left = 210;
    constexpr double kForm1Top = 345;
    return geometry().topLeft() +
           QPoint(design::Pixels(leftTwips - kForm1Left), design::Pixels(topTwips - kForm1Top));
}
