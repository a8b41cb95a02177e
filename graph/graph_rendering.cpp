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

void DrawGraphBelowMarker(const LoadingSheetView& sheet) {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    const double L = s.GraphLeft, T = s.GraphTop, W = s.GraphWidth, H = s.GraphHeight;
    // Room for the labels below and to the right of the plot rectangle.
    g.FilledBox(L - 0.04 * W, T - 0.02 * H, L + W + 0.12 * W, T + H + 0.08 * H, kWhite);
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
        const double x = ArmToScreenX(arms[i]);
        const double y = WeightToScreenY(weights[i]);
        g.Line(x, y, ArmToScreenX(arms[i + 1]), WeightToScreenY(weights[i + 1]));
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
    const double x1 = ArmToScreenX(track.takeOffCg), y1 = WeightToScreenY(track.takeOffWeight);
    const double x2 = ArmToScreenX(track.landingCg), y2 = WeightToScreenY(track.landingWeight);
    g.Line(x1, y1, x2, y2);
    if (track.zeroFuelShown) {
        const double x = ArmToScreenX(track.zeroFuelCg), y = WeightToScreenY(track.zeroFuelWeight);
        const double d = kZeroFuelDiamondHalf;
        g.Line(x, y - d, x + d, y);
        g.Line(x + d, y, x, y + d);
        g.Line(x, y + d, x - d, y);
        g.Line(x - d, y, x, y - d);
    }
    const double h = kLandingSquareHalf;
    g.Box(x2 - h, y2 - h, x2 + h, y2 + h);
    g.Circle(x1, y1, kTakeOffRingRadius, kTrackColour);
    g.SetForeColor(fore);
    g.SetDrawWidth(width);
    g.SetFillColor(fill);
    g.SetFillSolid(solid);
}

void DrawCGMarker(const LoadingSheetView& sheet) {
    DrawingSurface& g = *App().GraphSurface;
    const double x = ArmToScreenX(sheet.ShownCgArm());
    const double y = WeightToScreenY(sheet.ShownTotalWeight());
    g.SetCurrentX(x);
    g.SetCurrentY(y);
    g.SetFillColor(kRed);
    g.SetFillSolid(true);
    g.Circle(x, y, 80, kRed);
    g.SetFillColor(kBlack);
    g.Circle(x, y, 10, kBlack);
    g.SetFillColor(sheet.MarkerBackground());
}

namespace {
// The arrows at the graph's edge that point to (a, w) when it is off the
// scale, in the given colour; each leaves the foreground black, width 2.
void DrawArrowsFor(double a, double w, Rgb colour) {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    const int y = w > s.GraphMaxWeight ? WeightToScreenY(s.GraphMaxWeight) : WeightToScreenY(w);
    auto shaft = [&g, colour](int x1, int y1, int x2, int y2) {
        g.SetDrawWidth(3);
        g.SetForeColor(colour);
        g.Line(x1, y1, x2, y2);
        g.SetDrawWidth(2);
    };
    if (a > s.GraphMaxArm && ArmToScreenX(a) > 0.9 * g.Width()) {
        const int xr = ArmToScreenX(s.GraphMaxArm) + 100;
        shaft(xr, y, xr + 475, y);
        g.Line(xr + 400, y - 100, xr + 500, y);
        g.Line(xr + 400, y + 100, xr + 500, y);
        g.SetForeColor(kBlack);
    }
    if (a < s.GraphMinArm) {
        const int xl = ArmToScreenX(s.GraphMinArm) - 100;
        shaft(xl, y, xl - 475, y);
        g.Line(xl - 400, y - 100, xl - 500, y);
        g.Line(xl - 400, y + 108, xl - 500, y);
        g.SetForeColor(kBlack);
    }
    if (w > s.GraphMaxWeight) {
        const int xu =
            ArmToScreenX(std::clamp(a, s.GraphMinArm, std::max(s.GraphMinArm, s.GraphMaxArm)));
        const int yu = WeightToScreenY(s.GraphMaxWeight) - 100;
        shaft(xu, yu, xu, yu + 400);
        g.Line(xu - 100, yu + 100, xu, yu);
        g.Line(xu + 120, yu + 100, xu + 20, yu);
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
            DrawArrowsFor(track.zeroFuelCg, track.zeroFuelWeight, kTrackColour);
        DrawArrowsFor(track.landingCg, track.landingWeight, kTrackColour);
        DrawArrowsFor(track.takeOffCg, track.takeOffWeight, kTrackColour);
    }
    DrawArrowsFor(sheet.ShownCgArm(), sheet.ShownTotalWeight(), kRed);
}
