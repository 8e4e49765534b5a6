// SPDX-License-Identifier: MIT
// Every text the player reads keeps a WCAG contrast of at least 4.5:1 against what it stands
// on, under the default palette and under a dark one: measured on the pixels of the windows.
// The windows' title labels are left out: their designed text colours on the designed magenta
// (2.8:1 and 2.9:1) are the same under every theme.
#include <QApplication>
#include <QMessageBox>
#include <QPalette>

#include "main/mainwindowfixture.h"
#include "support/contrast.h"
#include "support/helptext.h"
#include "support/namedcase.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"
#include "ui/main/boardgeometry.h"

using namespace pylko;

namespace {

constexpr double kMinimum = 4.5;

// A dark desktop theme, as Adwaita's dark variant gives it: light text on dark windows,
// buttons and boxes.
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x24, 0x24, 0x24), text(0xEE, 0xEE, 0xEE), base(0x1E, 0x1E, 0x1E);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

// The application's palette for the life of one test, set before its windows are made.
class ThemeScope {
public:
    explicit ThemeScope(bool dark) : ThemeScope(dark ? darkPalette() : QApplication::palette()) {}
    explicit ThemeScope(const QPalette& theme) : saved_(QApplication::palette()) {
        QApplication::setPalette(theme);
    }
    ~ThemeScope() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

class Contrast : public ThemeScope,
                 public MainWindowFixture,
                 public testing::WithParamInterface<bool> {
protected:
    Contrast() : ThemeScope(GetParam()) {}

    QString theme() const {
        return GetParam() ? QStringLiteral("dark") : QStringLiteral("default");
    }

    // The text of `widget` (or of `rect` of it), measured on the grab of its window.
    void expectReadable(QWidget* widget, const QString& what, QRect rect = {}) {
        QWidget* window = widget->window();
        const QImage picture = window->grab().toImage();
        if (rect.isNull()) {
            rect = widget->rect();
        }
        const QRect inWindow(widget->mapTo(window, rect.topLeft()), rect.size());
        EXPECT_GE(contrast::InRect(picture, inWindow), kMinimum)
            << qPrintable(what) << " under the " << qPrintable(theme()) << " palette";
    }
    // A button's caption, inside its bevel.
    void expectReadableButton(QPushButton* button, const QString& what) {
        expectReadable(button, what, button->rect().adjusted(5, 5, -5, -5));
    }
};

TEST_P(Contrast, EveryTextStandsOutFromItsBackground) {
    using namespace boardgeometry;
    const int n = 4;
    startGame(n);
    swap(0, 5);
    clock.now = 1000.0 + 3723.0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return uitesting::Named<QLabel>(mainWindow, "clockLabel")->text() == u"1:02:03";
    })) << uitesting::Named<QLabel>(mainWindow, "clockLabel")->text().toStdString();
    uitesting::SaveGrab(&mainWindow, QStringLiteral("contrast-mainWindow-") + theme());

    // Every count and both headings, on the designed magenta and green.
    for (int line = 0; line <= 2 * n; ++line) {
        expectReadable(uitesting::Only<BoardView>(mainWindow)->hitLabel(line),
                       QStringLiteral("hit %1").arg(line));
        expectReadable(uitesting::Only<BoardView>(mainWindow)->blowLabel(line),
                       QStringLiteral("blow %1").arg(line));
    }
    for (int slot = 1; slot <= 4; ++slot) {
        expectReadable(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(slot),
                       QStringLiteral("caption %1").arg(slot));
    }
    expectReadable(uitesting::Named<QLabel>(mainWindow, "clockLabel"), QStringLiteral("clock"));
    for (int k = 0; k < n * n; ++k) {
        expectReadableButton(uitesting::Only<BoardView>(mainWindow)->piece(k),
                             QStringLiteral("piece %1").arg(k));
    }
    for (QPushButton* b : {uitesting::Named<QPushButton>(mainWindow, "twoButton"),
                           uitesting::Named<QPushButton>(mainWindow, "threeButton"),
                           uitesting::Named<QPushButton>(mainWindow, "fourButton"),
                           uitesting::Named<QPushButton>(mainWindow, "helpButton"),
                           uitesting::Named<QPushButton>(mainWindow, "resultsButton"),
                           uitesting::Named<QPushButton>(mainWindow, "endButton")}) {
        expectReadableButton(b, b->text());
    }

    // The thumbnail of the first move: every number, count and heading in its square.
    PictureBox* thumb = uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1);
    const auto square = [thumb](double x, double y, double side) {
        const QPointF a = thumb->toPixels({x, y});
        const QPointF b = thumb->toPixels({x + side, y + side});
        return QRectF(a, b).toAlignedRect().adjusted(1, 1, -1, -1);
    };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            expectReadable(thumb, QStringLiteral("thumbnail cell %1").arg(n * r + c),
                           square(pieceOffset(n, c), pieceOffset(n, r), pieceSide(n)));
        }
    }
    for (double column : {kHitColumn, kBlowColumn}) {
        for (int line = 0; line < 2 * n; ++line) {
            const QPointF at = line < n ? QPointF(column, rowCountTop(n, line))
                                        : QPointF(columnCountLeft(n, line - n), column);
            expectReadable(thumb, QStringLiteral("thumbnail count %1 at %2").arg(line).arg(column),
                           square(at.x(), at.y(), kCountSide));
        }
        expectReadable(thumb, QStringLiteral("thumbnail heading at %1").arg(column),
                       square(column, column, kCountSide));
    }

    // The help window.
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    HelpWindow* help = uitesting::OpenWindow<HelpWindow>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    uitesting::SaveGrab(help, QStringLiteral("contrast-helpWindow-") + theme());
    for (int i = 0; i < 4; ++i) {
        QLabel* p = helptext::Paragraph(help, i);
        // The last paragraph's box reaches under Back: only its own part is measured.
        const QRect button =
            uitesting::Named<QPushButton>(*help, "backButton")->geometry().translated(-p->pos());
        QRect own = p->rect();
        if (own.intersects(button)) {
            own.setRight(button.left() - 1);
        }
        expectReadable(p, QStringLiteral("help paragraph %1").arg(i), own);
    }
    expectReadableButton(uitesting::Named<QPushButton>(*help, "backButton"),
                         QStringLiteral("help Back"));
    help->hide();

    // The completion message and the results window of a finished game, a name typed.
    bool inResults = false;
    startGame(3);
    const double start = clock.now;
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        expectReadable(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")),
                       QStringLiteral("completion message"));
        uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
            inResults = true;
            QTest::keyClicks(uitesting::Named<QLineEdit>(*w, "nameEdit"), QStringLiteral("abc"));
            uitesting::SaveGrab(w, QStringLiteral("contrast-resultsWindow-") + theme());
            for (int band = 0; band < ResultsWindow::kBands; ++band) {
                expectReadable(uitesting::Named<QLabel>(*w, "bandLabel", band),
                               QStringLiteral("band %1").arg(band));
            }
            for (int row = 0; row < ResultsWindow::kRows; ++row) {
                expectReadable(uitesting::Named<QLabel>(*w, "rankLabel", row),
                               QStringLiteral("rank %1").arg(row));
                expectReadable(uitesting::Named<QLabel>(*w, "timeLabel", row),
                               QStringLiteral("time %1").arg(row));
                expectReadable(uitesting::Named<QLabel>(*w, "movesLabel", row),
                               QStringLiteral("moves %1").arg(row));
            }
            expectReadable(uitesting::Named<QLabel>(*w, "nameLabel", *w->session().entryRow()),
                           QStringLiteral("typed name"));
            expectReadable(uitesting::Named<QLabel>(*w, "namePrompt"),
                           QStringLiteral("name prompt"));
            expectReadable(
                uitesting::Named<QLineEdit>(*w, "nameEdit"), QStringLiteral("name box"),
                uitesting::Named<QLineEdit>(*w, "nameEdit")->rect().adjusted(3, 3, -3, -3));
            expectReadableButton(uitesting::Named<QPushButton>(*w, "backButton"),
                                 QStringLiteral("results Back"));
            expectReadableButton(uitesting::Named<QPushButton>(*w, "resetButton"),
                                 QStringLiteral("results Reset"));
            uitesting::Named<QPushButton>(*w, "backButton")->click();
        });
        box->button(QMessageBox::Ok)->click();
    });
    clock.now = start + 30;
    solveBoard();
    EXPECT_TRUE(inResults);
}

// The design leaves the clock to the system: on the main window's designed green it stands in
// the theme's own background and text, whatever the theme, never in designed colours.
TEST_P(Contrast, TheClockIsDrawnInTheThemesColours) {
    startGame(2);
    clock.now = 1000.0 + 3723.0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return uitesting::Named<QLabel>(mainWindow, "clockLabel")->text() == u"1:02:03";
    })) << uitesting::Named<QLabel>(mainWindow, "clockLabel")->text().toStdString();
    const QImage picture = mainWindow.grab().toImage();
    const QRect shown(
        uitesting::Named<QLabel>(mainWindow, "clockLabel")->mapTo(&mainWindow, QPoint(0, 0)),
        uitesting::Named<QLabel>(mainWindow, "clockLabel")->size());
    const QColor background(uitesting::MajorityColour(picture, shown));
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_EQ(background, QApplication::palette().color(QPalette::Active, QPalette::Window))
        << "under the " << qPrintable(theme()) << " palette";
    // The glyphs' fully covered pixels are the theme's text colour.
    bool textSeen = false;
    for (int y = shown.top(); y <= shown.bottom() && !textSeen; ++y) {
        for (int x = shown.left(); x <= shown.right() && !textSeen; ++x) {
            textSeen = picture.pixelColor(x, y) == text;
        }
    }
    EXPECT_TRUE(textSeen) << "no pixel of the theme's text colour " << qPrintable(text.name())
                          << " under the " << qPrintable(theme()) << " palette";
}

INSTANTIATE_TEST_SUITE_P(Palettes, Contrast, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Default"; });

// A theme whose groups differ, as many desktops' do: a window that is not the active one, and a
// control that is disabled, each have colours of their own.
QPalette groupedPalette() {
    QPalette p;
    const struct {
        QPalette::ColorGroup group;
        QColor window, text;
    } groups[] = {
        {QPalette::Active, QColor(0xF6, 0xF5, 0xF4), QColor(0x10, 0x10, 0x10)},
        {QPalette::Inactive, QColor(0xE8, 0xE6, 0xE3), QColor(0x40, 0x40, 0x40)},
        {QPalette::Disabled, QColor(0xD0, 0xD0, 0xD0), QColor(0x80, 0x80, 0x80)},
    };
    for (const auto& g : groups) {
        p.setColor(g.group, QPalette::Window, g.window);
        p.setColor(g.group, QPalette::WindowText, g.text);
        p.setColor(g.group, QPalette::Text, g.text);
    }
    return p;
}

struct ColourGroup : testsupport::NamedCase {
    QPalette::ColorGroup group;
};

const ColourGroup kColourGroups[] = {
    {{"Active"}, QPalette::Active},
    {{"Inactive"}, QPalette::Inactive},
    {{"Disabled"}, QPalette::Disabled},
};

class ThemedClock : public ThemeScope,
                    public MainWindowFixture,
                    public testing::WithParamInterface<ColourGroup> {
protected:
    ThemedClock() : ThemeScope(groupedPalette()) {}
};

// The clock stands in the theme's colours of the state it is drawn in: in the active window, in
// a window behind another, and disabled.
TEST_P(ThemedClock, TakesTheThemesColoursOfEachGroup) {
    const QPalette::ColorGroup group = GetParam().group;
    startGame(2);
    QWidget other;
    if (group == QPalette::Inactive) {
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mainWindow.isActiveWindow(); }));
    } else {
        QApplication::setActiveWindow(&mainWindow);
        ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow.isActiveWindow(); }));
    }
    uitesting::Named<QLabel>(mainWindow, "clockLabel")->setEnabled(group != QPalette::Disabled);
    ASSERT_EQ(uitesting::Named<QLabel>(mainWindow, "clockLabel")->palette().currentColorGroup(),
              group);
    const QImage picture = mainWindow.grab().toImage();
    const QRect shown(
        uitesting::Named<QLabel>(mainWindow, "clockLabel")->mapTo(&mainWindow, QPoint(0, 0)),
        uitesting::Named<QLabel>(mainWindow, "clockLabel")->size());
    const QPalette theme = QApplication::palette();
    EXPECT_EQ(QColor(uitesting::MajorityColour(picture, shown)),
              theme.color(group, QPalette::Window));
    const QColor text = theme.color(group, QPalette::WindowText);
    bool textSeen = false;
    for (int y = shown.top(); y <= shown.bottom() && !textSeen; ++y) {
        for (int x = shown.left(); x <= shown.right() && !textSeen; ++x) {
            textSeen = picture.pixelColor(x, y) == text;
        }
    }
    EXPECT_TRUE(textSeen) << "no pixel of the theme's text colour " << qPrintable(text.name());
}

INSTANTIATE_TEST_SUITE_P(Groups, ThemedClock, testing::ValuesIn(kColourGroups),
                         testsupport::CaseName{});

}  // namespace
