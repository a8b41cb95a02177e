#include "graph/graph_rendering.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "graph/graph_geometry.h"

#include <algorithm>

void DrawCGGraph(LoadingSheetView& sheet) {
    LoadEnvelope();
    DrawGraphBelowMarker(sheet);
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

void DrawOffScaleArrows(const LoadingSheetView& sheet) {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    const double a = sheet.ShownCgArm();
    const double w = sheet.ShownTotalWeight();
    const int y = w > s.GraphMaxWeight ? WeightToScreenY(s.GraphMaxWeight) : WeightToScreenY(w);
    auto shaft = [&g](int x1, int y1, int x2, int y2) {
        g.SetDrawWidth(3);
        g.SetForeColor(kRed);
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
