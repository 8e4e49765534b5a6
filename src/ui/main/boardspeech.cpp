#include "ui/main/boardspeech.h"

#include <QCoreApplication>

namespace boardspeech {

namespace {

QString pieceAt(int row, int column, int number) {
    return QCoreApplication::translate("BoardSpeech", "%1行%2列のこま %3")
        .arg(row + 1)
        .arg(column + 1)
        .arg(number);
}

}  // namespace

QString place(int row, int column) {
    return QCoreApplication::translate("BoardSpeech", "%1行%2列").arg(row + 1).arg(column + 1);
}

QString pieceName(int row, int column, int number, bool picked, bool marked) {
    QString name = pieceAt(row, column, number);
    if (picked) {
        name = QCoreApplication::translate("BoardSpeech", "%1、選択中").arg(name);
    }
    if (marked) {
        name = QCoreApplication::translate("BoardSpeech", "%1、印あり").arg(name);
    }
    return name;
}

QString pieceDescription(LineCounts rowCounts, LineCounts columnCounts) {
    return QCoreApplication::translate("BoardSpeech",
                                       "行 ヒット %1 ブロー %2、列 ヒット %3 ブロー %4")
        .arg(rowCounts.hits)
        .arg(rowCounts.blows)
        .arg(columnCounts.hits)
        .arg(columnCounts.blows);
}

QString pickText(int row, int column, int number) {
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
    return QCoreApplication::translate("BoardSpeech", "%1、印なし")
        .arg(pieceAt(row, column, number));
}

QString swapText(int firstRow, int firstColumn, int row, int column, int number,
                 LineCounts rowCounts, LineCounts columnCounts) {
    return QCoreApplication::translate("BoardSpeech", "%1と%2を入れ替え、%3、%4")
        .arg(place(firstRow, firstColumn), place(row, column), pieceAt(row, column, number),
             pieceDescription(rowCounts, columnCounts));
}

QString newGameText(int boardSize) {
    return QCoreApplication::translate("BoardSpeech", "%1×%1の新しいゲーム、こまは%2個")
        .arg(boardSize)
        .arg(boardSize * boardSize);
}

}  // namespace boardspeech
