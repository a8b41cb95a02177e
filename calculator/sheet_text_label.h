#pragma once
// A label of the loading sheet. The sheet's cells share their borders, so a
// cell is repainted for the pixel of border that a changed neighbour
// overlaps at every keystroke; such a repaint draws the frame alone, since
// the text lies inside the frame and would be laid out only to be clipped.
#include <QLabel>

class SheetTextLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
