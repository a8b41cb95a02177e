// The CG graph: conversions, scales, arrows, and what ends up in the main
// window's backing image.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/handbook_form.h"
#include "database/aircraft_digest.h"
#include "graph/envelope_points.h"
#include "graph/graph_canvas.h"
#include "graph/graph_geometry.h"
#include "graph/graph_layer_cache.h"
#include "graph/graph_rendering.h"
#include "graph/recorded_layer.h"
#include "graph/utility_envelope_drawing.h"
#include "main_window_fixture.h"
#include "recording_surface.h"
#include "test_folder.h"

#include <QLineF>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <optional>

namespace {
// The worked example: the main window on 1024 × 768, 35 to 47.3 in, 1200 to 2300 lb.
void UseWorkedExample(DrawingSurface* surface) {
    AppState& s = App();
    UseGraphRect({7315, 780, 4164, 6912});
    s.GraphMinArm = 35;
    s.GraphMaxArm = 47.3;
    s.GraphArmRange = 47.3 - 35;
    s.GraphMinWeight = 1200;
    s.GraphMaxWeight = 2300;
    s.GraphWeightRange = 1100;
    s.GraphSurface = surface;
}

void UseExtents(double minArm, double maxArm, double minWeight, double maxWeight) {
    AppState& s = App();
    s.GraphMinArm = minArm;
    s.GraphMaxArm = maxArm;
    s.GraphArmRange = maxArm - minArm;
    s.GraphMinWeight = minWeight;
    s.GraphMaxWeight = maxWeight;
    s.GraphWeightRange = maxWeight - minWeight;
}

class FixedSheet final : public LoadingSheetView {
public:
    FixedSheet(double arm, double weight) : arm_(arm), weight_(weight) {}
    void MoveTo(double arm, double weight) {
        arm_ = arm;
        weight_ = weight;
    }
    double ShownCgArm() const override { return arm_; }
    double ShownTotalWeight() const override { return weight_; }
    Rgb LabelTextColour() const override { return label; }
    Rgb MarkerBackground() const override { return kWhite; }
    void CheckEnvelope() override { ++checks; }
    FlightTrack ShownFlightTrack() const override { return track; }
    int checks = 0;
    FlightTrack track; // not shown unless a case sets it
    Rgb label{10, 10, 10};

private:
    double arm_, weight_;
};

QStringList Texts(const RecordingSurface& g) {
    QStringList t;
    for (const DrawnOp& op : g.Of("text")) t << op.text;
    return t;
}

// A track in the worked example's envelope, clear of the grid lines (odd
// arms, hundreds of pounds) where the tests look at its pixels: take-off
// 2150 lb at 40 in, landing 1950 lb at 39.8 in, zero fuel 1750 lb at 39.6 in.
FlightTrack ExampleTrack() {
    FlightTrack t;
    t.shown = true;
    t.takeOffCg = 40.0;
    t.takeOffWeight = 2150;
    t.landingCg = 39.8;
    t.landingWeight = 1950;
    t.zeroFuelShown = true;
    t.zeroFuelCg = 39.6;
    t.zeroFuelWeight = 1750;
    return t;
}

QPoint Pixel(double arm, double weight) {
    return QPoint(qRound(ArmToScreenX(arm) / 15.0), qRound(WeightToScreenY(weight) / 15.0));
}

// The worked example's aircraft (35 to 47.3 in, 1200 to 2300 lb) with its
// envelope typed as its handbook prints it, moment/1000 and weight: 80.5 and
// 104.5 at 2300 lb (arms 35 and 45.43…); its graph drawn with moment/1000
// across when asked.
qint32 AddMomentEnvelopeAircraft(bool momentGraph) {
    AircraftRecord a;
    a.emptyWeight = 1200;
    a.maxTakeOff = 2300;
    a.maxRamp = 2310;
    a.points = {};
    const qint32 id = AddAircraft(*App().AppDatabase, a);
    for (const double moment : {80.5, 104.5})
        AddEnvelopePoint(id, ArmOfMoment(moment, 2300), 2300, EnvelopeCategory::Normal, moment);
    HandbookForm form;
    form.momentEntry = true;
    form.momentGraph = momentGraph;
    AircraftWrite write(id);
    WriteHandbookForm(id, form);
    write.Commit();
    return id;
}

bool SameOps(const std::vector<DrawnOp>& a, const std::vector<DrawnOp>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 ||
            a[i].x2 != b[i].x2 || a[i].y2 != b[i].y2 || a[i].colour != b[i].colour ||
            a[i].width != b[i].width || a[i].text != b[i].text)
            return false;
    return true;
}

// Whether a pixel of the colour lies within one pixel of the point.
bool ColourNear(const QImage& image, QPoint at, const QColor& colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(at + QPoint(dx, dy)) == colour) return true;
    return false;
}

// Dark pixels in one column across a horizontal line at pixel row y.
int DarkPixelsAcross(const QImage& image, int x, int y) {
    int n = 0;
    for (int row = y - 4; row <= y + 4; ++row)
        if (qGray(image.pixel(x, row)) < 64) ++n;
    return n;
}
} // namespace

// Whether a point lies inside the envelope as drawn: the outline its lines
// make, closed along its foot; nothing when the point is within 3 twips of
// a drawn line (on the edge, as far as the drawing's whole twips tell).
std::optional<bool> InsideDrawnEnvelope(const std::vector<DrawnOp>& lines, const QPointF& p) {
    bool inside = false;
    const auto cross = [&](double x1, double y1, double x2, double y2) {
        if ((y1 > p.y()) != (y2 > p.y()) && p.x() < x1 + (p.y() - y1) * (x2 - x1) / (y2 - y1))
            inside = !inside;
    };
    for (const DrawnOp& l : lines) {
        const QLineF line(l.x1, l.y1, l.x2, l.y2);
        const double t = std::clamp(QPointF::dotProduct(p - line.p1(), line.p2() - line.p1()) /
                                        std::max(1e-9, line.length() * line.length()),
                                    0.0, 1.0);
        if (QLineF(p, line.pointAt(t)).length() < 3) return std::nullopt;
        cross(l.x1, l.y1, l.x2, l.y2);
    }
    if (lines.empty()) return false;
    cross(lines.back().x2, lines.back().y2, lines.front().x1, lines.front().y1);
    return inside;
}

class TestGraph : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void conversions_data() {
        QTest::addColumn<double>("arm");
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("weight");
        QTest::addColumn<int>("y");
        QTest::newRow("35 in, 2300 lb") << 35.0 << 7315 << 2300.0 << 780;
        QTest::newRow("37 in, 1800 lb") << 37.0 << 7992 << 1800.0 << 3922;
        QTest::newRow("40 in, 1300 lb") << 40.0 << 9008 << 1300.0 << 7064;
        QTest::newRow("41.5 in, 1200 lb") << 41.5 << 9515 << 1200.0 << 7692;
        QTest::newRow("47.3 in, 2500 lb") << 47.3 << 11479 << 2500.0 << -477;
        QTest::newRow("beyond 16 bits") << 500.0 << 0 << 100000.0 << 0;
    }
    void conversions() {
        QFETCH(double, arm);
        QFETCH(int, x);
        QFETCH(double, weight);
        QFETCH(int, y);
        UseWorkedExample(nullptr);
        QCOMPARE(ArmToScreenX(arm), qint16(x));
        QCOMPARE(WeightToScreenY(weight), qint16(y));
    }

    void conversionsBack() {
        UseWorkedExample(nullptr);
        QVERIFY(qAbs(ScreenXToArm(9008) - 40.00094) < 1e-5);
        QVERIFY(qAbs(ScreenXToArm(9515) - 41.49856) < 1e-5);
        QCOMPARE(ScreenXToArm(12000), 47.3); // capped at the aft limit
        QVERIFY(ScreenXToArm(7000) < 35);    // no cap forward
        QVERIFY(qAbs(ScreenYToWeight(3922) - 1799.971) < 1e-3);
        UseExtents(35, 35, 1500, 1500); // empty extents answer safely
        QCOMPARE(ArmToScreenX(40), qint16(0));
        QCOMPARE(WeightToScreenY(2000), qint16(0));
        QCOMPARE(ScreenXToArm(9000), 0.0);
        QCOMPARE(ScreenYToWeight(3000), 1500.0);
    }

    void scalesOfTheWorkedExample() {
        RecordingSurface g;
        UseWorkedExample(&g);
        DrawScales();
        const auto lines = g.Of("line");
        QCOMPARE(lines.size(), std::size_t(7 + 11));
        QList<double> vertical, horizontal;
        for (const DrawnOp& l : lines)
            (l.x1 == l.x2 ? vertical : horizontal) << (l.x1 == l.x2 ? l.x1 : l.y1);
        QList<double> expectedX;
        for (int arm = 35; arm <= 47; arm += 2) expectedX << ArmToScreenX(arm);
        QCOMPARE(vertical, expectedX);
        QCOMPARE(horizontal.front(), double(WeightToScreenY(1300)));
        QCOMPARE(horizontal.back(), 780.0); // the 2300 line lies on the top edge
        const auto texts = g.Of("text");
        QCOMPARE(Texts(g).mid(0, 8),
                 QStringList({"35", "37", "39", "41", "43", "45", "47", "Inches Aft of Datum"}));
        QVERIFY(qAbs(texts[0].x1 - 7210.9) < 1e-6);
        QVERIFY(qAbs(texts[0].y1 - 7761.12) < 1e-6);
        QVERIFY(qAbs(texts[7].y1 - 8037.6) < 1e-6);
        QVERIFY(qAbs(texts[8].x1 - 11520.64) < 1e-6);
        QCOMPARE(texts[8].text, QString(" 1300"));
        QCOMPARE(g.FontSize(), 8.0);
    }

    void armLabels_data() {
        QTest::addColumn<double>("minArm");
        QTest::addColumn<double>("maxArm");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("extent of exactly 20: every line")
            << 30.0 << 50.0
            << QStringList{"30", "32", "34", "36", "38", "40", "42", "44", "46", "48", "50"};
        QTest::newRow("extent of 20.1: lines 1, 3, 5")
            << 30.0 << 50.1 << QStringList{"30", "34", "38", "42", "46", "50"};
        QTest::newRow("first line left of the rectangle")
            << 35.5 << 40.0 << QStringList{"35", "37", "39"};
        QTest::newRow("negative arms") << -3.0 << 2.0 << QStringList{"-3", "-1", "1"};
    }
    void armLabels() {
        QFETCH(double, minArm);
        QFETCH(double, maxArm);
        QFETCH(QStringList, labels);
        RecordingSurface g;
        UseWorkedExample(&g);
        UseExtents(minArm, maxArm, 1200, 2300);
        DrawArmScale();
        labels << "Inches Aft of Datum";
        QCOMPARE(Texts(g), labels);
    }

    void weightLinesAndMetricTitle() {
        RecordingSurface g;
        UseWorkedExample(&g);
        UseExtents(35, 47.3, 1250, 2350);
        App().MetricUnits = true;
        DrawScales();
        const QStringList texts = Texts(g);
        QVERIFY(texts.contains("Centimeters Aft of Datum"));
        QCOMPARE(texts.filter(QRegularExpression("^ \\d+$")),
                 QStringList({" 1300", " 1400", " 1500", " 1600", " 1700", " 1800", " 1900",
                              " 2000", " 2100", " 2200", " 2300"}));
    }

    void noScalesWithoutAnExtent() {
        RecordingSurface g;
        UseWorkedExample(&g);
        UseExtents(35, 47.3, 1500, 1500);
        DrawScales();
        QVERIFY(g.ops.empty());
    }

    void heavyWeightsLeaveOutLabelsBeyond16Bits() {
        RecordingSurface g;
        UseWorkedExample(&g);
        UseExtents(35, 47.3, 32500, 32900);
        DrawWeightScale();
        QCOMPARE(g.Of("line").size(), std::size_t(4)); // 32600 … 32900
        QCOMPARE(Texts(g), QStringList({" 32600", " 32700"}));
    }

    void offScaleArrows_data() {
        QTest::addColumn<double>("surfaceWidth");
        QTest::addColumn<double>("arm");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QStringList>("arrows");
        QTest::newRow("inside") << 12330.0 << 40.0 << 2000.0 << QStringList{};
        QTest::newRow("arm on the aft limit") << 12330.0 << 47.3 << 2000.0 << QStringList{};
        QTest::newRow("weight on the top edge") << 12330.0 << 40.0 << 2300.0 << QStringList{};
        QTest::newRow("forward of the limit") << 12330.0 << 34.0 << 2000.0 << QStringList{"left"};
        QTest::newRow("aft and too heavy")
            << 12330.0 << 48.0 << 2400.0 << QStringList{"right", "up"};
        QTest::newRow("slightly aft on a wide surface")
            << 16000.0 << 47.5 << 2000.0 << QStringList{};
        QTest::newRow("too heavy only") << 12330.0 << 40.0 << 2400.0 << QStringList{"up"};
    }
    void offScaleArrows() {
        QFETCH(double, surfaceWidth);
        QFETCH(double, arm);
        QFETCH(double, weight);
        QFETCH(QStringList, arrows);
        RecordingSurface g(surfaceWidth);
        UseWorkedExample(&g);
        FixedSheet sheet(arm, weight);
        DrawOffScaleArrows(sheet);
        const auto shafts = g.Of("line");
        QStringList drawn;
        for (const DrawnOp& l : shafts) {
            if (l.width != 3) continue;
            QCOMPARE(l.colour, kRed);
            drawn << (l.x1 == l.x2 ? "up" : l.x2 > l.x1 ? "right" : "left");
        }
        QCOMPARE(drawn, arrows);
        QCOMPARE(shafts.size(), std::size_t(3 * arrows.size()));
        if (arrows.contains("right")) {
            const DrawnOp& right = shafts[0];
            QCOMPARE(right.x1, double(ArmToScreenX(47.3) + 100));
            QCOMPARE(right.y1, 780.0);                          // at the height of the top edge
            QCOMPARE(shafts[3].x1, double(ArmToScreenX(47.3))); // the up arrow at the right edge
        }
        if (!arrows.isEmpty()) {
            QCOMPARE(g.ForeColor(), kBlack);
            QCOMPARE(g.DrawWidth(), 2);
        }
    }

    // A point off the scale whose mark would reach beyond the graph's
    // picture (the plot and its white label room) is shown by its arrows
    // alone: nothing is drawn outside the picture but the arrows at its
    // edges, the travel line cut at the picture's edge.
    void nothingDrawnBeyondThePicture_data() {
        QTest::addColumn<double>("arm");
        QTest::addColumn<double>("weight");
        QTest::addColumn<bool>("track"); // take-off and landing far aft, too heavy
        QTest::addColumn<QStringList>("arrows");
        QTest::newRow("slightly aft: the marker on the label room")
            << 47.5 << 2000.0 << false << QStringList{};
        QTest::newRow("far aft, short of the surface's 90 %")
            << 55.0 << 2000.0 << false << QStringList{"red right"};
        QTest::newRow("far too heavy") << 40.0 << 4000.0 << false << QStringList{"red up"};
        QTest::newRow("heavier than 16 bits hold") << 40.0 << 1e7 << false << QStringList{"red up"};
        QTest::newRow("far forward and light")
            << 20.0 << 300.0 << false << QStringList{"red left", "red down"};
        QTest::newRow("the track far off, the marker on the graph")
            << 40.0 << 2000.0 << true
            << QStringList{"green right", "green up", "green right", "green up"};
    }
    void nothingDrawnBeyondThePicture() {
        QFETCH(double, arm);
        QFETCH(double, weight);
        QFETCH(bool, track);
        QFETCH(QStringList, arrows);
        // Wide enough that the right arrow's own test (beyond 90 % of the
        // surface's width) never fires: the hidden marker calls for it.
        RecordingSurface g(20000);
        UseWorkedExample(&g);
        FixedSheet sheet(arm, weight);
        if (track) {
            sheet.track = ExampleTrack();
            sheet.track.takeOffCg = 60;
            sheet.track.takeOffWeight = 3000;
            sheet.track.landingCg = 58;
            sheet.track.landingWeight = 2900;
        }
        DrawFlightTrack(sheet);
        DrawCGMarker(sheet);
        DrawOffScaleArrows(sheet);
        const GraphPicture picture = CurrentGraphPicture();
        QCOMPARE(QList<double>({picture.left, picture.top, picture.right, picture.bottom}),
                 QList<double>({7315 - 0.04 * 4164, 780 - 0.02 * 6912, 7315 + 4164 + 0.12 * 4164,
                                780 + 6912 + 0.08 * 6912}));
        // The arrows reach 600 twips beyond the plot's sides.
        const double left = 7315 - 600, right = 7315 + 4164 + 600;
        QStringList drawn;
        for (const DrawnOp& op : g.ops) {
            const double r = op.kind == "circle" ? op.x2 : 0;
            const double x1 = std::min(op.x1, op.kind == "circle" ? op.x1 : op.x2) - r;
            const double x2 = std::max(op.x1, op.kind == "circle" ? op.x1 : op.x2) + r;
            const double y1 = std::min(op.y1, op.kind == "circle" ? op.y1 : op.y2) - r;
            const double y2 = std::max(op.y1, op.kind == "circle" ? op.y1 : op.y2) + r;
            QVERIFY2(x1 >= left && x2 <= right && y1 >= picture.top && y2 <= picture.bottom,
                     qPrintable(QStringLiteral("%1 from %2, %3 to %4, %5")
                                    .arg(op.kind)
                                    .arg(x1)
                                    .arg(y1)
                                    .arg(x2)
                                    .arg(y2)));
            if (op.kind != "line" || op.width != 3) continue;
            const QString colour = op.colour == kTrackColour ? "green"
                                   : op.colour == kRed       ? "red"
                                                             : "?";
            drawn << colour + (op.x1 == op.x2  ? (op.y2 < op.y1 ? " down" : " up")
                               : op.x2 > op.x1 ? " right"
                                               : " left");
        }
        QCOMPARE(drawn, arrows);
        // The marker where it is on the picture, none where it is not.
        const bool markerShown = arrows.filter("red").isEmpty();
        QCOMPARE(int(g.Of("circle").size()), markerShown ? 2 : 0);
    }

    void arrowBarbs() {
        RecordingSurface g;
        UseWorkedExample(&g);
        FixedSheet forward(34, 2000); // left arrow only
        DrawOffScaleArrows(forward);
        const int xl = ArmToScreenX(35) - 100, y = WeightToScreenY(2000);
        auto line = [](const DrawnOp& l) { return QList<double>{l.x1, l.y1, l.x2, l.y2}; };
        auto lines = g.Of("line");
        QCOMPARE(lines.size(), std::size_t(3));
        QCOMPARE(line(lines[0]),
                 QList<double>({double(xl), double(y), double(xl - 475), double(y)}));
        QCOMPARE(line(lines[1]),
                 QList<double>({double(xl - 400), double(y - 100), double(xl - 500), double(y)}));
        QCOMPARE(line(lines[2]),
                 QList<double>({double(xl - 400), double(y + 108), double(xl - 500), double(y)}));
        QCOMPARE(lines[1].width, 2);

        g.Clear();
        FixedSheet heavy(40, 2400); // up arrow only, at the CG's arm
        DrawOffScaleArrows(heavy);
        const int xu = ArmToScreenX(40), yu = 780 - 100;
        lines = g.Of("line");
        QCOMPARE(lines.size(), std::size_t(3));
        QCOMPARE(line(lines[0]),
                 QList<double>({double(xu), double(yu), double(xu), double(yu + 400)}));
        QCOMPARE(line(lines[1]),
                 QList<double>({double(xu - 100), double(yu + 100), double(xu), double(yu)}));
        QCOMPARE(line(lines[2]),
                 QList<double>({double(xu + 120), double(yu + 100), double(xu + 20), double(yu)}));
    }

    // The title is centred under the rectangle: the worked example's top is at
    // 8037.6, and a rectangle whose edges sum to an odd number centres the
    // title on a half twip.
    void armTitleIsCentred_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("x");
        QTest::newRow("worked example") << 4164 << (7315 + 11479) / 2.0 - 190 / 2.0;
        QTest::newRow("odd sum keeps its half twip") << 4165 << (7315 + 11480) / 2.0 - 190 / 2.0;
    }
    void armTitleIsCentred() {
        QFETCH(int, width);
        QFETCH(double, x);
        RecordingSurface g; // ten twips a character
        UseWorkedExample(&g);
        App().GraphWidth = width;
        QCOMPARE(int(ArmToScreenX(47.3)), 7315 + width);
        DrawArmScale();
        const DrawnOp title = g.Of("text").back();
        QCOMPARE(title.text, QString("Inches Aft of Datum"));
        QCOMPARE(title.x1, x);
        QCOMPARE(title.y1, 8037.6);
    }

    // In the editor a cross marks the forward corner and every stored point,
    // not the aft corner.
    void editModeCrossesEveryStoredPoint() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        AircraftRecord a;
        a.points = {{42.0, 2450}, {36.0, 1800}, {46.0, 2300}, {38.0, 2200}}; // stored out of order
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase, a);
        RecordingSurface g;
        UseWorkedExample(&g);
        App().GraphEditMode = true;
        FixedSheet sheet(40, 2000);
        DrawCGGraph(sheet);
        const auto red = g.LinesIn(kRed);
        QList<QPointF> centres;
        for (std::size_t i = 0; i + 1 < red.size(); i += 2) {
            QCOMPARE(red[i].x2 - red[i].x1, 200.0);
            QCOMPARE(red[i].y2 - red[i].y1, 200.0);
            QCOMPARE(red[i + 1].y1 - red[i + 1].y2, 200.0);
            QCOMPARE(red[i].width, 1);
            centres << QPointF((red[i].x1 + red[i].x2) / 2, (red[i].y1 + red[i].y2) / 2);
        }
        QList<QPointF> expected;
        for (const auto& [arm, weight] : QList<std::pair<double, double>>{
                 {35, 1500}, {36, 1800}, {38, 2200}, {42, 2450}, {46, 2300}})
            expected << QPointF(ArmToScreenX(arm), WeightToScreenY(weight));
        QCOMPARE(centres, expected);
        QCOMPARE(g.LinesIn(kBlue).size(),
                 std::size_t(5)); // on to the aft corner, which has no cross
        App().GraphEditMode = false;
    }

    void envelopeAndMarker() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        AircraftRecord a;
        a.points = {{35.0, 1950}, {36.0, 0}, {38.5, 2450}}; // a zero weight ends the polyline
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase, a);
        RecordingSurface g;
        UseWorkedExample(&g);
        App().GraphEditMode = true;
        FixedSheet sheet(40, 2000);
        DrawCGGraph(sheet);
        const auto blue = g.LinesIn(kBlue);
        QCOMPARE(blue.size(), std::size_t(1)); // (35, 1500) to (35, 1950)
        QCOMPARE(blue[0].width, 3);
        QCOMPARE(g.LinesIn(kRed).size(), std::size_t(2)); // one cross, at the first point
        const auto circles = g.Of("circle");
        QCOMPARE(circles.size(), std::size_t(2));
        QCOMPARE(circles[0].x1, double(ArmToScreenX(40)));
        QCOMPARE(circles[0].y1, double(WeightToScreenY(2000)));
        QCOMPARE(circles[0].x2, 80.0);
        QCOMPARE(circles[1].colour, kBlack);
        QCOMPARE(sheet.checks, 1);
        QCOMPARE(g.FillColor(), kWhite);
        QCOMPARE(g.Of("filledbox").front().colour, kWhite);
    }

    void aircraftWithoutPointsIsOneSegment() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        AircraftRecord a;
        a.points = {};
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase, a);
        RecordingSurface g;
        UseWorkedExample(&g);
        FixedSheet sheet(40, 1500);
        DrawCGGraph(sheet);
        const auto blue = g.LinesIn(kBlue);
        QCOMPARE(blue.size(), std::size_t(1));
        QCOMPARE(blue[0].y1, blue[0].y2);
        QCOMPARE(blue[0].y1, double(App().GraphTop + App().GraphHeight)); // the bottom edge
    }

    // The main window's backing image, as a pilot sees it.
    void backingImageShowsEnvelopeMarkerAndBorder() {
        folder_->CopyTemplate();
        AddAircraft(QStringLiteral("Files/wb.mdb"));
        frmMain* w = StartBallastra();
        QVERIFY(w);
        TypeInto(WeightBox(w, 2), "340");
        TypeInto(WeightBox(w, 5), "240"); // 2080 lb at 39.78 in
        const QImage& image = w->Canvas()->Surface().Image();
        // Blue along the sloping side between (35, 1950) and (38.5, 2450).
        const QPoint onSlope(ArmToScreenX(36) / 15, WeightToScreenY(1950 + 500 / 3.5) / 15);
        bool blueNear = false;
        for (int dx = -2; dx <= 2; ++dx)
            blueNear |= image.pixelColor(onSlope + QPoint(dx, 0)) == QColor(0, 0, 255);
        QVERIFY(blueNear);
        // A red disc at the CG, black at its centre.
        const QPoint cg(ArmToScreenX(39.78) / 15, WeightToScreenY(2080) / 15);
        QCOMPARE(image.pixelColor(cg + QPoint(3, 0)), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(cg), QColor(0, 0, 0));
        // The bottom border is one pixel wide, then two after an arrow.
        const int x = ArmToScreenX(36) / 15;
        const int bottom = (App().GraphTop + App().GraphHeight) / 15;
        QCOMPARE(DarkPixelsAcross(image, x, bottom), 1);
        Retype(WeightBox(w, 2), "2000"); // far too heavy: the up arrow
        QCOMPARE(w->Canvas()->Surface().ForeColor(), kBlack);
        QCOMPARE(w->Canvas()->Surface().DrawWidth(), 2);
        Retype(WeightBox(w, 2), "5"); // one keystroke: one drawing after the arrow
        QCOMPARE(DarkPixelsAcross(w->Canvas()->Surface().Image(), x, bottom), 2);
    }

    // The window keeps the graph's still layers as images; what it shows is
    // still the full drawing's image, pixel for pixel, after keystrokes, an
    // off-scale CG, another aircraft, a changed envelope and a resize.
    void keptLayersDrawTheFullDrawing() {
        folder_->CopyTemplate();
        AddAircraft(QStringLiteral("Files/wb.mdb"));
        AircraftRecord other;
        other.registration = "N777AB";
        other.points = {{36.0, 1800}, {40.0, 2550}, {46.0, 2550}, {46.0, 1800}};
        const qint32 otherId = AddAircraft(QStringLiteral("Files/wb.mdb"), other);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        PainterSurface& surface = w->Canvas()->Surface();
        // Draws once through the window, then in full from the same pen and
        // fill, and compares.
        // The window's image, or a null image when it is not the full drawing's.
        auto sameAsFullDrawing = [&]() {
            const RecordedLayer before(surface);
            w->DrawGrid();
            const QImage kept = surface.Image().copy();
            const RecordedLayer after(surface);
            surface.CopyStateFrom(before);
            surface.Clear();
            App().GraphSurface = &surface;
            DrawCGGraph(*w);
            const bool same = surface.Image() == kept && surface.ForeColor() == after.ForeColor() &&
                              surface.DrawWidth() == after.DrawWidth() &&
                              surface.FillColor() == after.FillColor();
            return same ? kept : QImage();
        };
        // The drawings made while the window loads are painted as it shows:
        // the sheet shows the full drawing of its loading before any key.
        const QImage shownAtStart = surface.Image().copy();
        QCOMPARE(sameAsFullDrawing(), shownAtStart);
        // Loading before the window shows keeps no images; typing keeps them.
        QVERIFY(!w->GraphCache().KeepsLayers());
        TypeInto(WeightBox(w, 2), "340");
        QVERIFY(w->GraphCache().KeepsLayers());
        QVERIFY2(!sameAsFullDrawing().isNull(), "a loading");
        TypeInto(WeightBox(w, 5), "24");
        QVERIFY2(!sameAsFullDrawing().isNull(), "a keystroke");
        Retype(WeightBox(w, 2), "2000");
        QVERIFY2(!sameAsFullDrawing().isNull(), "an off-scale CG");
        Retype(WeightBox(w, 2), "340");
        QVERIFY2(!sameAsFullDrawing().isNull(), "back on the scale");
        App().CurrentAircraftId = otherId;
        w->LoadPlane();
        TypeInto(WeightBox(w, 2), "300");
        QVERIFY(w->GraphCache().KeepsLayers());
        const QImage beforeChange = sameAsFullDrawing();
        QVERIFY2(!beforeChange.isNull(), "another aircraft");
        App().AppDatabase->Execute("UPDATE Points SET Weight = Weight - 100 WHERE AcId = ?",
                                   {otherId});
        const QImage afterChange = sameAsFullDrawing();
        QVERIFY2(!afterChange.isNull(), "a changed envelope");
        QVERIFY(afterChange != beforeChange);
        w->Canvas()->resize(w->Canvas()->size() - QSize(40, 30));
        QVERIFY2(!sameAsFullDrawing().isNull(), "a resized window");
    }

    // A key that takes the CG marker across the graph's edge, or back, leaves
    // the image a full drawing makes: the arrows come and go, and the border
    // is drawn with the pen the arrows left.
    void edgeCrossingsDrawTheFullDrawing_data() {
        QTest::addColumn<QStringList>("loading"); // "row=weight", typed first
        QTest::addColumn<int>("row");
        // \b is Backspace; twice across, as the drawings kept for the first
        // crossing serve the second.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("off"); // where the first key takes the marker
        // 1500 lb at 39.1 in, 340 lb at 37 in: 1840 lb at 38.71 in.
        QTest::newRow("off the top and back, twice") << QStringList{"2=340"} << 2 << "0\b0\b"
                                                     << "top"; // 4900 lb
        QTest::newRow("off the right and back, twice")
            << QStringList{"2=340", "4=35"} << 4 << "0\b0\b"
            << "right"; // 2190 lb at 47.7 in
        QTest::newRow("off the left and back, twice")
            << QStringList{"2=340", "6=25"} << 6 << "0\b0\b"
            << "left"; // 2090 lb at 34.68 in
        QTest::newRow("off the right, then the top too, and back, twice")
            << QStringList{"2=340", "4=35"} << 4 << "00\b\b00\b\b"
            << "right";
    }
    void edgeCrossingsDrawTheFullDrawing() {
        QFETCH(QStringList, loading);
        QFETCH(int, row);
        QFETCH(QString, keys);
        QFETCH(QString, off);
        folder_->CopyTemplate();
        AircraftRecord plane;
        plane.stations.append({"Nose Locker", 5});
        AddAircraft(QStringLiteral("Files/wb.mdb"), plane);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        for (const QString& entry : loading)
            TypeInto(WeightBox(w, entry.section('=', 0, 0).toInt()), entry.section('=', 1));
        QVERIFY(w->GraphCache().KeepsLayers());
        QLineEdit* box = WeightBox(w, row);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_End);
        PainterSurface& surface = w->Canvas()->Surface();
        for (int i = 0; i < keys.size(); ++i) {
            const RecordedLayer before(surface);
            if (keys[i] == '\b')
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClick(box, keys[i].toLatin1());
            const QImage shown = surface.Image().copy();
            const RecordedLayer after(surface);
            // The full drawing from the same pen: the graph, then the arrows
            // once more, as the sheet draws them after each change.
            surface.CopyStateFrom(before);
            surface.Clear();
            App().GraphSurface = &surface;
            DrawCGGraph(*w);
            DrawOffScaleArrows(*w);
            const QString key = QStringLiteral("key %1 of %2")
                                    .arg(i + 1)
                                    .arg(QString(keys).replace('\b', QStringLiteral("<-")));
            QVERIFY2(surface.Image() == shown, qPrintable(key));
            QCOMPARE(surface.DrawWidth(), after.DrawWidth());
            QCOMPARE(surface.ForeColor(), after.ForeColor());
        }
        // The keys went back to the loading, on the graph; the first key takes
        // the marker off where the row says.
        const AppState& s = App();
        QVERIFY(w->ShownCgArm() >= s.GraphMinArm && w->ShownCgArm() <= s.GraphMaxArm);
        QVERIFY(w->ShownTotalWeight() <= s.GraphMaxWeight);
        QTest::keyClick(box, keys[0].toLatin1());
        if (off == "top") QVERIFY(w->ShownTotalWeight() > s.GraphMaxWeight);
        if (off == "right") QVERIFY(w->ShownCgArm() > s.GraphMaxArm);
        if (off == "left") QVERIFY(w->ShownCgArm() < s.GraphMinArm);
    }

    // The travel line and its marks go between the envelope and the marker,
    // in green, and leave the pen and fill as they found them: the rest of
    // the drawing is the drawing without a track, operation for operation.
    void flightTrackIsDrawnUnderTheMarker() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase);
        RecordingSurface without;
        UseWorkedExample(&without);
        FixedSheet plain(42, 2250);
        DrawCGGraph(plain);
        RecordingSurface with;
        UseWorkedExample(&with);
        FixedSheet tracked(42, 2250);
        tracked.track = ExampleTrack();
        DrawCGGraph(tracked);

        const double x1 = ArmToScreenX(40), y1 = WeightToScreenY(2150);
        const double x2 = ArmToScreenX(39.8), y2 = WeightToScreenY(1950);
        const double xz = ArmToScreenX(39.6), yz = WeightToScreenY(1750);
        const auto& ops = with.ops;
        const auto marker = std::find_if(ops.begin(), ops.end(), [](const DrawnOp& o) {
            return o.kind == "circle" && o.colour == kRed;
        });
        QVERIFY(marker != ops.end());
        QCOMPARE(ops.size(), without.ops.size() + 7); // the line, the diamond, square and ring
        const std::vector<DrawnOp> track(marker - 7, marker);
        auto at = [](const DrawnOp& o) { return QList<double>{o.x1, o.y1, o.x2, o.y2}; };
        QCOMPARE(track[0].kind, QString("line"));
        QCOMPARE(at(track[0]), QList<double>({x1, y1, x2, y2}));
        const double d = kZeroFuelDiamondHalf;
        QCOMPARE(at(track[1]), QList<double>({xz, yz - d, xz + d, yz}));
        QCOMPARE(at(track[2]), QList<double>({xz + d, yz, xz, yz + d}));
        QCOMPARE(at(track[3]), QList<double>({xz, yz + d, xz - d, yz}));
        QCOMPARE(at(track[4]), QList<double>({xz - d, yz, xz, yz - d}));
        QCOMPARE(track[5].kind, QString("box"));
        const double h = kLandingSquareHalf;
        QCOMPARE(at(track[5]), QList<double>({x2 - h, y2 - h, x2 + h, y2 + h}));
        QCOMPARE(track[6].kind, QString("circle"));
        QCOMPARE(at(track[6]), QList<double>({x1, y1, kTakeOffRingRadius, 0}));
        for (const DrawnOp& o : track) {
            QCOMPARE(o.colour, kTrackColour);
            QCOMPARE(o.width, kTrackWidth);
        }
        std::vector<DrawnOp> rest(ops.begin(), marker - 7);
        rest.insert(rest.end(), marker, ops.end());
        QCOMPARE(rest.size(), without.ops.size());
        for (std::size_t i = 0; i < rest.size(); ++i)
            QVERIFY2(at(rest[i]) == at(without.ops[i]) && rest[i].colour == without.ops[i].colour &&
                         rest[i].width == without.ops[i].width &&
                         rest[i].text == without.ops[i].text,
                     qPrintable(QString("operation %1").arg(i)));
        QCOMPARE(with.ForeColor(), without.ForeColor());
        QCOMPARE(with.DrawWidth(), without.DrawWidth());
        QCOMPARE(with.FillColor(), without.FillColor());
        QCOMPARE(with.FillSolid(), without.FillSolid());

        // A track that is not shown draws nothing, whatever its figures.
        RecordingSurface hidden;
        UseWorkedExample(&hidden);
        tracked.track.shown = false;
        DrawCGGraph(tracked);
        QCOMPARE(hidden.ops.size(), without.ops.size());
    }

    // A point of the track off the scale gets the marker's arrow, in the
    // track's green, before the marker's own arrows.
    void offScaleTrackArrows_data() {
        QTest::addColumn<QString>("point"); // the one moved off the scale
        QTest::addColumn<double>("arm");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QStringList>("arrows"); // colour and direction, in order
        QTest::newRow("all on the graph") << "" << 0.0 << 0.0 << QStringList{};
        QTest::newRow("landing aft of the limit")
            << "landing" << 47.8 << 1950.0 << QStringList{"green right"};
        QTest::newRow("zero fuel forward of the limit")
            << "zero fuel" << 34.5 << 1750.0 << QStringList{"green left"};
        QTest::newRow("take-off too heavy, as the sheet")
            << "take-off" << 40.0 << 2400.0 << QStringList{"green up", "red up"};
    }
    void offScaleTrackArrows() {
        QFETCH(QString, point);
        QFETCH(double, arm);
        QFETCH(double, weight);
        QFETCH(QStringList, arrows);
        RecordingSurface g;
        UseWorkedExample(&g);
        FixedSheet sheet(40.3, point == "take-off" ? weight + 8 : 2158);
        sheet.track = ExampleTrack();
        if (point == "landing") {
            sheet.track.landingCg = arm;
            sheet.track.landingWeight = weight;
        } else if (point == "zero fuel") {
            sheet.track.zeroFuelCg = arm;
            sheet.track.zeroFuelWeight = weight;
        } else if (point == "take-off") {
            sheet.track.takeOffCg = arm;
            sheet.track.takeOffWeight = weight;
        }
        DrawOffScaleArrows(sheet);
        QStringList drawn;
        for (const DrawnOp& l : g.Of("line")) {
            if (l.width != 3) continue;
            const QString colour = l.colour == kTrackColour ? "green"
                                   : l.colour == kRed       ? "red"
                                                            : "?";
            drawn << colour + (l.x1 == l.x2 ? " up" : l.x2 > l.x1 ? " right" : " left");
        }
        QCOMPARE(drawn, arrows);
        QCOMPARE(g.Of("line").size(), std::size_t(3 * arrows.size()));
        if (arrows.isEmpty()) return;
        const DrawnOp shaft = g.Of("line").front();
        const double y = weight > 2300 ? 780 : WeightToScreenY(weight);
        if (point == "landing") QCOMPARE(shaft.x1, double(ArmToScreenX(47.3) + 100));
        if (point == "zero fuel") QCOMPARE(shaft.x1, double(ArmToScreenX(35) - 100));
        if (point == "take-off") QCOMPARE(shaft.x1, double(ArmToScreenX(arm)));
        QCOMPARE(point == "take-off" ? shaft.y1 + 100 : shaft.y1, y);
        QCOMPARE(g.ForeColor(), kBlack);
        QCOMPARE(g.DrawWidth(), 2);
    }

    // On the window's surface through its kept layers: the marks where the
    // points are, green between take-off and landing, the marker over them;
    // an off-scale landing's arrow; and each drawing the full drawing's image.
    // Without the track the image is the one never drawn with a track.
    void flightTrackOnTheWindowsGraph() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase); // 35-47.3 in, 1500-2450 lb
        const QSize window(12330 / 15, 9030 / 15);
        const GraphRect rect{7315, 780, 4164, 6912};
        PainterSurface surface(window, Qt::white);
        GraphLayerCache cache;
        FixedSheet sheet(42, 2250);
        // Draws through the kept layers, then in full on a fresh surface from
        // the same pen, and answers the kept image when the two agree.
        auto drawn = [&]() {
            const RecordedLayer before(surface);
            UseGraphRect(rect);
            cache.Draw(surface, sheet, true);
            const QImage kept = surface.Image().copy();
            PainterSurface full(window, Qt::white);
            full.CopyStateFrom(before);
            full.Clear();
            App().GraphSurface = &full;
            DrawCGGraph(sheet);
            App().GraphSurface = &surface;
            return full.Image() == kept ? kept : QImage();
        };
        drawn(); // the pen of a drawing without arrows, for the border of the next
        const QImage plain = drawn();
        QVERIFY(!plain.isNull());
        QVERIFY(cache.KeepsLayers());

        sheet.track = ExampleTrack();
        QImage image = drawn();
        QVERIFY2(!image.isNull(), "a track");
        const QColor green = ToQColor(kTrackColour);
        const QPoint takeOff = Pixel(40, 2150), landing = Pixel(39.8, 1950);
        const QPoint zeroFuel = Pixel(39.6, 1750);
        const int ring = qRound(kTakeOffRingRadius / 15), square = qRound(kLandingSquareHalf / 15);
        const int diamond = qRound(kZeroFuelDiamondHalf / 15);
        for (const QPoint& side : {QPoint(ring, 0), QPoint(-ring, 0), QPoint(0, -ring)})
            QVERIFY2(ColourNear(image, takeOff + side, green), "the ring round the take-off");
        QVERIFY(!ColourNear(image, takeOff + QPoint(3, -4), green)); // hollow
        for (const QPoint& side : {QPoint(square, 0), QPoint(-square, 0), QPoint(0, square),
                                   QPoint(square, square), QPoint(-square, -square)})
            QVERIFY2(ColourNear(image, landing + side, green), "the square on the landing");
        QVERIFY(!ColourNear(image, landing + QPoint(4, -4), green)); // hollow
        for (const QPoint& corner :
             {QPoint(diamond, 0), QPoint(-diamond, 0), QPoint(0, diamond), QPoint(0, -diamond)})
            QVERIFY2(ColourNear(image, zeroFuel + corner, green), "the diamond's corners");
        QVERIFY(!ColourNear(image, zeroFuel, green)); // no line to the zero-fuel point
        QVERIFY2(ColourNear(image, (takeOff + landing) / 2, green), "the line between");
        const QPoint marker = Pixel(42, 2250);
        QVERIFY2(ColourNear(image, marker, QColor(0, 0, 0)), "the marker's centre");
        QCOMPARE(image.pixelColor(marker + QPoint(3, 0)), QColor(255, 0, 0));

        // The burn moves the landing aft of the envelope: its arrow points there.
        sheet.track.landingCg = 47.8;
        image = drawn();
        QVERIFY2(!image.isNull(), "an off-scale landing");
        App().GraphSurface = &surface;
        const int shaftX = (ArmToScreenX(47.3) + 100 + 300) / 15;
        const int shaftY = qRound(WeightToScreenY(1950) / 15.0);
        QVERIFY2(ColourNear(image, QPoint(shaftX, shaftY), green), "the landing's arrow");
        QVERIFY(!ColourNear(plain, QPoint(shaftX, shaftY), green));
        QCOMPARE(surface.ForeColor(), kBlack);
        QCOMPARE(surface.DrawWidth(), 2);

        // The track goes: the image is the one of a surface that never had
        // one, once the pen the arrow left is back to what it was.
        sheet.track = {};
        QVERIFY2(!drawn().isNull(), "the track gone");
        image = drawn();
        QCOMPARE(image, plain);
    }

    // The layers that stay still under the marker follow whatever they are
    // drawn from: after each change the drawing through the kept layers is
    // the full drawing, in pixels, pen and text position, and the change
    // shows; then the marker moves and comes back over the same drawing.
    // A change of the pen the drawing starts with lasts for one drawing.
    void stillLayersFollowWhatTheyAreDrawnFrom_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("lasting"); // false: the drawing's own pen undoes it
        QTest::newRow("an envelope point moved") << "envelope" << true;
        QTest::newRow("a utility envelope") << "utility" << true;
        QTest::newRow("the arm extent") << "arms" << true;
        QTest::newRow("the weight extent") << "weights" << true;
        QTest::newRow("no arm extent, no scales") << "no arm range" << true;
        QTest::newRow("the graph's place") << "place" << true;
        QTest::newRow("metric units") << "metric" << true;
        QTest::newRow("the label colour") << "label" << true;
        QTest::newRow("edit mode") << "edit mode" << true;
        QTest::newRow("the surface's font") << "font" << true;
        QTest::newRow("bold text from the start") << "bold" << true;
        QTest::newRow("a wider pen from the start") << "pen" << false;
    }
    void stillLayersFollowWhatTheyAreDrawnFrom() {
        QFETCH(QString, change);
        QFETCH(bool, lasting);
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase); // 35-47.3 in, 1500-2450 lb
        const QSize window(12330 / 15, 9030 / 15);
        GraphRect rect{7315, 780, 4164, 6912};
        PainterSurface surface(window, Qt::white);
        GraphLayerCache cache;
        FixedSheet sheet(42, 2250);
        // Draws through the kept layers, then in full on a fresh surface from
        // the same pen (the graph as DrawCGGraph draws it, on the envelope as
        // it stands), and answers the kept image when the two agree.
        auto drawn = [&](double arm) {
            sheet.MoveTo(arm, 2250);
            const RecordedLayer before(surface);
            UseGraphRect(rect);
            cache.Draw(surface, sheet, true);
            const QImage kept = surface.Image().copy();
            PainterSurface full(window, Qt::white);
            full.SetBaseFont(surface.BaseFont());
            full.CopyStateFrom(before);
            full.Clear();
            App().GraphSurface = &full;
            // The full drawing's steps, without its read of the envelope:
            // the rows set the envelope in the state themselves.
            DrawGraphBelowMarker(sheet);
            DrawFlightTrack(sheet);
            DrawCGMarker(sheet);
            DrawScales();
            sheet.CheckEnvelope();
            DrawOffScaleArrows(sheet);
            App().GraphSurface = &surface;
            const bool same = full.Image() == kept && full.SamePenAndFontAs(surface) &&
                              full.CurrentX() == surface.CurrentX() &&
                              full.CurrentY() == surface.CurrentY();
            return same ? kept : QImage();
        };
        drawn(42);
        drawn(42.3);
        const QImage unchanged = drawn(42);
        QVERIFY(!unchanged.isNull());
        QVERIFY(cache.KeepsLayers());

        AppState& s = App();
        if (change == "envelope") {
            s.EnvelopeWeights[2] -= 100;
        } else if (change == "utility") {
            s.UtilityArms = {35.0, 38.5, 41.0};
            s.UtilityWeights = {1950.0, 2200.0, 2200.0};
        } else if (change == "arms") {
            s.GraphMinArm -= 1;
            s.GraphArmRange += 1;
        } else if (change == "weights") {
            s.GraphMaxWeight += 200;
            s.GraphWeightRange += 200;
        } else if (change == "no arm range") {
            s.GraphArmRange = 0;
        } else if (change == "place") {
            rect.left += 300;
            rect.height -= 600;
        } else if (change == "metric") {
            s.MetricUnits = true;
        } else if (change == "label") {
            sheet.label = {0, 0, 200};
        } else if (change == "edit mode") {
            s.GraphEditMode = true;
        } else if (change == "font") {
            QFont font = surface.BaseFont();
            font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
            surface.SetBaseFont(font);
        } else if (change == "bold") {
            surface.SetFontBold(true);
        } else if (change == "pen") {
            surface.SetDrawWidth(3);
        }
        const QImage changed = drawn(42);
        QVERIFY2(!changed.isNull(), "the change");
        QVERIFY(changed != unchanged);
        QVERIFY2(!drawn(42.3).isNull(), "the marker moved");
        // The pen a drawing leaves starts the next one: after a drawing with
        // the change, the drawings at one place are all alike.
        const QImage back = drawn(42);
        QVERIFY2(!back.isNull(), "the marker back");
        QVERIFY2(!drawn(42.3).isNull(), "the marker moved again");
        QCOMPARE(drawn(42), back);
        QCOMPARE(back == unchanged, !lasting);
        s.MetricUnits = false;
        s.GraphEditMode = false;
    }

    void editGraphWithoutAircraftDoesNothing() {
        folder_->CopyTemplate();
        folder_->prompts.ExpectMessage(
            "Your database file is empty\r\nYou should start by entering a new aircraft", kAppTitle,
            PromptIcon::Information, PromptButtons::Ok);
        frmMain* w = StartBallastra();
        App().GraphSurface = nullptr;
        QTest::mouseClick(Control<QPushButton>(w, "cmdEditGraph"), Qt::LeftButton);
        QVERIFY(App().GraphSurface == nullptr); // nothing was drawn
        VERIFY_PROMPTS(*folder_);
    }

    // The utility envelope on the sheet and the page: a dashed green line
    // along its points, and its legend at the right of the arm axis
    // title's line; the rest of the drawing is as without it.
    void utilityEnvelopeIsDashedWithALegend() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase);
        FixedSheet sheet(42, 2250);
        RecordingSurface without;
        UseWorkedExample(&without);
        DrawCGGraph(sheet);
        const QVector<QPointF> points{{35.0, 1950.0}, {38.5, 2200.0}, {41.0, 2200.0}};
        for (const QPointF& p : points)
            App().AppDatabase->Execute(
                "INSERT INTO tblUtilityPoints(AcId, InchesAft, Weight) VALUES(?1, ?2, ?3)",
                {App().CurrentAircraftId, p.x(), p.y()});
        RecordingSurface with;
        UseWorkedExample(&with);
        DrawCGGraph(sheet);

        const AppState& s = App();
        // Closed as the normal envelope is: up from its foot (the basic
        // empty weight, 1500 lb) at the first arm, down to it at the last.
        QCOMPARE(s.EnvelopeWeights.value(0), 1500.0);
        QVector<QPointF> corners{QPointF(ArmToScreenX(35), WeightToScreenY(1500))};
        for (const QPointF& p : points)
            corners << QPointF(ArmToScreenX(p.x()), WeightToScreenY(p.y()));
        corners << QPointF(ArmToScreenX(41), WeightToScreenY(1500));
        const double legendTop = WeightToScreenY(s.GraphMinWeight) + 0.05 * s.GraphHeight;
        const double legendMiddle = legendTop + 100; // the recording's text is 200 twips high
        // How far a point lies from the polyline.
        auto offLine = [&corners](double x, double y) {
            double nearest = 1e9;
            for (int i = 0; i + 1 < corners.size(); ++i) {
                const QPointF a = corners[i], b = corners[i + 1], d = b - a;
                const double t = std::clamp(((x - a.x()) * d.x() + (y - a.y()) * d.y()) /
                                                (d.x() * d.x() + d.y() * d.y()),
                                            0.0, 1.0);
                nearest =
                    std::min(nearest, std::hypot(x - a.x() - t * d.x(), y - a.y() - t * d.y()));
            }
            return nearest;
        };
        std::vector<DrawnOp> rest, dashes, sample;
        QStringList legend;
        for (const DrawnOp& o : with.ops) {
            if (o.kind == "text" && o.text == kUtilityLegend) {
                QCOMPARE(o.x1, UtilityLegendRight() - with.TextWidth(kUtilityLegend));
                QCOMPARE(o.y1, legendTop);
                QCOMPARE(o.colour, sheet.LabelTextColour());
                legend << o.text;
            } else if (o.kind == "line" && o.colour == kUtilityEnvelopeColour) {
                QCOMPARE(o.width, 2);
                (o.y1 == legendMiddle && o.y2 == legendMiddle ? sample : dashes).push_back(o);
            } else {
                rest.push_back(o);
            }
        }
        QCOMPARE(legend, QStringList{kUtilityLegend});
        // The legend's sample: a dash, a gap and the start of the next dash.
        QCOMPARE(sample.size(), std::size_t(2));
        const double sampleLeft = UtilityLegendRight() - with.TextWidth(kUtilityLegend) -
                                  kUtilityGap - kUtilityLegendSample;
        QCOMPARE(QList<double>({sample[0].x1, sample[0].x2, sample[1].x1, sample[1].x2}),
                 QList<double>({sampleLeft, sampleLeft + kUtilityDash,
                                sampleLeft + kUtilityDash + kUtilityGap,
                                sampleLeft + kUtilityLegendSample}));
        // Right of the arm axis title, within the white label room.
        const auto title = std::find_if(with.ops.begin(), with.ops.end(), [](const DrawnOp& o) {
            return o.kind == "text" && o.text == "Inches Aft of Datum";
        });
        QVERIFY(title != with.ops.end());
        QVERIFY(title->x1 + with.TextWidth(title->text) < sampleLeft);
        QVERIFY(UtilityLegendRight() < s.GraphLeft + 1.12 * s.GraphWidth);
        // Dashes on the outline, from its foot at the first arm, none longer
        // than a dash, three fifths of its length drawn, the aft side too.
        QVERIFY(dashes.size() > 10);
        QCOMPARE(QPointF(dashes.front().x1, dashes.front().y1), corners.front());
        double drawn = 0, length = 0;
        for (const DrawnOp& o : dashes) {
            const double dash = std::hypot(o.x2 - o.x1, o.y2 - o.y1);
            QVERIFY2(dash <= kUtilityDash + 1e-6, qPrintable(QString::number(dash)));
            QVERIFY(offLine(o.x1, o.y1) < 1e-6 && offLine(o.x2, o.y2) < 1e-6);
            drawn += dash;
        }
        QVERIFY(std::any_of(dashes.begin(), dashes.end(), [&corners](const DrawnOp& o) {
            return o.x1 == corners.back().x() && o.x2 == corners.back().x();
        }));
        for (int i = 0; i + 1 < corners.size(); ++i)
            length += std::hypot(corners[i + 1].x() - corners[i].x(),
                                 corners[i + 1].y() - corners[i].y());
        QVERIFY2(std::abs(drawn - 0.6 * length) <= kUtilityDash,
                 qPrintable(QString("%1 of %2").arg(drawn).arg(length)));

        // Everything else is the drawing without a utility envelope, the pen after it too.
        QCOMPARE(rest.size(), without.ops.size());
        for (std::size_t i = 0; i < rest.size(); ++i)
            QVERIFY2(
                rest[i].kind == without.ops[i].kind && rest[i].x1 == without.ops[i].x1 &&
                    rest[i].y1 == without.ops[i].y1 && rest[i].x2 == without.ops[i].x2 &&
                    rest[i].y2 == without.ops[i].y2 && rest[i].colour == without.ops[i].colour &&
                    rest[i].width == without.ops[i].width && rest[i].text == without.ops[i].text,
                qPrintable(QString("operation %1").arg(i)));
        QCOMPARE(with.ForeColor(), without.ForeColor());
        QCOMPARE(with.DrawWidth(), without.DrawWidth());
        QCOMPARE(with.FontSize(), without.FontSize());
    }

    // The graph drawn as the handbook's chart: moment/1000 across from 42
    // (35 in × 1200 lb) to 108.79 (47.3 in × 2300 lb) over the worked
    // example's 4164 twips; x = nearest((m − 42) / (66.79 / 4164) + 7315).
    void momentGraphOfTheWorkedExample() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        App().CurrentAircraftId = AddMomentEnvelopeAircraft(true);
        RecordingSurface g;
        UseWorkedExample(&g);
        App().GraphEditMode = true;
        FixedSheet sheet(40, 2000); // moment/1000 80
        sheet.track = ExampleTrack();
        DrawCGGraph(sheet);
        App().GraphEditMode = false;
        const AppState& s = App();
        QVERIFY(s.GraphMomentAxis);
        QCOMPARE(s.GraphMinMoment, 42.0);
        QCOMPARE(s.GraphMaxMoment, 108.79);
        // The check's arms are those of the arm graph.
        QCOMPARE(s.EnvelopeArms, QVector<double>({35, 35, 104.5 * 1000 / 2300, 47.3}));

        // Through the typed moments and the limits' corners (42 and 56.76 at
        // 1200 lb), a cross at each but the last. The edges of one arm or one
        // weight are straight lines; the sloped aft edge is judged along the
        // straight line between its arms, a curve in moments, drawn in 16
        // lines through the moments of the points the check interpolates.
        QList<QList<double>> envelope;
        for (const DrawnOp& o : g.LinesIn(kBlue)) envelope << QList<double>{o.x1, o.y1, o.x2, o.y2};
        QCOMPARE(envelope.size(), 18);
        QCOMPARE(envelope.mid(0, 2),
                 QList<QList<double>>({{7315, 7692, 9715, 780}, {9715, 780, 11212, 780}}));
        QCOMPARE(envelope[2].mid(0, 2), QList<double>({11212, 780}));
        QCOMPARE(envelope[17].mid(2, 2), QList<double>({8235, 7692}));
        for (int k = 2; k < 17; ++k) QCOMPARE(envelope[k].mid(2, 2), envelope[k + 1].mid(0, 2));
        // Half way: 46.367… in at 1750 lb, moment/1000 81.14.
        const double midArm = (104.5 * 1000 / 2300 + 47.3) / 2;
        QCOMPARE(envelope[9].mid(2, 2), QList<double>({double(MomentToScreenX(midArm * 1750 / 1000)),
                                                       double(WeightToScreenY(1750))}));
        QList<QPointF> crosses;
        const auto red = g.LinesIn(kRed);
        for (std::size_t i = 0; i + 1 < red.size(); i += 2)
            crosses << QPointF((red[i].x1 + red[i].x2) / 2, (red[i].y1 + red[i].y2) / 2);
        QCOMPARE(crosses, QList<QPointF>({{7315, 7692}, {9715, 780}, {11212, 780}}));

        // The marker at the CG's moment/1000 and the weight.
        const auto circles = g.Of("circle");
        const auto marker = std::find_if(circles.begin(), circles.end(),
                                         [](const DrawnOp& o) { return o.colour == kRed; });
        QVERIFY(marker != circles.end());
        QCOMPARE(QPointF(marker->x1, marker->y1), QPointF(9684, WeightToScreenY(2000)));
        // The travel line from the take-off (40 in × 2150 lb: 86) to the
        // landing (39.8 in × 1950 lb: 77.61).
        const auto track = g.LinesIn(kTrackColour);
        QVERIFY(!track.empty());
        QCOMPARE(QList<double>({track[0].x1, track[0].y1, track[0].x2, track[0].y2}),
                 QList<double>({double(MomentToScreenX(86)), double(WeightToScreenY(2150)),
                                double(MomentToScreenX(77.61)), double(WeightToScreenY(1950))}));
        QCOMPARE(MomentToScreenX(86), qint16(10058));

        // Grid lines every 10 (labels 620 twips apart), each labelled
        // under its line, and the axis title.
        QList<double> verticals;
        for (const DrawnOp& o : g.LinesIn(sheet.label))
            if (o.x1 == o.x2) verticals << o.x1;
        QCOMPARE(verticals, QList<double>({7814, 8437, 9061, 9684, 10308, 10931}));
        const QStringList texts = Texts(g);
        QCOMPARE(texts.mid(0, 7),
                 QStringList({"50", "60", "70", "80", "90", "100", "Moment/1000 (lb-in)"}));
        QVERIFY(!texts.contains("Inches Aft of Datum"));
        const auto labels = g.Of("text");
        QCOMPARE(labels[0].x1, 7814 - g.TextWidth("50") / 2);
        QCOMPARE(labels[0].y1, 7692 + 0.01 * 6912);
        // The weight scale spans the moment axis.
        const auto rows = g.LinesIn(sheet.label);
        const auto weightLine =
            std::find_if(rows.begin(), rows.end(), [](const DrawnOp& o) { return o.y1 == o.y2; });
        QVERIFY(weightLine != rows.end());
        QCOMPARE(QList<double>({weightLine->x1, weightLine->x2}), QList<double>({7315, 11479}));
    }

    void momentAxisTitleFollowsTheUnits() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        App().CurrentAircraftId = AddMomentEnvelopeAircraft(true);
        App().MetricUnits = true;
        RecordingSurface g;
        UseWorkedExample(&g);
        FixedSheet sheet(40, 2000);
        DrawCGGraph(sheet);
        App().MetricUnits = false;
        QVERIFY(Texts(g).contains("Moment/1000 (kg-cm)"));
        QVERIFY(!Texts(g).contains("Moment/1000 (lb-in)"));
    }

    // The grid step: the finest of 1, 2, 5 × 10^k whose labels stand two
    // label widths apart, ten lines at most.
    void momentGridStep_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("step");
        QTest::newRow("worked example, 30-twip labels") << 42.0 << 108.79 << 4164.0 << 10.0;
        QTest::newRow("a narrow page graph crowds to 20") << 42.0 << 108.79 << 250.0 << 20.0;
        QTest::newRow("a small extent") << 10.0 << 14.5 << 4164.0 << 0.5;
        QTest::newRow("a transport's moments") << 18000.0 << 61000.0 << 4164.0 << 5000.0;
    }
    void momentGridStep() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, width);
        QFETCH(double, step);
        QCOMPARE(MomentGridStep(min, max, width, [](const QString& t) { return 10.0 * t.size(); }),
                 step);
    }

    // An aircraft with a form but the arm graph draws exactly as one
    // without: the same operations, in the same order.
    void armGraphWithAFormDrawsAsBefore() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        const qint32 plain = AddAircraft(*App().AppDatabase);
        App().CurrentAircraftId = plain;
        RecordingSurface without;
        UseWorkedExample(&without);
        FixedSheet sheet(42, 2250);
        sheet.track = ExampleTrack();
        DrawCGGraph(sheet);
        QVERIFY(!App().GraphMomentAxis);
        HandbookForm form;
        form.momentEntry = true;
        {
            AircraftWrite write(plain);
            WriteHandbookForm(plain, form);
            write.Commit();
        }
        RecordingSurface with;
        UseWorkedExample(&with);
        DrawCGGraph(sheet);
        QVERIFY(!App().GraphMomentAxis);
        QVERIFY(SameOps(with.ops, without.ops));
    }

    // One judgement whatever the axis: the same loadings, inside, on an
    // edge and outside, judged with the graph drawn with arm and with
    // moment/1000 across. Envelope: (35, 1200) up to (35, 2300), along
    // 2300 lb to 45.43… in, down to (47.3, 1200).
    void verdictDoesNotDependOnTheAxis_data() {
        QTest::addColumn<double>("arm");
        QTest::addColumn<double>("weight");
        QTest::addColumn<bool>("outside");
        QTest::newRow("well inside") << 40.0 << 2000.0 << false;
        QTest::newRow("on the forward edge") << 35.0 << 1800.0 << false;
        QTest::newRow("forward of it") << 34.9 << 1800.0 << true;
        QTest::newRow("on the top edge") << 40.0 << 2300.0 << false;
        QTest::newRow("above it") << 40.0 << 2300.5 << true;
        QTest::newRow("at the typed corner") << 104.5 * 1000 / 2300 << 2300.0 << false;
        QTest::newRow("the aft end is outside") << 47.3 << 1200.0 << true;
        QTest::newRow("aft of the sloped edge") << 47.0 << 2000.0 << true;
        // Where the straight line between the aft edge's corners on one axis
        // and on the other part: at 2000 lb the check's edge is at 45.94 in,
        // the straight line between the corners' moments at 45.74 in.
        QTest::newRow("inside, aft of the corners' straight moment line") << 45.85 << 2000.0 << false;
        QTest::newRow("just aft of the sloped edge") << 46.0 << 2000.0 << true;
    }
    void verdictDoesNotDependOnTheAxis() {
        QFETCH(double, arm);
        QFETCH(double, weight);
        QFETCH(bool, outside);
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        for (const bool momentGraph : {false, true}) {
            App().CurrentAircraftId = AddMomentEnvelopeAircraft(momentGraph);
            RecordingSurface g;
            UseWorkedExample(&g);
            FixedSheet sheet(arm, weight);
            DrawCGGraph(sheet);
            QCOMPARE(App().GraphMomentAxis, momentGraph);
            const EnvelopeVerdict v =
                JudgeEnvelope(arm, weight, 2300, App().EnvelopeArms, App().EnvelopeWeights);
            QCOMPARE(v.cgOutside, outside);
            QCOMPARE(WithinEnvelope(arm, weight, App().EnvelopeArms, App().EnvelopeWeights),
                     !outside);
            // What the pilot sees agrees: the marker is inside the envelope
            // as drawn, on either axis, unless it sits on a drawn edge.
            const QPointF marker(PointToScreenX(arm, weight), WeightToScreenY(weight));
            const std::optional<bool> drawnInside = InsideDrawnEnvelope(g.LinesIn(kBlue), marker);
            if (drawnInside) QCOMPARE(*drawnInside, !outside);
        }
    }

    // The sheet's own judgement, of loadings typed into it, with the graph
    // drawn with arm and with moment/1000 across: the same warning. The
    // envelope is the one above; stations at 35 (the basic empty weight's
    // 1200 lb and "Front"), 55 ("Rear") and 100 in ("Tail").
    void sheetJudgesTheSameWhateverTheAxis_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("rear");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("cg");
        QTest::addColumn<bool>("outside");
        QTest::newRow("on the forward edge: 1800 lb at 35") << "600"
                                                            << ""
                                                            << ""
                                                            << "35.00" << false;
        QTest::newRow("on the top edge: 2300 lb") << ""
                                                  << "1100"
                                                  << ""
                                                  << "44.57" << false;
        QTest::newRow("above the top edge") << ""
                                            << "1101"
                                            << ""
                                            << "44.57" << true;
        QTest::newRow("inside the aft edge: 1450 lb") << ""
                                                      << ""
                                                      << "250"
                                                      << "46.21" << false;
        QTest::newRow("aft of the aft edge: 1900 lb") << ""
                                                      << "500"
                                                      << "200"
                                                      << "47.11" << true;
        QTest::newRow("aft of the aft limit") << ""
                                              << ""
                                              << "400"
                                              << "51.25" << true;
    }
    void sheetJudgesTheSameWhateverTheAxis() {
        QFETCH(QString, front);
        QFETCH(QString, rear);
        QFETCH(QString, tail);
        QFETCH(QString, cg);
        QFETCH(bool, outside);
        folder_->CopyTemplate();
        AircraftRecord a;
        a.emptyWeight = 1200;
        a.maxTakeOff = 2300;
        a.maxRamp = 2310;
        a.points = {};
        a.stations = {{"Basic Empty Weight", 35}, {"Front", 35}, {"Rear", 55}, {"Tail", 100}};
        AddAircraft("Files/wb.mdb", a);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const qint32 id = App().CurrentAircraftId;
        for (const double moment : {80.5, 104.5})
            AddEnvelopePoint(id, ArmOfMoment(moment, 2300), 2300, EnvelopeCategory::Normal, moment);
        const QString loads[3] = {front, rear, tail};
        for (int i = 0; i < 3; ++i)
            if (!loads[i].isEmpty()) TypeInto(WeightBox(w, i + 2), loads[i]);
        QCOMPARE(SheetLabel(w, "txtArm")->text().trimmed(), cg);
        QLabel* warning = Control<QLabel>(w, "lblCG");
        QVERIFY(!App().GraphMomentAxis);
        QCOMPARE(!warning->isHidden(), outside);
        HandbookForm form;
        form.momentGraph = true;
        {
            AircraftWrite write(id);
            WriteHandbookForm(id, form);
            write.Commit();
        }
        warning->setVisible(!outside); // the drawing must judge again
        w->DrawGrid();
        QVERIFY(App().GraphMomentAxis);
        QCOMPARE(!warning->isHidden(), outside);
        VERIFY_PROMPTS(*folder_);
    }
};

QTEST_MAIN(TestGraph)
#include "test_graph.moc"
