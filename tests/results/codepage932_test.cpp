// SPDX-License-Identifier: MIT
// Names in code page 932, on their way to and from the 10-byte name field.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <QByteArray>

#include "results/codepage932.h"
#include "support/namedcase.h"

using namespace pylko;

namespace {

// The length 10 is passed because the field has no terminator and may hold zero bytes, which would
// otherwise end the text early. QByteArray copies the bytes, so the result outlives a temporary
// field.
QByteArray bytesOf(const codepage932::NameField& field) {
    return QByteArray(reinterpret_cast<const char*>(field.data()), 10);
}

// The hex text must spell at least ten bytes, since at() must stay in range; further bytes are
// ignored. Blanks between the digits are skipped by fromHex, so they may group the bytes freely.
codepage932::NameField fieldOf(const char* hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    codepage932::NameField field{};
    for (int i = 0; i < 10; ++i) {
        field[i] = static_cast<std::uint8_t>(bytes.at(i));
    }
    return field;
}

struct EncodeCase : testsupport::NamedCase {
    const char16_t* text;
    const char* hex;
};

class EncodeName : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeName, GivesTheFieldBytes) {
    const EncodeCase& c = GetParam();
    // Both sides become spaced upper-case hex, so a failure prints readable bytes and the grouping
    // in the case does not matter.
    EXPECT_EQ(bytesOf(codepage932::encodeName(QString::fromUtf16(c.text))).toHex(' ').toUpper(),
              QByteArray::fromHex(c.hex).toHex(' ').toUpper());
}

// A double-byte character needs both its bytes inside the ten. In "abcdefghiあ" the letters take
// nine, so the last byte becomes 20 instead of half a character. The emoji is two UTF-16 units but
// gives a single 3F, which leaves nine bytes for a to i.
INSTANTIATE_TEST_SUITE_P(
    Names, EncodeName,
    testing::Values(
        EncodeCase{{"Placeholder"}, u"ここです！", "82B1 82B1 82C5 82B7 8149"},
        EncodeCase{{"ElevenAsciiKeepTen"}, u"abcdefghijk", "6162636465666768696A"},
        EncodeCase{{"ThreeKanaThenBlanks"}, u"あいう", "82A0 82A2 82A4 20202020"},
        EncodeCase{{"TenFullWidthKeepFive"}, u"一二三四五六七八九十", "88EA 93F1 8E4F 8E6C 8CDC"},
        EncodeCase{{"CutDoubleByteLeavesABlank"}, u"abcdefghiあ", "616263646566676869 20"},
        // The name ends at the cut: a later character that would fit is not moved up.
        EncodeCase{{"CutDoubleByteEndsTheName"}, u"一二三四aあb", "88EA 93F1 8E4F 8E6C 61 20"},
        EncodeCase{{"HalfWidthKatakanaOneByte"}, u"ﾋｯﾄ", "CB AF C4 20202020202020"},
        EncodeCase{{"WaveDashAsCodePageTwin"}, u"〜−‖", "8160 817C 8161 20202020"},
        EncodeCase{{"CentPoundNotDash"}, u"¢£¬—", "8191 8192 81CA 815C 2020"},
        EncodeCase{{"MissingCharacterIsQuestionMark"}, u"a\u00e9b", "61 3F 62 20202020202020"},
        EncodeCase{
            {"EmojiIsOneCharacterAndOneQuestionMark"}, u"😀abcdefghijk", "3F616263646566676869"},
        EncodeCase{{"EmptyIsAllBlanks"}, u"", "20202020202020202020"}),
    testsupport::CaseName{});

TEST(EncodeNameZeros, CodeZeroCharactersStayZeroBytes) {
    // Built by count, because a string read up to its terminator would be empty and encode as
    // blanks (20) instead of zeros.
    const QString zeros(10, QChar(u'\0'));
    EXPECT_EQ(bytesOf(codepage932::encodeName(zeros)), QByteArray(10, '\0'));
}

struct StoredCase : testsupport::NamedCase {
    const char16_t* text;
    const char16_t* stored;
};

// Unlike encodeName, storedForm drops a character the code page lacks instead of putting a
// question mark, and does not cut: eleven kana, 22 bytes, come back whole.
class StoredForm : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredForm, IsTheTextAsTheFileGivesItBack) {
    const StoredCase& c = GetParam();
    EXPECT_EQ(codepage932::storedForm(QString::fromUtf16(c.text)), QString::fromUtf16(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredForm,
    testing::Values(StoredCase{{"AsciiAndKanaAsTheyAre"}, u"ab ここ", u"ab ここ"},
                    // A question mark typed is the player's, not a stand-in for a lost one.
                    StoredCase{{"QuestionMarkIsKept"}, u"a?b?", u"a?b?"},
                    StoredCase{{"MissingCharactersLeftOut"}, u"é😀x", u"x"},
                    StoredCase{{"YenReadsBackAsBackslash"}, u"¥5", u"\\5"},
                    StoredCase{{"WaveDashReadsBackAsFullWidthTilde"}, u"〜", u"～"},
                    StoredCase{
                        {"NoCutAtTenBytes"}, u"あいうえおかきくけこさ", u"あいうえおかきくけこさ"}),
    testsupport::CaseName{});

TEST(DecodeName, KeepsEveryByteAsACharacter) {
    EXPECT_EQ(codepage932::decodeName(fieldOf("82B182B182C582B78149")), u"ここです！");
    // Padding is not trimmed: three kana take six bytes, and the four blanks after them come back
    // as four characters.
    EXPECT_EQ(codepage932::decodeName(fieldOf("82A082A282A420202020")), u"あいう    ");
    EXPECT_EQ(codepage932::decodeName(fieldOf("00000000000000000000")), QString(10, QChar(u'\0')));
}

TEST(DecodeName, BadBytesBecomeReplacementCharactersOneNameAtATime) {
    // A lone lead byte at the end, and one before a byte that cannot follow it.
    EXPECT_EQ(codepage932::decodeName(fieldOf("61626364656667686982")), u"abcdefghi\uFFFD");
    // Only the lead byte 82 is replaced. The 0A after it is decoded by itself as a line feed, so
    // no good byte is swallowed.
    EXPECT_EQ(codepage932::decodeName(fieldOf("82 0A 6162636465666768")), u"\uFFFD\nabcdefgh");
    // The next name decodes cleanly: no error carries over.
    EXPECT_EQ(codepage932::decodeName(fieldOf("82B182B182C582B78149")), u"ここです！");
}

TEST(DecodeName, WhatEncodeWritesReadsBack) {
    for (const char16_t* name : {u"ここです！", u"abc", u"ﾋｯﾄ＆ﾌﾞﾛｰ", u"山田太郎"}) {
        const QString text = QString::fromUtf16(name);
        const QString back = codepage932::decodeName(codepage932::encodeName(text));
        // The name comes back padded to ten bytes, "abc" with seven blanks, so only its own length
        // is compared. This needs names that fit the field uncut.
        EXPECT_EQ(back.left(text.size()), text);
        // Encoding the padded name again gives the same field, as blanks read back equal the
        // blanks used for filling.
        EXPECT_EQ(codepage932::encodeName(back), codepage932::encodeName(text));
    }
}

// The results window's thread and the file's worker convert names at once: each gets its own
// names back, as one thread alone would.
TEST(Converters, AreSharedSafelyBetweenThreads) {
    const QString names[] = {u"ここです！"_qs, u"abc"_qs, u"ﾋｯﾄ＆ﾌﾞﾛｰ"_qs, u"山田太郎"_qs};
    std::vector<std::thread> threads;
    std::atomic<int> wrong = 0;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                const QString& name = names[(t + i) % 4];
                const QString back = codepage932::decodeName(codepage932::encodeName(name));
                if (back.left(name.size()) != name || codepage932::storedForm(name) != name) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
