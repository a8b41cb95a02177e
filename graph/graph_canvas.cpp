#include "graph/graph_canvas.h"

#include <QEvent>
#include <QPainter>

GraphCanvas::GraphCanvas(const QSize& pixels, QWidget* parent)
    : QWidget(parent), surface_(pixels, palette().color(QPalette::Window), devicePixelRatioF()) {
    resize(pixels);
    // The image covers the whole widget: nothing needs filling beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.SetBaseFont(font());
}

void GraphCanvas::paintEvent(QPaintEvent*) {
    if (beforePaint_) beforePaint_();
    QPainter p(this);
    p.drawImage(0, 0, surface_.Image());
}

void GraphCanvas::resizeEvent(QResizeEvent*) { FitImage(); }

// Once shown, the widget knows the pixel ratio of its screen.
void GraphCanvas::showEvent(QShowEvent*) { FitImage(); }

void GraphCanvas::FitImage() {
    if (surface_.LogicalSize() == size() &&
        surface_.Image().devicePixelRatio() == devicePixelRatioF())
        return;
    surface_.Resize(size(), devicePixelRatioF());
    if (redraw_) redraw_();
    update();
}
