#include "ui/dialogs/form3.h"

#include <QKeyEvent>

#include "game/texts.h"
#include "ui/common/controlarray.h"
#include "ui/common/design.h"

namespace {

// Designed places in twips, turned into fractional pixels: the rows are placed from these,
// not from the whole pixels the labels got, so that they keep the designed spacing.
QRectF DesignPixels(double left, double top, double width, double height) {
    const double k = design::kTwipsPerPixel;
    return {left / k, top / k, width / k, height / k};
}

const QRectF kK1 = DesignPixels(120, 840, 675, 340);
const QRectF kK2 = DesignPixels(960, 840, 135, 340);
const QRectF kK3 = DesignPixels(1200, 840, 1455, 340);
const QRectF kK5 = DesignPixels(2640, 840, 1095, 345);
const QRectF kK4 = DesignPixels(3840, 840, 975, 345);
constexpr double kRowGap = 2;  // pixels between two rows
constexpr int kRowsPerBand = 5;
constexpr double kRowPoints = 14.25;

const QColor kWindowColour(0xFF, 0xFF, 0x80);
const QColor kBlack(0x00, 0x00, 0x00);

QRect Whole(const QRectF& r) {
    return {qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height())};
}

void ResizeToText(QLabel* label) {
    label->resize(label->sizeHint());
}

// A name shows up to its first code-0 character, as a C string would: the ten zero bytes of
// a row that no game has filled show as a blank, not as ten boxes. Trailing blanks stay.
QString ShownName(const QString& name) {
    const qsizetype end = name.indexOf(QChar(u'\0'));
    return end < 0 ? name : name.left(end);
}

}  // namespace

Form3::Form3(Module1& module, const QString& resultsPath, QWidget* parent)
    : QDialog(parent), module_(module), table_(module, *this, resultsPath) {
    setWindowTitle(QStringLiteral("Morinta"));
    setFixedSize(design::Pixels(4785), design::Pixels(7605));
    setModal(true);
    design::SetBackground(this, kWindowColour);
    design::SetTextColour(this, kBlack);
    CreateDesignedControls();
    Load();
}

// The opening: the rows are built from the design, the table is read and the game just
// finished entered, and only then the rows are filled.
void Form3::Load() {
    HideNamePrompt();
    CreateBandsAndRanks();
    table_.LoadResults();
    table_.InsertResult();
    module_.elapsedSeconds = 0;
    for (int i = 0; i < kRows; ++i) {
        if (i != 0) {
            k3_[i] = NewMember(k3_[0], kK3, i);
            k4_[i] = NewMember(k4_[0], kK4, i);
            k5_[i] = NewMember(k5_[0], kK5, i);
        }
        FillRow(i);
    }
    // The caret starts in the name box when a name is asked for, else Back has the focus.
    QWidget* first = text1_->isHidden() ? static_cast<QWidget*>(command1_) : text1_;
    first->setFocus();
}

// The band headings, five rows apart, and the rank column reading 1 to 5 in every band.
void Form3::CreateBandsAndRanks() {
    const QString bands[] = {QStringLiteral("２×２"), QStringLiteral("３×３"),
                             QStringLiteral("４×４")};
    for (int i = 1; i < kBands; ++i) {
        k1_[i] = NewMember(k1_[0], kK1, kRowsPerBand * i);
        k1_[i]->setText(bands[i]);
    }
    for (int i = 1; i < kRows; ++i) {
        k2_[i] = NewMember(k2_[0], kK2, i);
        k2_[i]->setText(QString::fromStdString(NumberText(i % kRowsPerBand + 1)).right(1));
    }
}

QLabel* Form3::NewLabel(const QString& text, const QRectF& design, QColor background,
                        QColor foreground, double points) {
    auto* label = new QLabel(text, this);
    label->setGeometry(Whole(design));
    label->setFont(design::Font(points));
    design::SetBackground(label, background);
    design::SetTextColour(label, foreground);
    return label;
}

void Form3::CreateDesignedControls() {
    label1_ = NewLabel(QStringLiteral("Morinta　成績"), DesignPixels(240, 90, 3300, 360),
                       QColor(0xFF, 0x00, 0xFF), QColor(0xFF, 0xFF, 0x00), 18);
    ResizeToText(label1_);

    k1_[0] = NewLabel(QStringLiteral("２×２"), kK1, QColor(0x00, 0x00, 0xFF),
                      QColor(0xFF, 0xFF, 0xFF), kRowPoints);
    ResizeToText(k1_[0]);
    k2_[0] = NewLabel(QStringLiteral("1"), kK2, kWindowColour, kBlack, kRowPoints);
    // IPA P Gothic's digits are wider than the designed font's: the rank labels reach to the
    // name column (they have the window's colour, so nothing else changes), and the time
    // labels, which end at the window's edge, condense their text a little.
    k2_[0]->resize(qRound(kK3.x() - kK2.x()), k2_[0]->height());
    k3_[0] = NewLabel(QString(), kK3, kWindowColour, kBlack, kRowPoints);
    k5_[0] = NewLabel(QString(), kK5, kWindowColour, kBlack, kRowPoints);
    k5_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    k4_[0] = NewLabel(QString(), kK4, kWindowColour, kBlack, kRowPoints);
    QFont condensed = k4_[0]->font();
    condensed.setStretch(85);
    k4_[0]->setFont(condensed);

    label6_ =
        NewLabel(QStringLiteral(" 名前を入力し  てください。"), DesignPixels(120, 6960, 1695, 615),
                 QColor(0x00, 0x40, 0x00), QColor(0xFF, 0xFF, 0xFF), kRowPoints);
    label6_->setWordWrap(true);
    label6_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    text1_ = new QLineEdit(this);
    text1_->setGeometry(Whole(DesignPixels(1920, 6960, 1815, 615)));
    text1_->setFont(design::Font(18));
    QPalette palette = text1_->palette();
    palette.setColor(QPalette::Base, QColor(0x80, 0x80, 0xFF));
    text1_->setPalette(palette);
    connect(text1_, &QLineEdit::textChanged, this,
            [this](const QString& text) { k3_[table_.entryRow]->setText(text); });
    connect(text1_, &QLineEdit::returnPressed, this, &Form3::Back);

    command1_ = new QPushButton(QStringLiteral("戻る"), this);
    command1_->setGeometry(Whole(DesignPixels(3840, 6960, 855, 615)));
    command1_->setFont(design::Font(kRowPoints));
    command2_ = new QPushButton(QStringLiteral("初期化"), this);
    command2_->setGeometry(Whole(DesignPixels(3720, 120, 975, 375)));
    command2_->setFont(design::Font(9));
    for (QPushButton* button : {command1_, command2_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    text1_->setAccessibleName(QStringLiteral("名前"));
    command1_->setAccessibleName(QStringLiteral("戻る：成績を閉じる"));
    command2_->setAccessibleName(QStringLiteral("初期化：成績をすべて消す"));
    connect(command1_, &QPushButton::clicked, this, &Form3::Back);
    connect(command2_, &QPushButton::clicked, this, &Form3::Reset);
    setTabOrder(text1_, command1_);
    setTabOrder(command1_, command2_);
}

// Member `step` of an array stands `step` rows below member 0: each row is member 0's own
// height plus a gap, in fractional pixels, so the move and time columns (345 twips high)
// step a little further than the rank and name columns (340 twips).
QLabel* Form3::NewMember(QLabel* member0, const QRectF& design0, int step) {
    QLabel* member = controlarray::NewMember(*member0);
    const double top = design0.y() + (design0.height() + kRowGap) * step;
    member->move(qRound(design0.x()), qRound(top));
    member->show();
    return member;
}

void Form3::FillRow(int row) {
    k3_[row]->setText(ShownName(table_.resultNames[row]));
    table_.SplitSeconds(table_.resultSeconds[row]);
    k4_[row]->setText(QString::fromStdString(
        ClockText(table_.splitHours, table_.splitMinutes, table_.splitSecs)));
    k5_[row]->setText(QString::fromStdString(NumberText(table_.resultMoves[row])) +
                      QStringLiteral("回"));
}

void Form3::ShowNamePrompt() {
    label6_->show();
    text1_->show();
}

void Form3::HideNamePrompt() {
    label6_->hide();
    text1_->hide();
}

// Back, and Enter in the name box: the name shown in the row is the one stored.
void Form3::Back() {
    table_.SaveResults(k3_[table_.entryRow]->text());
    accept();
}

void Form3::Reset() {
    table_.ResetResults();
    for (int i = 0; i < kRows; ++i) {
        FillRow(i);
    }
}

// Neither button is a cancel button: Escape does not throw a name entry away.
void Form3::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
