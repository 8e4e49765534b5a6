#include "ui/main/boardspeech.h"

namespace boardspeech {

namespace {

QString PieceAt(int row, int column, int number) {
    return Place(row, column) + QStringLiteral("のこま %1").arg(number);
}

QString Counts(const QString& line, LineCounts counts) {
    return QStringLiteral("%1 ヒット %2 ブロー %3").arg(line).arg(counts.hits).arg(counts.blows);
}

}  // namespace

QString Place(int row, int column) {
    return QStringLiteral("%1行%2列").arg(row + 1).arg(column + 1);
}

QString PieceName(int row, int column, int number, bool picked, bool marked) {
    QString name = PieceAt(row, column, number);
    if (picked) {
        name += QStringLiteral("、選択中");
    }
    if (marked) {
        name += QStringLiteral("、印あり");
    }
    return name;
}

QString PieceDescription(LineCounts rowCounts, LineCounts columnCounts) {
    return Counts(QStringLiteral("行"), rowCounts) + QStringLiteral("、") +
           Counts(QStringLiteral("列"), columnCounts);
}

QString PickText(int row, int column, int number) {
    return PieceAt(row, column, number) + QStringLiteral("、選択中");
}

QString CancelText(int row, int column, int number) {
    return PieceAt(row, column, number) + QStringLiteral("、選択解除");
}

QString MarkText(int row, int column, int number, bool marked) {
    return PieceAt(row, column, number) +
           (marked ? QStringLiteral("、印あり") : QStringLiteral("、印なし"));
}

QString SwapText(int firstRow, int firstColumn, int row, int column, int number,
                 LineCounts rowCounts, LineCounts columnCounts) {
    return Place(firstRow, firstColumn) + QStringLiteral("と") + Place(row, column) +
           QStringLiteral("を入れ替え、") + PieceAt(row, column, number) + QStringLiteral("、") +
           PieceDescription(rowCounts, columnCounts);
}

}  // namespace boardspeech
