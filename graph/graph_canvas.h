#pragma once
// A widget whose drawing persists: it shows the backing image of its
// drawing surface, so the graph is drawn once per change, not per repaint.
// The image follows the widget's size and the screen's pixel ratio.
#include "graph/painter_surface.h"

#include <QWidget>
#include <functional>

class GraphCanvas : public QWidget {
public:
    explicit GraphCanvas(const QSize& pixels, QWidget* parent = nullptr);
    PainterSurface& Surface() { return surface_; }
    // Runs after the image was remade empty (a new size or pixel ratio).
    void SetRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    // Runs before the image is shown: a drawing made while the widget was
    // hidden is put on the image then.
    void SetBeforePaint(std::function<void()> beforePaint) {
        beforePaint_ = std::move(beforePaint);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FitImage();

    PainterSurface surface_;
    std::function<void()> redraw_, beforePaint_;
};
