#pragma once
// A drawing surface that records what is drawn on it, in twips.
#include "graph/drawing_surface.h"

#include <QStringList>
#include <vector>

struct DrawnOp {
    QString kind; // "line", "box", "filledbox", "circle", "text"
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb colour;     // foreground, box colour or circle outline
    int width = 1;  // line width at the time
    QString text;
};

class RecordingSurface final : public DrawingSurface {
public:
    explicit RecordingSurface(double widthTwips = 12330, double heightTwips = 9030)
        : width_(widthTwips), height_(heightTwips) {}
    std::vector<DrawnOp> ops;

    std::vector<DrawnOp> Of(const QString& kind) const {
        std::vector<DrawnOp> out;
        for (const DrawnOp& op : ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    std::vector<DrawnOp> LinesIn(Rgb colour) const {
        std::vector<DrawnOp> out;
        for (const DrawnOp& op : ops)
            if (op.kind == "line" && op.colour == colour) out.push_back(op);
        return out;
    }

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void Line(double x1, double y1, double x2, double y2) override {
        ops.push_back({"line", x1, y1, x2, y2, ForeColor(), DrawWidth(), {}});
    }
    void Box(double x1, double y1, double x2, double y2) override {
        ops.push_back({"box", x1, y1, x2, y2, ForeColor(), DrawWidth(), {}});
    }
    void FilledBox(double x1, double y1, double x2, double y2, Rgb c) override {
        ops.push_back({"filledbox", x1, y1, x2, y2, c, DrawWidth(), {}});
    }
    void Circle(double x, double y, double r, Rgb outline) override {
        ops.push_back({"circle", x, y, r, 0, outline, DrawWidth(), {}});
    }
    // Ten twips a character: enough to place a centred title.
    double TextWidth(const QString& text) const override { return 10.0 * text.size(); }
    double TextHeight(const QString&) const override { return 200; }

protected:
    void DoClear() override { ops.clear(); }
    void DrawText(double x, double y, const QString& text) override {
        ops.push_back({"text", x, y, 0, 0, ForeColor(), DrawWidth(), text});
    }
    double LineHeight() const override { return 200; }

private:
    double width_;
    double height_;
};
