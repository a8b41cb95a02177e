// A keystroke on the sheet as a pilot types it, up to the recalculated sheet
// and the repainted graph, each beside its floor: the same key into a plain
// line edit plus the repaint of a widget of the graph's size that shows a
// ready image. The aircraft has a configuration loaded and the CG marker on
// the graph. The keys: one that keeps the marker on the graph (10, 1,000 and
// 10,000 aircraft), one that takes it across the graph's edge and back (the
// arrows come and go), one in the fuel box (the fuel weight, then the
// marker), and one with a trip fuel typed (the flight table and the CG's
// travel line follow the key). And a switch of configuration on 10,000
// aircraft x 20 configurations beside one aircraft's. Each round samples
// every measure and its floor in turn.
//
// The key across the edge is also measured beside a second floor: plain Qt
// labels where the sheet has its own, switched at each key to what the
// sheet shows on each side of the edge (the warnings, the verdicts and the
// flight messages come and go). It tells what that key costs beyond what
// showing its change costs in plain Qt.
#include "platform/twips.h"
#include "running_ballastra.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {
constexpr int kKeys = 40; // keys a sample; even, so that each box ends as it began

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
        const QSize graphSize(TwipsToPixels(12330), TwipsToPixels(10350));
        QImage ready(graphSize, QImage::Format_RGB32);
        ready.fill(Qt::white);
        graph_ = new ImageWidget(ready, &window_);
        graph_->move(0, 30);
        window_.resize(graphSize + QSize(0, 30));
        window_.show();
        box_->setFocus();
    }
    bool Shown() { return QTest::qWaitForWindowExposed(&window_); }
    // Keys go to an active window, as Ballastra's do.
    void Activate() {
        QApplication::setActiveWindow(&window_);
        box_->setFocus();
        QApplication::processEvents();
    }
    void Key(int i) {
        QTest::keyClick(box_, i % 2 == 0 ? Qt::Key_7 : Qt::Key_Backspace);
        graph_->update();
    }

private:
    QWidget window_;
    QLineEdit* box_ = nullptr;
    ImageWidget* graph_ = nullptr;
};

// A label of the sheet as shown on each side of the graph's edge: [0] with
// the marker on the graph, [1] with it off.
struct LabelOnBothSides {
    QRect geometry;
    QFont font;
    QFrame::Shape shape = QFrame::NoFrame;
    QFrame::Shadow shadow = QFrame::Plain;
    int lineWidth = 0;
    Qt::Alignment alignment;
    bool wordWrap = false, filled = false;
    QString text[2];
    bool visible[2] = {false, false};
    QColor textColour[2], background[2];
};

// A box of the sheet that the key leaves as it is.
struct StillBox {
    QRect geometry;
    QString text;
};

// The sheet's labels as they stand now, side 0 or 1.
void TakeSide(QWidget& sheet, std::vector<LabelOnBothSides>& labels, int side) {
    const QList<QLabel*> shown = sheet.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    labels.resize(shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        const QLabel* from = shown[i];
        LabelOnBothSides& to = labels[i];
        to.geometry = from->geometry();
        to.font = from->font();
        to.shape = from->frameShape();
        to.shadow = from->frameShadow();
        to.lineWidth = from->lineWidth();
        to.alignment = from->alignment();
        to.wordWrap = from->wordWrap();
        to.filled = from->autoFillBackground();
        to.text[side] = from->text();
        to.visible[side] = from->isVisibleTo(&sheet);
        to.textColour[side] = from->palette().color(from->foregroundRole());
        to.background[side] = from->palette().color(from->backgroundRole());
    }
}

// The sheet's other boxes, shown and left as they are by the key.
std::vector<StillBox> StillBoxes(QWidget& sheet, const QLineEdit* typedIn) {
    std::vector<StillBox> boxes;
    for (const QLineEdit* box : sheet.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (box != typedIn && box->isVisibleTo(&sheet))
            boxes.push_back({box->geometry(), box->text()});
    return boxes;
}

// The floor of a key that takes the marker across the graph's edge: the
// floor's key and image, with plain labels and boxes where the sheet has its
// own, the labels switched at each key to what the sheet shows on that side
// of the edge. What the key must show, the texts, their colours and the
// warnings that come and go, in plain Qt.
class SheetCopyWindow {
public:
    SheetCopyWindow(const std::vector<LabelOnBothSides>& labels,
                    const std::vector<StillBox>& stillBoxes, const QRect& boxGeometry,
                    const QString& boxText, const QFont& sheetFont, const QSize& sheetSize)
        : labels_(labels) {
        const QSize graphSize(TwipsToPixels(12330), TwipsToPixels(10350));
        QImage ready(graphSize, QImage::Format_RGB32);
        ready.fill(Qt::white);
        graph_ = new ImageWidget(ready, &window_);
        graph_->move(sheetSize.width(), 0);
        sheet_ = new QWidget(&window_);
        sheet_->resize(sheetSize);
        sheet_->setFont(sheetFont);
        for (const LabelOnBothSides& from : labels_) {
            auto* label = new QLabel(sheet_);
            label->setGeometry(from.geometry);
            label->setFont(from.font);
            label->setFrameShape(from.shape);
            label->setFrameShadow(from.shadow);
            label->setLineWidth(from.lineWidth);
            label->setAlignment(from.alignment);
            label->setWordWrap(from.wordWrap);
            label->setAutoFillBackground(from.filled);
            copies_.push_back(label);
        }
        Show(0);
        for (const StillBox& still : stillBoxes)
            (new QLineEdit(still.text, sheet_))->setGeometry(still.geometry);
        box_ = new QLineEdit(boxText, sheet_);
        box_->setGeometry(boxGeometry);
        box_->setFont(sheetFont);
        window_.resize(sheetSize.width() + graphSize.width(),
                       std::max(sheetSize.height(), graphSize.height()));
        window_.show();
    }
    bool Shown() { return QTest::qWaitForWindowExposed(&window_); }
    void Activate() {
        QApplication::setActiveWindow(&window_);
        box_->setFocus();
        box_->end(false);
        QApplication::processEvents();
    }
    void Key(int i) {
        QTest::keyClick(box_, i % 2 == 0 ? Qt::Key_7 : Qt::Key_Backspace);
        graph_->update();
        Show(i % 2 == 0 ? 1 : 0);
    }

private:
    void Show(int side) {
        for (std::size_t i = 0; i < copies_.size(); ++i) {
            const LabelOnBothSides& from = labels_[i];
            QLabel* label = copies_[i];
            label->setText(from.text[side]);
            if (label->palette().color(QPalette::WindowText) != from.textColour[side] ||
                label->palette().color(QPalette::Window) != from.background[side]) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, from.textColour[side]);
                palette.setColor(QPalette::Window, from.background[side]);
                label->setPalette(palette);
            }
            if (label->isVisibleTo(sheet_) != from.visible[side])
                label->setVisible(from.visible[side]);
        }
    }

    QWidget window_;
    ImageWidget* graph_ = nullptr;
    QWidget* sheet_ = nullptr;
    QLineEdit* box_ = nullptr;
    std::vector<LabelOnBothSides> labels_;
    std::vector<QLabel*> copies_;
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

// A box on the sheet, with the focus and the cursor at the end of its text.
QLineEdit* FocusedBox(frmMain& window, const char* name) {
    auto* box = window.findChild<QLineEdit*>(name);
    if (!box || !box->isVisible()) return nullptr;
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::processEvents(); // the box selects its text once the focus is in
    QTest::keyClick(box, Qt::Key_End);
    return box;
}

// Backspace, then the character it took away, in turn. 0 when the keys did
// not leave the box as it was.
double BackspaceAndRetype(frmMain& window, const char* name) {
    QLineEdit* box = FocusedBox(window, name);
    if (!box || box->text().isEmpty()) return 0;
    const QString text = box->text();
    const char last = text.back().toLatin1();
    const double ms = MsPerKey([box, last](int i) {
        QTest::keyClick(box, i % 2 == 0 ? Qt::Key_Backspace : Qt::Key(last));
    });
    return box->text() == text ? ms : 0;
}

bool MarkerOnTheGraph(const frmMain& window) {
    const AppState& s = App();
    return window.ShownCgArm() >= s.GraphMinArm && window.ShownCgArm() <= s.GraphMaxArm &&
           window.ShownTotalWeight() >= s.GraphMinWeight &&
           window.ShownTotalWeight() <= s.GraphMaxWeight;
}

// 7, then Backspace, in turn: the marker leaves the graph and comes back.
// 0 when it does not, or the keys did not leave the box as it was.
double SevenAndBackspace(frmMain& window, const char* name) {
    QLineEdit* box = FocusedBox(window, name);
    if (!box) return 0;
    QTest::keyClick(box, Qt::Key_7);
    const bool off = !MarkerOnTheGraph(window);
    QTest::keyClick(box, Qt::Key_Backspace);
    if (!off || !MarkerOnTheGraph(window)) {
        std::fprintf(stderr, "the key did not take the marker across the graph's edge\n");
        return 0;
    }
    const QString text = box->text();
    const double ms = MsPerKey(
        [box](int i) { QTest::keyClick(box, i % 2 == 0 ? Qt::Key_7 : Qt::Key_Backspace); });
    return box->text() == text ? ms : 0;
}

// A plain copy of the sheet on both sides of the graph's edge, for the key
// SevenAndBackspace types; null when it could not be shown.
std::unique_ptr<SheetCopyWindow> CopyOfTheSheet(frmMain& window, const char* name) {
    QLineEdit* box = FocusedBox(window, name);
    auto* sheet = window.findChild<QWidget*>("sheet");
    if (!box || !sheet) return nullptr;
    std::vector<LabelOnBothSides> labels;
    TakeSide(*sheet, labels, 0);
    QTest::keyClick(box, Qt::Key_7);
    TakeSide(*sheet, labels, 1);
    QTest::keyClick(box, Qt::Key_Backspace);
    // The warnings come and go with the edge; without them the copy would
    // not show what the key changes.
    const auto comesAndGoes = [](const LabelOnBothSides& l) {
        return l.visible[0] != l.visible[1];
    };
    if (std::none_of(labels.begin(), labels.end(), comesAndGoes)) return nullptr;
    auto copy = std::make_unique<SheetCopyWindow>(labels, StillBoxes(*sheet, box), box->geometry(),
                                                  box->text(), sheet->font(), sheet->size());
    return copy->Shown() ? std::move(copy) : nullptr;
}

// With a trip fuel typed, a key in a weight box moves the CG's travel line:
// Backspace and the character again, in turn. 0 when the travel line is not
// shown or does not follow the key.
double KeyWithTripFuel(frmMain& window) {
    QLineEdit* trip = FocusedBox(window, "txtTripFuel");
    if (!trip) return 0;
    QTest::keyClicks(trip, "10");
    QLineEdit* box = FocusedBox(window, "lblWeight(2)");
    const FlightTrack before = window.ShownFlightTrack();
    if (!box || !before.shown) return 0;
    const QString text = box->text();
    QTest::keyClick(box, Qt::Key_Backspace);
    const FlightTrack after = window.ShownFlightTrack();
    QTest::keyClick(box, Qt::Key(text.back().toLatin1()));
    if (!after.shown || after.landingCg == before.landingCg ||
        after.landingWeight == before.landingWeight) {
        std::fprintf(stderr, "the key did not move the travel line\n");
        return 0;
    }
    return BackspaceAndRetype(window, "lblWeight(2)");
}

// A sample of 0 is a measure that did not do its work: the run ends.
double Measured(double ms) {
    if (ms > 0) return ms;
    std::fprintf(stderr, "a measure did not do the work it names\n");
    std::exit(1);
}

// Milliseconds a switch to another configuration takes: the median of a batch.
double MsPerSwitch(frmMain& window) {
    auto* list = window.findChild<QComboBox*>("cboConfigs");
    if (!list || list->count() < 2) return 0;
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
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
    const auto floorKeys = [&floor] {
        floor.Activate();
        return MsPerKey([&floor](int i) { floor.Key(i); });
    };
    const int kConfigurations = 20;
    const std::map<int, std::shared_ptr<FleetFolder>> fleets = {
        {10, std::make_shared<FleetFolder>(10, kConfigurations)},
        {1000, std::make_shared<FleetFolder>(1000, kConfigurations)},
        {10000, std::make_shared<FleetFolder>(10000, kConfigurations)}};
    const FleetFolder oneAircraft(1, kConfigurations);

    std::map<int, Pairs> onTheGraph;
    std::unique_ptr<SheetCopyWindow> sheetCopy;
    Pairs acrossTheEdge, acrossTheEdgeCopy, fuelBox, tripFuel, largeOverSmall, configSwitch;
    const int rounds = Rounds(9);
    for (int round = 0; round < rounds; ++round) {
        std::map<int, double> ours;
        double largeSwitch = 0, smallSwitch = 0;
        for (const auto& [aircraft, folder] : fleets) {
            RunningBallastra ballastra(*folder);
            if (!ballastra.window) {
                std::fprintf(stderr, "the main window did not open\n");
                return 1;
            }
            frmMain& window = *ballastra.window;
            if (!MarkerOnTheGraph(window)) {
                std::fprintf(stderr, "the configuration does not put the marker on the graph\n");
                return 1;
            }
            // 100 lb in station 2: 10 and 100 lb keep the marker on the graph,
            // 1007 lb takes it over the top.
            ours[aircraft] = Measured(BackspaceAndRetype(window, "lblWeight(2)"));
            onTheGraph[aircraft].Add(ours[aircraft], floorKeys());
            if (aircraft == 10) {
                acrossTheEdge.Add(Measured(SevenAndBackspace(window, "lblWeight(2)")), floorKeys());
                if (!sheetCopy) sheetCopy = CopyOfTheSheet(window, "lblWeight(2)");
                if (!sheetCopy) {
                    std::fprintf(stderr, "the copy of the sheet was not shown\n");
                    return 1;
                }
                const double edge = Measured(SevenAndBackspace(window, "lblWeight(2)"));
                sheetCopy->Activate();
                acrossTheEdgeCopy.Add(edge, MsPerKey([&](int i) { sheetCopy->Key(i); }));
                fuelBox.Add(Measured(BackspaceAndRetype(window, "txtFuel")), floorKeys());
                tripFuel.Add(Measured(KeyWithTripFuel(window)), floorKeys());
            }
            if (aircraft == 10000) largeSwitch = Measured(MsPerSwitch(window));
        }
        {
            RunningBallastra ballastra(oneAircraft);
            if (ballastra.window) smallSwitch = Measured(MsPerSwitch(*ballastra.window));
        }
        largeOverSmall.Add(ours[10000], ours[10]);
        configSwitch.Add(largeSwitch, smallSwitch);
    }
    std::printf("\nKeystrokes and configuration switches, medians of %d rounds of %d:\n", rounds,
                kKeys);
    ReportRow("key, marker on the graph, 10 aircraft", onTheGraph[10], "ms", 2.0);
    ReportRow("key, marker on the graph, 1,000 aircraft", onTheGraph[1000], "ms", 2.0);
    ReportRow("key, marker on the graph, 10,000 aircraft", onTheGraph[10000], "ms", 2.0);
    ReportRow("key, marker across the edge and back", acrossTheEdge, "ms", 2.0);
    ReportRow("key across the edge / same labels, plain Qt", acrossTheEdgeCopy, "ms", 0);
    ReportRow("key in the fuel box", fuelBox, "ms", 2.0);
    ReportRow("key, trip fuel set, travel line", tripFuel, "ms", 2.0);
    ReportRow("key, 10,000 / 10 aircraft", largeOverSmall, "ms", 1.1);
    ReportRow("configuration switch, 10,000x20 / 1x20", configSwitch, "ms", 1.2);
    return 0;
}
