// SPDX-License-Identifier: MIT
// A picture box: a sunken frame whose drawing area has its own logical coordinates, for the
// children placed in it and for what a subclass draws into it.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QRectF>

class QPainter;

namespace pylko {

class PictureBox : public QFrame {
    Q_OBJECT

public:
    // `geometry` in pixels of the parent; the drawing area inside the border spans the
    // logical coordinates (0, 0) to (100, 100).
    PictureBox(const QRect& geometry, QColor background, QWidget* parent);

    // Logical units of the drawing area to pixels of this widget, and back.
    double scaleX() const { return contentsRect().width() / kUnits; }
    double scaleY() const { return contentsRect().height() / kUnits; }
    QPointF toPixels(QPointF logical) const;
    // The colour the drawing area shows where nothing is drawn.
    QColor background() const { return background_; }

    // Places a child widget at a logical rectangle, snapped to whole pixels, and reads a
    // child's geometry back in logical units as the widget reports it.
    void resizeChild(QWidget* child, double width, double height) const;
    void moveChild(QWidget* child, double left, double top) const;
    QRectF logicalGeometry(const QWidget* child) const;

    // `points` when `text` at that size is no wider than `logicalWidth`, else the largest
    // smaller size at which it is.
    double fittingPoints(const QString& text, double points, double logicalWidth) const;

    // The drawing area as it is painted now, at the resolution of the box's screen.
    QImage picture() const;

    // Text is drawn in black, never in the theme's text colour: it stands on the designed
    // colours of the squares drawn into the box.
    static constexpr QRgb kTextColour = 0x000000;

protected:
    // Draws what the box shows over its background, with `painter` on the drawing area in
    // device-independent pixels.
    virtual void drawContents(QPainter& painter) const;
    virtual bool hasContents() const { return false; }
    // What a paint shows of the contents: picture(), or a drawing of it kept from before.
    virtual QImage shownPicture() const { return picture(); }
    // Drawing helpers in logical units for drawContents.
    void fillBox(QPainter& painter, const QRectF& logical, QColor colour) const;
    void print(QPainter& painter, QPointF logical, const QString& text, double points) const;

    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr double kUnits = 100.0;

    QColor background_;
};

}  // namespace pylko
