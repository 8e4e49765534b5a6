#include "ui/dialogs/form2.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>

#include "ui/common/design.h"

namespace {

const QColor kCyan(0x00, 0xFF, 0xFF);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kDarkBlue(0x00, 0x00, 0xC0);

// The paragraphs' boxes in twips: left, top, width, height. The text wraps inside them, and
// a gap of 105 twips stands between one box and the next.
constexpr double kParagraphBoxes[4][4] = {{240, 840, 4455, 855},
                                          {240, 1800, 4455, 2295},
                                          {240, 4200, 4455, 2295},
                                          {240, 6600, 4455, 495}};
constexpr double kParagraphPoints = 12;

// IPA P Gothic, which stands in for the designed font, rounds every line up to a whole pixel
// over its line spacing: the nine lines of a long paragraph would reach over the gap to the
// next one and touch it. The lines are set at the font's own line spacing instead, so they
// fill the designed boxes as the designed font's lines do.
QString ParagraphMarkup(const QString& text, const QFont& font) {
    return QStringLiteral(
               "<div style=\"white-space:pre-wrap; line-height:%1px; "
               "-qt-line-height-type:fixed\">%2</div>")
        .arg(QFontMetrics(font).lineSpacing())
        .arg(text.toHtmlEscaped());
}

// The paragraphs in the program's own language; the window shows them translated.
const char* const kParagraphSources[4] = {
    QT_TRANSLATE_NOOP(
        "Form2",
        "　このゲームは，ﾋｯﾄ＆ﾌﾞﾛｰの２次元版です。横・縦のこま数が２×２から４×４の３種類の"
        "モードでプレイできます。"),
    QT_TRANSLATE_NOOP(
        "Form2",
        "　コンピュータの考えた数の組と，表示されている数の組を見比べて，縦の列や横の行毎に，"
        "ﾋｯﾄの数ﾌﾞﾛｰの数が表示されます。表示されているその数字が，コンピュータの考えた数字と"
        "同じ場所にあればﾋｯﾄ，同じ位置ではないが同じ行（列）にあればﾌﾞﾛｰです。これをヒントに，"
        "表示されている数の組を，コンピュータの考えた数の組に並び替えるパズルゲームです。"),
    QT_TRANSLATE_NOOP(
        "Form2",
        "　最初に，「２×２」「３×３」「４×４」のどれかをクリックします。そうすると問題が表示"
        "されます。ﾋｯﾄとﾌﾞﾛｰの数からよく考えて，数字を入れ替えます。入れ替え方は，入れ替えたい"
        "一方の数字をクリックします。その数字が消えたら，もう一方の数字をクリックします。"
        "右クリックで印をつけたり消したりできます。また，今までの入れ替えを右側に最新の４回のみ"
        "表示されます。"),
    QT_TRANSLATE_NOOP("Form2",
                      "　いい時間で並び替えが完成すると，名前と記録を残すことができます。"),
};

}  // namespace

QString Form2::Paragraph(int i) {
    return tr(kParagraphSources[i]);
}

Form2::Form2(QWidget* parent) : QWidget(parent, Qt::Window) {
    // The program's names stay as they are in every language.
    setWindowTitle(QStringLiteral("Morinta"));
    setFixedSize(design::Pixels(4845), design::Pixels(7665));
    design::SetBackground(this, kCyan, kGrey);

    label1_ = new QLabel(tr("Morinta　遊び方"), this);
    label1_->move(design::TwipsRect(480, 120, 0, 0).topLeft());
    label1_->setFont(design::Font(20.25));
    design::SetBackground(label1_, QColor(0xFF, 0x00, 0xFF), QColor(0xFF, 0xFF, 0x00));
    label1_->resize(label1_->sizeHint());

    const QFont paragraphFont = design::Font(kParagraphPoints);
    for (int i = 0; i < 4; ++i) {
        const auto& box = kParagraphBoxes[i];
        auto* label = new QLabel(this);
        const QRect designed = design::TwipsRect(box[0], box[1], box[2], box[3]);
        label->setFont(paragraphFont);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextFormat(Qt::RichText);
        label->setText(ParagraphMarkup(Paragraph(i), paragraphFont));
        // A box reaches below its designed height only as far as its last line needs.
        label->setGeometry(designed.adjusted(
            0, 0, 0, std::max(0, label->heightForWidth(designed.width()) - designed.height())));
        design::SetTextColour(label, kDarkBlue);
        paragraphs_[i] = label;
    }

    command1_ = new QPushButton(tr("戻る"), this);
    command1_->setGeometry(design::TwipsRect(3480, 7080, 1215, 495));
    command1_->setFont(design::Font(14.25));
    command1_->setAutoDefault(false);
    command1_->setAccessibleName(tr("戻る：説明を閉じる"));
    command1_->raise();  // over the last paragraph's box
    connect(command1_, &QPushButton::clicked, this, &QWidget::hide);
    // Back hides the window and keeps it; a close through the frame destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Escape puts the window away as Back does.
void Form2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        command1_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
