#pragma once
// A widget whose drawing persists: it shows the backing image of its
// drawing surface, so the graph is drawn once per change, not per repaint.
#include "graph/painter_surface.h"

#include <QWidget>

class GraphCanvas : public QWidget {
public:
    explicit GraphCanvas(const QSize& pixels, QWidget* parent = nullptr);
    PainterSurface& Surface() { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PainterSurface surface_;
};
