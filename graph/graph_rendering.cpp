#include "graph/graph_rendering.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "graph/graph_geometry.h"
#include "graph/utility_envelope_drawing.h"

#include <algorithm>

void DrawCGGraph(LoadingSheetView& sheet) {
    LoadEnvelope();
    DrawGraphBelowMarker(sheet);
    DrawFlightTrack(sheet);
    DrawCGMarker(sheet);
    DrawScales();
    sheet.CheckEnvelope();
    DrawOffScaleArrows(sheet);
}

GraphPicture CurrentGraphPicture() {
    const AppState& s = App();
    const double L = s.GraphLeft, T = s.GraphTop, W = s.GraphWidth, H = s.GraphHeight;
    return {L - 0.04 * W, T - 0.02 * H, L + W + 0.12 * W, T + H + 0.08 * H};
}

bool MarkShown(double arm, double weight, double halfSize) {
    const AppState& s = App();
    const double across = AxisValue(arm, weight);
    if (across >= AxisMin() && across <= AxisMax() && weight >= s.GraphMinWeight &&
        weight <= s.GraphMaxWeight)
        return true;
    const GraphPicture p = CurrentGraphPicture();
    const double x = AxisToScreenX(across), y = WeightToScreenY(weight);
    return x - halfSize >= p.left && x + halfSize <= p.right && y - halfSize >= p.top &&
           y + halfSize <= p.bottom;
}

namespace {
// The part of the line from (x1, y1) to (x2, y2) inside the picture
// (Liang and Barsky's clipping); false when none is.
bool ClipToPicture(double& x1, double& y1, double& x2, double& y2) {
    const GraphPicture p = CurrentGraphPicture();
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double edges[4][2] = {
        {-dx, x1 - p.left}, {dx, p.right - x1}, {-dy, y1 - p.top}, {dy, p.bottom - y1}};
    for (const auto& [q, r] : edges) {
        if (q == 0) {
            if (r < 0) return false; // parallel to this edge and outside it
            continue;
        }
        const double t = r / q;
        if (q < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 += t0 * dx;
    y1 += t0 * dy;
    return true;
}
} // namespace

void DrawGraphBelowMarker(const LoadingSheetView& sheet) {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    const double L = s.GraphLeft, T = s.GraphTop, W = s.GraphWidth, H = s.GraphHeight;
    // Room for the labels below and to the right of the plot rectangle.
    const GraphPicture picture = CurrentGraphPicture();
    g.FilledBox(picture.left, picture.top, picture.right, picture.bottom, kWhite);
    g.Box(L, T, L + W, T + H);
    DrawEnvelope(sheet);
    DrawUtilityCategory(g, s.UtilityArms, s.UtilityWeights, sheet.LabelTextColour());
}

void DrawEnvelope(const LoadingSheetView& sheet) {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    const QVector<double>& arms = s.EnvelopeArms;
    const QVector<double>& weights = s.EnvelopeWeights;
    for (int i = 0; i + 1 < arms.size(); ++i) {
        if (arms[i + 1] == 0 || weights[i + 1] == 0) break; // the polyline ends at point i
        g.SetDrawWidth(3);
        g.SetForeColor(kBlue);
        const double x = PointToScreenX(arms[i], weights[i]);
        const double y = WeightToScreenY(weights[i]);
        const QVector<QPointF> edge =
            EdgeOnScreen(arms[i], weights[i], arms[i + 1], weights[i + 1]);
        for (int k = 0; k + 1 < edge.size(); ++k)
            g.Line(edge[k].x(), edge[k].y(), edge[k + 1].x(), edge[k + 1].y());
        if (s.GraphEditMode) {
            g.SetForeColor(kRed);
            g.SetDrawWidth(1);
            g.Line(x - 100, y - 100, x + 100, y + 100);
            g.Line(x - 100, y + 100, x + 100, y - 100);
        }
    }
    g.SetDrawWidth(1);
    g.SetForeColor(sheet.LabelTextColour());
}

void DrawFlightTrack(const LoadingSheetView& sheet) {
    const FlightTrack track = sheet.ShownFlightTrack();
    if (!track.shown) return;
    DrawingSurface& g = *App().GraphSurface;
    // The pen and fill go back as they were: the marker and the scales
    // after the track draw exactly as without it.
    const Rgb fore = g.ForeColor(), fill = g.FillColor();
    const int width = g.DrawWidth();
    const bool solid = g.FillSolid();
    g.SetForeColor(kTrackColour);
    g.SetDrawWidth(kTrackWidth);
    g.SetFillSolid(false);
    const double x1 = PointToScreenX(track.takeOffCg, track.takeOffWeight),
                 y1 = WeightToScreenY(track.takeOffWeight);
    const double x2 = PointToScreenX(track.landingCg, track.landingWeight),
                 y2 = WeightToScreenY(track.landingWeight);
    // Only what lies on the graph's picture: the arrows show the rest.
    double cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    if (ClipToPicture(cx1, cy1, cx2, cy2)) g.Line(cx1, cy1, cx2, cy2);
    if (track.zeroFuelShown &&
        MarkShown(track.zeroFuelCg, track.zeroFuelWeight, kZeroFuelDiamondHalf)) {
        const double x = PointToScreenX(track.zeroFuelCg, track.zeroFuelWeight),
                     y = WeightToScreenY(track.zeroFuelWeight);
        const double d = kZeroFuelDiamondHalf;
        g.Line(x, y - d, x + d, y);
        g.Line(x + d, y, x, y + d);
        g.Line(x, y + d, x - d, y);
        g.Line(x - d, y, x, y - d);
    }
    const double h = kLandingSquareHalf;
    if (MarkShown(track.landingCg, track.landingWeight, h)) g.Box(x2 - h, y2 - h, x2 + h, y2 + h);
    if (MarkShown(track.takeOffCg, track.takeOffWeight, kTakeOffRingRadius))
        g.Circle(x1, y1, kTakeOffRingRadius, kTrackColour);
    g.SetForeColor(fore);
    g.SetDrawWidth(width);
    g.SetFillColor(fill);
    g.SetFillSolid(solid);
}

void DrawCGMarker(const LoadingSheetView& sheet) {
    DrawingSurface& g = *App().GraphSurface;
    const double x = PointToScreenX(sheet.ShownCgArm(), sheet.ShownTotalWeight());
    const double y = WeightToScreenY(sheet.ShownTotalWeight());
    g.SetCurrentX(x);
    g.SetCurrentY(y);
    g.SetFillSolid(true);
    if (MarkShown(sheet.ShownCgArm(), sheet.ShownTotalWeight(), kMarkerRadius)) {
        g.SetFillColor(kRed);
        g.Circle(x, y, kMarkerRadius, kRed);
        g.SetFillColor(kBlack);
        g.Circle(x, y, 10, kBlack);
    }
    g.SetFillColor(sheet.MarkerBackground());
}

namespace {
// The arrows at the graph's edge that point to (a, w) when it is off the
// scale, in the given colour; each leaves the foreground black, width 2. A
// point whose mark (of that half-size) is not drawn always gets one: aft of
// the scale the right arrow, below it an arrow down.
void DrawArrowsFor(double arm, double w, double markHalf, Rgb colour) {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    const bool hidden = !MarkShown(arm, w, markHalf);
    // Where the point lies across the graph, on its axis: the arm, or the
    // moment on the handbook's chart.
    const double a = AxisValue(arm, w), minA = AxisMin(), maxA = AxisMax();
    // At the height of the point, kept to the graph's edges.
    const int y = WeightToScreenY(
        std::clamp(w, s.GraphMinWeight, std::max(s.GraphMinWeight, s.GraphMaxWeight)));
    auto shaft = [&g, colour](int x1, int y1, int x2, int y2) {
        g.SetDrawWidth(3);
        g.SetForeColor(colour);
        g.Line(x1, y1, x2, y2);
        g.SetDrawWidth(2);
    };
    if (a > maxA && (AxisToScreenX(a) > 0.9 * g.Width() || hidden)) {
        const int xr = AxisToScreenX(maxA) + 100;
        shaft(xr, y, xr + 475, y);
        g.Line(xr + 400, y - 100, xr + 500, y);
        g.Line(xr + 400, y + 100, xr + 500, y);
        g.SetForeColor(kBlack);
    }
    if (a < minA) {
        const int xl = AxisToScreenX(minA) - 100;
        shaft(xl, y, xl - 475, y);
        g.Line(xl - 400, y - 100, xl - 500, y);
        g.Line(xl - 400, y + 108, xl - 500, y);
        g.SetForeColor(kBlack);
    }
    if (w > s.GraphMaxWeight) {
        const int xu = AxisToScreenX(std::clamp(a, minA, std::max(minA, maxA)));
        const int yu = WeightToScreenY(s.GraphMaxWeight) - 100;
        shaft(xu, yu, xu, yu + 400);
        g.Line(xu - 100, yu + 100, xu, yu);
        g.Line(xu + 120, yu + 100, xu + 20, yu);
        g.SetForeColor(kBlack);
    }
    if (w < s.GraphMinWeight && hidden) {
        const int xd = AxisToScreenX(std::clamp(a, minA, std::max(minA, maxA)));
        const int yd = WeightToScreenY(s.GraphMinWeight) + 100;
        shaft(xd, yd, xd, yd - 400);
        g.Line(xd - 100, yd - 100, xd, yd);
        g.Line(xd + 100, yd - 100, xd, yd);
        g.SetForeColor(kBlack);
    }
}
} // namespace

// The track's arrows go first: where one shares its place with the
// marker's, the marker's red shows.
void DrawOffScaleArrows(const LoadingSheetView& sheet) {
    const FlightTrack track = sheet.ShownFlightTrack();
    if (track.shown) {
        if (track.zeroFuelShown)
            DrawArrowsFor(track.zeroFuelCg, track.zeroFuelWeight, kZeroFuelDiamondHalf,
                          kTrackColour);
        DrawArrowsFor(track.landingCg, track.landingWeight, kLandingSquareHalf, kTrackColour);
        DrawArrowsFor(track.takeOffCg, track.takeOffWeight, kTakeOffRingRadius, kTrackColour);
    }
    DrawArrowsFor(sheet.ShownCgArm(), sheet.ShownTotalWeight(), kMarkerRadius, kRed);
}
