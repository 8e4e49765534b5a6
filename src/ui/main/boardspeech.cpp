#include "ui/main/boardspeech.h"

#include <QCoreApplication>

namespace boardspeech {

namespace {

QString PieceAt(int row, int column, int number) {
    return QCoreApplication::translate("BoardSpeech", "%1行%2列のこま %3")
        .arg(row + 1)
        .arg(column + 1)
        .arg(number);
}

}  // namespace

QString Place(int row, int column) {
    return QCoreApplication::translate("BoardSpeech", "%1行%2列").arg(row + 1).arg(column + 1);
}

QString PieceName(int row, int column, int number, bool picked, bool marked) {
    QString name = PieceAt(row, column, number);
    if (picked) {
        name = QCoreApplication::translate("BoardSpeech", "%1、選択中").arg(name);
    }
    if (marked) {
        name = QCoreApplication::translate("BoardSpeech", "%1、印あり").arg(name);
    }
    return name;
}

QString PieceDescription(LineCounts rowCounts, LineCounts columnCounts) {
    return QCoreApplication::translate("BoardSpeech",
                                       "行 ヒット %1 ブロー %2、列 ヒット %3 ブロー %4")
        .arg(rowCounts.hits)
        .arg(rowCounts.blows)
        .arg(columnCounts.hits)
        .arg(columnCounts.blows);
}

QString PickText(int row, int column, int number) {
    return PieceName(row, column, number, true, false);
}

QString CancelText(int row, int column, int number) {
    return QCoreApplication::translate("BoardSpeech", "%1、選択解除")
        .arg(PieceAt(row, column, number));
}

QString MarkText(int row, int column, int number, bool marked) {
    if (marked) {
        return PieceName(row, column, number, false, true);
    }
    return QCoreApplication::translate("BoardSpeech", "%1、印なし")
        .arg(PieceAt(row, column, number));
}

QString SwapText(int firstRow, int firstColumn, int row, int column, int number,
                 LineCounts rowCounts, LineCounts columnCounts) {
    return QCoreApplication::translate("BoardSpeech", "%1と%2を入れ替え、%3、%4")
        .arg(Place(firstRow, firstColumn), Place(row, column), PieceAt(row, column, number),
             PieceDescription(rowCounts, columnCounts));
}

QString NewGameText(int boardSize) {
    return QCoreApplication::translate("BoardSpeech", "%1×%1の新しいゲーム、こまは%2個")
        .arg(boardSize)
        .arg(boardSize * boardSize);
}

}  // namespace boardspeech
