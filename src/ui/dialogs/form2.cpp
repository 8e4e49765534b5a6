#include "ui/dialogs/form2.h"

#include "ui/common/design.h"

namespace {

const QColor kCyan(0x00, 0xFF, 0xFF);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kDarkBlue(0x00, 0x00, 0xC0);

// The paragraphs' boxes in twips: left, top, width, height. The text wraps inside them.
constexpr double kParagraphBoxes[4][4] = {{240, 840, 4455, 855},
                                          {240, 1800, 4455, 2295},
                                          {240, 4200, 4455, 2295},
                                          {240, 6600, 4455, 495}};
// IPA P Gothic's lines are a little taller than those of the designed font, which would cut
// the last line of the two long paragraphs: each box reaches over the designed gap below it
// (105 twips) and a line's leading further. The paragraphs have no background of their own,
// so the overlap shows nothing.
constexpr double kParagraphGap = 135;

}  // namespace

const QString Form2::kParagraphs[4] = {
    QStringLiteral(
        "　このゲームは，ﾋｯﾄ＆ﾌﾞﾛｰの２次元版です。横・縦のこま数が２×２から４×４の３種類の"
        "モードでプレイできます。"),
    QStringLiteral(
        "　コンピュータの考えた数の組と，表示されている数の組を見比べて，縦の列や横の行毎に，"
        "ﾋｯﾄの数ﾌﾞﾛｰの数が表示されます。表示されているその数字が，コンピュータの考えた数字と"
        "同じ場所にあればﾋｯﾄ，同じ位置ではないが同じ行（列）にあればﾌﾞﾛｰです。これをヒントに，"
        "表示されている数の組を，コンピュータの考えた数の組に並び替えるパズルゲームです。"),
    QStringLiteral(
        "　最初に，「２×２」「３×３」「４×４」のどれかをクリックします。そうすると問題が表示"
        "されます。ﾋｯﾄとﾌﾞﾛｰの数からよく考えて，数字を入れ替えます。入れ替え方は，入れ替えたい"
        "一方の数字をクリックします。その数字が消えたら，もう一方の数字をクリックします。"
        "右クリックで印をつけたり消したりできます。また，今までの入れ替えを右側に最新の４回のみ"
        "表示されます。"),
    QStringLiteral("　いい時間で並び替えが完成すると，名前と記録を残すことができます。"),
};

Form2::Form2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Morinta"));
    setFixedSize(design::Pixels(4845), design::Pixels(7665));
    design::SetBackground(this, kCyan, kGrey);

    label1_ = new QLabel(QStringLiteral("Morinta　遊び方"), this);
    label1_->move(design::TwipsRect(480, 120, 0, 0).topLeft());
    label1_->setFont(design::Font(20.25));
    design::SetBackground(label1_, QColor(0xFF, 0x00, 0xFF), QColor(0xFF, 0xFF, 0x00));
    label1_->resize(label1_->sizeHint());

    for (int i = 0; i < 4; ++i) {
        const auto& box = kParagraphBoxes[i];
        auto* label = new QLabel(kParagraphs[i], this);
        label->setGeometry(design::TwipsRect(box[0], box[1], box[2], box[3] + kParagraphGap));
        label->setFont(design::Font(12));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        design::SetTextColour(label, kDarkBlue);
        paragraphs_[i] = label;
    }

    command1_ = new QPushButton(QStringLiteral("戻る"), this);
    command1_->setGeometry(design::TwipsRect(3480, 7080, 1215, 495));
    command1_->setFont(design::Font(14.25));
    command1_->setAutoDefault(false);
    command1_->setAccessibleName(QStringLiteral("戻る：説明を閉じる"));
    command1_->raise();  // over the last paragraph's box
    connect(command1_, &QPushButton::clicked, this, &QWidget::hide);
    // Back hides the window and keeps it; a close through the frame destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
}
