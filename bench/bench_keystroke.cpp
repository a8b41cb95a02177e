// A keystroke in a weight box up to the recalculated sheet and repainted
// graph, with databases of 10, 1,000 and 10,000 aircraft, beside its floor:
// the same key into a plain line edit plus the repaint of a widget of the
// graph's size that shows a ready image. And a switch of configuration on a
// database of 1,000 aircraft x 50 configurations beside one aircraft's.
// Each round samples every measure and its floor in turn.
#include "bench_fleet.h"
#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "calculator/startup.h"
#include "database/startup_checks.h"
#include "platform/prompts.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <map>
#include <memory>

namespace {
constexpr int kRounds = 9;
constexpr int kKeys = 40; // keys a sample; even, so that each box ends as it began

class SilentPrompter final : public Prompter {
public:
    PromptAnswer Message(const MessageRequest&) override { return PromptAnswer::Ok; }
    QString Input(const InputRequest&) override { return {}; }
    QString OpenFile(const FileOpenRequest&) override { return {}; }
    QString SaveFile(const FileSaveRequest&) override { return {}; }
};

// A run folder with a fleet; the sheet shows the aircraft in the middle of it.
class FleetFolder {
public:
    FleetFolder(int aircraft, int configurations) {
        QDir(dir_.path()).mkdir("Files");
        WriteFleet(dir_.filePath("Files/wb.mdb"), aircraft, configurations);
        WriteDefaultAircraft(dir_.filePath("Files"), (aircraft + 1) / 2);
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Ballastra started in a run folder as a pilot starts it, and closed cleanly.
class RunningBallastra {
public:
    explicit RunningBallastra(const FleetFolder& folder) {
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder.Path());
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
        frmMain* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMain*>(w)) shown = m;
        delete shown;
        CloseAppDatabase();
        ResetAppState();
        SetPrompter(nullptr);
        QDir::setCurrent(previous_);
    }
    RunningBallastra(const RunningBallastra&) = delete;
    RunningBallastra& operator=(const RunningBallastra&) = delete;

    frmMain* window = nullptr;

private:
    QString previous_;
    SilentPrompter prompter_;
};

// Shows a ready image, as the graph's widget does.
class ImageWidget final : public QWidget {
public:
    explicit ImageWidget(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
        resize(image.size());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

// The floor of a keystroke: the same key into a plain line edit, then the
// repaint of a widget of the graph's size that shows a ready image.
class FloorWindow {
public:
    FloorWindow() {
        box_ = new QLineEdit(&window_);
        const QSize graphSize(TwipsToPixels(12330), TwipsToPixels(9030));
        QImage ready(graphSize, QImage::Format_RGB32);
        ready.fill(Qt::white);
        graph_ = new ImageWidget(ready, &window_);
        graph_->move(0, 30);
        window_.resize(graphSize + QSize(0, 30));
        window_.show();
        box_->setFocus();
    }
    bool Shown() { return QTest::qWaitForWindowExposed(&window_); }
    void Key(int i) {
        QTest::keyClick(box_, i % 2 == 0 ? Qt::Key_7 : Qt::Key_Backspace);
        graph_->update();
    }

private:
    QWidget window_;
    QLineEdit* box_ = nullptr;
    ImageWidget* graph_ = nullptr;
};

// Milliseconds from a key to the repaint of what it changed: the median of
// a batch of keys.
template <class Key> double MsPerKey(Key key) {
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < kKeys; ++i) {
        timer.start();
        key(i);
        QApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

// Types 7 and Backspace in turn into a weight box.
double WeightBoxKeys(frmMain& window, const char* box) {
    auto* edit = window.findChild<QLineEdit*>(box);
    if (!edit) return 0;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    return MsPerKey(
        [edit](int i) { QTest::keyClick(edit, i % 2 == 0 ? Qt::Key_7 : Qt::Key_Backspace); });
}

// Milliseconds a switch to another configuration takes: the median of a batch.
double MsPerSwitch(frmMain& window) {
    auto* list = window.findChild<QComboBox*>("cboConfigs");
    if (!list || list->count() < 2) return 0;
    return MsPerKey([list](int i) { list->setCurrentIndex(i % 2 == 0 ? 1 : 0); });
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FloorWindow floor;
    if (!floor.Shown()) {
        std::fprintf(stderr, "the floor's window was not shown\n");
        return 1;
    }
    const std::map<int, std::shared_ptr<FleetFolder>> fleets = {
        {10, std::make_shared<FleetFolder>(10, 0)},
        {1000, std::make_shared<FleetFolder>(1000, 0)},
        {10000, std::make_shared<FleetFolder>(10000, 0)}};
    const FleetFolder oneAircraft(1, 50), manyAircraft(1000, 50);

    std::map<int, Pairs> keystroke;
    Pairs largeOverSmall, configSwitch;
    for (int round = 0; round < kRounds; ++round) {
        std::map<int, double> ours;
        for (const auto& [aircraft, folder] : fleets) {
            RunningBallastra ballastra(*folder);
            if (!ballastra.window) {
                std::fprintf(stderr, "the main window did not open\n");
                return 1;
            }
            ours[aircraft] = WeightBoxKeys(*ballastra.window, "lblWeight(2)");
            keystroke[aircraft].Add(ours[aircraft], MsPerKey([&floor](int i) { floor.Key(i); }));
        }
        largeOverSmall.Add(ours[10000], ours[10]);
        double one = 0, many = 0;
        {
            RunningBallastra ballastra(oneAircraft);
            if (ballastra.window) one = MsPerSwitch(*ballastra.window);
        }
        {
            RunningBallastra ballastra(manyAircraft);
            if (ballastra.window) many = MsPerSwitch(*ballastra.window);
        }
        configSwitch.Add(many, one);
    }
    std::printf("\nKeystroke and configuration switch, medians of %d rounds of %d:\n", kRounds,
                kKeys);
    ReportRow("keystroke, 10 aircraft", keystroke[10], "ms", 2.0);
    ReportRow("keystroke, 1,000 aircraft", keystroke[1000], "ms", 2.0);
    ReportRow("keystroke, 10,000 aircraft", keystroke[10000], "ms", 2.0);
    ReportRow("keystroke, 10,000 / 10 aircraft", largeOverSmall, "ms", 1.1);
    ReportRow("configuration switch, 1,000x50 / 1x50", configSwitch, "ms", 1.2);
    return 0;
}
