// The main window and its dialogs on a screen of device pixel ratio 2 (run with
// QT_SCALE_FACTOR=2): everything is drawn at the device's resolution, nothing scaled up.
#include <QMessageBox>

#include "main/form1fixture.h"
#include "ui/dialogs/form2.h"
#include "ui/dialogs/form3.h"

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

using HighDpi = Form1Fixture;

TEST_F(HighDpi, WindowAndThumbnailsAreDrawnAtTheDeviceResolution) {
    ASSERT_EQ(form.devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    StartGame(4);
    Swap(0, 5);
    Swap(3, 12);
    const QPixmap grab = form.grab();
    EXPECT_EQ(grab.size(), QSize(743 * 2, 537 * 2));
    const QImage thumb = form.sgamen(1)->Picture();
    EXPECT_EQ(thumb.devicePixelRatio(), 2.0);
    EXPECT_EQ(thumb.size(), form.sgamen(1)->contentsRect().size() * 2);
    EXPECT_GT(FineBlocks(thumb), 100);
    EXPECT_GT(FineBlocks(form.koma(0)->grab().toImage()), 50);
    EXPECT_GT(FineBlocks(form.kaime(1)->grab().toImage()), 50);
    uitesting::SaveGrab(&form, QStringLiteral("form1-hidpi"));
}

TEST_F(HighDpi, ThumbnailDrawnForAnotherResolutionIsDrawnAgainSharp) {
    StartGame(3);
    Swap(4, 5);
    const QImage sharp = form.sgamen(1)->Picture();
    // As if the window had come from a screen of device pixel ratio 1.
    QImage coarse = sharp.scaled(sharp.size() / 2);
    coarse.setDevicePixelRatio(1.0);
    form.sgamen(1)->SetPicture(coarse);
    form.sgamen(1)->grab();  // paints it
    EXPECT_EQ(form.sgamen(1)->Picture().devicePixelRatio(), 2.0);
    EXPECT_TRUE(form.sgamen(1)->Picture() == sharp);
    // A blank slot comes back blank, at the new resolution.
    form.sgamen(3)->SetPicture(coarse);
    form.sgamen(3)->grab();
    EXPECT_EQ(form.sgamen(3)->Picture().devicePixelRatio(), 2.0);
    EXPECT_EQ(
        uitesting::MajorityColour(form.sgamen(3)->Picture(), form.sgamen(3)->Picture().rect()),
        0x00FFFFu);
}

TEST_F(HighDpi, DialogsToo) {
    QTest::mouseClick(form.setumei(), Qt::LeftButton);
    const QImage help = form.helpWindow()->grab().toImage();
    EXPECT_EQ(help.size(), QSize(323 * 2, 511 * 2));
    EXPECT_GT(FineBlocks(help), 1000);
    uitesting::SaveGrab(form.helpWindow(), QStringLiteral("form2-hidpi"));
    uitesting::WhenModalOpens<Form3>([](Form3* w) {
        EXPECT_GT(FineBlocks(w->grab().toImage()), 1000);
        uitesting::SaveGrab(w, QStringLiteral("form3-hidpi"));
        QTest::mouseClick(w->Command1(), Qt::LeftButton);
    });
    QTest::mouseClick(form.seiseki(), Qt::LeftButton);
}

}  // namespace
