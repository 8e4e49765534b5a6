// The texts that numbers become on the screen: number text, clock text, piece captions.
#pragma once

#include <cstdint>
#include <string>

// " 7", " 12", "-3": a leading space stands where a minus sign would.
std::string numberText(long value);

// "0:00:00", "1:02:05": hours without padding, minutes and seconds with two digits.
std::string clockText(long hours, long minutes, long seconds);

// The last two characters of the number text on a 4x4 board (" 7", "12"), else the last one.
std::string pieceCaption(std::int16_t value, std::int16_t boardSize);
