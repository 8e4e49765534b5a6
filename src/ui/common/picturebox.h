// A picture box: a sunken frame whose drawing area has its own logical coordinates and
// keeps what is drawn into it in an image of its own.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QRectF>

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

    // The kept image: cleared to the background, drawn into, copied from another box. Text is
    // drawn in black, never in the theme's text colour: it stands on the designed colours of
    // the squares drawn into the box.
    void cls();
    void fillBox(const QRectF& logical, QColor colour);
    void print(QPointF logical, const QString& text, double points);
    static constexpr QRgb kTextColour = 0x000000;
    // `points` when `text` at that size is no wider than `logicalWidth`, else the largest
    // smaller size at which it is.
    double fittingPoints(const QString& text, double points, double logicalWidth) const;
    QImage picture() const { return image_.isNull() ? blankImage() : image_; }
    void setPicture(const QImage& picture);

signals:
    // The box is about to be painted on a screen of another resolution than its image's (it
    // moved to another screen): whoever drew the image can draw it again, sharp. Otherwise
    // the old image is scaled.
    void resolutionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr double kUnits = 100.0;
    QImage blankImage() const;
    QImage& image();

    QColor background_;
    QImage image_;
};
