// SPDX-License-Identifier: MIT
// What a screen reader reads of the dialogs: the help window is a dialog described by its text,
// the results window by the name it asks for or the games it holds; from a line edit such as the
// name box every word, sentence and character asked for, at every offset, comes back, the text is
// one run of attributes, and edits pass the box's validator.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTemporaryDir>
#include <QValidator>

#include <algorithm>
#include <climits>
#include <functional>

#include "app/accessibility.h"
#include "support/namedcase.h"
#include "support/recordbytes.h"
#include "support/uitesting.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

// The tests ask Qt for a widget's QAccessibleInterface, as a screen reader would, and compare its
// answers with the widget. accessibility::install() runs before the first query: each dialog test
// calls it, and NameBoxReader calls it in its constructor. The name box tests work on a plain
// QLineEdit, which fromStd() fills before handing out its text interface. ExtremeOffsets reuses
// that fixture and runs each ExtremeCall with every pair from kOffsets, filling the box again for
// each pair.
TEST(HelpWindowReader, IsADialogDescribedByItsParagraphs) {
    accessibility::install();
    HelpWindow help;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&help);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Dialog);
    EXPECT_EQ(a->text(QAccessible::Name), u"Morinta 説明");
    const QString description = a->text(QAccessible::Description);
    // Each paragraph must stand whole in the description, but trimmed, so that white space at its
    // ends makes no difference.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(description.contains(HelpWindow::paragraphText(i).trimmed())) << i;
    }
    EXPECT_FALSE(description.contains(u'<')) << "plain text, not the paragraphs' markup";
}

TEST(ResultsWindowReader, DescribesTheNameItAsksForOrTheGamesItHolds) {
    accessibility::install();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    const auto described = [&](const FinishedGame& game, const QString& name) {
        ResultsWindow results(game, path);
        EXPECT_TRUE(uitesting::WaitUntilRead(&results));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&results);
        EXPECT_EQ(a->role(), QAccessible::Dialog);
        const QString text = a->text(QAccessible::Description);
        if (!name.isNull()) {
            uitesting::Named<QLineEdit>(results, "nameEdit")->setText(name);
            uitesting::Named<QPushButton>(results, "backButton")->click();  // Back stores the name
        }
        return text;
    };
    struct {
        FinishedGame game;
        QString name;  // typed before Back; none when the window asks for none
        QString described;
    } openings[] = {
        {{}, QString(), u"２×２：記録なし。３×３：記録なし。４×４：記録なし。"_qs},
        {{2, 5, 12}, u"Jiro"_qs, u"名前を入力してください。２×２の1位、5回、0:00:12"_qs},
        {{4, 120, 3599}, u"Ken"_qs, u"名前を入力してください。４×４の1位、120回、0:59:59"_qs},
        {{2, 7, 10}, u"Mai"_qs, u"名前を入力してください。２×２の2位、7回、0:00:10"_qs},
        {{},
         QString(),
         u"２×２：1位 Jiro、5回、0:00:12、2位 Mai、7回、0:00:10。３×３：記録なし。"
         u"４×４：1位 Ken、120回、0:59:59。"_qs},
    };
    for (const auto& o : openings) {
        EXPECT_EQ(described(o.game, o.name), o.described) << o.game.boardSize;
    }
}

// A row is described from what it shows: 1000 moves in less than an hour is a game, told as
// one; only the slot no game filled, 1000 moves in an hour, is 記録なし.
TEST(ResultsWindowReader, DescribesAThousandMoveGameUnderAnHourAsAGame) {
    accessibility::install();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    ASSERT_TRUE(testsupport::writeFile(
        path, testsupport::record("slow", 1000, 3599) + testsupport::kResetRecord.repeated(14)));
    ResultsWindow results({}, path);
    ASSERT_TRUE(uitesting::WaitUntilRead(&results));
    EXPECT_EQ(uitesting::Named<QLabel>(results, "movesLabel", 0)->text(), u" 1000回");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&results)->text(QAccessible::Description),
              u"２×２：1位 slow、1000回、0:59:59。３×３：記録なし。４×４：記録なし。");
}

// The title heads the window, the line of a game left out is a paragraph, and a row's rank
// labels the row's cells: a label of nothing, of three words or more, Orca reads on its own
// when the window opens, the title and the line on top of the description that holds them,
// a name of three words in place of it. The interfaces are asked for once the window is
// built, as a screen reader that starts later asks.
TEST(ResultsWindowReader, TextsAreHeadingParagraphOrTheirRanksCells) {
    accessibility::install();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    ASSERT_TRUE(testsupport::writeFile(path, testsupport::record("Jo Ann Li", 1, 1) +
                                                 testsupport::record("best", 1, 1).repeated(14)));
    ResultsWindow results({2, 22, 6}, path);
    ASSERT_TRUE(uitesting::WaitUntilRead(&results));
    const auto reader = [&](const char* name, int row = -1) {
        return QAccessible::queryAccessibleInterface(
            row < 0 ? uitesting::Named<QLabel>(results, name)
                    : uitesting::Named<QLabel>(results, name, row));
    };
    EXPECT_EQ(reader("titleLabel")->role(), QAccessible::Heading);
    EXPECT_EQ(reader("notEnteredLabel")->role(), QAccessible::Paragraph);
    for (const int row : {0, 7, 14}) {
        QAccessibleInterface* rank = reader("rankLabel", row);
        QList<QAccessibleInterface*> cells;
        for (const char* cell : {"nameLabel", "movesLabel", "timeLabel"}) {
            QAccessibleInterface* a = reader(cell, row);
            EXPECT_EQ(a->role(), QAccessible::StaticText);
            const auto labels = a->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1) << cell << row;
            EXPECT_EQ(labels[0].first, rank) << cell << row;
            EXPECT_EQ(labels[0].second, QAccessible::Label);
            cells << a;
        }
        QList<QAccessibleInterface*> labelled;
        for (const auto& [other, relation] : rank->relations(QAccessible::Labelled)) {
            EXPECT_EQ(relation, QAccessible::Labelled);
            labelled << other;
        }
        EXPECT_EQ(labelled, cells) << row;
    }
    EXPECT_EQ(reader("nameLabel", 0)->text(QAccessible::Name).trimmed(), u"Jo Ann Li");
    EXPECT_TRUE(reader("nameLabel", 1)->relations(QAccessible::Labelled).isEmpty());
}

// googletest makes a new fixture for each test, so a validator or echo mode set on the box in one
// test does not reach the next.
class NameBoxReader : public testing::Test {
protected:
    NameBoxReader() { accessibility::install(); }

    // Gives the text interface of the box once it holds `text`, or null if Qt has none, which
    // callers assert against. setText() also drops the selection and moves the caret to the end,
    // so each call starts from the same state. It does not consult a validator.
    QAccessibleTextInterface* fromStd(const QString& text) {
        box.setText(text);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&box);
        return a != nullptr ? a->textInterface() : nullptr;
    }

    QLineEdit box;
};

// One question and its answer. The range runs from start up to but not including end, and -1, -1
// means that there is nothing to read at the offset.
struct Read {
    QString text;
    int offset;
    QAccessible::TextBoundaryType boundary;
    QString expected;
    int start, end;
};

// An offset equal to the length still finds the last word: 11 in "Taro Yamada" gives "Yamada", 5
// to 11. The same place has no character, so CharBoundary gives nothing there, while LineBoundary
// gives the whole text. White space forms a piece of its own: " a" at 0 gives the blank, 0 to 1.
TEST_F(NameBoxReader, WordsAndSentencesAtTheEdgesOfTheText) {
    const Read reads[] = {
        {u"Tar"_qs, 3, QAccessible::WordBoundary, u"Tar"_qs, 0, 3},
        {u"Tar"_qs, 1, QAccessible::WordBoundary, u"Tar"_qs, 0, 3},
        {u"Taro Yamada"_qs, 11, QAccessible::WordBoundary, u"Yamada"_qs, 5, 11},
        {u"Taro Yamada"_qs, 2, QAccessible::WordBoundary, u"Taro"_qs, 0, 4},
        {u"Taro Yamada"_qs, 11, QAccessible::SentenceBoundary, u"Taro Yamada"_qs, 0, 11},
        {u"Taro "_qs, 5, QAccessible::SentenceBoundary, u"Taro "_qs, 0, 5},
        {u" a"_qs, 0, QAccessible::WordBoundary, u" "_qs, 0, 1},
        {u" a"_qs, 2, QAccessible::WordBoundary, u"a"_qs, 1, 2},
        {u"a.b. c"_qs, 6, QAccessible::WordBoundary, u"c"_qs, 5, 6},
        {QString(), 0, QAccessible::WordBoundary, QString(), -1, -1},
        {u"Tar"_qs, 3, QAccessible::CharBoundary, QString(), -1, -1},
        {u"Tar"_qs, 3, QAccessible::LineBoundary, u"Tar"_qs, 0, 3},
    };
    for (const Read& r : reads) {
        QAccessibleTextInterface* text = fromStd(r.text);
        ASSERT_NE(text, nullptr);
        // No row expects -9, so a call that leaves start or end unset fails even where -1 is the
        // right answer.
        int start = -9;
        int end = -9;
        EXPECT_EQ(text->textAtOffset(r.offset, r.boundary, &start, &end), r.expected)
            << r.text.toStdString() << " at " << r.offset << " by " << r.boundary;
        EXPECT_EQ(start, r.start) << r.text.toStdString() << " at " << r.offset;
        EXPECT_EQ(end, r.end) << r.text.toStdString() << " at " << r.offset;
    }
}

// Each of these once left Qt's search for a word or sentence running for ever somewhere.
TEST_F(NameBoxReader, EveryOffsetOfEveryTextAnswers) {
    const QString texts[] = {u"Tar"_qs,    u"Taro "_qs,        u"名前 太郎"_qs, u" a"_qs,
                             u"a.b. c"_qs, u"Ｈａｎａｋｏ"_qs, u"  "_qs};
    const QAccessible::TextBoundaryType boundaries[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    for (const QString& t : texts) {
        QAccessibleTextInterface* text = fromStd(t);
        ASSERT_NE(text, nullptr);
        // The last offset is the one behind the final character, where the caret stands after
        // typing: "Tar" is asked at 0, 1, 2 and 3.
        for (int offset = 0; offset <= t.size(); ++offset) {
            for (const auto boundary : boundaries) {
                int start = -9;
                int end = -9;
                const QString at = text->textAtOffset(offset, boundary, &start, &end);
                // A negative start counts as no answer. Otherwise the range must lie in the text
                // and cut out exactly the string returned.
                if (start >= 0) {
                    EXPECT_LE(start, end);
                    EXPECT_LE(end, t.size());
                    EXPECT_EQ(at, t.mid(start, end - start));
                }
                // Here only the return matters: the strings and ranges are not compared, so start
                // and end can be reused.
                text->textBeforeOffset(offset, boundary, &start, &end);
                text->textAfterOffset(offset, boundary, &start, &end);
            }
        }
    }
}

TEST_F(NameBoxReader, CaretSelectionAndValueAreTheBoxs) {
    QAccessibleTextInterface* text = fromStd(u"Hanako"_qs);
    ASSERT_NE(text, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&box);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_EQ(a->text(QAccessible::Value), u"Hanako");
    EXPECT_TRUE(a->state().editable);
    EXPECT_EQ(text->characterCount(), 6);
    // The end is exclusive: 1 to 3 in "Hanako" takes characters 1 and 2.
    EXPECT_EQ(text->text(1, 3), u"an");
    text->setCursorPosition(2);
    EXPECT_EQ(box.cursorPosition(), 2);
    EXPECT_EQ(text->cursorPosition(), 2);
    // The first argument is the selection's index; a line edit has one at most, so it is 0. The
    // range 1 to 4 covers "ana", and selection() must report the same two numbers.
    text->setSelection(0, 1, 4);
    EXPECT_EQ(box.selectedText(), u"ana");
    int start = 0;
    int end = 0;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 4));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    // In password mode the two ways of reading differ: text() gives nothing, while the value gives
    // one star for each of the six characters, so the length can still be heard.
    box.setEchoMode(QLineEdit::Password);
    EXPECT_EQ(text->text(0, 6), QString()) << "a hidden text is not read out";
    EXPECT_EQ(a->text(QAccessible::Value), u"******");
}

// Orca joins the runs of text attributes to find the text it reads: one run over the whole text.
TEST_F(NameBoxReader, OneAttributeRunCoversTheText) {
    QAccessibleTextInterface* text = fromStd(u"Taro"_qs);
    ASSERT_NE(text, nullptr);
    // Offset 4, behind the last character, must report the same run as the offsets inside the
    // text. The attribute string is empty; the range is what counts.
    for (int offset = 0; offset <= 4; ++offset) {
        int start = -9;
        int end = -9;
        EXPECT_EQ(text->attributes(offset, &start, &end), QString());
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 4)) << offset;
    }
}

TEST_F(NameBoxReader, EditsPassTheValidator) {
    // The box is the validator's parent and deletes it. The pattern admits small letters only, so
    // "tar" may grow to "taro", but a "T" put in front is refused and leaves the text as it was.
    box.setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-z]*")), &box));
    QAccessibleTextInterface* text = fromStd(u"tar"_qs);
    ASSERT_NE(text, nullptr);
    QAccessibleEditableTextInterface* edit =
        QAccessible::queryAccessibleInterface(&box)->editableTextInterface();
    ASSERT_NE(edit, nullptr);
    edit->insertText(3, u"o"_qs);
    EXPECT_EQ(box.text(), u"taro");
    edit->insertText(0, u"T"_qs);
    EXPECT_EQ(box.text(), u"taro") << "the validator takes no capitals";
    edit->replaceText(0, 1, u"k"_qs);
    EXPECT_EQ(box.text(), u"karo");
    // Removes characters 1 and 2, the "ar" of "karo", and keeps the "o" at 3.
    edit->deleteText(1, 3);
    EXPECT_EQ(box.text(), u"ko");
}

// Offsets a client may send: the ends of int, the special -2 (the caret), and around the text.
constexpr int kOffsets[] = {INT_MIN, INT_MIN + 1, -3, -2, -1, 0, 1, 3, 4, 5, INT_MAX - 1, INT_MAX};
// Four characters long, so 3, 4 and 5 in kOffsets are the last character, the end of the text and
// one past it.
const QString kTaro = u"Taro"_qs;

// One row of the suite, with the case name in its base. A call that takes a single offset ignores
// b, and one that reads no text returns an empty string.
struct ExtremeCall : testsupport::NamedCase {
    // Calls one function of the interface with the offsets a and b; gives what it read, if
    // anything, with the start and end offsets it reported.
    std::function<QString(QAccessibleTextInterface*, QAccessibleEditableTextInterface*, int a,
                          int b, int* start, int* end)>
        call;
};

class ExtremeOffsets : public NameBoxReader, public testing::WithParamInterface<ExtremeCall> {};

// Under the sanitizers an overflow stops the program: each call must come back, read nothing
// outside the text, and leave the box a name no longer than an edit makes it.
TEST_P(ExtremeOffsets, AreAnsweredWithinTheText) {
    // Both loops run over the whole list, so pairs come in either order and with a equal to b.
    for (const int a : kOffsets) {
        for (const int b : kOffsets) {
            // Filled again for each pair: edits of one pair must not add up with those of the
            // next, or the length limit below would not hold.
            QAccessibleTextInterface* text = fromStd(kTaro);
            ASSERT_NE(text, nullptr);
            QAccessibleEditableTextInterface* edit =
                QAccessible::queryAccessibleInterface(&box)->editableTextInterface();
            // Calls that report no range leave these at -1, which passes the checks on start and
            // end.
            int start = -1;
            int end = -1;
            const QString got = GetParam().call(text, edit, a, b, &start, &end);
            // An empty string is contained in any text, so calls that read nothing pass.
            EXPECT_TRUE(kTaro.contains(got)) << a << ", " << b << ": " << got.toStdString();
            EXPECT_GE(start, -1) << a << ", " << b;
            EXPECT_LE(end, kTaro.size()) << a << ", " << b;
            // The longest edit puts one "x" into "Taro", which makes five characters.
            EXPECT_LE(box.text().size(), kTaro.size() + 1) << a << ", " << b;
            EXPECT_GE(box.cursorPosition(), 0);
            EXPECT_LE(box.cursorPosition(), box.text().size());
        }
    }
}

using Text = QAccessibleTextInterface;
using Edit = QAccessibleEditableTextInterface;

// Makes the row for textAtOffset() with one kind of boundary. The lambda copies `boundary`,
// because it is called long after this function has returned. The inner braces fill the base with
// the name.
ExtremeCall at(const char* name, QAccessible::TextBoundaryType boundary) {
    return {{name}, [boundary](Text* t, Edit*, int a, int, int* s, int* e) {
                return t->textAtOffset(a, boundary, s, e);
            }};
}

// CaseName turns each row's name into the test's name, so the names must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Calls, ExtremeOffsets,
    testing::Values(
        ExtremeCall{{"Text"},
                    [](Text* t, Edit*, int a, int b, int*, int*) { return t->text(a, b); }},
        at("CharAt", QAccessible::CharBoundary), at("WordAt", QAccessible::WordBoundary),
        at("SentenceAt", QAccessible::SentenceBoundary), at("LineAt", QAccessible::LineBoundary),
        at("ParagraphAt", QAccessible::ParagraphBoundary), at("AllAt", QAccessible::NoBoundary),
        ExtremeCall{{"WordBefore"},
                    [](Text* t, Edit*, int a, int, int* s, int* e) {
                        return t->textBeforeOffset(a, QAccessible::WordBoundary, s, e);
                    }},
        ExtremeCall{{"CharAfter"},
                    [](Text* t, Edit*, int a, int, int* s, int* e) {
                        return t->textAfterOffset(a, QAccessible::CharBoundary, s, e);
                    }},
        ExtremeCall{{"CharacterRect"},
                    [](Text* t, Edit*, int a, int, int*, int*) {
                        // The rectangle is dropped; the call only has to come back.
                        t->characterRect(a);
                        return QString();
                    }},
        ExtremeCall{{"Attributes"},
                    [](Text* t, Edit*, int a, int, int* s, int* e) {
                        t->attributes(a, s, e);
                        return QString();
                    }},
        ExtremeCall{{"SetSelection"},
                    [](Text* t, Edit*, int a, int b, int* s, int* e) {
                        // Reads the selection back, so that the ends the box really took are
                        // checked: for INT_MIN and INT_MAX, too, the reported end may not pass 4.
                        t->setSelection(0, a, b);
                        t->selection(0, s, e);
                        return QString();
                    }},
        ExtremeCall{{"AddSelection"},
                    [](Text* t, Edit*, int a, int b, int* s, int* e) {
                        t->addSelection(a, b);
                        t->selection(0, s, e);
                        return QString();
                    }},
        ExtremeCall{{"SetCursorPosition"},
                    [](Text* t, Edit*, int a, int, int*, int*) {
                        t->setCursorPosition(a);
                        return QString();
                    }},
        ExtremeCall{{"ScrollToSubstring"},
                    [](Text* t, Edit*, int a, int b, int*, int*) {
                        t->scrollToSubstring(a, b);
                        return QString();
                    }},
        ExtremeCall{{"DeleteText"},
                    [](Text*, Edit* e, int a, int b, int*, int*) {
                        // The range may be reversed or lie outside the text; the caret must still
                        // stand within what is left.
                        e->deleteText(a, b);
                        return QString();
                    }},
        ExtremeCall{{"InsertText"},
                    [](Text*, Edit* e, int a, int, int*, int*) {
                        e->insertText(a, u"x"_qs);
                        return QString();
                    }},
        ExtremeCall{{"ReplaceText"},
                    [](Text*, Edit* e, int a, int b, int*, int*) {
                        // With a equal to b inside the text there is nothing to take out, so a
                        // replacement can lengthen the name by one, as an insertion does.
                        e->replaceText(a, b, u"x"_qs);
                        return QString();
                    }}),
    testsupport::CaseName{});

// What a client inserts or puts in place is held to the room the box has, before the box's
// check reads it: the text after the caret stays, and a text padded to any length, as Qt's
// bridge pads one to the length the client claims, is read no further than that room.
class LongestSeen : public QValidator {
public:
    explicit LongestSeen(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int&) const override {
        longest = std::max(longest, input.size());
        return Acceptable;
    }
    mutable qsizetype longest = 0;
};

struct FitCase : testsupport::NamedCase {
    int maxLength;
    std::function<void(QAccessibleEditableTextInterface*)> edit;
    QString expected;  // what the box holds after
};

class RoomInTheBox : public NameBoxReader, public testing::WithParamInterface<FitCase> {};

TEST_P(RoomInTheBox, HoldsWhatAClientGivesToTheRoomLeft) {
    const FitCase& c = GetParam();
    box.setMaxLength(c.maxLength);
    auto* seen = new LongestSeen(&box);
    box.setValidator(seen);
    ASSERT_NE(fromStd(kTaro), nullptr);
    c.edit(QAccessible::queryAccessibleInterface(&box)->editableTextInterface());
    EXPECT_EQ(box.text(), c.expected);
    EXPECT_LE(seen->longest, c.maxLength) << "the check read past the room";
}

QString padded(qsizetype length) {
    QString text(QStringLiteral("x"));
    text.resize(length, u'x');
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomInTheBox,
    testing::Values(FitCase{{"InsertionLongerThanTheRoom"},
                            8,
                            [](Edit* e) { e->insertText(2, u"abcdefgh"_qs); },
                            u"Taabcdro"_qs},
                    FitCase{{"ReplacementLongerThanTheRoom"},
                            8,
                            [](Edit* e) { e->replaceText(1, 3, u"abcdefgh"_qs); },
                            u"Tabcdefo"_qs},
                    FitCase{{"PaddedInsertion"},
                            32767,
                            [](Edit* e) { e->insertText(4, padded(1'000'000)); },
                            kTaro + padded(32763)},
                    FitCase{{"PaddedReplacementOfAll"},
                            32767,
                            [](Edit* e) { e->replaceText(0, 4, padded(1'000'000)); },
                            padded(32767)}),
    testsupport::CaseName{});

}  // namespace
