// Where the plot rectangle goes on the screen this test runs on; CTest runs
// it once for each of the four screen files.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "graph/graph_geometry.h"
#include "main_window_fixture.h"
#include "test_folder.h"

#include <QScreen>
#include <QtTest>

namespace {
struct LayoutRow {
    QSize screen;
    GraphRect mainWindow;
    GraphRect editor;
};

const LayoutRow kLayouts[] = {
    {{640, 480}, {7315, 780, 1325, 2200}, {500, 300, 3470, 5760}},
    {{800, 600}, {7315, 780, 3253, 5400}, {500, 300, 4337, 7200}},
    {{1024, 768}, {7315, 780, 4164, 6912}, {500, 300, 5088, 8446}},
    {{1280, 1024}, {7315, 780, 5552, 9216}, {500, 300, 5088, 8446}},
};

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
        TestFolder folder;
        folder.CopyTemplate();
        AddAircraft(QStringLiteral("Files/wb.mdb"));
        QVERIFY(StartBallastra());
        const GraphRect drawn{App().GraphLeft, App().GraphTop, App().GraphWidth, App().GraphHeight};
        QCOMPARE(Describe(drawn), Describe(row->mainWindow));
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

    void tallScreensAreHeldTo16Bits() {
        const GraphRect r = MainWindowLayout(5265, 1050, 780, 4000 * 15.0, 3000 * 15.0);
        QCOMPARE(r.height, qint16(27000));
        const GraphRect huge = MainWindowLayout(5265, 1050, 780, 9000 * 15.0, 8000 * 15.0);
        QCOMPARE(huge.height, qint16(32767)); // held at the edge, not wrapped
        QVERIFY(huge.width > 0);
    }
};

QTEST_MAIN(TestGraphLayout)
#include "test_graph_layout.moc"
