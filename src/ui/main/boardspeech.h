// SPDX-License-Identifier: MIT
// What a screen reader says of the board: a piece's name and the counts of its lines, and
// the messages that tell a new game, a pick, a cancel, a mark, an exchange, the time and the
// moves as they happen. Rows and columns are counted from 0 here and said from 1. Every text
// is translated as a whole phrase, counts with their plural forms.
#pragma once

#include <QList>
#include <QString>

#include "game/board.h"

namespace pylko {

namespace boardspeech {

// The hits and blows of one row or column.
struct LineCounts {
    int hits = 0;
    int blows = 0;

    friend bool operator==(const LineCounts&, const LineCounts&) = default;
};

// "2行3列"
QString place(int row, int column);

// The accessible name of a piece: "2行3列のこま 7", with "、選択中" while it is picked and
// "、印あり" while it is marked ("2行3列のこま 7、選択中、印あり").
QString pieceName(int row, int column, int number, bool picked, bool marked);

// "ヒット 1 ブロー 0"
QString countsText(LineCounts counts);

// The accessible description of a piece, its row's and its column's counts:
// "行 ヒット 0 ブロー 1、列 ヒット 1 ブロー 0".
QString pieceDescription(LineCounts rowCounts, LineCounts columnCounts);
// The same from the countsText of the row and of the column.
QString pieceDescriptionOf(const QString& rowCounts, const QString& columnCounts);

// "1行2列のこま 4、選択中"
QString pickText(int row, int column, int number);
// "1行2列のこま 4、選択解除"
QString cancelText(int row, int column, int number);
// "1行2列のこま 4、印あり" when `marked`, else "1行2列のこま 4、印なし"
QString markText(int row, int column, int number, bool marked);
// A mark asked for while a pick waits: "1行2列のこま 4、選択中は印をつけられません"
QString markRefusedText(int row, int column, int number);

// The lines (the board's line index: rows 0..N-1, columns N..2N-1) whose counts an exchange
// of `cell` (pressed second, where the player is) with `other` changed, each once: the row
// and the column of `cell` first, then those of `other`.
QList<int> changedLines(const Board& before, const Board& after, int n, int cell, int other);

// An exchange, said from the piece pressed second, where the player is, with the counts of
// every line it changed: "1行1列と2行2列を入れ替え、2行2列のこま 2、2行目 ヒット 1 ブロー 0、
// 2列目 ヒット 0 ブロー 1"; "…、ヒットもブローも変わらず" when it changed none.
QString swapText(const Board& before, const Board& after, int n, int other, int cell);

// The whole board with its counts, as a thumbnail of the move history tells it:
// "1行目 2 1 3、2行目 4 5 6、3行目 7 8 9。ヒット 行 1 3 3、列 2 2 3。ブロー 行 2 0 0、列 0 0 0。"
QString boardText(const Board& board, int n);

// A size button's new game: "3×3の新しいゲーム、こまは9個"
QString newGameText(int boardSize);

// A paused piece, which shows no number: "2行3列のこま、一時停止中"
QString pausedPieceName(int row, int column);
// The pause and its end: "一時停止、経過時間 0:00:15。P キーか盤面のこまで再開"; "再開"
QString pausedText(int seconds);
QString resumedText();
// An arrow that leads off the board: "右端です" for columns +1, "上端です" for rows -1.
QString edgeText(int columns, int rows);

// A game's time is said as the clock and the results show it, "0:01:15", so that a player
// meets it in one form whether heard or seen.
// The time-and-moves key: "経過時間 0:01:15、入れ替え 3回"
QString timeAndMovesText(int seconds, int moves);
// What the completion box adds for a screen reader: "入れ替え 3回、0:01:15で完成"
QString finishedText(int seconds, int moves);

}  // namespace boardspeech

}  // namespace pylko
