/*
 * Places the graph's plot rectangle for the main window, the envelope editor and the printed page,
 * and converts between (arm or moment, weight) and twips on it. UseGraphRect stores a layout in
 * the shared App() state. Every conversion and scale drawing then reads that rectangle together
 * with the extents and ranges App() holds, so both must be set before anything is converted or
 * drawn. Conversions to the screen answer 16-bit twips, with 0 for any value they cannot convert.
 * The scales draw grid lines and labels through App().GraphSurface, whichever surface is current
 * then.
 */
#include "graph/graph_geometry.h"

#include "calculator/app_state.h"
#include "calculator/handbook_form.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "graph/drawing_surface.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kInt16Min = -32768, kInt16Max = 32767;

// NaN and infinities fail as well: isfinite rejects both before the range is compared.
bool FitsInt16(double v) { return std::isfinite(v) && v >= kInt16Min && v <= kInt16Max; }

qint32 Rounded32(double v) {
    // A NaN or infinite size becomes 0; finite values are rounded half to even and clamped to the
    // 32-bit range.
    if (!std::isfinite(v)) return 0;
    return qint32(std::clamp(Nearest(v), -2147483648.0, 2147483647.0));
}

QString ArmAxisTitle() {
    return App().MetricUnits ? QStringLiteral("Centimeters Aft of Datum")
                             : QStringLiteral("Inches Aft of Datum");
}

QString MomentAxisTitle() {
    return App().MetricUnits ? QStringLiteral("Moment/1000 (kg-cm)")
                             : QStringLiteral("Moment/1000 (lb-in)");
}

// A number as the weight scale prints it: a blank in place of the plus sign.
QString SignedText(int v) {
    // For example -5 prints as "-5" and 500 as " 500", so both signs take a leading column.
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}
} // namespace

double Nearest(double v) { return std::nearbyint(v); }

GraphRect MainWindowLayout(double momentLeft, double momentWidth, double momentTop,
                           double screenWidth, double screenHeight) {
    GraphRect r;
    r.top = Rounded32(momentTop);
    // The rectangle starts 1000 twips right of the moment column's right edge, level with its top.
    r.left = Rounded32(momentLeft + momentWidth + 1000);
    // The height is 0.6 of the screen's and the width is the height divided by 1.66. On a 15360 ×
    // 11520-twip screen the height is 6912 and the width 4164.
    r.height = Rounded32(0.6 * screenHeight);
    r.width = Rounded32(r.height / 1.66);
    if (0.8 * screenHeight < r.height + r.top) {
        r.height = Rounded32(0.8 * screenHeight);
        r.width = Rounded32(r.height / 1.66);
    }
    // A rectangle reaching past 0.9 of the screen width is narrowed to end there, and its height
    // follows the width at the same 1.66 ratio.
    if (0.9 * screenWidth < r.width + r.left) {
        r.width = Rounded32(0.9 * screenWidth - r.left);
        r.height = Rounded32(r.width * 1.66);
    }
    return r;
}

GraphRect MainWindowLayoutThatFits(double momentLeft, double momentWidth, double momentTop,
                                   double screenWidth, double screenHeight, double windowWidth,
                                   double windowHeight) {
    // The drawing's white background, which holds the scale labels and the
    // title, reaches 12 % of the width right of the rectangle and 8 % of its
    // height below it.
    auto fits = [&](const GraphRect& r) {
        return r.left + 1.12 * r.width <= windowWidth && r.top + 1.08 * r.height <= windowHeight;
    };
    const GraphRect own =
        MainWindowLayout(momentLeft, momentWidth, momentTop, screenWidth, screenHeight);
    if (fits(own)) return own;
    // The fallback is 1024 × 768 pixels at 15 twips each. The second layout is returned without
    // applying the fits test.
    constexpr double kFittingScreenWidth = 1024 * 15.0, kFittingScreenHeight = 768 * 15.0;
    return MainWindowLayout(momentLeft, momentWidth, momentTop, kFittingScreenWidth,
                            kFittingScreenHeight);
}

GraphRect EditorLayout(double gridLeft, double screenHeight) {
    GraphRect r;
    // The origin is fixed at 500 by 300 twips. The width is 0.8 of the grid's left edge and the
    // height is 1.66 times the width.
    r.left = 500;
    r.top = 300;
    r.width = Rounded32(0.8 * gridLeft);
    r.height = Rounded32(r.width * 1.66);
    // The height becomes 0.8 of the screen's and the width follows it at the same ratio.
    if (0.8 * screenHeight < r.height + r.top) {
        r.height = Rounded32(0.8 * screenHeight);
        r.width = Rounded32(r.height / 1.66);
    }
    return r;
}

GraphRect PrintedLayout(double pageWidth) {
    GraphRect r;
    // The width is 0.3 of the page and the left edge a quarter in. On a 12000-twip page that gives
    // width 3600, height 5976 and left 3000, with the top left at 0.
    r.width = Rounded32(0.3 * pageWidth);
    r.height = Rounded32(r.width * 1.66);
    r.left = Rounded32(0.25 * pageWidth);
    return r;
}

void UseGraphRect(const GraphRect& rect) {
    AppState& s = App();
    // Only the rectangle is set; the extents and ranges that the conversions divide by keep their
    // values.
    s.GraphLeft = rect.left;
    s.GraphTop = rect.top;
    s.GraphWidth = rect.width;
    s.GraphHeight = rect.height;
}

// A failed conversion (an empty range, a coordinate beyond 16 bits) answers 0.
qint16 ArmToScreenX(double arm) {
    const AppState& s = App();
    // A zero width or range would divide by zero, so such a graph maps every arm to 0.
    if (s.GraphWidth == 0 || s.GraphArmRange == 0) return 0;
    // Twips per arm unit is width/range. For left 500, width 2000, minimum arm 80 and range 20,
    // arm 90 lands at 10 / 0.01 + 500 = 1500.
    const double x =
        Nearest((arm - s.GraphMinArm) / (s.GraphArmRange / s.GraphWidth) + s.GraphLeft);
    return FitsInt16(x) ? qint16(x) : 0;
}

qint16 WeightToScreenY(double weight) {
    const AppState& s = App();
    if (s.GraphHeight == 0 || s.GraphWeightRange == 0) return 0;
    const double fromTop =
        Nearest((weight - s.GraphMinWeight) / (s.GraphWeightRange / s.GraphHeight) + s.GraphTop);
    if (!std::isfinite(fromTop) || std::fabs(fromTop) > 2147483647.0) return 0;
    // The y axis is flipped about the rectangle's middle. With top 300, height 1000, minimum
    // weight 1000 and range 1000, weight 1000 gives fromTop 300 and y 1300 (the bottom), and
    // weight 2000 gives fromTop 1300 and y 300 (the top).
    const double y = double(s.GraphHeight) + 2.0 * s.GraphTop - fromTop;
    return FitsInt16(y) ? qint16(y) : 0;
}

double ScreenXToArm(double x) {
    const AppState& s = App();
    const double span = s.GraphMaxArm - s.GraphMinArm;
    if (span == 0 || s.GraphWidth == 0) return 0;
    // This inverts ArmToScreenX over the extent max − min rather than the stored arm range, and is
    // unrounded. An x right of the rectangle is capped at the maximum arm; an x left of it passes
    // through below the minimum.
    const double arm = (x - s.GraphLeft) / (s.GraphWidth / span) + s.GraphMinArm;
    if (!std::isfinite(arm)) return 0;
    return arm > s.GraphMaxArm ? s.GraphMaxArm : arm;
}

// With no weight extent every height is the maximum weight.
double ScreenYToWeight(double y) {
    const AppState& s = App();
    const double span = s.GraphMaxWeight - s.GraphMinWeight;
    if (span == 0 || s.GraphHeight == 0) return s.GraphMaxWeight;
    return s.GraphMaxWeight -
           ((y - s.GraphTop) / (s.GraphHeight / span) + s.GraphMinWeight - s.GraphMinWeight);
}

qint16 MomentToScreenX(double moment) {
    const AppState& s = App();
    if (s.GraphWidth == 0 || s.GraphMomentRange == 0) return 0;
    const double x =
        Nearest((moment - s.GraphMinMoment) / (s.GraphMomentRange / s.GraphWidth) + s.GraphLeft);
    return FitsInt16(x) ? qint16(x) : 0;
}

double ScreenXToMoment(double x) {
    const AppState& s = App();
    const double span = s.GraphMaxMoment - s.GraphMinMoment;
    if (span == 0 || s.GraphWidth == 0) return 0;
    // As in ScreenXToArm, only the maximum moment caps the result.
    const double moment = (x - s.GraphLeft) / (s.GraphWidth / span) + s.GraphMinMoment;
    if (!std::isfinite(moment)) return 0;
    return moment > s.GraphMaxMoment ? s.GraphMaxMoment : moment;
}

double AxisValue(double arm, double weight) {
    return App().GraphMomentAxis ? MomentOfArm(arm, weight) : arm;
}

double AxisMin() { return App().GraphMomentAxis ? App().GraphMinMoment : App().GraphMinArm; }

double AxisMax() { return App().GraphMomentAxis ? App().GraphMaxMoment : App().GraphMaxArm; }

qint16 AxisToScreenX(double value) {
    return App().GraphMomentAxis ? MomentToScreenX(value) : ArmToScreenX(value);
}

qint16 PointToScreenX(double arm, double weight) { return AxisToScreenX(AxisValue(arm, weight)); }

QVector<QPointF> EdgeOnScreen(double arm0, double weight0, double arm1, double weight1) {
    const auto onScreen = [](double arm, double weight) {
        return QPointF(PointToScreenX(arm, weight), WeightToScreenY(weight));
    };
    // An edge of one arm or one weight is straight on both axes.
    const bool straight = !App().GraphMomentAxis || arm0 == arm1 || weight0 == weight1;
    // On the moment axis a sloped edge is split into kCurvedEdgeLines pieces at evenly spaced
    // fractions t of the way in both arm and weight, which gives 17 points. The two ends are
    // converted from the given values, not from t = 1.
    const int lines = straight ? 1 : kCurvedEdgeLines;
    QVector<QPointF> points;
    points.reserve(lines + 1);
    points << onScreen(arm0, weight0);
    for (int k = 1; k < lines; ++k) {
        const double t = double(k) / lines;
        points << onScreen(arm0 + t * (arm1 - arm0), weight0 + t * (weight1 - weight0));
    }
    points << onScreen(arm1, weight1);
    return points;
}

QString HorizontalAxisTitle() { return App().GraphMomentAxis ? MomentAxisTitle() : ArmAxisTitle(); }

void DrawScales() {
    const AppState& s = App();
    const double acrossRange = s.GraphMomentAxis ? s.GraphMomentRange : s.GraphArmRange;
    // With a zero range every conversion answers 0, so no scale is drawn.
    if (acrossRange == 0 || s.GraphWeightRange == 0) return;
    // The font size is left set after drawing; GraphDrawingBottom and GraphDrawingDepth measure
    // the title at this same size.
    s.GraphSurface->SetFontSize(kGraphScalePoints);
    if (s.GraphMomentAxis)
        DrawMomentScale();
    else
        DrawArmScale();
    DrawWeightScale();
}

double MomentGridStep(double minMoment, double maxMoment, double plotWidth,
                      const std::function<double(const QString&)>& labelWidth) {
    const double range = maxMoment - minMoment;
    if (!(range > 0) || !std::isfinite(range) || plotWidth <= 0) return 0;
    constexpr int kMostLines = 10;
    // The search starts at the decade below a fortieth of the range. Example: moments 0 to 1000 on
    // 3000 twips, labels 300 wide. Steps 10, 20, 50 and 100 give 101, 51, 21 and 11 lines and are
    // skipped. Step 200 gives 6 lines spaced 600 twips, twice 300, so 200 is chosen.
    double decade = std::pow(10.0, std::floor(std::log10(range / (4 * kMostLines))));
    // Ten decades more always come to a single line.
    for (int tries = 0; tries < 10; ++tries, decade *= 10)
        for (const double multiple : {1.0, 2.0, 5.0}) {
            const double step = multiple * decade;
            // Lines run from the first multiple of the step at or above the minimum to the last at
            // or below the maximum.
            const double first = std::ceil(minMoment / step), last = std::floor(maxMoment / step);
            if (last - first + 1 > kMostLines) continue;
            // Only the first and last labels are measured.
            const double widest = std::max(labelWidth(FormatGeneral(first * step)),
                                           labelWidth(FormatGeneral(last * step)));
            if (step / range * plotWidth >= 2 * widest) return step;
        }
    // If no step passes within ten decades, the whole range becomes the step.
    return range;
}

// Lines at the multiples of the step within the extent, each labelled
// below its line, centred on it.
void DrawMomentScale() {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    const QString title = MomentAxisTitle();
    const double step = MomentGridStep(s.GraphMinMoment, s.GraphMaxMoment, s.GraphWidth,
                                       [&g](const QString& text) { return g.TextWidth(text); });
    // y grows downward, so bottom holds the larger value.
    const double bottom = WeightToScreenY(s.GraphMinWeight);
    const double top = WeightToScreenY(s.GraphMaxWeight);
    if (step > 0) {
        const double first = std::ceil(s.GraphMinMoment / step);
        const double last = std::floor(s.GraphMaxMoment / step);
        for (double i = first; i <= last; ++i) {
            const double x = MomentToScreenX(i * step);
            const QString label = FormatGeneral(i * step);
            g.Line(x, bottom, x, top);
            g.SetCurrentX(x - g.TextWidth(label) / 2);
            // Labels sit 1 % of the height below the bottom and the title 5 % below it;
            // GraphDrawingBottom and GraphDrawingDepth count on these offsets.
            g.SetCurrentY(bottom + 0.01 * s.GraphHeight);
            g.Print(label);
        }
    }
    const double centre =
        (int(MomentToScreenX(s.GraphMinMoment)) + int(MomentToScreenX(s.GraphMaxMoment))) / 2.0;
    g.SetCurrentX(centre - g.TextWidth(title) / 2);
    g.SetCurrentY(bottom + 0.05 * s.GraphHeight);
    g.Print(title);
}

void DrawArmScale() {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    const QString title = ArmAxisTitle();
    const double first = std::floor(s.GraphMinArm);
    const double last = std::floor(s.GraphMaxArm);
    if (!FitsInt16(first) || !FitsInt16(last)) return; // arms beyond the scale's counter
    const double bottom = WeightToScreenY(s.GraphMinWeight);
    const double top = WeightToScreenY(s.GraphMaxWeight);
    int k = 0;
    for (int i = int(first); i <= int(last); i += 2) {
        ++k;
        const double x = ArmToScreenX(i);
        g.Line(x, bottom, x, top);
        // Each label starts 2.5 % of the width left of its line; it is not centred on it.
        g.SetCurrentX(x - 0.025 * s.GraphWidth);
        g.SetCurrentY(bottom + 0.01 * s.GraphHeight);
        if (s.GraphMaxArm - s.GraphMinArm <= 20 || IsOdd(k)) g.Print(QString::number(i));
    }
    // The edges are whole twips; their middle may lie on a half.
    const double centre =
        (int(ArmToScreenX(s.GraphMinArm)) + int(ArmToScreenX(s.GraphMaxArm))) / 2.0;
    g.SetCurrentX(centre - g.TextWidth(title) / 2);
    g.SetCurrentY(bottom + 0.05 * s.GraphHeight);
    g.Print(title);
}

void DrawWeightScale() {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    // Lines run from the first multiple of 100 strictly above the minimum weight to the last at or
    // below the maximum. Weights 1050 to 2400 give lines at 1100 through 2400 (i = 11 to 24).
    const double first = std::floor(s.GraphMinWeight / 100 + 1);
    const double last = std::floor(s.GraphMaxWeight / 100);
    if (!FitsInt16(first) || !FitsInt16(last)) return;
    // The lines span the whole horizontal extent, in arm or moment as the graph is set.
    const double left = AxisToScreenX(AxisMin());
    const double right = AxisToScreenX(AxisMax());
    for (int i = int(first); i <= int(last); ++i) {
        const double y = WeightToScreenY(100.0 * i);
        g.Line(left, y, right, y);
        // Labels go right of the plot, 1 % of the width out, and start 1 % of the height above
        // their line.
        g.SetCurrentX(right + 0.01 * s.GraphWidth);
        g.SetCurrentY(y - 0.01 * s.GraphHeight);
        // Labels beyond 16 bits (weights above 32,700) are left out.
        if (FitsInt16(100.0 * i)) g.Print(SignedText(100 * i));
    }
}

double GraphDrawingBottom() {
    const AppState& s = App();
    // 1.08 of the height below the top is the label room that MainWindowLayoutThatFits allows for.
    const double labelRoom = s.GraphTop + 1.08 * s.GraphHeight;
    if (s.GraphArmRange == 0 || s.GraphWeightRange == 0) return labelRoom;
    DrawingSurface& g = *s.GraphSurface;
    // The font size is restored after measuring, so the surface keeps the size it had.
    const double size = g.FontSize();
    g.SetFontSize(kGraphScalePoints);
    const double titleBottom = WeightToScreenY(s.GraphMinWeight) + 0.05 * s.GraphHeight +
                               g.TextHeight(HorizontalAxisTitle());
    g.SetFontSize(size);
    return std::max(labelRoom, titleBottom);
}

double GraphDrawingDepth() {
    const AppState& s = App();
    DrawingSurface& g = *s.GraphSurface;
    const double size = g.FontSize();
    g.SetFontSize(kGraphScalePoints);
    // The title's top lies 1.05 heights below the rectangle's top, as the arm and moment scales
    // place it, and its own height is added to that.
    const double title = 1.05 * s.GraphHeight + g.TextHeight(HorizontalAxisTitle());
    g.SetFontSize(size);
    return std::max(1.08 * s.GraphHeight, title);
}
