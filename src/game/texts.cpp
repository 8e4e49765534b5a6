/*
 * Turns numbers into screen text; pieceCaption() cuts its caption from the end of what
 * numberText() returns, so the space put before a non-negative number also pads single digits on a
 * 4x4 board.
 */
#include "game/texts.h"

#include <cstdio>

std::string numberText(long value) {
    std::string text = std::to_string(value);
    if (value >= 0) {
        text.insert(text.begin(), ' ');
    }
    return text;
}

std::string clockText(long hours, long minutes, long seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", hours, minutes, seconds);
    return text;
}

std::string pieceCaption(std::int16_t value, std::int16_t boardSize) {
    const std::string text = numberText(value);
    const std::size_t width = boardSize == 4 ? 2 : 1;
    return text.size() <= width ? text : text.substr(text.size() - width);
}
