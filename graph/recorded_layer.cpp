#include "graph/recorded_layer.h"

#include "platform/twips.h"

#include <algorithm>

RecordedLayer::RecordedLayer(DrawingSurface& measuredOn) : surface_(&measuredOn) {
    CopyStateFrom(measuredOn);
}

RecordedLayer RecordedLayer::After(const RecordedLayer& previous) {
    RecordedLayer next(*previous.surface_);
    next.CopyStateFrom(previous);
    return next;
}

void RecordedLayer::Add(Kind kind, double x1, double y1, double x2, double y2, Rgb colour,
                        const QString& text) {
    ops_.push_back({kind, x1, y1, x2, y2, colour, text, ForeColor(), FillColor(), FillSolid(),
                    FontBold(), FontItalic(), DrawWidth(), FontSize(), FontName()});
}

void RecordedLayer::Line(double x1, double y1, double x2, double y2) {
    Add(Kind::Line, x1, y1, x2, y2);
}
void RecordedLayer::Box(double x1, double y1, double x2, double y2) {
    Add(Kind::Box, x1, y1, x2, y2);
}
void RecordedLayer::FilledBox(double x1, double y1, double x2, double y2, Rgb colour) {
    Add(Kind::FilledBox, x1, y1, x2, y2, colour);
}
void RecordedLayer::Circle(double x, double y, double radius, Rgb outline) {
    Add(Kind::Circle, x, y, radius, 0, outline);
}
void RecordedLayer::DoClear() { Add(Kind::Clear, 0, 0, 0, 0); }
void RecordedLayer::DrawText(double x, double y, const QString& text) {
    Add(Kind::Text, x, y, TextWidth(text), TextHeight(text), {}, text);
}

void RecordedLayer::MeasureInMyFont() const {
    surface_->SetFontName(FontName());
    surface_->SetFontSize(FontSize());
    surface_->SetFontBold(FontBold());
    surface_->SetFontItalic(FontItalic());
}

double RecordedLayer::TextWidth(const QString& text) const {
    MeasureInMyFont();
    return surface_->TextWidth(text);
}

double RecordedLayer::TextHeight(const QString& text) const {
    MeasureInMyFont();
    return surface_->TextHeight(text);
}

void RecordedLayer::ReplayOn(DrawingSurface& g, const QRectF& only) const {
    for (const Op& op : ops_) {
        if (!only.isEmpty() && !OpBounds(op, kTwipsPerPixel).intersects(only)) continue;
        g.SetForeColor(op.fore);
        g.SetFillColor(op.fill);
        g.SetFillSolid(op.fillSolid);
        g.SetDrawWidth(op.width);
        g.SetFontName(op.fontName);
        g.SetFontSize(op.fontSize);
        g.SetFontBold(op.bold);
        g.SetFontItalic(op.italic);
        switch (op.kind) {
        case Kind::Line:
            g.Line(op.x1, op.y1, op.x2, op.y2);
            break;
        case Kind::Box:
            g.Box(op.x1, op.y1, op.x2, op.y2);
            break;
        case Kind::FilledBox:
            g.FilledBox(op.x1, op.y1, op.x2, op.y2, op.colour);
            break;
        case Kind::Circle:
            g.Circle(op.x1, op.y1, op.x2, op.colour);
            break;
        case Kind::Clear:
            g.Clear();
            break;
        case Kind::Text:
            g.SetCurrentX(op.x1);
            g.SetCurrentY(op.y1);
            g.PrintKeep(op.text);
            break;
        }
    }
    g.CopyStateFrom(*this);
}

QRectF RecordedLayer::OpBounds(const Op& op, double twipsPerDrawWidth) const {
    QRectF r;
    switch (op.kind) {
    case Kind::Circle:
        r = QRectF(op.x1 - op.x2, op.y1 - op.x2, 2 * op.x2, 2 * op.x2);
        break;
    case Kind::Text:
        r = QRectF(op.x1, op.y1, op.x2, op.y2);
        break;
    case Kind::Clear:
        return QRectF(0, 0, Width(), Height());
    default:
        r = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
        break;
    }
    const double pad = (op.width + 2) * twipsPerDrawWidth;
    return r.adjusted(-pad, -pad, pad, pad);
}

QRectF RecordedLayer::Bounds(double twipsPerDrawWidth) const {
    QRectF all;
    for (const Op& op : ops_) all = all.united(OpBounds(op, twipsPerDrawWidth));
    return all;
}

QRectF RecordedLayer::DifferenceFrom(const RecordedLayer& other, double twipsPerDrawWidth) const {
    QRectF differs;
    if (this == &other) return differs;
    for (std::size_t i = 0; i < std::max(ops_.size(), other.ops_.size()); ++i) {
        const Op* mine = i < ops_.size() ? &ops_[i] : nullptr;
        const Op* theirs = i < other.ops_.size() ? &other.ops_[i] : nullptr;
        if (mine && theirs && *mine == *theirs) continue;
        if (mine) differs = differs.united(OpBounds(*mine, twipsPerDrawWidth));
        if (theirs) differs = differs.united(other.OpBounds(*theirs, twipsPerDrawWidth));
    }
    return differs;
}
