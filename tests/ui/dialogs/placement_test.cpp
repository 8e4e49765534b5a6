// SPDX-License-Identifier: MIT
// Under a window manager, the results and help windows open with their client areas at the
// designed places beside the main window's client area, whatever frames the manager draws.
// Run by under_window_manager.sh on a virtual X server.
#include <QMessageBox>

#include "dialogs/dialogsfixture.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

// Found by the test framework next to QPoint.
void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

QPoint clientOrigin(const QWidget* w) {
    return w->mapToGlobal(QPoint(0, 0));
}

bool framed(const QWidget* w) {
    return w->frameGeometry().top() < w->geometry().top();
}

class Placement : public DialogsFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "needs an X server";
        DialogsFixture::SetUp();
        // The manager has framed the main window: its frame reaches above its client area.
        ASSERT_TRUE(QTest::qWaitFor([this] { return framed(&mainWindow); }));
    }

    // The dialog's client area stands at `offset` from the main window's, and the dialog
    // has a frame of its own, so the frame's place and the client area's differ.
    void expectPlaced(QWidget* dialog, QPoint offset) {
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return framed(dialog); })) << "no frame";
        // The manager may still be moving it: wait for the place, then compare.
        static_cast<void>(QTest::qWaitFor(
            [&] { return clientOrigin(dialog) - clientOrigin(&mainWindow) == offset; }));
        EXPECT_EQ(clientOrigin(dialog) - clientOrigin(&mainWindow), offset);
    }
};

TEST_F(Placement, HelpOpensAtItsDesignedPlace) {
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    HelpWindow* help = uitesting::OpenWindow<HelpWindow>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    expectPlaced(help, QPoint(449, 50));
}

TEST_F(Placement, ResultsOpenAtTheirDesignedPlace) {
    bool opened = false;
    uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
        opened = true;
        expectPlaced(w, QPoint(451, 53));
        uitesting::Named<QPushButton>(*w, "backButton")->click();
    });
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "resultsButton"), Qt::LeftButton);
    EXPECT_TRUE(opened);
}

// The time column ends at the window's edge. Set as the X server sets text, with its hinting,
// no time may reach the last column of pixels, where it would be cut.
TEST_F(Placement, TimesStayInsideTheResultsWindow) {
    QImage picture;
    int rowsTop = 0;
    int rowsBottom = 0;
    uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        picture = w->grab().toImage();
        rowsTop = uitesting::Named<QLabel>(*w, "timeLabel", 0)->geometry().top();
        rowsBottom = uitesting::Named<QLabel>(*w, "timeLabel", ResultsWindow::kRows - 1)
                         ->geometry()
                         .bottom();
        uitesting::Named<QPushButton>(*w, "backButton")->click();
    });
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "resultsButton"), Qt::LeftButton);
    ASSERT_FALSE(picture.isNull());
    const int edge = picture.width() - 1;
    const QRgb background = picture.pixel(edge, rowsTop);
    for (int y = rowsTop; y <= rowsBottom; ++y) {
        ASSERT_EQ(picture.pixel(edge, y), background) << "a time reaches the edge at y = " << y;
    }
}

}  // namespace
