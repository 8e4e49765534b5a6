// SPDX-License-Identifier: MIT
#include "ui/main/boardspeech.h"

#include <QCoreApplication>
#include <QStringList>

#include "ui/common/texts.h"

namespace pylko {

namespace boardspeech {

namespace {

// Builds the spoken Japanese phrases from zero-based indices, adding 1 where a row or column is
// put into words. Texts about a single numbered piece start from this phrase and wrap a state
// around it, while texts about counts go through countsText, so a piece or a count is worded alike
// wherever it is heard. The functions keep no state: what they say depends on their arguments and
// the installed translation.
QString pieceAt(int row, int column, int number) {
    return QCoreApplication::translate("BoardSpeech", "%1行%2列のこま %3")
        .arg(row + 1)
        .arg(column + 1)
        .arg(number);
}

// `line` is the board's line index, rows first and then columns, so a column must already have n
// added to it.
LineCounts countsOf(const Board& board, int line) {
    return {board.hits[line], board.blows[line]};
}

// "2行目 ヒット 1 ブロー 0", "3列目 ヒット 0 ブロー 2"
QString lineText(int line, int n, LineCounts counts) {
    return (line < n ? QCoreApplication::translate("BoardSpeech", "%1行目 %2")
                     : QCoreApplication::translate("BoardSpeech", "%1列目 %2"))
        .arg(line % n + 1)
        .arg(countsText(counts));
}

QString movesText(int moves) {
    return QCoreApplication::translate("BoardSpeech", "入れ替え %n回", nullptr, moves);
}

}  // namespace

QString place(int row, int column) {
    return QCoreApplication::translate("BoardSpeech", "%1行%2列").arg(row + 1).arg(column + 1);
}

QString pieceName(int row, int column, int number, bool picked, bool marked) {
    // The states are wrapped around the name one after the other, so a piece that is both picked
    // and marked has the pick said first.
    QString name = pieceAt(row, column, number);
    if (picked) {
        name = QCoreApplication::translate("BoardSpeech", "%1、選択中").arg(name);
    }
    if (marked) {
        name = QCoreApplication::translate("BoardSpeech", "%1、印あり").arg(name);
    }
    return name;
}

QString pausedPieceName(int row, int column) {
    return QCoreApplication::translate("BoardSpeech", "%1行%2列のこま、一時停止中")
        .arg(row + 1)
        .arg(column + 1);
}

QString pausedText(int seconds) {
    return QCoreApplication::translate("BoardSpeech",
                                       "一時停止、経過時間 %1。P キーか盤面のこまで再開")
        .arg(texts::clockText(seconds));
}

QString resumedText() {
    return QCoreApplication::translate("BoardSpeech", "再開");
}

QString edgeText(int columns, int rows) {
    // The column step is tested first, so `rows` counts only when `columns` is 0; any `rows` that
    // is not negative then gives the bottom edge.
    if (columns > 0) {
        return QCoreApplication::translate("BoardSpeech", "右端です");
    }
    if (columns < 0) {
        return QCoreApplication::translate("BoardSpeech", "左端です");
    }
    return rows < 0 ? QCoreApplication::translate("BoardSpeech", "上端です")
                    : QCoreApplication::translate("BoardSpeech", "下端です");
}

QString countsText(LineCounts counts) {
    //: the hits and the blows of one line, each with its count
    return QCoreApplication::translate("BoardSpeech", "%1 %2")
        .arg(QCoreApplication::translate("BoardSpeech", "ヒット %n", nullptr, counts.hits),
             QCoreApplication::translate("BoardSpeech", "ブロー %n", nullptr, counts.blows));
}

QString pieceDescription(LineCounts rowCounts, LineCounts columnCounts) {
    return pieceDescriptionOf(countsText(rowCounts), countsText(columnCounts));
}

// Takes finished texts so that a caller drawing many pieces can make each line's counts once and
// reuse them, as BoardView does with lineCountTexts_.
QString pieceDescriptionOf(const QString& rowCounts, const QString& columnCounts) {
    return QCoreApplication::translate("BoardSpeech", "行 %1、列 %2").arg(rowCounts, columnCounts);
}

QString pickText(int row, int column, int number) {
    // The mark is passed as false, so the message tells of the pick alone.
    return pieceName(row, column, number, true, false);
}

QString cancelText(int row, int column, int number) {
    return QCoreApplication::translate("BoardSpeech", "%1、選択解除")
        .arg(pieceAt(row, column, number));
}

QString markText(int row, int column, int number, bool marked) {
    if (marked) {
        return pieceName(row, column, number, false, true);
    }
    // pieceName says nothing of a missing mark, so taking one off needs a phrase of its own.
    return QCoreApplication::translate("BoardSpeech", "%1、印なし")
        .arg(pieceAt(row, column, number));
}

QString markRefusedText(int row, int column, int number) {
    return QCoreApplication::translate("BoardSpeech", "%1、選択中は印をつけられません")
        .arg(pieceAt(row, column, number));
}

QList<int> changedLines(const Board& before, const Board& after, int n, int cell, int other) {
    QList<int> lines;
    for (const int line : {cell / n, n + cell % n, other / n, n + other % n}) {
        if (!lines.contains(line) && countsOf(before, line) != countsOf(after, line)) {
            lines << line;
        }
    }
    return lines;
}

QString swapText(const Board& before, const Board& after, int n, int other, int cell) {
    QStringList lines;
    // changedLines takes `cell` before `other`, the reverse of this function's parameters; both
    // are int, so a mix-up would compile and change what is said first.
    for (const int line : changedLines(before, after, n, cell, other)) {
        lines << lineText(line, n, countsOf(after, line));
    }
    const QString counts =
        lines.isEmpty() ? QCoreApplication::translate("BoardSpeech", "ヒットもブローも変わらず")
                        : lines.join(QCoreApplication::translate("BoardSpeech", "、"));
    // The number is read from `after`, so it is the one that has just arrived at `cell`. The four
    // texts go in with one arg call, which does not search inserted text for further place
    // markers.
    return QCoreApplication::translate("BoardSpeech", "%1と%2を入れ替え、%3、%4")
        .arg(place(other / n, other % n), place(cell / n, cell % n),
             pieceAt(cell / n, cell % n, after.shown[cell]), counts);
}

QString boardText(const Board& board, int n) {
    QStringList rows;
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int c = 0; c < n; ++c) {
            // Cells are stored row by row: with n = 3, row index 1 and column index 2 are cell 5.
            cells << QString::number(board.shown[n * r + c]);
        }
        // The context "the whole board" keeps this phrase apart from the same source text in
        // lineText, so the two can be translated differently.
        rows << QCoreApplication::translate("BoardSpeech", "%1行目 %2", "the whole board")
                    .arg(r + 1)
                    .arg(cells.join(u' '));
    }
    // Serves hits and blows alike: the first n values belong to the rows, the next n to the
    // columns.
    const auto lines = [&](const auto& values) {
        QStringList byRow, byColumn;
        for (int line = 0; line < n; ++line) {
            byRow << QString::number(values[line]);
            byColumn << QString::number(values[n + line]);
        }
        return QCoreApplication::translate("BoardSpeech", "行 %1、列 %2", "the whole board")
            .arg(byRow.join(u' '), byColumn.join(u' '));
    };
    return QCoreApplication::translate("BoardSpeech", "%1。ヒット %2。ブロー %3。",
                                       "the whole board")
        .arg(rows.join(QCoreApplication::translate("BoardSpeech", "、")), lines(board.hits),
             lines(board.blows));
}

QString newGameText(int boardSize) {
    // One arg call fills both %1 markers, so the next one fills %2: a size of 3 gives 3×3 and 9
    // pieces.
    return QCoreApplication::translate("BoardSpeech", "%1×%1の新しいゲーム、こまは%2個")
        .arg(boardSize)
        .arg(boardSize * boardSize);
}

QString timeAndMovesText(int seconds, int moves) {
    return QCoreApplication::translate("BoardSpeech", "経過時間 %1、%2")
        .arg(texts::clockText(seconds), movesText(moves));
}

QString finishedText(int seconds, int moves) {
    // The moves come before the time here, the other way round from timeAndMovesText.
    return QCoreApplication::translate("BoardSpeech", "%1、%2で完成")
        .arg(movesText(moves), texts::clockText(seconds));
}

}  // namespace boardspeech

}  // namespace pylko
