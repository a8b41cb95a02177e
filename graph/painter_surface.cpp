#include "graph/painter_surface.h"

#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace {
constexpr int kDotsPerMeterAt96Dpi = 3780;

QPointF Px(double x, double y) { return {x / kTwipsPerPixel, y / kTwipsPerPixel}; }

QRectF PxRect(double x1, double y1, double x2, double y2) {
    return QRectF(Px(x1, y1), Px(x2, y2)).normalized();
}
} // namespace

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
Rgb ToRgb(const QColor& c) { return {c.red(), c.green(), c.blue()}; }

PainterSurface::PainterSurface(const QSize& pixels, const QColor& background, qreal pixelRatio)
    : background_(background) {
    Resize(pixels, pixelRatio);
}

void PainterSurface::Resize(const QSize& pixels, qreal pixelRatio) {
    Flush();
    const qreal ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    image_ = QImage(pixels * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    // 96 dots per inch in logical pixels; the painter scales by the ratio.
    image_.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    image_.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    image_.fill(background_);
    faces_.clear(); // measured on the image they were made for
}

QSize PainterSurface::LogicalSize() const {
    return (QSizeF(image_.size()) / image_.devicePixelRatio()).toSize();
}

double PainterSurface::Width() const { return PixelsToTwips(LogicalSize().width()); }

void PainterSurface::DoClear() {
    Flush();
    image_.fill(background_);
}

// One painter for a whole drawing: it ends only when the image is read or
// replaced, not after each line.
QPainter& PainterSurface::Painter() {
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        ApplyClip();
    }
    return painter_;
}

void PainterSurface::ApplyClip() {
    if (!painter_.isActive()) return;
    if (clip_.isEmpty())
        painter_.setClipping(false);
    else
        painter_.setClipRect(clip_);
}

void PainterSurface::Flush() const {
    if (painter_.isActive()) painter_.end();
}

// The device pixels that hold the region (twips), whole pixels outward.
QRect PainterSurface::DeviceRect(const QRectF& twips) const {
    const qreal ratio = image_.devicePixelRatio();
    const QRectF px(twips.topLeft() / kTwipsPerPixel * ratio,
                    twips.size() / kTwipsPerPixel * ratio);
    return QRect(QPoint(int(std::floor(px.left())), int(std::floor(px.top()))),
                 QPoint(int(std::ceil(px.right())), int(std::ceil(px.bottom()))))
        .intersected(image_.rect());
}

void PainterSurface::SetClip(const QRectF& twips) {
    const QRect device = DeviceRect(twips);
    const qreal ratio = image_.devicePixelRatio();
    clip_ = QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                   device.height() / ratio);
    ApplyClip();
}

void PainterSurface::ClearClip() {
    clip_ = QRectF();
    ApplyClip();
}

void PainterSurface::CopyRegionFrom(const QImage& source, const QRectF& twips) {
    if (source.size() != image_.size() || source.format() != image_.format()) return;
    Flush();
    const QRect device = DeviceRect(twips);
    if (device.isEmpty()) return;
    // One look at each image's rows: scanLine() checks for sharing at every call.
    uchar* to = image_.bits() + device.top() * image_.bytesPerLine() + device.left() * 4;
    const uchar* from =
        source.constBits() + device.top() * source.bytesPerLine() + device.left() * 4;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        std::memcpy(to, from, size_t(device.width()) * 4);
        to += image_.bytesPerLine();
        from += source.bytesPerLine();
    }
}

void PainterSurface::Line(double x1, double y1, double x2, double y2) {
    QPainter& p = Painter();
    p.setPen(QPen(ToQColor(ForeColor()), DrawWidth()));
    p.drawLine(Px(x1, y1), Px(x2, y2));
}

void PainterSurface::Box(double x1, double y1, double x2, double y2) {
    QPainter& p = Painter();
    p.setPen(QPen(ToQColor(ForeColor()), DrawWidth()));
    p.setBrush(FillSolid() ? QBrush(ToQColor(FillColor())) : QBrush(Qt::NoBrush));
    p.drawRect(PxRect(x1, y1, x2, y2));
}

void PainterSurface::FilledBox(double x1, double y1, double x2, double y2, Rgb colour) {
    QPainter& p = Painter();
    p.setPen(QPen(ToQColor(colour), DrawWidth()));
    p.setBrush(ToQColor(colour));
    p.drawRect(PxRect(x1, y1, x2, y2));
}

void PainterSurface::Circle(double x, double y, double radius, Rgb outline) {
    QPainter& p = Painter();
    p.setPen(QPen(ToQColor(outline), DrawWidth()));
    p.setBrush(FillSolid() ? QBrush(ToQColor(FillColor())) : QBrush(Qt::NoBrush));
    const double r = radius / kTwipsPerPixel;
    p.drawEllipse(Px(x, y), r, r);
}

QFont PainterSurface::CurrentFont() const {
    QFont f = baseFont_;
    if (!FontName().isEmpty()) f.setFamily(FontName());
    f.setPointSizeF(FontSize());
    f.setBold(FontBold());
    f.setItalic(FontItalic());
    return f;
}

PainterSurface::Face& PainterSurface::CurrentFace() const {
    const FaceKey key{FontName(), FontSize(), FontBold(), FontItalic()};
    auto found = faces_.find(key);
    if (found == faces_.end()) {
        const QFont font = CurrentFont();
        const QFontMetricsF metrics(font, &image_);
        found =
            faces_.emplace(key, Face{font, metrics.ascent(), metrics.height(), metrics, {}}).first;
    }
    return found->second;
}

double PainterSurface::Height() const { return PixelsToTwips(LogicalSize().height()); }

void PainterSurface::DrawText(double x, double y, const QString& text) {
    QPainter& p = Painter();
    const Face& face = CurrentFace();
    p.setFont(face.font);
    p.setPen(ToQColor(ForeColor()));
    const QPointF topLeft = Px(x, y);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + face.ascent), text);
}

double PainterSurface::LineHeight() const { return CurrentFace().height * kTwipsPerPixel; }

double PainterSurface::TextWidth(const QString& text) const {
    Face& face = CurrentFace();
    const auto known = face.widths.constFind(text);
    if (known != face.widths.cend()) return *known;
    // Bounded: the texts of a drawing are few, but a pilot's typing is not.
    if (face.widths.size() >= 4096) face.widths.clear();
    const double width = face.metrics.horizontalAdvance(text) * kTwipsPerPixel;
    face.widths.insert(text, width);
    return width;
}

// The height of a line of text in the current font.
double PainterSurface::TextHeight(const QString&) const { return LineHeight(); }
