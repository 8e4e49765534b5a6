// SPDX-License-Identifier: MIT
// The texts that numbers become on the screen: number text, clock text and the time split it
// shows, piece captions.
#pragma once

#include <cstdint>

#include <QString>

namespace pylko {

namespace texts {

// A time split for the clock text. Parts of a negative time are zero or negative.
struct SplitTime {
    std::int16_t hours = 0;
    std::int16_t minutes = 0;
    std::int16_t secs = 0;

    friend bool operator==(const SplitTime&, const SplitTime&) = default;
};

// Hours, minutes and seconds of `seconds`, each division cut toward zero. Hours that do not
// fit 16 bits, which only a damaged results file holds, are held at the 16-bit limits.
SplitTime splitSeconds(std::int32_t seconds);

// " 7", " 12", "-3": a leading space stands where a minus sign would.
QString numberText(long value);

// "0:00:00", "1:02:05": the hours without padding, the minutes and seconds with two digits.
QString clockText(long hours, long minutes, long seconds);
// The clock text of the time split: 3725 is "1:02:05".
QString clockText(std::int32_t seconds);

// The last two characters of the number text on a 4x4 board (" 7", "12"), else the last one.
QString pieceCaption(int value, int boardSize);

}  // namespace texts

}  // namespace pylko
