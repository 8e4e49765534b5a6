// What a screen reader says of the board: a piece's name and the counts of its lines, and
// the messages that tell a new game, a pick, a cancel, a mark and an exchange as they happen.
// Rows and columns are counted from 0 here and said from 1. Every text is translated as a
// whole phrase.
#pragma once

#include <QString>

namespace boardspeech {

// The hits and blows of one row or column.
struct LineCounts {
    int hits = 0;
    int blows = 0;
};

// "2行3列"
QString place(int row, int column);

// The accessible name of a piece: "2行3列のこま 7", with "、選択中" while it is picked and
// "、印あり" while it is marked ("2行3列のこま 7、選択中、印あり").
QString pieceName(int row, int column, int number, bool picked, bool marked);

// The accessible description of a piece, its row's and its column's counts:
// "行 ヒット 0 ブロー 1、列 ヒット 1 ブロー 0".
QString pieceDescription(LineCounts rowCounts, LineCounts columnCounts);

// "1行2列のこま 4、選択中"
QString pickText(int row, int column, int number);
// "1行2列のこま 4、選択解除"
QString cancelText(int row, int column, int number);
// "1行2列のこま 4、印あり" when `marked`, else "1行2列のこま 4、印なし"
QString markText(int row, int column, int number, bool marked);
// An exchange, said from the piece clicked second, where the player is:
// "1行1列と2行2列を入れ替え、2行2列のこま 2、行 ヒット 1 ブロー 0、列 ヒット 0 ブロー 1".
QString swapText(int firstRow, int firstColumn, int row, int column, int number,
                 LineCounts rowCounts, LineCounts columnCounts);

// A size button's new game: "3×3の新しいゲーム、こまは9個"
QString newGameText(int boardSize);

}  // namespace boardspeech
