// The main window and its dialogs on a screen of device pixel ratio 2 (run with
// QT_SCALE_FACTOR=2): everything is drawn at the device's resolution, nothing scaled up.
#include <QMessageBox>

#include "main/mainwindowfixture.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"

namespace {

// How many 2x2 blocks at even coordinates are not of one colour: an image drawn at half
// the resolution and scaled up has none.
int FineBlocks(const QImage& image) {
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
    ASSERT_EQ(form.devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    StartGame(4);
    Swap(0, 5);
    Swap(3, 12);
    const QPixmap grab = form.grab();
    EXPECT_EQ(grab.size(), QSize(743 * 2, 537 * 2));
    const QImage thumb = form.thumbnail(1)->picture();
    EXPECT_EQ(thumb.devicePixelRatio(), 2.0);
    EXPECT_EQ(thumb.size(), form.thumbnail(1)->contentsRect().size() * 2);
    EXPECT_GT(FineBlocks(thumb), 100);
    EXPECT_GT(FineBlocks(form.piece(0)->grab().toImage()), 50);
    EXPECT_GT(FineBlocks(form.moveCaption(1)->grab().toImage()), 50);
    uitesting::SaveGrab(&form, QStringLiteral("mainWindow-hidpi"));
}

TEST_F(HighDpi, ThumbnailDrawnForAnotherResolutionIsDrawnAgainSharp) {
    StartGame(3);
    Swap(4, 5);
    const QImage sharp = form.thumbnail(1)->picture();
    // As if the window had come from a screen of device pixel ratio 1.
    QImage coarse = sharp.scaled(sharp.size() / 2);
    coarse.setDevicePixelRatio(1.0);
    form.thumbnail(1)->setPicture(coarse);
    form.thumbnail(1)->grab();  // paints it
    EXPECT_EQ(form.thumbnail(1)->picture().devicePixelRatio(), 2.0);
    EXPECT_TRUE(form.thumbnail(1)->picture() == sharp);
    // A blank slot comes back blank, at the new resolution.
    form.thumbnail(3)->setPicture(coarse);
    form.thumbnail(3)->grab();
    EXPECT_EQ(form.thumbnail(3)->picture().devicePixelRatio(), 2.0);
    EXPECT_EQ(uitesting::MajorityColour(form.thumbnail(3)->picture(),
                                        form.thumbnail(3)->picture().rect()),
              0x00FFFFu);
}

TEST_F(HighDpi, DialogsToo) {
    QTest::mouseClick(form.helpButton(), Qt::LeftButton);
    const QImage help = form.helpWindow()->grab().toImage();
    EXPECT_EQ(help.size(), QSize(323 * 2, 511 * 2));
    EXPECT_GT(FineBlocks(help), 1000);
    uitesting::SaveGrab(form.helpWindow(), QStringLiteral("helpWindow-hidpi"));
    uitesting::WhenModalOpens<ResultsWindow>([](ResultsWindow* w) {
        EXPECT_GT(FineBlocks(w->grab().toImage()), 1000);
        uitesting::SaveGrab(w, QStringLiteral("resultsWindow-hidpi"));
        QTest::mouseClick(w->backButton(), Qt::LeftButton);
    });
    QTest::mouseClick(form.resultsButton(), Qt::LeftButton);
}

}  // namespace
