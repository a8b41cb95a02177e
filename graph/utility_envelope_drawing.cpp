#include "graph/utility_envelope_drawing.h"

#include "calculator/app_state.h"
#include "graph/graph_geometry.h"

#include <QPointF>
#include <algorithm>
#include <cmath>

namespace {
// The points before the ending arm of 0.
int PointCount(const QVector<double>& arms, const QVector<double>& weights) {
    const int n = int(std::min(arms.size(), weights.size()));
    int last = 0;
    while (last < n && arms[last] != 0) ++last;
    return last;
}

// The outline through the first `last` points, closed as the normal
// envelope is: from the forward arm at the envelope's foot (its first
// point's weight, the basic empty weight) up to the first point, and from
// the last point down to the foot at the aft arm. A side is left out where
// its point lies on the foot already.
QVector<QPointF> ClosedOutline(const QVector<double>& arms, const QVector<double>& weights,
                               int last) {
    QVector<QPointF> outline;
    if (last == 0) return outline;
    const QVector<double>& footWeights = App().EnvelopeWeights;
    const double foot = footWeights.isEmpty() ? weights[0] : footWeights[0];
    if (weights[0] > foot) outline << QPointF(arms[0], foot);
    for (int i = 0; i < last; ++i) outline << QPointF(arms[i], weights[i]);
    if (weights[last - 1] > foot) outline << QPointF(arms[last - 1], foot);
    return outline;
}

// The screen points of the outline's edges, one edge after another, each
// as the normal envelope's edges are drawn.
QVector<QPointF> OnScreen(const QVector<QPointF>& outline) {
    QVector<QPointF> points;
    for (int i = 0; i + 1 < outline.size(); ++i) {
        const QVector<QPointF> edge =
            EdgeOnScreen(outline[i].x(), outline[i].y(), outline[i + 1].x(), outline[i + 1].y());
        points += i == 0 ? edge : edge.mid(1);
    }
    return points;
}

// A dashed line from (x1, y1) to (x2, y2); `phase` is how far into the
// dash pattern the line starts, and is carried on to the next line so that
// the pattern runs on round the corners.
void DashedLine(DrawingSurface& g, double x1, double y1, double x2, double y2, double& phase) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (length == 0) return;
    const double period = kUtilityDash + kUtilityGap;
    double at = 0;
    while (at < length) {
        const double inPeriod = std::fmod(phase + at, period);
        const bool drawn = inPeriod < kUtilityDash;
        const double step =
            std::min(length - at, drawn ? kUtilityDash - inPeriod : period - inPeriod);
        if (drawn) {
            const double t0 = at / length, t1 = (at + step) / length;
            g.Line(x1 + (x2 - x1) * t0, y1 + (y2 - y1) * t0, x1 + (x2 - x1) * t1,
                   y1 + (y2 - y1) * t1);
        }
        at += step;
    }
    phase = std::fmod(phase + length, period);
}
} // namespace

void DrawUtilityEnvelope(DrawingSurface& g, const QVector<double>& arms,
                         const QVector<double>& weights, bool crosses) {
    const Rgb colour = g.ForeColor();
    const int width = g.DrawWidth();
    const int last = PointCount(arms, weights);
    g.SetForeColor(kUtilityEnvelopeColour);
    g.SetDrawWidth(2);
    const QVector<QPointF> outline = OnScreen(ClosedOutline(arms, weights, last));
    for (int i = 0; i + 1 < outline.size(); ++i)
        g.Line(outline[i].x(), outline[i].y(), outline[i + 1].x(), outline[i + 1].y());
    if (crosses) {
        g.SetForeColor(kRed);
        g.SetDrawWidth(1);
        for (int i = 0; i < last; ++i) {
            const double x = PointToScreenX(arms[i], weights[i]);
            const double y = WeightToScreenY(weights[i]);
            g.Line(x - 100, y - 100, x + 100, y + 100);
            g.Line(x - 100, y + 100, x + 100, y - 100);
        }
    }
    g.SetForeColor(colour);
    g.SetDrawWidth(width);
}

double UtilityLegendRight() {
    const AppState& s = App();
    return s.GraphLeft + 1.12 * s.GraphWidth - kUtilityLegendMargin;
}

void DrawUtilityCategory(DrawingSurface& g, const QVector<double>& arms,
                         const QVector<double>& weights, Rgb labelColour) {
    const int last = PointCount(arms, weights);
    if (last == 0) return;
    const AppState& s = App();
    const Rgb colour = g.ForeColor();
    const int width = g.DrawWidth();
    const double size = g.FontSize();
    const double textX = g.CurrentX(), textY = g.CurrentY();
    g.SetForeColor(kUtilityEnvelopeColour);
    g.SetDrawWidth(2);
    double phase = 0;
    const QVector<QPointF> outline = OnScreen(ClosedOutline(arms, weights, last));
    for (int i = 0; i + 1 < outline.size(); ++i)
        DashedLine(g, outline[i].x(), outline[i].y(), outline[i + 1].x(), outline[i + 1].y(),
                   phase);

    // The legend on the line of the arm axis title, which is centred on the
    // plot: at the right end of the white label room, which reaches 12 % of
    // the plot's width beyond it, so that a long title on a narrow page
    // graph still clears it.
    g.SetFontSize(kGraphScalePoints);
    const double textLeft = UtilityLegendRight() - g.TextWidth(kUtilityLegend);
    const double sampleLeft = textLeft - kUtilityGap - kUtilityLegendSample;
    const double top = WeightToScreenY(s.GraphMinWeight) + 0.05 * s.GraphHeight;
    const double middle = top + g.TextHeight(kUtilityLegend) / 2;
    phase = 0;
    DashedLine(g, sampleLeft, middle, sampleLeft + kUtilityLegendSample, middle, phase);
    g.SetForeColor(labelColour);
    g.SetCurrentX(textLeft);
    g.SetCurrentY(top);
    g.PrintKeep(kUtilityLegend);

    g.SetCurrentX(textX);
    g.SetCurrentY(textY);
    g.SetFontSize(size);
    g.SetForeColor(colour);
    g.SetDrawWidth(width);
}
