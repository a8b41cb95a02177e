#pragma once
// The drawing surface over QPainter: everything is drawn into a backing
// image, which the window shows (or a page prints).
#include "graph/drawing_surface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <map>
#include <tuple>

class PainterSurface final : public DrawingSurface {
public:
    // pixels: the size in logical pixels; the image holds pixelRatio times as
    // many, so the drawing is crisp on a scaled screen.
    PainterSurface(const QSize& pixels, const QColor& background, qreal pixelRatio = 1.0);

    // What is drawn so far (the drawing's painter ends here).
    const QImage& Image() const {
        Flush();
        return image_;
    }
    // Makes a new, empty image of this size; pen and fill settings stay.
    void Resize(const QSize& pixels, qreal pixelRatio);
    QSize LogicalSize() const;
    qreal PixelRatio() const { return image_.devicePixelRatio(); }
    const QFont& BaseFont() const { return baseFont_; }
    void SetBaseFont(const QFont& font) {
        baseFont_ = font;
        faces_.clear();
    }
    // Copies the pixels of the region (twips) from an image of the same size.
    void CopyRegionFrom(const QImage& source, const QRectF& twips);
    // Drawing lands only inside the region (twips, the same whole pixels as
    // CopyRegionFrom) until the clip is cleared.
    void SetClip(const QRectF& twips);
    void ClearClip();

    double Width() const override;
    double Height() const override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double x1, double y1, double x2, double y2) override;
    void FilledBox(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Circle(double x, double y, double radius, Rgb outline) override;
    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text) const override;

protected:
    void DoClear() override;
    void DrawText(double x, double y, const QString& text) override;
    double LineHeight() const override;

private:
    // A face as the drawing sets it, with its measures. The graph measures
    // the same texts in the same faces at every keystroke (the scales'
    // labels), so widths are kept by text.
    struct Face {
        QFont font;
        double ascent = 0, height = 0; // logical pixels
        QFontMetricsF metrics;
        QHash<QString, double> widths; // twips
    };
    using FaceKey = std::tuple<QString, double, bool, bool>;
    Face& CurrentFace() const;
    QFont CurrentFont() const;
    QRect DeviceRect(const QRectF& twips) const;
    // The painter on the image, clipped when a clip is set.
    QPainter& Painter();
    void ApplyClip();
    void Flush() const;

    QImage image_;
    QColor background_;
    QFont baseFont_;
    QRectF clip_; // logical pixels; empty: no clip
    mutable QPainter painter_;
    mutable std::map<FaceKey, Face> faces_;
};

QColor ToQColor(Rgb c);
Rgb ToRgb(const QColor& c);
