// Number text, clock text and piece captions.
#include <gtest/gtest.h>

#include "game/texts.h"

// Compares the text functions with exact strings, so a missing or extra blank fails just as a
// wrong digit does.
TEST(NumberText, SpaceBeforeZeroAndPositiveMinusBeforeNegative) {
    struct Case {
        long value;
        const char* text;
    } cases[] = {{7, " 7"},  {12, " 12"},     {0, " 0"},
                 {-3, "-3"}, {1000, " 1000"}, {-32768, "-32768"}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
    }
}

TEST(ClockText, HoursUnpaddedMinutesAndSecondsTwoDigits) {
    EXPECT_EQ(clockText(0, 0, 0), "0:00:00");
    EXPECT_EQ(clockText(1, 2, 5), "1:02:05");
    EXPECT_EQ(clockText(9, 6, 7), "9:06:07");
    EXPECT_EQ(clockText(12, 59, 59), "12:59:59");
}

TEST(PieceCaption, FourByFourKeepsTwoCharactersOthersOne) {
    const char* four[] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8",
                          " 9", "10", "11", "12", "13", "14", "15", "16"};
    for (int v = 1; v <= 16; ++v) {
        // Pieces count from 1 and the array from 0, so v = 16 reads four[15], which is "16".
        EXPECT_EQ(pieceCaption(static_cast<std::int16_t>(v), 4), four[v - 1]);
    }
    // With size 3 or 2 the caption of piece 7 is "7" with no blank in front, where size 4 gives "
    // 7".
    for (int v = 1; v <= 9; ++v) {
        EXPECT_EQ(pieceCaption(static_cast<std::int16_t>(v), 3), std::to_string(v));
        EXPECT_EQ(pieceCaption(static_cast<std::int16_t>(v), 2), std::to_string(v));
    }
}
