#include "graph/page_surface.h"

#include "graph/painter_surface.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace {
constexpr double kTwipsPerInch = 1440;
}

PageSurface::PageSurface(QPaintDevice* device, const QColor& background)
    : device_(device), scale_(device->logicalDpiX() / kTwipsPerInch), background_(background) {
    painter_.begin(device_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

PageSurface::~PageSurface() {
    if (painter_.isActive()) painter_.end();
}

double PageSurface::Width() const { return device_->width() / scale_; }

double PageSurface::Height() const { return device_->height() / scale_; }

QPen PageSurface::Pen(Rgb colour) const {
    // A width of n is n pixels of a 96-dpi screen, whatever the device.
    QPen pen(ToQColor(colour), DrawWidth() * kTwipsPerPixel * scale_);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PageSurface::DoClear() {
    painter_.fillRect(QRectF(0, 0, device_->width(), device_->height()), background_);
}

void PageSurface::Line(double x1, double y1, double x2, double y2) {
    painter_.setPen(Pen(ForeColor()));
    painter_.drawLine(Device(x1, y1), Device(x2, y2));
}

void PageSurface::Box(double x1, double y1, double x2, double y2) {
    painter_.setPen(Pen(ForeColor()));
    painter_.setBrush(FillSolid() ? QBrush(ToQColor(FillColor())) : QBrush());
    painter_.drawRect(QRectF(Device(x1, y1), Device(x2, y2)).normalized());
}

void PageSurface::FilledBox(double x1, double y1, double x2, double y2, Rgb colour) {
    painter_.setPen(Pen(colour));
    painter_.setBrush(ToQColor(colour));
    painter_.drawRect(QRectF(Device(x1, y1), Device(x2, y2)).normalized());
}

void PageSurface::Circle(double x, double y, double radius, Rgb outline) {
    painter_.setPen(Pen(outline));
    painter_.setBrush(FillSolid() ? QBrush(ToQColor(FillColor())) : QBrush());
    painter_.drawEllipse(Device(x, y), radius * scale_, radius * scale_);
}

QFont PageSurface::CurrentFont() const {
    QFont f(FontName().isEmpty() ? QFont().family() : FontName());
    f.setPointSizeF(FontSize());
    f.setBold(FontBold());
    f.setItalic(FontItalic());
    return f;
}

void PageSurface::DrawText(double x, double y, const QString& text) {
    const QFont font = CurrentFont();
    painter_.setFont(font);
    painter_.setPen(ToQColor(ForeColor()));
    const QFontMetricsF metrics(font, device_);
    const QPointF topLeft = Device(x, y);
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

double PageSurface::LineHeight() const {
    return QFontMetricsF(CurrentFont(), device_).height() / scale_;
}

double PageSurface::TextWidth(const QString& text) const {
    return QFontMetricsF(CurrentFont(), device_).horizontalAdvance(text) / scale_;
}

// The height of a line of text in the current font, as a printer measures it.
double PageSurface::TextHeight(const QString&) const { return LineHeight(); }

void PageSurface::EndDoc() {
    if (painter_.isActive()) endFailed_ = !painter_.end();
}
