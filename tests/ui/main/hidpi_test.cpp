// SPDX-License-Identifier: MIT
// The main window and its dialogs on a screen of device pixel ratio 2 (run with
// QT_SCALE_FACTOR=2): everything is drawn at the device's resolution, nothing scaled up.
#include <QMessageBox>

#include "main/mainwindowfixture.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

// How many 2x2 blocks at even coordinates are not of one colour: an image drawn at half
// the resolution and scaled up has none.
int fineBlocks(const QImage& image) {
    int fine = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            fine += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                    image.pixel(x + 1, y + 1) != p;
        }
    }
    return fine;
}

using HighDpi = MainWindowFixture;

TEST_F(HighDpi, WindowAndThumbnailsAreDrawnAtTheDeviceResolution) {
    ASSERT_EQ(mainWindow.devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    startGame(4);
    swap(0, 5);
    swap(3, 12);
    const QPixmap grab = mainWindow.grab();
    EXPECT_EQ(grab.size(), QSize(743 * 2, 537 * 2));
    const QImage thumb = uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1)->picture();
    EXPECT_EQ(thumb.devicePixelRatio(), 2.0);
    EXPECT_EQ(thumb.size(),
              uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1)->contentsRect().size() * 2);
    EXPECT_GT(fineBlocks(thumb), 100);
    EXPECT_GT(fineBlocks(uitesting::Only<BoardView>(mainWindow)->piece(0)->grab().toImage()), 50);
    EXPECT_GT(
        fineBlocks(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(1)->grab().toImage()),
        50);
    uitesting::SaveGrab(&mainWindow, QStringLiteral("mainWindow-hidpi"));
}

// A thumbnail keeps no picture of its own: it paints its board at the resolution of the screen
// it is on, so a window moved to another screen stays sharp.
TEST_F(HighDpi, ThumbnailIsPaintedFromItsBoardAtTheDeviceResolution) {
    startGame(3);
    swap(4, 5);
    const auto painted = [this](int slot) {
        PictureBox* box = uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(slot);
        return box->grab(box->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage drawn = painted(1);
    EXPECT_EQ(drawn.devicePixelRatio(), 2.0);
    EXPECT_GT(fineBlocks(drawn), 100);
    EXPECT_TRUE(drawn == uitesting::Only<HistoryPanel>(mainWindow)
                             ->thumbnail(1)
                             ->picture()
                             .convertToFormat(QImage::Format_RGB32));
    // A blank slot is blank at the device's resolution too.
    const QImage blank = painted(3);
    EXPECT_EQ(blank.size(),
              uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(3)->contentsRect().size() * 2);
    EXPECT_EQ(uitesting::MajorityColour(blank, blank.rect()), 0x00FFFFu);
}

TEST_F(HighDpi, DialogsToo) {
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    const QImage help = uitesting::OpenWindow<HelpWindow>()->grab().toImage();
    EXPECT_EQ(help.size(), QSize(323 * 2, 511 * 2));
    EXPECT_GT(fineBlocks(help), 1000);
    uitesting::SaveGrab(uitesting::OpenWindow<HelpWindow>(), QStringLiteral("helpWindow-hidpi"));
    uitesting::WhenModalOpens<ResultsWindow>([](ResultsWindow* w) {
        EXPECT_GT(fineBlocks(w->grab().toImage()), 1000);
        uitesting::SaveGrab(w, QStringLiteral("resultsWindow-hidpi"));
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "resultsButton"), Qt::LeftButton);
}

}  // namespace
