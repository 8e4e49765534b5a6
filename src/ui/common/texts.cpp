// SPDX-License-Identifier: MIT
#include "ui/common/texts.h"

namespace texts {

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

QString clockText(long seconds) {
    const long q = seconds / 60;
    // For 3725, q is 62 whole minutes, which split into 1 hour and 2 minutes, with 5 seconds over.
    return clockText(q / 60, q % 60, seconds % 60);
}

QString pieceCaption(int value, int boardSize) {
    // numberText's leading space pads 7 to two characters, like 12; for other sizes, right(1)
    // drops it.
    return numberText(value).right(boardSize == 4 ? 2 : 1);
}

}  // namespace texts
