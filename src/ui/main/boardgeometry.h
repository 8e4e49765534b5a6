// SPDX-License-Identifier: MIT
// Where the pieces and the count labels of an N x N board stand, in the logical units of the
// board area (0 to 100). The thumbnails of the history panel use the same.
#pragma once

namespace pylko {

namespace boardgeometry {

constexpr double kMargin = 4;      // from the edge to the first piece
constexpr double kGap = 2;         // between two pieces
constexpr double kCountSide = 10;  // a count label is 10 x 10
constexpr double kHitColumn =
    72;  // hit labels of the rows stand at x = 72, of the columns at y = 72
constexpr double kBlowColumn = 84;  // blow labels likewise at 84
constexpr double kCountFontPoints = 28;
constexpr double kSnapshotCountPoints = 10;

constexpr double pieceSide(int n) {
    return 60.0 / n;
}
constexpr double pitch(int n) {
    return pieceSide(n) + kGap;
}
constexpr double pieceFontPoints(int n) {
    return 70 - 10 * n;
}
// The left of column c, which is also the top of row c.
constexpr double pieceOffset(int n, int c) {
    return kMargin + pitch(n) * c;
}
// A row's count label ends level with the bottom of its row of pieces.
constexpr double rowCountTop(int n, int r) {
    return pieceSide(n) + kMargin - kCountSide + pitch(n) * r;
}
// A column's count label ends level with the right edge of its column.
constexpr double columnCountLeft(int n, int c) {
    return kGap + pitch(n) * (c + 1) - kCountSide;
}

}  // namespace boardgeometry

}  // namespace pylko
