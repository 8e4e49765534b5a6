// SPDX-License-Identifier: MIT
// Number text, clock text and its time split, piece captions.
#include <gtest/gtest.h>

#include <QString>

#include "support/namedcase.h"
#include "ui/common/texts.h"

using namespace pylko;

using namespace texts;

// The first character is the sign column, so 7 gives " 7" and -3 gives "-3"; longer numbers widen
// the text.
TEST(NumberText, SpaceBeforeZeroAndPositiveMinusBeforeNegative) {
    struct Case {
        long value;
        const char* text;
    } cases[] = {{7, " 7"},  {12, " 12"},     {0, " 0"},
                 {-3, "-3"}, {1000, " 1000"}, {-32768, "-32768"}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.value;
    }
}

TEST(ClockText, HoursUnpaddedMinutesAndSecondsTwoDigits) {
    // 32767 is 9 * 3600 + 6 * 60 + 7, hence "9:06:07"; 59 and 60 straddle the carry into minutes.
    struct Case {
        long seconds;
        const char* text;
    } cases[] = {{0, "0:00:00"},      {3725, "1:02:05"}, {32767, "9:06:07"},
                 {46799, "12:59:59"}, {59, "0:00:59"},   {60, "0:01:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(clockText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
    // The three-part overload must agree with the total-seconds one: 1, 2, 5 is 3725 above.
    EXPECT_EQ(clockText(1, 2, 5), u"1:02:05");
    EXPECT_EQ(clockText(12, 59, 59), u"12:59:59");
}

TEST(PieceCaption, FourByFourKeepsTwoCharactersOthersOne) {
    const char* four[] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8",
                          " 9", "10", "11", "12", "13", "14", "15", "16"};
    for (int v = 1; v <= 16; ++v) {
        EXPECT_EQ(pieceCaption(v, 4), QString::fromLatin1(four[v - 1]));
    }
    // Size 2 also runs to 9, past its four squares, so captions must not depend on the value
    // fitting the board.
    for (int v = 1; v <= 9; ++v) {
        EXPECT_EQ(pieceCaption(v, 3), QString::number(v));
        EXPECT_EQ(pieceCaption(v, 2), QString::number(v));
    }
}

struct SplitCase : testsupport::NamedCase {
    std::int32_t seconds;
    SplitTime split;
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, IsAsOnAClockTruncatingTowardZero) {
    EXPECT_EQ(splitSeconds(GetParam().seconds), GetParam().split);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    testing::Values(SplitCase{{"AnHour"}, 3600, {1, 0, 0}}, SplitCase{{"Ninety5"}, 95, {0, 1, 35}},
                    SplitCase{{"Int16Max"}, 32767, {9, 6, 7}},
                    SplitCase{{"Negative"}, -95, {0, -1, -35}}, SplitCase{{"Zero"}, 0, {0, 0, 0}},
                    SplitCase{{"HoursHeldAtTheLimit"}, 117964800, {32767, 0, 0}},
                    SplitCase{{"Int32MaxKeepsMinutesAndSeconds"}, 2147483647, {32767, 14, 7}},
                    SplitCase{{"NegativeHoursHeld"}, -117968400, {-32768, 0, 0}}),
    testsupport::CaseName{});
