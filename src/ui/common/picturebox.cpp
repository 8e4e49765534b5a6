#include "ui/common/picturebox.h"

#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "ui/common/design.h"

namespace {

int Round(double v) {
    return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

}  // namespace

PictureBox::PictureBox(const QRect& geometry, QColor background, QWidget* parent)
    : QFrame(parent), background_(background) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setGeometry(geometry);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPointF PictureBox::ToPixels(QPointF logical) const {
    const QRect area = contentsRect();
    return {area.x() + logical.x() * ScaleX(), area.y() + logical.y() * ScaleY()};
}

void PictureBox::ResizeChild(QWidget* child, double width, double height) const {
    child->resize(Round(width * ScaleX()), Round(height * ScaleY()));
}

void PictureBox::MoveChild(QWidget* child, double left, double top) const {
    const QPointF px = ToPixels({left, top});
    child->move(Round(px.x()), Round(px.y()));
}

QRectF PictureBox::LogicalGeometry(const QWidget* child) const {
    const QRect area = contentsRect();
    const QRect g = child->geometry();
    return {(g.x() - area.x()) / ScaleX(), (g.y() - area.y()) / ScaleY(), g.width() / ScaleX(),
            g.height() / ScaleY()};
}

// The image has the device resolution of the screen, so what is drawn stays sharp on a
// high-DPI screen.
QImage PictureBox::BlankImage() const {
    const qreal ratio = devicePixelRatioF();
    QImage image(contentsRect().size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background_);
    return image;
}

void PictureBox::Cls() {
    image_ = BlankImage();
    update();
}

// The image is made on the first drawing: a box that nothing was drawn into (the board area,
// the thumbnails before the first game) shows its background and costs nothing at start-up.
QImage& PictureBox::Image() {
    if (image_.isNull()) {
        image_ = BlankImage();
    }
    return image_;
}

void PictureBox::FillBox(const QRectF& logical, QColor colour) {
    QPainter painter(&Image());
    painter.fillRect(QRectF(logical.x() * ScaleX(), logical.y() * ScaleY(),
                            logical.width() * ScaleX(), logical.height() * ScaleY()),
                     colour);
    update();
}

void PictureBox::Print(QPointF logical, const QString& text, double points) {
    QPainter painter(&Image());
    painter.setFont(design::Font(points));
    painter.setPen(QColor(kTextColour));
    const QPointF at(logical.x() * ScaleX(), logical.y() * ScaleY());
    painter.drawText(QRectF(at, QSizeF(contentsRect().size())), Qt::AlignLeft | Qt::AlignTop, text);
    update();
}

double PictureBox::FittingPoints(const QString& text, double points, double logicalWidth) const {
    const double width = logicalWidth * ScaleX();
    const auto advance = [&](double size) {
        return QFontMetricsF(design::Font(size), this).horizontalAdvance(text);
    };
    const double designed = advance(points);
    if (designed <= width || designed <= 0) {
        return points;
    }
    // Advances grow about in proportion to the size, but hinting rounds them: start from the
    // proportional size and step down until the text fits.
    constexpr double kStep = 0.25;
    double size = std::floor(points * width / designed / kStep) * kStep;
    while (size > kStep && advance(size) > width) {
        size -= kStep;
    }
    return size;
}

void PictureBox::SetPicture(const QImage& picture) {
    image_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    if (!image_.isNull() && image_.devicePixelRatio() != devicePixelRatioF()) {
        emit resolutionChanged();
    }
    {
        QPainter painter(this);
        if (image_.isNull()) {
            painter.fillRect(contentsRect(), background_);
        } else {
            painter.drawImage(contentsRect().topLeft(), image_);
        }
    }
    QFrame::paintEvent(event);
}
