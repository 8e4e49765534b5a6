#include "ui/dialogs/form3.h"

#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QValidator>

#include "game/texts.h"
#include "ui/common/controlarray.h"
#include "ui/common/design.h"
#include "ui/common/palette.h"

namespace {

// One control as designed: place and size in twips, colours as RGB, font size in points.
struct Designed {
    double left, top, width, height;  // twips
    QColor background;                // invalid: the system's colour
    QColor text;                      // invalid: the system's colour
    double points;                    // 0: the window's font
};

const QColor kLightYellow = palette::kBoard;
const QColor kBlack = design::kBlack;
const QColor kWhite = design::kWhite;

// The window's design, control by control. Command2 sets no font of its own: the window's
// default font, which is 9 points. The "system" text colour of the name, move and time
// labels is the window's black, and so is the name box's: its designed blue would not stand
// out from a dark theme's light text.
const struct {
    Designed form3{6975, 1140, 4785, 7605, kLightYellow, kBlack, 0};
    Designed label1{240, 90, 3300, 360, palette::kTitle, QColor(0xFF, 0xFF, 0x00), 18};
    Designed command2{3720, 120, 975, 375, {}, {}, 9};
    Designed k1{120, 840, 675, 340, QColor(0x00, 0x00, 0xFF), kWhite, 14.25};
    Designed k2{960, 840, 135, 340, kLightYellow, kBlack, 14.25};
    Designed k3{1200, 840, 1455, 340, kLightYellow, kBlack, 14.25};
    Designed k5{2640, 840, 1095, 345, kLightYellow, kBlack, 14.25};
    Designed k4{3840, 840, 975, 345, kLightYellow, kBlack, 14.25};
    Designed label6{120, 6960, 1695, 615, palette::kMainWindow, kWhite, 14.25};
    Designed text1{1920, 6960, 1815, 615, QColor(0x80, 0x80, 0xFF), kBlack, 18};
    Designed command1{3840, 6960, 855, 615, {}, {}, 14.25};
} kDesign;

constexpr double kRowGap = 2;  // pixels between two rows
constexpr int kRowsPerBand = 5;

// The one conversion of designed twips into pixels. The rows are placed from these fractional
// pixels, not from the whole pixels the labels got, so that they keep the designed spacing.
QRectF Pixels(const Designed& d) {
    const double k = design::kTwipsPerPixel;
    return {d.left / k, d.top / k, d.width / k, d.height / k};
}

QRect Whole(const QRectF& r) {
    return {qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height())};
}

void ApplyDesign(QWidget* widget, const Designed& d) {
    widget->setGeometry(Whole(Pixels(d)));
    if (d.points > 0) {
        widget->setFont(design::Font(d.points));
    }
    // A control takes both colours from the design or both from the theme, never one of
    // each, so that a dark theme's light text never lands on a designed light colour.
    Q_ASSERT(d.background.isValid() == d.text.isValid());
    if (!d.background.isValid()) {
        return;
    }
    if (auto* box = qobject_cast<QLineEdit*>(widget); box != nullptr) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, d.background);
        palette.setColor(QPalette::Text, d.text);
        box->setPalette(palette);
    } else {
        design::SetBackground(widget, d.background, d.text);
    }
}

// Every label shows its text as plain text: a name is never taken for markup.
QLabel* NewLabel(QWidget* parent, const QString& text, const Designed& d) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    ApplyDesign(label, d);
    return label;
}

// Member `step` of an array stands `step` rows below member 0: each row is member 0's own
// height plus a gap, in fractional pixels, so the move and time columns (345 twips high)
// step a little further than the rank and name columns (340 twips).
QLabel* NewMember(QLabel* member0, const Designed& d, int step) {
    QLabel* member = controlarray::NewMember(*member0);
    member->setTextFormat(member0->textFormat());
    const QRectF design0 = Pixels(d);
    const double top = design0.y() + (design0.height() + kRowGap) * step;
    member->move(qRound(design0.x()), qRound(top));
    member->show();
    return member;
}

bool IsControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

QString WithoutControls(QString text) {
    text.removeIf(IsControl);
    return text;
}

// The name box takes no control characters, typed or pasted: a line feed or a tab would
// break the row that shows the name.
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        for (qsizetype i = input.size(); i-- > 0;) {
            if (IsControl(input[i])) {
                input.remove(i, 1);
                pos -= i < pos ? 1 : 0;
            }
        }
        return Acceptable;
    }
};

// A name shows up to its first code-0 character, as a C string would: the ten zero bytes of
// a row that no game has filled show as a blank, not as ten boxes. Trailing blanks stay;
// other control characters, which only another program can have stored, are left out.
QString ShownName(const QString& name) {
    const qsizetype end = name.indexOf(QChar(u'\0'));
    return WithoutControls(end < 0 ? name : name.left(end));
}

}  // namespace

// A window of a fixed size has nothing to maximize to: minimize and close only.
Form3::Form3(const FinishedGame& finished, const QString& resultsPath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      table_(resultsPath) {
    // The program's names stay as they are in every language.
    setWindowTitle(QStringLiteral("Morinta"));
    const QRect window = Whole(Pixels(kDesign.form3));
    setFixedSize(window.size());
    setModal(true);
    design::SetBackground(this, kDesign.form3.background, kDesign.form3.text);
    CreateDesignedControls();
    Load(finished);
}

// The opening: the rows are built from the design, the table is read and the game just
// finished entered, and only then the rows are filled.
void Form3::Load(const FinishedGame& finished) {
    ShowNameEntry(std::nullopt);
    CreateBandsAndRanks();
    loaded_ = table_.LoadResults();
    ShowNameEntry(table_.InsertResult(finished));
    for (int i = 0; i < kRows; ++i) {
        if (i != 0) {
            k3_[i] = NewMember(k3_[0], kDesign.k3, i);
            k4_[i] = NewMember(k4_[0], kDesign.k4, i);
            k5_[i] = NewMember(k5_[0], kDesign.k5, i);
        }
        FillRow(i);
    }
    DrawDescription();
    // The caret starts in the name box when a name is asked for, else Back has the focus.
    QWidget* first = text1_->isHidden() ? static_cast<QWidget*>(command1_) : text1_;
    first->setFocus();
}

// The band headings, five rows apart, and the rank column reading 1 to 5 in every band.
void Form3::CreateBandsAndRanks() {
    for (int i = 1; i < kBands; ++i) {
        k1_[i] = NewMember(k1_[0], kDesign.k1, kRowsPerBand * i);
        k1_[i]->setText(BandName(i));
    }
    for (int i = 1; i < kRows; ++i) {
        k2_[i] = NewMember(k2_[0], kDesign.k2, i);
        k2_[i]->setText(QString::fromStdString(NumberText(i % kRowsPerBand + 1)).right(1));
    }
}

void Form3::CreateDesignedControls() {
    label1_ = NewLabel(this, tr("Morinta　成績"), kDesign.label1);
    label1_->resize(label1_->sizeHint());

    k1_[0] = NewLabel(this, BandName(0), kDesign.k1);
    k1_[0]->resize(k1_[0]->sizeHint());
    k2_[0] = NewLabel(this, QStringLiteral("1"), kDesign.k2);
    // IPA P Gothic's digits are wider than the designed font's: the rank labels reach to the
    // name column (they have the window's colour, so nothing else changes), and the time
    // labels, which end at the window's edge, condense their text a little.
    k2_[0]->resize(qRound(Pixels(kDesign.k3).x() - Pixels(kDesign.k2).x()), k2_[0]->height());
    k3_[0] = NewLabel(this, QString(), kDesign.k3);
    k5_[0] = NewLabel(this, QString(), kDesign.k5);
    k5_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    k4_[0] = NewLabel(this, QString(), kDesign.k4);
    QFont condensed = k4_[0]->font();
    condensed.setStretch(85);
    k4_[0]->setFont(condensed);

    label6_ = NewLabel(this, Prompt(), kDesign.label6);
    label6_->setWordWrap(true);
    label6_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    text1_ = new QLineEdit(this);
    ApplyDesign(text1_, kDesign.text1);
    text1_->setValidator(new NameValidator(text1_));
    connect(text1_, &QLineEdit::textChanged, this, &Form3::NameTyped);
    connect(text1_, &QLineEdit::returnPressed, this, &Form3::Back);

    command1_ = new QPushButton(tr("戻る"), this);
    ApplyDesign(command1_, kDesign.command1);
    command2_ = new QPushButton(tr("初期化"), this);
    ApplyDesign(command2_, kDesign.command2);
    for (QPushButton* button : {command1_, command2_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    text1_->setAccessibleName(tr("名前"));
    command1_->setAccessibleName(tr("戻る：成績を閉じる"));
    command2_->setAccessibleName(tr("初期化：成績をすべて消す"));
    connect(command1_, &QPushButton::clicked, this, &Form3::Back);
    connect(command2_, &QPushButton::clicked, this, &Form3::Reset);
    setTabOrder(text1_, command1_);
    setTabOrder(command1_, command2_);
}

QString Form3::BandName(int band) {
    const QString names[kBands] = {tr("２×２"), tr("３×３"), tr("４×４")};
    return names[band];
}

// The blanks break the prompt into its two designed lines.
QString Form3::Prompt() {
    return tr(" 名前を入力し  てください。");
}

QString Form3::MovesText(int row) const {
    //: the number of moves, with a leading blank where a minus sign would stand
    return tr("%1回").arg(QString::fromStdString(NumberText(table_.moves(row))));
}

QString Form3::TimeText(int row) const {
    const SplitTime time = SplitSeconds(table_.seconds(row));
    return QString::fromStdString(ClockText(time.hours, time.minutes, time.secs));
}

void Form3::FillRow(int row) {
    k3_[row]->setText(ShownName(table_.name(row)));
    k4_[row]->setText(TimeText(row));
    k5_[row]->setText(MovesText(row));
}

// What a screen reader reads when the window opens: Orca reads a dialog's description, never
// its loose labels (see the help window). While a name is asked for, the question and the row
// the game entered: "名前を入力してください。２×２の1位、5回、0:00:12"; else the games held,
// band by band: "２×２：1位 Jiro、4回、0:00:12。３×３：記録なし。…".
void Form3::DrawDescription() {
    const auto movesAndTime = [this](int row) {
        return tr("%1、%2").arg(MovesText(row).trimmed(), TimeText(row));
    };
    if (entryRow_) {
        const int row = *entryRow_;
        //: the prompt as said, in one phrase, then where the game entered the table
        setAccessibleDescription(tr("名前を入力してください。%1の%2位、%3")
                                     .arg(BandName(row / kRowsPerBand))
                                     .arg(row % kRowsPerBand + 1)
                                     .arg(movesAndTime(row)));
        return;
    }
    QString description;
    for (int band = 0; band < kBands; ++band) {
        QStringList games;
        for (int row = band * kRowsPerBand; row < (band + 1) * kRowsPerBand; ++row) {
            if (table_.moves(row) != ResultsTable::kEmptyMoves) {
                games << tr("%1位 %2、%3")
                             .arg(row % kRowsPerBand + 1)
                             .arg(ShownName(table_.name(row)).trimmed(), movesAndTime(row));
            }
        }
        description +=
            tr("%1：%2。")
                .arg(BandName(band), games.isEmpty() ? tr("記録なし") : games.join(tr("、")));
    }
    setAccessibleDescription(description);
}

// The prompt and the name box stand while a row waits for its name.
void Form3::ShowNameEntry(std::optional<int> row) {
    entryRow_ = row;
    typedName_ = ResultsTable::EntryPlaceholder();
    label6_->setVisible(row.has_value());
    text1_->setVisible(row.has_value());
}

// Every change of the box shows in the row, so the row shows the name while it is typed.
void Form3::NameTyped(const QString& text) {
    if (!entryRow_) {
        return;
    }
    typedName_ = WithoutControls(text);
    k3_[*entryRow_]->setText(typedName_);
}

// Back, and Enter in the name box: the name typed is the one stored. The player is told
// when the table could not be stored, or could not even be read; the window closes either
// way.
void Form3::Back() {
    const SaveOutcome saved = table_.SaveResults(typedName_);
    if (saved.kind == SaveOutcome::kFailed) {
        TellPlayer(tr("成績を保存できませんでした。"), saved.reason);
    } else if (saved.kind == SaveOutcome::kNothingToWrite && loaded_.kind == FileOutcome::kFailed) {
        TellPlayer(tr("成績を読み込めませんでした。"), loaded_.reason);
    }
    accept();
}

void Form3::TellPlayer(const QString& what, const QString& reason) {
    const QString path = table_.path().isEmpty() ? QStringLiteral("pylko.rnk")
                                                 : QDir::toNativeSeparators(table_.path());
    QMessageBox box(QMessageBox::Warning, QStringLiteral("pylko"),
                    what + QStringLiteral("\n") + path + QStringLiteral("\n") + reason,
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Form3::Reset() {
    ShowNameEntry(table_.ResetResults());
    for (int i = 0; i < kRows; ++i) {
        FillRow(i);
    }
    DrawDescription();
}

// Neither button is a cancel button: Escape does not throw a name entry away.
void Form3::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
