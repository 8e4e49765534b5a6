// SPDX-License-Identifier: MIT
// The designed colours that more than one control or window shares, named by what they
// colour. Colours that belong to one control stand in its window's table.
#pragma once

#include <QColor>

namespace pylko {

namespace palette {

inline const QColor kBoard(0xFF, 0xFF, 0x80);          // the board area; the results window
inline const QColor kHit(0xFF, 0x00, 0xFF);            // hit counts, and both count headings
inline const QColor kBlow(0x00, 0xFF, 0x00);           // blow counts
inline const QColor kThumbnail(0x00, 0xFF, 0xFF);      // the history thumbnails' background
inline const QColor kThumbnailCell(0xC0, 0xC0, 0xC0);  // a piece in a thumbnail
inline const QColor kCaption(0x00, 0xC0, 0x00);        // the "n 回目" captions
inline const QColor kMainWindow(0x00, 0x40, 0x00);     // MainWindow; the results name prompt
inline const QColor kTitle(0xFF, 0x00, 0xFF);          // the windows' title labels

}  // namespace palette

}  // namespace pylko
