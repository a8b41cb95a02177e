#pragma once
// The drawing surface over one QPainter held for the whole page, on any
// paint device: a preview page, a printer or a PDF. Twips are scaled by the
// device's own resolution, so a page looks the same at 96 or 600 dots per
// inch, and a line of width 1 is as wide as one pixel of a 96-dpi screen.
#include "graph/drawing_surface.h"

#include <QColor>
#include <QFont>
#include <QPainter>

class QPaintDevice;

class PageSurface final : public DrawingSurface {
public:
    explicit PageSurface(QPaintDevice* device, const QColor& background = Qt::white);
    ~PageSurface() override;
    PageSurface(const PageSurface&) = delete;
    PageSurface& operator=(const PageSurface&) = delete;

    bool IsActive() const { return painter_.isActive(); }
    // The device refused the end of the document (a PDF or print job that
    // could not be finished).
    bool EndFailed() const { return endFailed_; }

    double Width() const override;
    double Height() const override;
    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double x1, double y1, double x2, double y2) override;
    void FilledBox(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Circle(double x, double y, double radius, Rgb outline) override;
    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text) const override;
    void EndDoc() override;

protected:
    void DoClear() override;
    void DrawText(double x, double y, const QString& text) override;
    double LineHeight() const override;

private:
    QPointF Device(double x, double y) const { return {x * scale_, y * scale_}; }
    QPen Pen(Rgb colour) const;
    QFont CurrentFont() const;

    QPaintDevice* device_;
    QPainter painter_;
    double scale_; // device pixels per twip
    QColor background_;
    bool endFailed_ = false;
};
