// One keystroke in a weight box up to the redrawn graph on the main window,
// with an aircraft of 19 stations and 19 envelope points in a database of
// 1,000 aircraft.
#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "calculator/startup.h"
#include "database/schema.h"
#include "graph/graph_canvas.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <benchmark/benchmark.h>

namespace {
class SilentPrompter final : public Prompter {
public:
    PromptAnswer Message(const MessageRequest&) override { return PromptAnswer::Ok; }
    QString Input(const InputRequest&) override { return {}; }
    QString OpenFile(const FileOpenRequest&) override { return {}; }
    QString SaveFile(const FileSaveRequest&) override { return {}; }
};

void WriteFleet(const QString& path, int aircraftCount) {
    CreateBlankDatabase(path);
    auto db = Database::Open(path);
    auto tx = db->BeginTransaction();
    for (int a = 0; a < aircraftCount; ++a) {
        const qint64 id = db->AppendRow("aircraft", {{"N_number", QStringLiteral("N%1").arg(a)},
                                                     {"AC_Type", "Benchmark Twin"},
                                                     {"MaxRampWeight", 5500.0},
                                                     {"MaxTakeOffWeight", 5400.0},
                                                     {"BasicEmptyWeight", 3300.0},
                                                     {"MinCG", 80.0},
                                                     {"MaxCg", 95.0},
                                                     {"GalsUsableFuel", 150.0}});
        for (int s = 0; s < 19; ++s)
            db->AppendRow("tblArms",
                          {{"AcId", id},
                           {"Description", s == 0   ? QString("Basic Empty Weight")
                                           : s == 4 ? QString("Fuel")
                                                    : QStringLiteral("Station %1").arg(s)},
                           {"Arm", 70.0 + s * 3}});
        for (int p = 0; p < 19; ++p)
            db->AppendRow("Points", {{"AcId", id},
                                     {"InchesAft", 80.0 + p * 0.8},
                                     {"Weight", 4000.0 + (p < 10 ? p * 140.0 : 1400.0)}});
    }
    tx.Commit();
}
} // namespace

static void BM_KeystrokeToRedrawnGraph(benchmark::State& state) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir(dir.path()).mkdir("Files");
    QDir::setCurrent(dir.path());
    WriteFleet("Files/wb.mdb", 1000);
    QFile defaultFile("Files/default.ini");
    defaultFile.open(QIODevice::WriteOnly);
    defaultFile.write(" 500 \r\n");
    defaultFile.close();
    SilentPrompter prompter;
    SetPrompter(&prompter);
    Main();
    frmMain* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMain*>(w)) window = m;
    QApplication::setActiveWindow(window);
    if (!window || !QTest::qWaitForWindowActive(window)) {
        state.SkipWithError("the main window did not open");
        return;
    }
    auto* box = window->findChild<QLineEdit*>("lblWeight(2)");
    QTest::mouseClick(box, Qt::LeftButton);
    bool type = true;
    for (auto _ : state) {
        if (type)
            QTest::keyClick(box, Qt::Key_7);
        else
            QTest::keyClick(box, Qt::Key_Backspace);
        type = !type;
        window->Canvas()->repaint();
    }
    delete window;
    ResetAppState();
    SetPrompter(nullptr);
    QDir::setCurrent(previous);
}
BENCHMARK(BM_KeystrokeToRedrawnGraph)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
