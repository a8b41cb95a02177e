// Where the plot rectangle goes on the screen this test runs on; CTest runs
// it once for each of the screen files.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "graph/graph_geometry.h"
#include "graph/graph_canvas.h"
#include "graph/graph_rendering.h"
#include "main_window_fixture.h"
#include "recording_surface.h"
#include "test_folder.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {
struct LayoutRow {
    QSize screen;
    GraphRect mainWindow; // the layout rule for this screen
    GraphRect drawn;      // what the main window uses: the rule's, or 1024 × 768's when that does not fit
    GraphRect editor;
};

const GraphRect kAt1024x768{7315, 780, 4164, 6912};
const LayoutRow kLayouts[] = {
    {{640, 480}, {7315, 780, 1325, 2200}, {7315, 780, 1325, 2200}, {500, 300, 3470, 5760}},
    {{800, 600}, {7315, 780, 3253, 5400}, {7315, 780, 3253, 5400}, {500, 300, 4337, 7200}},
    {{1024, 768}, kAt1024x768, kAt1024x768, {500, 300, 5088, 8446}},
    {{1280, 1024}, {7315, 780, 5552, 9216}, kAt1024x768, {500, 300, 5088, 8446}},
    {{1920, 1080}, {7315, 780, 5855, 9720}, kAt1024x768, {500, 300, 5088, 8446}},
    {{2160, 3840}, {7315, 780, 20819, 34560}, kAt1024x768, {500, 300, 5088, 8446}},
};
constexpr double kWindowWidth = 12330, kWindowHeight = 9030; // the sheet, in twips

const LayoutRow* RowForThisScreen() {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const LayoutRow& row : kLayouts)
        if (row.screen == screen) return &row;
    return nullptr;
}

// The worst the sheet has to tell at once: every phase of the flight over
// its weight limit and, but for the ramp, above the envelope at its CG
// (the longest of the envelope's words), the fuel above its capacity, both
// baggage stations, their combined limit and the fuel station over their
// limits, and the utility category left at take-off and landing.
AircraftRecord OverloadedPlane() {
    AircraftRecord a;
    a.stations = {{"Basic Empty Weight", 39.1}, {"Pilot & Passenger", 37},
                  {"Rear Passengers", 73},      {"Baggage Area 1", 95},
                  {"Baggage Area 2", 123},      {"Fuel", 48}};
    return a;
}

void AddEveryLimit(Database& db, qint32 aircraftId) {
    QVector<qint32> ids;
    for (Recordset rs = db.Select("SELECT ID FROM tblArms WHERE AcId = ?1 ORDER BY ID", {aircraftId});
         !rs.Eof(); rs.MoveNext())
        ids << rs.Long("ID");
    db.AppendRow("tblFlightData", {{"AcId", aircraftId}, {"MaxLandingWeight", 2300},
                                   {"MaxZeroFuelWeight", 2200}, {"TaxiFuel", 2},
                                   {"FuelType", "Avgas"}, {"FuelDensity", QVariant()}});
    db.AppendRow("tblStationLimits", {{"ArmId", ids[3]}, {"MaxWeight", 100}});
    db.AppendRow("tblStationLimits", {{"ArmId", ids[4]}, {"MaxWeight", 50}});
    const qint64 combined = db.AppendRow(
        "tblCombinedLimits", {{"AcId", aircraftId}, {"Name", "Baggage areas 1+2"}, {"MaxWeight", 120}});
    for (qint32 station : {ids[3], ids[4]})
        db.AppendRow("tblCombinedStations", {{"LimitId", combined}, {"ArmId", station}});
    for (const auto& [arm, weight] : {std::pair{35.0, 1950.0}, {38.5, 2200.0}, {41.0, 2200.0}})
        db.AppendRow("tblUtilityPoints", {{"AcId", aircraftId}, {"InchesAft", arm}, {"Weight", weight}});
}

QByteArray Describe(const GraphRect& r) {
    return QStringLiteral("%1, %2, %3, %4").arg(r.left).arg(r.top).arg(r.width).arg(r.height).toUtf8();
}
} // namespace

class TestGraphLayout : public QObject {
    Q_OBJECT
private slots:
    void mainWindowLayoutFollowsTheScreen() {
        const LayoutRow* row = RowForThisScreen();
        QVERIFY2(row, "run with one of the screen files");
        const double w = row->screen.width() * 15.0, h = row->screen.height() * 15.0;
        QCOMPARE(Describe(MainWindowLayout(5265, 1050, 780, w, h)), Describe(row->mainWindow));
        TestFolder folder;
        folder.CopyTemplate();
        AddAircraft(QStringLiteral("Files/wb.mdb"));
        frmMain* window = StartBallastra();
        QVERIFY(window);
        const GraphRect drawn{App().GraphLeft, App().GraphTop, App().GraphWidth, App().GraphHeight};
        QCOMPARE(Describe(drawn), Describe(row->drawn));
        // The backing image has the screen's pixel ratio, so the graph is crisp
        // on a scaled screen.
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        const QImage& image = window->Canvas()->Surface().Image();
        QCOMPARE(image.devicePixelRatio(), ratio);
        QCOMPARE(image.size(), QSize(822, 690) * ratio);

        // Everything the graph draws (rectangle, envelope, marker, scales,
        // their labels and the title) lies inside the window.
        RecordingSurface recording(kWindowWidth);
        App().GraphSurface = &recording;
        DrawCGGraph(*window);
        QVERIFY(!recording.Of("text").empty());
        for (const DrawnOp& op : recording.ops) {
            const double right = op.kind == "text"     ? op.x1 + recording.TextWidth(op.text)
                                 : op.kind == "circle" ? op.x1 + op.x2
                                                       : std::max(op.x1, op.x2);
            const double bottom = op.kind == "text"     ? op.y1 + 200
                                  : op.kind == "circle" ? op.y1 + op.x2
                                                        : std::max(op.y1, op.y2);
            const double left = op.kind == "circle" ? op.x1 - op.x2 : op.kind == "text" ? op.x1 : std::min(op.x1, op.x2);
            const double top = op.kind == "circle" ? op.y1 - op.x2 : op.kind == "text" ? op.y1 : std::min(op.y1, op.y2);
            QVERIFY2(left > 0 && top > 0 && right < kWindowWidth && bottom < kWindowHeight,
                     qPrintable(QStringLiteral("%1 \"%2\" at %3, %4 – %5, %6")
                                    .arg(op.kind, op.text).arg(left).arg(top).arg(right).arg(bottom)));
        }
        App().GraphSurface = nullptr;
        VERIFY_PROMPTS(folder);
    }

    // The window lies within the screen; on a screen smaller than the sheet
    // the sheet scrolls, and every control can be brought into view.
    void mainWindowStaysOnTheScreen() {
        TestFolder folder;
        folder.CopyTemplate();
        AddAircraft(QStringLiteral("Files/wb.mdb"));
        frmMain* window = StartBallastra();
        QVERIFY(window);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("window at %1, %2, %3 × %4").arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y()).arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        auto* area = window->findChild<QScrollArea*>();
        QVERIFY(area);
        // The sheet and the column of reasons beside it scroll together.
        QWidget* sheet = window->findChild<QWidget*>("sheet");
        QWidget* reasons = window->findChild<QWidget*>("reasons");
        QWidget* page = area->widget();
        QCOMPARE(sheet->parentWidget(), page);
        QCOMPARE(reasons->parentWidget(), page);
        QCOMPARE(sheet->size(), QSize(822, 690));
        QCOMPARE(reasons->geometry(), QRect(822, 0, 180, 690));
        QCOMPARE(page->size(), QSize(1002, 690));
        const QSize view = area->viewport()->size();
        const bool fits = screen.width() >= 1024; // the page and its menu bar need 1002 × 690 and more
        QCOMPARE(area->horizontalScrollBar()->maximum(), fits ? 0 : page->width() - view.width());
        QCOMPARE(area->verticalScrollBar()->maximum(), fits ? 0 : page->height() - view.height());
        int seen = 0;
        for (QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) +
                                    reasons->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden()) continue;
            ++seen;
            area->ensureWidgetVisible(control, 0, 0);
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            const QRect shown(area->viewport()->mapToGlobal(QPoint(0, 0)), view);
            QVERIFY2(shown.contains(onScreen) && screen.contains(onScreen), qPrintable(control->objectName()));
        }
        QVERIFY(seen > 80);
        VERIFY_PROMPTS(folder);
    }

    // Every reason the sheet gives is whole on the sheet: each label as high
    // as its wrapped text needs, inside the sheet; where the screen holds the
    // window (1024 × 768 and up), all of it in view without scrolling.
    void everyReasonReadable() {
        TestFolder folder;
        folder.CopyTemplate();
        {
            auto db = Database::Open(QStringLiteral("Files/wb.mdb"));
            AddEveryLimit(*db, AddAircraft(*db, OverloadedPlane()));
        }
        frmMain* w = StartBallastra();
        QVERIFY(w);
        for (const auto& [row, weight] :
             {std::pair{2, "700"}, {3, "100"}, {4, "150"}, {5, "100"}, {6, "300"}})
            Retype(WeightBox(w, row), QString::fromLatin1(weight));
        Retype(Control<QLineEdit>(w, "txtTripFuel"), "10");
        QApplication::processEvents();

        const QStringList flight{
            "Fuel on board 50.0 gal is above the usable capacity of 40 gal",
            "Zero-fuel weight 2550.0 lb is above the maximum zero-fuel weight of 2200 lb",
            "Zero-fuel weight 2550.0 lb at CG 46.43 in is above the envelope's 2450.0 lb at that CG",
            "Ramp weight 2850.0 lb is above the maximum ramp weight of 2457 lb",
            "Take-off weight 2838.0 lb is above the maximum take-off weight of 2450 lb",
            "Take-off weight 2838.0 lb at CG 46.59 in is above the envelope's 2450.0 lb at that CG",
            "Landing weight 2778.0 lb is above the maximum landing weight of 2300 lb",
            "Landing weight 2778.0 lb at CG 46.56 in is above the envelope's 2450.0 lb at that CG"};
        QCOMPARE(w->Flight().Messages(), flight);
        QCOMPARE(SheetLabel(w, "lblFlightMessages")->text(), flight.join('\n'));
        QCOMPARE(SheetLabel(w, "lblLimits")->text().split('\n').size(), 4);
        QCOMPARE(SheetLabel(w, "lblUtility")->text(),
                 QString("Take-off and landing outside the utility category"));

        auto* area = w->findChild<QScrollArea*>();
        QWidget* page = area->widget();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const bool fits = screen.width() >= 1024 && screen.height() >= 768;
        if (fits) {
            QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
            QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        }
        QStringList reasons{"lblUtility", "lblLimits", "lblFlightMessages", "lblCG", "lblWarning"};
        for (int p = 0; p < kFlightPhases; ++p) reasons << QStringLiteral("lblPhaseVerdict(%1)").arg(p);
        for (const QString& name : reasons) {
            QLabel* label = SheetLabel(w, name);
            QVERIFY2(label && label->isVisible(), qPrintable(name));
            const QSize needed = label->wordWrap()
                                     ? QSize(label->width(), label->heightForWidth(label->width()))
                                     : label->sizeHint();
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(QStringLiteral("%1 needs %2 × %3, has %4 × %5")
                                    .arg(name).arg(needed.width()).arg(needed.height())
                                    .arg(label->width()).arg(label->height())));
            const QRect onPage(label->mapTo(page, QPoint(0, 0)), label->size());
            QVERIFY2(page->rect().contains(onPage), qPrintable(name));
            if (fits) {
                const QRect inWindow(label->mapTo(w, QPoint(0, 0)), label->size());
                QVERIFY2(area->geometry().contains(inWindow) && w->rect().contains(inWindow),
                         qPrintable(name));
            }
        }
        // The reasons overlap neither each other nor the graph's drawing.
        const QRect flightBox = SheetLabel(w, "lblFlightMessages")->geometry();
        const QRect limitsBox = SheetLabel(w, "lblLimits")->geometry();
        const QRect utilityBox = SheetLabel(w, "lblUtility")->geometry();
        QVERIFY(!flightBox.intersects(limitsBox) && !limitsBox.intersects(utilityBox));
        App().GraphSurface = &w->Canvas()->Surface();
        const GraphPicture picture = CurrentGraphPicture();
        for (const QRect& box : {flightBox, limitsBox, utilityBox}) {
            const QRect onPage(SheetLabel(w, "lblFlightMessages")->parentWidget()->mapTo(page, box.topLeft()),
                               box.size());
            QVERIFY(onPage.left() * 15 > picture.right);
        }
        VERIFY_PROMPTS(folder);
    }

    void editorLayoutFollowsTheScreen() {
        const LayoutRow* row = RowForThisScreen();
        QVERIFY2(row, "run with one of the screen files");
        const double screenHeight = row->screen.height() * 15.0;
        QCOMPARE(Describe(EditorLayout(6360, screenHeight)), Describe(row->editor));
    }

    void printedPageLayout() {
        // A letter page, 8.5 in wide: the top comes later, from the report text.
        QCOMPARE(Describe(PrintedLayout(12240)), Describe({3060, 0, 3672, 6096}));
    }

    // A fitting layout is kept as it is; one that does not fit falls back to 1024 × 768's.
    void layoutThatFitsTheWindow() {
        const GraphRect own = MainWindowLayoutThatFits(5265, 1050, 780, 1100 * 15.0, 800 * 15.0, kWindowWidth, kWindowHeight);
        QCOMPARE(Describe(own), Describe({7315, 780, 4337, 7200}));
        const GraphRect large = MainWindowLayoutThatFits(5265, 1050, 780, 1152 * 15.0, 864 * 15.0, kWindowWidth, kWindowHeight);
        QCOMPARE(Describe(large), Describe(kAt1024x768));
    }
};

QTEST_MAIN(TestGraphLayout)
#include "test_graph_layout.moc"
