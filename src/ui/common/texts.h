// SPDX-License-Identifier: MIT
// The texts that numbers become on the screen: number text, clock text, piece captions.
#pragma once

#include <QString>

namespace texts {

// " 7", " 12", "-3": a leading space stands where a minus sign would.
QString numberText(long value);

// "0:00:00", "1:02:05": the hours without padding, the minutes and seconds with two digits.
QString clockText(long hours, long minutes, long seconds);
// The clock text of a time of zero or more seconds: 3725 is "1:02:05".
QString clockText(long seconds);

// The last two characters of the number text on a 4x4 board (" 7", "12"), else the last one.
QString pieceCaption(int value, int boardSize);

}  // namespace texts
