#include "graph/graph_canvas.h"

#include <QPainter>

GraphCanvas::GraphCanvas(const QSize& pixels, QWidget* parent)
    : QWidget(parent), surface_(pixels, palette().color(QPalette::Window)) {
    setFixedSize(pixels);
    surface_.SetBaseFont(font());
}

void GraphCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface_.Image());
}
