// SPDX-License-Identifier: MIT
#include "ui/dialogs/resultswindow.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMessageBox>
#include <QValidator>

#include "results/codepage932.h"
#include "results/resultscodec.h"
#include "ui/common/announcer.h"
#include "ui/common/controlarray.h"
#include "ui/common/design.h"
#include "ui/common/fontfit.h"
#include "ui/common/palette.h"
#include "ui/common/texts.h"
#include "ui/dialogs/systemtext.h"

namespace pylko {

namespace {

// One control as designed: its place, size and font size (0: the window's font), and its
// colours as RGB.
struct Designed : design::Control {
    QColor background;  // invalid: the system's colour
    QColor text;        // invalid: the system's colour
};

const QColor kLightYellow = palette::kBoard;
const QColor kBlack = design::kBlack;
const QColor kWhite = design::kWhite;

// The window's design, control by control. The Reset button sets no font of its own: the window's
// default font, which is 9 points. The "system" text colour of the name, move and time
// labels is the window's black, and so is the name box's: its designed blue would not stand
// out from a dark theme's light text.
const struct {
    Designed window{{6975, 1140, 4785, 7605, 0}, kLightYellow, kBlack};
    Designed title{{240, 90, 3300, 360, 18}, palette::kTitle, QColor(0xFF, 0xFF, 0x00)};
    Designed resetButton{{3720, 120, 975, 375, 9}, {}, {}};
    Designed bandHeading{{120, 840, 675, 340, 14.25}, QColor(0x00, 0x00, 0xFF), kWhite};
    Designed rank{{960, 840, 135, 340, 14.25}, kLightYellow, kBlack};
    Designed name{{1200, 840, 1455, 340, 14.25}, kLightYellow, kBlack};
    Designed moves{{2640, 840, 1095, 345, 14.25}, kLightYellow, kBlack};
    Designed time{{3840, 840, 975, 345, 14.25}, kLightYellow, kBlack};
    Designed namePrompt{{120, 6960, 1695, 615, 14.25}, palette::kMainWindow, kWhite};
    Designed nameEdit{{1920, 6960, 1815, 615, 18}, QColor(0x80, 0x80, 0xFF), kBlack};
    Designed backButton{{3840, 6960, 855, 615, 14.25}, {}, {}};
} kDesign;

constexpr double kRowGap = 2;  // pixels between two rows
constexpr int kRowsPerBand = ResultsTable::kRowsPerBand;

void applyDesign(QWidget* widget, const Designed& d) {
    design::place(widget, d);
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
        design::setBackground(widget, d.background, d.text);
    }
}

// The title heads the window and the line of a game left out of the table is a paragraph of
// it: neither labels anything. As labels, Orca would read each one of three space-separated
// words or more when the window opens, then the window's description, which holds the line,
// so that in English the game left out would be heard twice. The description is what is read.
const QString kTitleName = QStringLiteral("titleLabel");
const QString kNotEnteredName = QStringLiteral("notEnteredLabel");
// A row's rank labels the row's cells. Without a relation, a name of three words or more
// would be a loose label too, which Orca reads in place of the description.
const QString kRankName = QStringLiteral("rankLabel");
const QString kCellNames[] = {QStringLiteral("nameLabel"), QStringLiteral("movesLabel"),
                              QStringLiteral("timeLabel")};

// The row in the name of a member of the array `role` ("3" of "nameLabel3"), else nothing.
std::optional<QString> rowOf(const QString& name, const QString& role) {
    if (!name.startsWith(role) || name.size() == role.size()) {
        return std::nullopt;
    }
    const QString row = name.mid(role.size());
    const bool digits = std::all_of(row.begin(), row.end(), [](QChar c) { return c.isDigit(); });
    return digits ? std::optional<QString>(row) : std::nullopt;
}

// The window's labels as a screen reader reads them. Role and relations go by the object
// names as they stand when asked for, for the interface may be made before the names are set.
class ResultsTextAccessible : public QAccessibleWidget {
public:
    explicit ResultsTextAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        const QString name = widget()->objectName();
        return name == kTitleName        ? QAccessible::Heading
               : name == kNotEnteredName ? QAccessible::Paragraph
                                         : QAccessible::StaticText;
    }

    // Named by what it shows, as a label is.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }

    // Each pair names the other label and what it is to this one.
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        const QString name = widget()->objectName();
        const auto add = [&](const QString& other, QAccessible::Relation relation) {
            auto* label =
                widget()->parentWidget()->findChild<QLabel*>(other, Qt::FindDirectChildrenOnly);
            if (label != nullptr) {
                found.append({QAccessible::queryAccessibleInterface(label), relation});
            }
        };
        for (const QString& cell : kCellNames) {
            if (const auto row = rowOf(name, cell); row && (match & QAccessible::Label)) {
                add(kRankName + *row, QAccessible::Label);
            }
        }
        if (const auto row = rowOf(name, kRankName); row && (match & QAccessible::Labelled)) {
            for (const QString& cell : kCellNames) {
                add(cell + *row, QAccessible::Labelled);
            }
        }
        return found;
    }
};

QAccessibleInterface* resultsTextAccessible(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr || qobject_cast<ResultsWindow*>(label->parentWidget()) == nullptr) {
        return nullptr;
    }
    return new ResultsTextAccessible(label);
}

// Every label shows its text as plain text: a name is never taken for markup.
QLabel* newLabel(QWidget* parent, const QString& text, const Designed& d,
                 const QString& name = QString()) {
    static const bool installed = [] {
        QAccessible::installFactory(resultsTextAccessible);
        return true;
    }();
    (void)installed;
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    applyDesign(label, d);
    return label;
}

// Member `step` of an array stands `step` rows below member 0: each row is member 0's own
// height plus a gap, in fractional pixels, so the move and time columns (345 twips high)
// step a little further than the rank and name columns (340 twips).
QLabel* newMember(QLabel* member0, const Designed& d, int step) {
    QLabel* member = controlarray::newMember(*member0);
    member->setTextFormat(member0->textFormat());
    // The rows are placed from the fractional pixels of the design, not from the whole pixels
    // the labels got, so that they keep the designed spacing.
    const QRectF design0 = design::exactTwipsRect(d);
    const double top = design0.y() + (design0.height() + kRowGap) * step;
    member->move(design::wholePixels(design0.x()), design::wholePixels(top));
    member->show();
    return member;
}

bool isControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

QString withoutControls(QString text) {
    text.removeIf(isControl);
    return text;
}

// The name box holds what the results file will hold, typed or pasted: no control character
// (a line feed or a tab would break the row that shows the name), no character that code
// page 932 lacks, and each other character as it reads back from the file (¥ as "\\"). The
// row then shows at Back what the next opening shows, but for the 10-byte cut.
class NameValidator : public QValidator {
public:
    // `refused` hears the characters that the box did not take, other than controls.
    NameValidator(QObject* parent, std::function<void(const QString&)> refused)
        : QValidator(parent), refused_(std::move(refused)) {}
    State validate(QString& input, int& pos) const override {
        const QString before = input.left(pos);
        const QString kept = withoutControls(input);
        QString left;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            const qsizetype length = kept[i].isHighSurrogate() && i + 1 < kept.size() ? 2 : 1;
            const QString character = kept.mid(i, length);
            if (codepage932::storedForm(character).isEmpty()) {
                left += character;
            }
            i += length - 1;
        }
        input = codepage932::storedForm(kept);
        pos = static_cast<int>(codepage932::storedForm(withoutControls(before)).size());
        if (!left.isEmpty()) {
            refused_(left);
        }
        return Acceptable;
    }

private:
    std::function<void(const QString&)> refused_;
};

// The name as the file will hold it: cut at its tenth byte (a double-byte character that the
// cut would halve leaves a blank), without the blanks that fill the field.
QString storedName(const QString& name) {
    const QString field = codepage932::decodeName(codepage932::encodeName(name));
    return field.left(std::min(field.size(), name.size()));
}

// A name shows up to its first code-0 character, as a C string would: the ten zero bytes of
// a row that no game has filled show as a blank, not as ten boxes. Trailing blanks stay;
// other control characters, which only another program can have stored, are left out.
QString shownName(const QString& name) {
    const qsizetype end = name.indexOf(QChar(u'\0'));
    return withoutControls(end < 0 ? name : name.left(end));
}

// The line that tells a game left out of the table stands where the prompt and the name box
// would, on the window's own colours, as the rows do.
QLabel* newNotEnteredLabel(QWidget* parent) {
    QLabel* label = newLabel(parent, QString(), kDesign.namePrompt, kNotEnteredName);
    design::setBackground(label, kDesign.window.background, kDesign.window.text);
    label->setGeometry(design::wholePixels(design::exactTwipsRect(kDesign.namePrompt)
                                               .united(design::exactTwipsRect(kDesign.nameEdit))));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->hide();
    return label;
}

// The designed size when the lines fit the label, else the largest size at which they do: a
// long game, a longer language or a large font DPI shrinks the text instead of cutting it.
void fitLines(QLabel* label, const QStringList& lines, double designedPoints) {
    const QSizeF room = label->contentsRect().size();
    const auto fits = [&](double points) {
        const QFontMetricsF metrics(design::font(points));
        double widest = 0;
        for (const QString& line : lines) {
            widest = std::max(
                {widest, metrics.horizontalAdvance(line), metrics.boundingRect(line).width()});
        }
        return widest <= room.width() && metrics.lineSpacing() * lines.size() <= room.height();
    };
    label->setFont(design::font(fontfit::stepDown(designedPoints, fits)));
}

// Milliseconds since the opening.
ResultsSession::Clock steadyClock() {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

}  // namespace

ResultsWindow::ResultsWindow(const FinishedGame& finished, const QString& resultsPath,
                             QWidget* parent)
    : ResultsWindow(finished, QFile::encodeName(resultsPath), parent) {}

ResultsWindow::ResultsWindow(const FinishedGame& finished, const QByteArray& resultsPath,
                             QWidget* parent, ResultsSession::Clock clock)
    : ResultsWindow(finished, std::make_shared<ResultsFile>(resultsPath), parent,
                    std::move(clock)) {}

ResultsWindow::ResultsWindow(const FinishedGame& finished, std::shared_ptr<ResultsFile> store,
                             QWidget* parent, ResultsSession::Clock clock)
    : QDialog(parent, Qt::Dialog | design::kFixedWindowHints),
      store_(std::move(store)),
      clock_(clock ? std::move(clock) : steadyClock()),
      runner_(this),
      session_(store_, runner_, clock_, finished, entryPlaceholder()) {
    // The program's names stay as they are in every language.
    setWindowTitle(QStringLiteral("Morinta"));
    setAccessibleName(tr("Morinta 成績"));  // told apart from the help window
    const QRect window = design::twipsRect(kDesign.window);
    setFixedSize(window.size());
    setModal(true);
    design::setBackground(this, kDesign.window.background, kDesign.window.text);
    createDesignedControls();
    createRows();
    announcer_ = new Announcer(this);
    nameControls();
    visitTimer_.setSingleShot(true);
    connect(&visitTimer_, &QTimer::timeout, this, [this] {
        session_.tick();
        showSession();
    });
    session_.changed = [this] { showSession(); };
    session_.open();
    showSession();
    // The caret starts in the name box when a name is asked for, else Back has the focus.
    QWidget* first = nameEdit_->isHidden() ? static_cast<QWidget*>(backButton_) : nameEdit_;
    first->setFocus();
}

// The rows are built from the design and filled once the table is read. A file that another
// program holds is read as soon as it is free, with the window open meanwhile; a file that
// cannot be read is told as the window opens. Until the table is read the rows show nothing,
// for an empty table would pass for the file's, and a finished game waits for its name all
// the same.
void ResultsWindow::createRows() {
    notEnteredLabel_ = newNotEnteredLabel(this);
    createBandsAndRanks();
    for (int i = 1; i < kRows; ++i) {
        nameLabels_[i] = newMember(nameLabels_[0], kDesign.name, i);
        timeLabels_[i] = newMember(timeLabels_[0], kDesign.time, i);
        movesLabels_[i] = newMember(movesLabels_[0], kDesign.moves, i);
    }
}

// The controls are found by their names, as a player finds them by their roles; a row's by its
// row ("nameLabel3"), a band heading's by its band. Screen readers read them by these names
// too (see ResultsTextAccessible).
void ResultsWindow::nameControls() {
    const auto name = [](QObject* control, const char* role) {
        control->setObjectName(QLatin1String(role));
    };
    name(namePrompt_, "namePrompt");
    name(nameEdit_, "nameEdit");
    name(backButton_, "backButton");
    name(resetButton_, "resetButton");
    name(announcer_, "announcer");
    const auto nameMembers = [](const auto& members, const char* role) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            members[i]->setObjectName(QLatin1String(role) + QString::number(i));
        }
    };
    nameMembers(bandLabels_, "bandLabel");
    nameMembers(rankLabels_, "rankLabel");
    nameMembers(nameLabels_, "nameLabel");
    nameMembers(timeLabels_, "timeLabel");
    nameMembers(movesLabels_, "movesLabel");
}

// Everything the window shows comes from the session: called after every step of it.
void ResultsWindow::showSession() {
    if (closing_) {
        return;
    }
    // Tests and the end of the program see whether the opening read is still on its way.
    setProperty("reading", session_.reading());
    showNameEntry();
    const bool writing = session_.writing();
    resetButton_->setEnabled(session_.isRead() && !writing);
    for (QWidget* control :
         {static_cast<QWidget*>(nameEdit_), static_cast<QWidget*>(backButton_)}) {
        control->setEnabled(!writing);
    }
    fillRows();
    if (const std::optional<qint64> at = session_.nextVisitAt()) {
        // At least a millisecond on, so that a clock that stands still never spins the loop.
        visitTimer_.start(static_cast<int>(std::max<qint64>(1, *at - clock_())));
    } else {
        visitTimer_.stop();
    }
    showMessage();
    if (session_.closed()) {
        closing_ = true;
        QDialog::done(session_.change() == ResultsSession::Change::NoChange ? Rejected : Accepted);
    }
}

// The prompt and the name box stand while a row waits for its name.
void ResultsWindow::showNameEntry() {
    const std::optional<int> row = session_.entryRow();
    if (row == shownEntryRow_ && nameEdit_->isHidden() != row.has_value()) {
        return;
    }
    const bool hadFocus = nameEdit_->hasFocus();
    shownEntryRow_ = row;
    namePrompt_->setVisible(row.has_value());
    nameEdit_->setVisible(row.has_value());
    if (!row && hadFocus) {
        backButton_->setFocus();
    }
}

void ResultsWindow::fillRows() {
    for (int i = 0; i < kRows; ++i) {
        fillRow(i);
    }
    drawNotEntered();
    drawDescription();
}

void ResultsWindow::createBandsAndRanks() {
    for (int i = 1; i < kBands; ++i) {
        bandLabels_[i] = newMember(bandLabels_[0], kDesign.bandHeading, kRowsPerBand * i);
        bandLabels_[i]->setText(bandName(i));
    }
    for (int i = 1; i < kRows; ++i) {
        rankLabels_[i] = newMember(rankLabels_[0], kDesign.rank, i);
        rankLabels_[i]->setText(texts::numberText(i % kRowsPerBand + 1).right(1));
    }
}

void ResultsWindow::createDesignedControls() {
    titleLabel_ = newLabel(this, tr("Morinta　成績"), kDesign.title, kTitleName);
    titleLabel_->resize(titleLabel_->sizeHint());

    bandLabels_[0] = newLabel(this, bandName(0), kDesign.bandHeading);
    bandLabels_[0]->resize(bandLabels_[0]->sizeHint());
    rankLabels_[0] = newLabel(this, QStringLiteral("1"), kDesign.rank);
    // IPA P Gothic's digits are wider than the designed font's: the rank labels reach to the
    // name column (they have the window's colour, so nothing else changes), and the time
    // labels, which end at the window's edge, set their characters just close enough
    // together to fit, their digits as wide as the moves column's.
    rankLabels_[0]->resize(design::wholePixels(design::exactPixels(kDesign.name.left) -
                                               design::exactPixels(kDesign.rank.left)),
                           rankLabels_[0]->height());
    nameLabels_[0] = newLabel(this, QString(), kDesign.name);
    movesLabels_[0] = newLabel(this, QString(), kDesign.moves);
    movesLabels_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The moves of an empty slot, the most that a game in the table takes, fit the designed
    // column in Japanese; a language with a longer word for them ("1000 moves") sets both
    // columns a size smaller, so that their digits stay alike.
    fitLines(movesLabels_[0], {movesTextOf(ResultRow::kEmptyMoves)}, kDesign.moves.points);
    timeLabels_[0] = newLabel(this, QString(), kDesign.time);
    timeLabels_[0]->setFont(movesLabels_[0]->font());
    QFont closer = timeLabels_[0]->font();
    const QString widest = QStringLiteral("0:00:00");
    // Measured in whole pixels, as a hinting window system sets the characters, with a pixel
    // to spare on each side.
    const qreal room = width() - timeLabels_[0]->x() - 2;
    const qreal natural = QFontMetrics(closer).horizontalAdvance(widest);
    closer.setLetterSpacing(QFont::AbsoluteSpacing,
                            std::min<qreal>(0, (room - natural) / widest.size()));
    timeLabels_[0]->setFont(closer);

    namePrompt_ = newLabel(this, prompt(), kDesign.namePrompt);
    namePrompt_->setWordWrap(true);
    namePrompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    nameEdit_ = new QLineEdit(this);
    applyDesign(nameEdit_, kDesign.nameEdit);
    nameEdit_->setValidator(new NameValidator(nameEdit_, [this](const QString& refused) {
        // Told once the box has its new text, after the edit that brought the characters.
        QMetaObject::invokeMethod(
            this,
            [this, refused] {
                announcer_->say(tr("「%1」は名前に使えない文字です。").arg(refused));
            },
            Qt::QueuedConnection);
    }));
    connect(nameEdit_, &QLineEdit::textChanged, this, &ResultsWindow::nameTyped);
    connect(nameEdit_, &QLineEdit::returnPressed, this, &ResultsWindow::back);

    backButton_ = new QPushButton(tr("戻る"), this);
    applyDesign(backButton_, kDesign.backButton);
    resetButton_ = new QPushButton(tr("初期化"), this);
    applyDesign(resetButton_, kDesign.resetButton);
    for (QPushButton* button : {backButton_, resetButton_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    nameEdit_->setAccessibleName(tr("名前"));
    backButton_->setAccessibleName(tr("戻る：成績を閉じる"));
    resetButton_->setAccessibleName(tr("初期化：成績をすべて消す"));
    connect(backButton_, &QPushButton::clicked, this, &ResultsWindow::back);
    connect(resetButton_, &QPushButton::clicked, this, &ResultsWindow::reset);
    setTabOrder(nameEdit_, backButton_);
    setTabOrder(backButton_, resetButton_);
}

QString ResultsWindow::bandName(int band) {
    const QString names[kBands] = {tr("２×２"), tr("３×３"), tr("４×４")};
    return names[band];
}

// The blanks break the prompt into its two designed lines.
QString ResultsWindow::prompt() {
    return tr(" 名前を入力し  てください。");
}

QString ResultsWindow::movesText(int row) const {
    return movesTextOf(table().moves(row));
}

QString ResultsWindow::movesTextOf(int moves) {
    //: the number of moves, with a leading blank where a minus sign would stand
    return tr("%1回", "", moves).arg(texts::numberText(moves));
}

QString ResultsWindow::timeText(int row) const {
    return texts::clockText(table().seconds(row));
}

void ResultsWindow::fillRow(int row) {
    const std::optional<int> entryRow = session_.entryRow();
    if (!session_.isRead() && row != entryRow) {
        // Not read yet: nothing stands in the row, neither a name nor an empty slot's values.
        nameLabels_[row]->clear();
        timeLabels_[row]->clear();
        movesLabels_[row]->clear();
        return;
    }
    if (row == entryRow) {
        nameLabels_[row]->setText(shownTypedName());
    } else {
        nameLabels_[row]->setText(shownName(table().name(row)));
    }
    timeLabels_[row]->setText(timeText(row));
    movesLabels_[row]->setText(movesText(row));
}

// What a screen reader reads when the window opens: Orca reads a dialog's description, never
// its loose labels (see the help window). While a name is asked for, the question and the row
// the game entered: "名前を入力してください。２×２の1位、5回、0:00:12"; else the games held,
// band by band: "２×２：1位 Jiro、4回、0:00:12。３×３：記録なし。…".
void ResultsWindow::drawDescription() {
    const auto movesAndTime = [this](int row) {
        return tr("%1、%2").arg(movesText(row).trimmed(), timeText(row));
    };
    const std::optional<int> entryRow = session_.entryRow();
    if (entryRow && !session_.isRead()) {
        // The row the entry will take is known only once the table is read.
        setAccessibleDescription(tr("名前を入力してください。") +
                                 tr("成績はまだ読み込めていません。"));
        return;
    }
    if (entryRow) {
        const int row = *entryRow;
        //: the prompt as said, in one phrase, then where the game entered the table
        setAccessibleDescription(tr("名前を入力してください。%1の%2位、%3")
                                     .arg(bandName(row / kRowsPerBand))
                                     .arg(row % kRowsPerBand + 1)
                                     .arg(movesAndTime(row)));
        return;
    }
    // A game left out of the table is told first: the player would not find it in the rows.
    QString description = notEnteredLines().join(QString());
    if (!session_.isRead()) {
        setAccessibleDescription(description + tr("成績はまだ読み込めていません。"));
        return;
    }
    for (int band = 0; band < kBands; ++band) {
        QStringList games;
        for (int row = band * kRowsPerBand; row < (band + 1) * kRowsPerBand; ++row) {
            // Described from what the row shows: only a slot that no game filled, 1000 moves in
            // an hour, is no game; 1000 moves in less time is one.
            if (!table().row(row).isEmptySlot()) {
                games << tr("%1位 %2、%3")
                             .arg(row % kRowsPerBand + 1)
                             .arg(shownName(table().name(row)).trimmed(), movesAndTime(row));
            }
        }
        description +=
            tr("%1：%2。")
                .arg(bandName(band), games.isEmpty() ? tr("記録なし") : games.join(tr("、")));
    }
    setAccessibleDescription(description);
}

// A finished game that did not rank, in two sentences: its moves and time, and that it is not
// in the table. Once left out, a game stays so: a Reset does not enter it either.
QStringList ResultsWindow::notEnteredLines() const {
    if (!session_.notEntered()) {
        return {};
    }
    const FinishedGame& finished = session_.finished();
    //: the moves and the time of the game just finished
    return {tr("今回の記録：%n回、%1。", "", finished.moveCount)
                .arg(texts::clockText(finished.elapsedSeconds)),
            tr("成績には入りませんでした。")};
}

void ResultsWindow::drawNotEntered() {
    const QStringList lines = notEnteredLines();
    QStringList shown;
    for (const QString& line : lines) {
        shown << line.trimmed();
    }
    notEnteredLabel_->setText(shown.join(u'\n'));
    fitLines(notEnteredLabel_, shown, kDesign.namePrompt.points);
    notEnteredLabel_->setVisible(!lines.isEmpty());
}

// Every change of the box shows in the row, so the row shows the name while it is typed.
void ResultsWindow::nameTyped(const QString& text) {
    if (!session_.entryRow()) {
        return;
    }
    session_.typeName(withoutControls(text));
    nameLabels_[*session_.entryRow()]->setText(shownTypedName());
    // The cut at ten bytes is told as it first takes something off.
    const bool cut = storedName(session_.typedName()) != session_.typedName();
    if (cut && !nameCut_) {
        announcer_->say(tr("名前は10バイトまでです。「%1」として保存されます。")
                            .arg(storedName(session_.typedName())));
    }
    nameCut_ = cut;
}

// The row shows the typed name as it will be stored.
QString ResultsWindow::shownTypedName() const {
    return storedName(session_.typedName());
}

QString ResultsWindow::entryPlaceholder() {
    return tr("ここです！");
}

// Back, and Enter in the name box: the name typed is the one stored. The window closes once
// the change is in the file, or once the player gives it up.
void ResultsWindow::back() {
    session_.back();
    showSession();
}

// Every row back to an empty slot; a name entry in progress ends, its row with it. What the
// file holds changes only at Back.
void ResultsWindow::reset() {
    const bool cleared = session_.isRead() && !session_.writing();
    session_.reset();
    showSession();
    if (cleared) {
        announcer_->say(tr("成績をすべて消しました。戻るを押すと、成績ファイルに保存されます。"));
    }
}

// What the session has to say, in a box over the window that leaves the window answering.
// A box waits for the window to be shown: a file unreadable at opening is told over it.
void ResultsWindow::showMessage() {
    if (message_ != nullptr || !isVisible()) {
        return;
    }
    const QString reason = reasonText(session_.outcome());
    switch (session_.message()) {
        case ResultsSession::Message::NoMessage:
            break;
        case ResultsSession::Message::ReadFailed:
            tell(tr("成績を読み込めませんでした。"), reason);
            break;
        case ResultsSession::Message::AskRead:
            askToRetry(tr("成績を読み込めませんでした。"), reason);
            break;
        case ResultsSession::Message::AskWrite:
            askToRetry(tr("成績を保存できませんでした。"), reason);
            break;
        case ResultsSession::Message::MayNotBeStored:
            tell(tr("成績が正しく保存されなかったかもしれません。"), reason);
            break;
    }
}

QString ResultsWindow::reasonText(const FileOutcome& outcome) {
    switch (outcome.step) {
        case FileOutcome::Step::NoFolder:
            return tr("成績を置くフォルダがありません");
        case FileOutcome::Step::NotRegular:
            return tr("通常のファイルではありません");
        case FileOutcome::Step::Replaced:
            return tr("成績ファイルが置き換えられ続けています");
        default:
            break;
    }
    // Who holds the file, when the store can tell: another copy of this program is named as
    // such, since its player is not the one to close it.
    if (outcome.kind == FileOutcome::Kind::Busy) {
        return outcome.holder == FileOutcome::Holder::Pylko
                   ? tr("別の pylko が成績ファイルを使っています")
                   : tr("ほかのプログラムが成績ファイルを使っています");
    }
    return systemtext::reason(outcome.error);
}

QString ResultsWindow::messageText(const QString& what, const QString& reason) const {
    const QString path = store_->path().isEmpty()
                             ? QStringLiteral("pylko.rnk")
                             : QDir::toNativeSeparators(systemtext::fromLocale(store_->path()));
    return what + QStringLiteral("\n") + path + QStringLiteral("\n") + reason;
}

void ResultsWindow::tell(const QString& what, const QString& reason) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("pylko"),
                                messageText(what, reason), QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this] {
        session_.told();
        showSession();
    });
    message_ = box;
    box->open();
}

// Trying again is the default, also for Escape: the entry goes only when the player says so.
void ResultsWindow::askToRetry(const QString& what, const QString& reason) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("pylko"),
                                messageText(what, reason), QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* retry = box->addButton(tr("もう一度"), QMessageBox::AcceptRole);
    QPushButton* giveUp = box->addButton(tr("あきらめる"), QMessageBox::RejectRole);
    box->setDefaultButton(retry);
    box->setEscapeButton(retry);
    connect(box, &QMessageBox::finished, this, [this, box, giveUp] {
        session_.answer(box->clickedButton() != giveUp);
        showSession();
        if (!session_.entryRow() && !session_.closed()) {
            backButton_->setFocus();
        }
    });
    message_ = box;
    box->open();
}

// Told as the window appears, over it: a file that could not be read at all.
void ResultsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QMetaObject::invokeMethod(this, &ResultsWindow::showMessage, Qt::QueuedConnection);
}

// A change that Back acknowledged and that still waits for the file is stored without the
// window, on the worker; nothing waits for the disk here.
ResultsWindow::~ResultsWindow() {
    closing_ = true;
    session_.abandon([store = store_](ResultsStore::Change change) {
        ResultsWorker::shared().keep(store, std::move(change),
                                     static_cast<int>(ResultsSession::kPylkoPatienceMs));
    });
}

// However the window is asked to close (its frame, the end of the program), the session
// decides: before Back nothing is stored and it closes; after Back it closes once the change
// is stored, or asks at once whether to go on waiting for a busy file.
void ResultsWindow::done(int result) {
    if (!closing_ && !session_.closed()) {
        session_.closeRequested();
        showSession();
        return;
    }
    if (!closing_) {
        closing_ = true;
    }
    QDialog::done(result);
}

bool ResultsWindow::finishStoring(int patienceMs) {
    ResultsWorker& worker = ResultsWorker::shared();
    if (worker.pending() != 0) {
        // Nothing stands on the screen that would not answer while the disk finishes.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->hide();
        }
    }
    const bool finished = worker.waitIdle(patienceMs);
    if (finished && worker.lostChanges() == 0) {
        return true;
    }
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("pylko"),
        finished
            ? tr("成績を保存できませんでした。")
            : tr("成績の保存が終わらないまま終了します。成績は保存されていないかもしれません。"),
        QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}

void ResultsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace pylko
