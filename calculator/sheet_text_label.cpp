#include "calculator/sheet_text_label.h"

#include <QPaintEvent>

void SheetTextLabel::paintEvent(QPaintEvent* event) {
    // QLabel draws its text inside the contents rectangle, clipped to it.
    if (!event->region().intersects(contentsRect())) {
        QFrame::paintEvent(event);
        return;
    }
    QLabel::paintEvent(event);
}
