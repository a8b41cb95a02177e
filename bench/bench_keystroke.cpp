// A keystroke in a weight box up to the recalculated sheet and repainted
// graph, with databases of 10, 1,000 and 10,000 aircraft, beside its floor:
// the same key into a plain line edit plus the repaint of a widget of the
// graph's size that shows a ready image. And a switch of configuration on a
// database of 1,000 aircraft x 50 configurations beside one aircraft's.
#include "bench_fleet.h"
#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "calculator/startup.h"
#include "graph/graph_canvas.h"
#include "platform/prompts.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {
class SilentPrompter final : public Prompter {
public:
    PromptAnswer Message(const MessageRequest&) override { return PromptAnswer::Ok; }
    QString Input(const InputRequest&) override { return {}; }
    QString OpenFile(const FileOpenRequest&) override { return {}; }
    QString SaveFile(const FileSaveRequest&) override { return {}; }
};

// Ballastra started in a folder of its own with a fleet; the sheet shows the
// aircraft in the middle of the fleet.
class RunningBallastra {
public:
    RunningBallastra(int aircraft, int configurations) {
        previous_ = QDir::currentPath();
        QDir(dir_.path()).mkdir("Files");
        QDir::setCurrent(dir_.path());
        WriteFleet("Files/wb.mdb", aircraft, configurations);
        WriteDefaultAircraft("Files", (aircraft + 1) / 2);
        SetPrompter(&prompter_);
        // The splash window waits for a key; a pilot presses one at once.
        QTimer::singleShot(0, [] {
            if (QWidget* splash = QApplication::activeModalWidget()) splash->close();
        });
        Main();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMain*>(w)) window = m;
        if (window) {
            QApplication::setActiveWindow(window);
            if (!QTest::qWaitForWindowActive(window)) window = nullptr;
        }
    }
    ~RunningBallastra() {
        delete window;
        ResetAppState();
        SetPrompter(nullptr);
        QDir::setCurrent(previous_);
    }
    frmMain* window = nullptr;

private:
    QTemporaryDir dir_;
    QString previous_;
    SilentPrompter prompter_;
};

// Shows a ready image, as the graph's widget does.
class ImageWidget final : public QWidget {
public:
    explicit ImageWidget(const QImage& image) : image_(image) { resize(image.size()); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

// Medians by benchmark name, for the table at the end.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians; // microseconds
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

static void BM_Keystroke(benchmark::State& state) {
    RunningBallastra ballastra(int(state.range(0)), 0);
    if (!ballastra.window) {
        state.SkipWithError("the main window did not open");
        return;
    }
    auto* box = ballastra.window->findChild<QLineEdit*>("lblWeight(2)");
    QTest::mouseClick(box, Qt::LeftButton);
    bool type = true;
    for (auto _ : state) {
        QTest::keyClick(box, type ? Qt::Key_7 : Qt::Key_Backspace);
        type = !type;
        QApplication::processEvents(); // the repaint of what changed
    }
}
BENCHMARK(BM_Keystroke)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_KeystrokeFloor(benchmark::State& state) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    const QSize graphSize(TwipsToPixels(12330), TwipsToPixels(9030));
    QImage ready(graphSize, QImage::Format_RGB32);
    ready.fill(Qt::white);
    auto* graph = new ImageWidget(ready);
    graph->setParent(&window);
    graph->move(0, 30);
    window.resize(graphSize + QSize(0, 30));
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) {
        state.SkipWithError("the window did not open");
        return;
    }
    QTest::mouseClick(box, Qt::LeftButton);
    bool type = true;
    for (auto _ : state) {
        QTest::keyClick(box, type ? Qt::Key_7 : Qt::Key_Backspace);
        type = !type;
        graph->update();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeFloor)->Unit(benchmark::kMicrosecond);

static void BM_ConfigSwitch(benchmark::State& state) {
    RunningBallastra ballastra(int(state.range(0)), 50);
    auto* list = ballastra.window ? ballastra.window->findChild<QComboBox*>("cboConfigs") : nullptr;
    if (!list || list->count() < 2) {
        state.SkipWithError("no configurations to switch between");
        return;
    }
    int next = 1;
    for (auto _ : state) {
        list->setCurrentIndex(next);
        next = 1 - next;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ConfigSwitch)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto median = [&](const char* name) { return reporter.medians[name] / 1000.0; }; // ms
    const double floor = median("BM_KeystrokeFloor");
    ReportRow("keystroke, 10 aircraft", median("BM_Keystroke/10"), floor, "ms", 2.0);
    ReportRow("keystroke, 1,000 aircraft", median("BM_Keystroke/1000"), floor, "ms", 2.0);
    ReportRow("keystroke, 10,000 aircraft", median("BM_Keystroke/10000"), floor, "ms", 2.0);
    ReportRow("keystroke, 10,000 / 10 aircraft", median("BM_Keystroke/10000"),
              median("BM_Keystroke/10"), "ms", 1.1);
    ReportRow("configuration switch, 1,000x50 / 1x50", median("BM_ConfigSwitch/1000"),
              median("BM_ConfigSwitch/1"), "ms", 1.2);
    return 0;
}
