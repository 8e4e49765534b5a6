// SPDX-License-Identifier: MIT
#include "ui/common/texts.h"

#include <algorithm>
#include <limits>

namespace pylko {

namespace texts {

// Turns numbers into display text: a count of seconds is split first and then padded as a clock,
// and a piece's caption is cut from the end of the number text with its leading blank.
SplitTime splitSeconds(std::int32_t seconds) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int16_t>::max();
    SplitTime split;
    split.secs = static_cast<std::int16_t>(seconds % 60);
    const std::int32_t t = seconds / 60;
    split.minutes = static_cast<std::int16_t>(t % 60);
    // The largest 32-bit count gives 596523 hours, so a cast without the clamp would not keep the
    // value.
    split.hours = static_cast<std::int16_t>(std::clamp(t / 60, kMin, kMax));
    return split;
}

QString numberText(long value) {
    const QString digits = QString::number(value);
    return value >= 0 ? u' ' + digits : digits;
}

QString clockText(long hours, long minutes, long seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

QString clockText(std::int32_t seconds) {
    const SplitTime time = splitSeconds(seconds);
    return clockText(time.hours, time.minutes, time.secs);
}

QString pieceCaption(int value, int boardSize) {
    // On smaller boards 7 becomes " 7" and the cut leaves "7".
    return numberText(value).right(boardSize == 4 ? 2 : 1);
}

}  // namespace texts

}  // namespace pylko
