// SPDX-License-Identifier: MIT
#include "ui/dialogs/helpwindow.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>

#include "ui/common/design.h"
#include "ui/common/palette.h"

namespace pylko {

namespace {

// The designed window, control by control: places in twips, font sizes in points. The
// paragraphs' boxes stand one under the other with a gap of 105 twips; their text wraps
// inside them.
namespace layout {
constexpr design::Control kWindow{0, 0, 4845, 7665, 0};
constexpr design::Control kTitle{480, 120, 0, 0, 20.25};  // sized to its text
constexpr design::Control kParagraph[4] = {{240, 840, 4455, 855, 12},
                                           {240, 1800, 4455, 2295, 12},
                                           {240, 4200, 4455, 2295, 12},
                                           {240, 6600, 4455, 495, 12}};
constexpr design::Control kBackButton{3480, 7080, 1215, 495, 14.25};
constexpr double kParagraphGap = 1800 - (840 + 855);  // twips between two paragraphs' boxes

const QColor kBackground(0x00, 0xFF, 0xFF);
const QColor kText(0x80, 0x80, 0x80);
const QColor kTitleText(0xFF, 0xFF, 0x00);
const QColor kParagraphText(0x00, 0x00, 0xC0);
}  // namespace layout

// IPA P Gothic, which stands in for the designed font, rounds every line up to a whole pixel
// over its line spacing: the nine lines of a long paragraph would reach over the gap to the
// next one and touch it. The lines are set at the font's own line spacing instead, so they
// fill the designed boxes as the designed font's lines do.
QString paragraphMarkup(const QString& text, const QFont& font) {
    return QStringLiteral(
               "<div style=\"white-space:pre-wrap; line-height:%1px; "
               "-qt-line-height-type:fixed\">%2</div>")
        .arg(QFontMetrics(font).lineSpacing())
        .arg(text.toHtmlEscaped());
}

// The paragraphs in the program's own language; the window shows them translated.
const char* const kParagraphSources[4] = {
    QT_TRANSLATE_NOOP(
        "pylko::HelpWindow",
        "　このゲームは，ﾋｯﾄ＆ﾌﾞﾛｰの２次元版です。横・縦のこま数が２×２から４×４の３種類の"
        "モードでプレイできます。"),
    QT_TRANSLATE_NOOP(
        "pylko::HelpWindow",
        "　コンピュータの考えた数の組と，表示されている数の組を見比べて，縦の列や横の行毎に，"
        "ﾋｯﾄの数ﾌﾞﾛｰの数が表示されます。表示されているその数字が，コンピュータの考えた数字と"
        "同じ場所にあればﾋｯﾄ，同じ位置ではないが同じ行（列）にあればﾌﾞﾛｰです。これをヒントに，"
        "表示されている数の組を，コンピュータの考えた数の組に並び替えるパズルゲームです。"),
    QT_TRANSLATE_NOOP(
        "pylko::HelpWindow",
        "　最初に，「２×２」「３×３」「４×４」のどれかをクリックします。そうすると問題が表示"
        "されます。ﾋｯﾄとﾌﾞﾛｰの数からよく考えて，数字を入れ替えます。入れ替え方は，入れ替えたい"
        "一方の数字をクリックします。その数字が消えたら，もう一方の数字をクリックします。"
        "右クリックで印をつけたり消したりできます。また，今までの入れ替えを右側に最新の４回のみ"
        "表示されます。"),
    QT_TRANSLATE_NOOP("pylko::HelpWindow",
                      "　いい時間で並び替えが完成すると，名前と記録を残すことができます。"),
};

// The help's title heads the window and each paragraph is a paragraph of its text: none of
// them labels anything. As labels, Orca would read each one of three space-separated words or
// more when the window opens, then the window's description, which holds them all, so that
// an English help would be heard twice. The description is what is read: the paragraphs, and
// what the keys do, which the window does not show.
const QString kTitleName = QStringLiteral("title");
const QString kParagraphName = QStringLiteral("paragraph");

QAccessibleInterface* helpTextAccessible(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr || qobject_cast<HelpWindow*>(label->parentWidget()) == nullptr) {
        return nullptr;
    }
    if (label->objectName() == kTitleName) {
        return new QAccessibleWidget(label, QAccessible::Heading);
    }
    if (label->objectName() == kParagraphName) {
        return new QAccessibleWidget(label, QAccessible::Paragraph);
    }
    return nullptr;
}

// A label is made with its name set before anything else, so that the interface a screen
// reader first asks for is already the heading's or the paragraph's.
QLabel* newLabel(const QString& name, QWidget* parent) {
    static const bool installed = [] {
        QAccessible::installFactory(helpTextAccessible);
        return true;
    }();
    (void)installed;
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setParent(parent);
    return label;
}

}  // namespace

QString HelpWindow::paragraphText(int i) {
    return tr(kParagraphSources[i]);
}

QString HelpWindow::keysText() {
    return tr(
        "キーボードでは，Tab キーでボタンと盤の間を移り，矢印キーで盤のこまからこまへ移り"
        "ます。Space キーか Enter キーで，こまを選んだり入れ替えたり，ボタンを押したり"
        "します。アプリケーションキーか Shift+F10 で，こまに印をつけたり消したりします。"
        "T キーで，経過時間と入れ替えた回数を読み上げます。Escape キーでこの説明を閉じ"
        "ます。");
}

QString HelpWindow::playKeysText() {
    return tr(
        "P キーか Pause キーで一時停止し，盤を隠します。同じキーか，こまを押すと続けます。"
        "F1 キーでこの説明を開き，Ctrl+Q で終わります。");
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window | design::kFixedWindowHints) {
    // The program's names stay as they are in every language.
    setWindowTitle(QStringLiteral("Morinta"));
    setFixedSize(design::twipsRect(layout::kWindow).size());
    design::setBackground(this, layout::kBackground, layout::kText);

    titleLabel_ = newLabel(kTitleName, this);
    titleLabel_->setText(tr("Morinta　遊び方"));
    titleLabel_->setAccessibleName(titleLabel_->text());
    design::placeSizedToText(titleLabel_, layout::kTitle);
    design::setBackground(titleLabel_, palette::kTitle, layout::kTitleText);

    // A paragraph starts at its designed top, or lower when the one above needs the room:
    // whatever the line pitch of the font, a gap as wide as the designed one stays between
    // one paragraph's last line and the next paragraph.
    int lowestTop = 0;
    for (int i = 0; i < 4; ++i) {
        const QFont paragraphFont = design::font(layout::kParagraph[i].points);
        QLabel* label = newLabel(kParagraphName, this);
        const QRect designed = design::twipsRect(layout::kParagraph[i]);
        label->setFont(paragraphFont);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::RichText);
        label->setText(paragraphMarkup(paragraphText(i), paragraphFont));
        label->setAccessibleName(paragraphText(i).trimmed());
        const int needed = label->heightForWidth(designed.width());
        const int top = std::max(designed.top(), lowestTop);
        // The box keeps its designed bottom, or reaches as far as its last line needs.
        label->setGeometry(designed.left(), top, designed.width(),
                           std::max(needed, designed.bottom() + 1 - top));
        lowestTop = top + needed + design::pixels(layout::kParagraphGap);
        design::setTextColour(label, layout::kParagraphText);
        paragraphs_[i] = label;
    }

    // The keys come after the paragraphs, which, written for the mouse, leave them out.
    QStringList text;
    for (int i = 0; i < 4; ++i) {
        text << paragraphText(i).trimmed();
    }
    text << keysText();
    text << playKeysText();
    setAccessibleDescription(text.join(u'\n'));
    // Told apart from the results window, whose title is the same.
    setAccessibleName(tr("Morinta 説明"));

    backButton_ = new QPushButton(tr("戻る"), this);
    backButton_->setObjectName(QStringLiteral("backButton"));
    // Back keeps its designed place beside the last paragraph's short last line. Where the
    // paragraphs need more room than the design gives them (a larger line pitch), Back goes
    // below the last one, and the window grows by as much.
    QRect back = design::twipsRect(layout::kBackButton);
    const QLabel* last = paragraphs_[3];
    const int lastBottom = last->y() + last->heightForWidth(last->width());
    const int designedLastBottom = design::twipsRect(layout::kParagraph[3]).bottom() + 1;
    if (lastBottom > designedLastBottom + QFontMetrics(last->font()).lineSpacing() / 2) {
        const int lower = lastBottom + design::pixels(layout::kParagraphGap) - back.top();
        back.translate(0, lower);
        setFixedSize(width(), height() + lower);
    }
    backButton_->setGeometry(back);
    backButton_->setFont(design::font(layout::kBackButton.points));
    backButton_->setAutoDefault(false);
    backButton_->setAccessibleName(tr("戻る：説明を閉じる"));
    backButton_->raise();  // over the last paragraph's box
    connect(backButton_, &QPushButton::clicked, this, &QWidget::hide);
    // Back hides the window and keeps it; a close through the frame destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Escape puts the window away as Back does.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        backButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace pylko
