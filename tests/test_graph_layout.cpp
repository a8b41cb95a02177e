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
        QWidget* sheet = window->findChild<QWidget*>("sheet");
        QCOMPARE(area->widget(), sheet);
        QCOMPARE(sheet->size(), QSize(822, 690));
        const QSize view = area->viewport()->size();
        const bool fits = screen.width() >= 1024; // the sheet and its menu bar need 822 × 690 and more
        QCOMPARE(area->horizontalScrollBar()->maximum(), fits ? 0 : sheet->width() - view.width());
        QCOMPARE(area->verticalScrollBar()->maximum(), fits ? 0 : sheet->height() - view.height());
        int seen = 0;
        for (QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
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
