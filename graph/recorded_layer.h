#pragma once
// A layer of the graph as a list of drawing operations: drawing on it
// records each operation with the pen, fill and font it was drawn with, and
// replaying it draws exactly that on a real surface. Two layers with equal
// lists draw the same pixels, which is what lets a window keep a drawn layer
// and skip drawing it again. Text is measured by the real surface.
#include "graph/drawing_surface.h"

#include <QRectF>
#include <vector>

class RecordedLayer final : public DrawingSurface {
public:
    // Starts with the surface's pen, fill, font and text position, with no
    // operations: a layer that goes on from another layer starts where that
    // one ends, and measures text on the same real surface.
    explicit RecordedLayer(DrawingSurface& measuredOn);
    static RecordedLayer After(const RecordedLayer& previous);
    RecordedLayer(const RecordedLayer&) = delete;
    RecordedLayer& operator=(const RecordedLayer&) = delete;
    RecordedLayer(RecordedLayer&&) = default;

    // Draws the operations that reach into `only` (twips; empty: all of them).
    void ReplayOn(DrawingSurface& target, const QRectF& only = QRectF()) const;
    // Everything the layer draws lies inside, in twips, lines' widths included.
    QRectF Bounds(double twipsPerDrawWidth) const;
    bool SameDrawingAs(const RecordedLayer& other) const {
        return this == &other || ops_ == other.ops_;
    }
    // Where the two drawings may differ (twips): around every operation that
    // the other layer does not draw at the same place in its list. Elsewhere
    // both draw the same operations in the same order, so the same pixels.
    QRectF DifferenceFrom(const RecordedLayer& other, double twipsPerDrawWidth) const;

    double Width() const override { return surface_->Width(); }
    double Height() const override { return surface_->Height(); }
    void Line(double x1, double y1, double x2, double y2) override;
    void Box(double x1, double y1, double x2, double y2) override;
    void FilledBox(double x1, double y1, double x2, double y2, Rgb colour) override;
    void Circle(double x, double y, double radius, Rgb outline) override;
    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text) const override;

protected:
    void DoClear() override;
    void DrawText(double x, double y, const QString& text) override;
    double LineHeight() const override { return TextHeight(QString()); }

private:
    enum class Kind { Line, Box, FilledBox, Circle, Text, Clear };
    struct Op {
        Kind kind;
        double x1, y1, x2, y2;
        Rgb colour;
        QString text;
        Rgb fore, fill;
        bool fillSolid, bold, italic;
        int width;
        double fontSize;
        QString fontName;
        friend bool operator==(const Op&, const Op&) = default;
    };
    QRectF OpBounds(const Op& op, double twipsPerDrawWidth) const;
    void Add(Kind kind, double x1, double y1, double x2, double y2, Rgb colour = {},
             const QString& text = {});
    // The real surface measures text in this layer's font.
    void MeasureInMyFont() const;

    DrawingSurface* surface_;
    std::vector<Op> ops_;
};
