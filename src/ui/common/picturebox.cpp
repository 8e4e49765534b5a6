// SPDX-License-Identifier: MIT
#include "ui/common/picturebox.h"

#include <QPainter>

#include "ui/common/design.h"
#include "ui/common/fontfit.h"

namespace pylko {

// Maps a logical grid onto the pixel area the frame leaves, so children and drawing scale
// together. Children are placed in widget pixels, which include the border's offset, while
// drawContents works in an image whose origin is the drawing area's own corner. A paint copies
// such an image to the widget, then draws the frame.
PictureBox::PictureBox(const QRect& geometry, QColor background, QWidget* parent)
    : QFrame(parent), background_(background) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setGeometry(geometry);
    // Qt no longer clears the widget before a paint, so paintEvent must cover the whole drawing
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPointF PictureBox::toPixels(QPointF logical) const {
    const QRect area = contentsRect();
    return {area.x() + logical.x() * scaleX(), area.y() + logical.y() * scaleY()};
}

void PictureBox::resizeChild(QWidget* child, double width, double height) const {
    child->resize(design::wholePixels(width * scaleX()), design::wholePixels(height * scaleY()));
}

void PictureBox::moveChild(QWidget* child, double left, double top) const {
    const QPointF px = toPixels({left, top});
    child->move(design::wholePixels(px.x()), design::wholePixels(px.y()));
}

// Reads the snapped geometry, so the result can differ from what was asked: at 2.5 pixels a unit,
// a width of 5 asks for 12.5 pixels, and a child 12 pixels wide reads back as 4.8.
QRectF PictureBox::logicalGeometry(const QWidget* child) const {
    const QRect area = contentsRect();
    const QRect g = child->geometry();
    return {(g.x() - area.x()) / scaleX(), (g.y() - area.y()) / scaleY(), g.width() / scaleX(),
            g.height() / scaleY()};
}

// The drawing is made in an image of the device's resolution, so that it stays sharp on a
// high-DPI screen and its text is laid out the same on every screen.
QImage PictureBox::picture() const {
    const qreal ratio = devicePixelRatioF();
    QImage image(contentsRect().size() * ratio, QImage::Format_RGB32);
    // Set before the painter opens, so that drawContents can use the same device-independent
    // coordinates on every screen.
    image.setDevicePixelRatio(ratio);
    image.fill(background_);
    QPainter painter(&image);
    drawContents(painter);
    return image;
}

void PictureBox::drawContents(QPainter&) const {}

void PictureBox::fillBox(QPainter& painter, const QRectF& logical, QColor colour) const {
    painter.fillRect(QRectF(logical.x() * scaleX(), logical.y() * scaleY(),
                            logical.width() * scaleX(), logical.height() * scaleY()),
                     colour);
}

void PictureBox::print(QPainter& painter, QPointF logical, const QString& text,
                       double points) const {
    painter.setFont(design::font(points));
    painter.setPen(QColor(kTextColour));
    const QPointF at(logical.x() * scaleX(), logical.y() * scaleY());
    painter.drawText(QRectF(at, QSizeF(contentsRect().size())), Qt::AlignLeft | Qt::AlignTop, text);
}

double PictureBox::fittingPoints(const QString& text, double points, double logicalWidth) const {
    return fontfit::fittingPoints(text, points, logicalWidth * scaleX(), this);
}

// A box that draws nothing (the board area) only fills its background.
void PictureBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        if (hasContents()) {
            painter.drawImage(contentsRect().topLeft(), shownPicture());
        } else {
            painter.fillRect(contentsRect(), background_);
        }
    }
    // The frame comes last, once the block above has ended its painter: a widget takes only one
    // active painter at a time.
    QFrame::paintEvent(event);
}

}  // namespace pylko
