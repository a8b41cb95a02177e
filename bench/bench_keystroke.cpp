// A keystroke on the sheet as a pilot types it, up to the recalculated sheet
// and the repainted graph, each beside its floor. The aircraft is a pilot's:
// flight data, station and combined limits, a utility envelope and a trip
// fuel, with a configuration loaded and the CG marker on the graph. The keys:
// one that keeps the marker on the graph (10, 1,000 and 10,000 aircraft), one
// that takes it across the graph's edge and back (the arrows, the warnings
// and the verdicts come and go), one in the fuel box (the fuel weight, then
// the marker), and one in the trip fuel box (the flight table and the CG's
// travel line follow the key). And a switch of configuration on 10,000
// aircraft x 20 configurations beside one aircraft's.
//
// The floor of every key is a plain copy of the sheet, made of plain Qt
// widgets, taken from the real sheet on both sides of the key: the same
// labels, boxes and buttons in the same places and faces, the graph as the
// two images the sheet shows on either side. At each key the copy takes the
// key in a plain line edit, shows the labels of the other side, switched as
// the sheet switches them (texts set where they change, red by the text's
// colour role, a box's colour by its palette, lines shown or hidden and
// moved), and asks for the repaint of the same region of the graph that the
// sheet repainted for that key. What it does not do is ours: reading the
// key's number, the recalculation, the judging and the drawing of the graph.
//
// Each round samples every measure and its floor in turn. Then, where
// valgrind is installed, the program runs itself once under callgrind and
// counts the instructions of the same batches of keys, on both sides.
#include "graph/graph_canvas.h"
#include "instruction_count.h"
#include "running_ballastra.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {
constexpr int kKeys = 40; // keys a sample; even, so that each box ends as it began
constexpr int kConfigurations = 20;

// What a widget of the sheet shows on one side of the key.
struct Look {
    QString text;
    bool visible = false;
    QRect geometry;
    QColor textColour, background;
};

// A widget of the sheet on both sides of the key, and how it is made.
struct WidgetOnBothSides {
    enum Kind { Label, Box, Button, List } kind = Label;
    bool inReasons = false; // the column of reasons beside the graph
    const QWidget* real = nullptr;
    QFont font;
    QFrame::Shape shape = QFrame::NoFrame;
    QFrame::Shadow shadow = QFrame::Plain;
    int lineWidth = 0;
    Qt::Alignment alignment;
    bool wordWrap = false, filled = false;
    Look side[2];
};

// The sheet on both sides of a key: its widgets, the graph's two images, and
// the region of the graph repainted by the key and by the key back.
struct SheetOnBothSides {
    QSize pageSize, sheetSize;
    QRect reasonsGeometry;
    QFont sheetFont, reasonsFont;
    std::vector<WidgetOnBothSides> widgets;
    const QLineEdit* typedIn = nullptr;
    Qt::Key keys[2] = {Qt::Key_unknown, Qt::Key_unknown};
    QImage image[2];
    QRegion repainted[2];
};

Look LookOf(const QWidget* w, const QWidget* parent) {
    Look look;
    look.visible = w->isVisibleTo(parent);
    look.geometry = w->geometry();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        look.text = label->text();
        look.textColour = label->palette().color(label->foregroundRole());
        look.background = label->palette().color(label->backgroundRole());
    } else if (auto* box = qobject_cast<const QLineEdit*>(w)) {
        look.text = box->text();
        look.textColour = box->palette().color(QPalette::Text);
        look.background = box->palette().color(QPalette::Base);
    } else if (auto* button = qobject_cast<const QPushButton*>(w)) {
        look.text = button->text();
    } else if (auto* list = qobject_cast<const QComboBox*>(w)) {
        look.text = list->currentText();
    }
    return look;
}

// The sheet's widgets as they stand now, side 0 or 1.
void TakeSide(const QWidget& sheet, const QWidget& reasons, SheetOnBothSides& state, int side) {
    if (side == 0) {
        for (const QWidget* parent : {&sheet, &reasons})
            for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                WidgetOnBothSides copy;
                copy.real = w;
                copy.inReasons = parent == &reasons;
                copy.font = w->font();
                if (auto* label = qobject_cast<const QLabel*>(w)) {
                    copy.shape = label->frameShape();
                    copy.shadow = label->frameShadow();
                    copy.lineWidth = label->lineWidth();
                    copy.alignment = label->alignment();
                    copy.wordWrap = label->wordWrap();
                    copy.filled = label->autoFillBackground();
                } else if (qobject_cast<const QLineEdit*>(w)) {
                    copy.kind = WidgetOnBothSides::Box;
                } else if (qobject_cast<const QPushButton*>(w)) {
                    copy.kind = WidgetOnBothSides::Button;
                } else if (qobject_cast<const QComboBox*>(w)) {
                    copy.kind = WidgetOnBothSides::List;
                } else {
                    continue;
                }
                state.widgets.push_back(copy);
            }
    }
    for (WidgetOnBothSides& w : state.widgets)
        w.side[side] = LookOf(w.real, w.inReasons ? &reasons : &sheet);
}

// Gathers the region repainted on a widget.
class RepaintedRegion final : public QObject {
public:
    explicit RepaintedRegion(QWidget* watched) : watched_(watched) {
        watched_->installEventFilter(this);
    }
    ~RepaintedRegion() override { watched_->removeEventFilter(this); }
    QRegion Taken() { return std::exchange(region_, QRegion()); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_ && event->type() == QEvent::Paint)
            region_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* watched_;
    QRegion region_;
};

// The sheet on both sides of the two keys typed into the box (the second
// undoing the first); an empty state when the keys did not leave the box as
// it was.
SheetOnBothSides TakeBothSides(frmMain& window, QLineEdit* box, Qt::Key first, Qt::Key second) {
    auto* canvas = window.findChild<GraphCanvas*>(QStringLiteral("sheet"));
    auto* reasons = window.findChild<QWidget*>(QStringLiteral("reasons"));
    auto* page = window.findChild<QWidget*>(QStringLiteral("sheetPage"));
    SheetOnBothSides state;
    if (!canvas || !reasons || !page) return state;
    state.pageSize = page->size();
    state.sheetSize = canvas->size();
    state.reasonsGeometry = reasons->geometry();
    state.sheetFont = canvas->font();
    state.reasonsFont = reasons->font();
    state.typedIn = box;
    state.keys[0] = first;
    state.keys[1] = second;
    const QString text = box->text();
    // The first keys after the sheet is shown draw what it keeps for the
    // keys after them: the state taken is that of the keys after.
    for (Qt::Key key : {first, second}) {
        QTest::keyClick(box, key);
        QApplication::processEvents();
    }
    RepaintedRegion repainted(canvas);
    TakeSide(*canvas, *reasons, state, 0);
    state.image[0] = canvas->Surface().Image().copy();
    for (int side : {1, 0}) {
        QTest::keyClick(box, side == 1 ? first : second);
        QApplication::processEvents();
        state.repainted[1 - side] = repainted.Taken();
        if (side == 1) {
            TakeSide(*canvas, *reasons, state, 1);
            state.image[1] = canvas->Surface().Image().copy();
        }
    }
    if (box->text() != text) return {};
    return state;
}

// A label of the copy. Its cells share their borders as the sheet's do, and
// a repaint for the border alone draws the frame without laying the text out.
class PlainCell final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!event->region().intersects(contentsRect()))
            QFrame::paintEvent(event);
        else
            QLabel::paintEvent(event);
    }
};

// Shows one of two ready images, as the graph's widget shows its own.
class TwoImages final : public QWidget {
public:
    TwoImages(const QImage& first, const QImage& second, QWidget* parent) : QWidget(parent) {
        images_[0] = first;
        images_[1] = second;
        resize(first.deviceIndependentSize().toSize());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Show(int side, const QRegion& repainted) {
        side_ = side;
        update(repainted);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, images_[side_]); }

private:
    QImage images_[2];
    int side_ = 0;
};

// A copy's widget and what it switches at each key.
struct CopiedWidget {
    QWidget* widget = nullptr;
    const WidgetOnBothSides* from = nullptr;
    bool text = false, visible = false, geometry = false, colour = false, boxColour = false;
    QPalette boxPalette[2];
};

// The floor of a key: the plain copy of the sheet.
class SheetCopy {
public:
    explicit SheetCopy(const SheetOnBothSides& state) : state_(state) {
        auto* page = new QWidget(&window_);
        page->resize(state.pageSize);
        graph_ = new TwoImages(state.image[0], state.image[1], page);
        graph_->setFont(state.sheetFont);
        auto* reasons = new QWidget(page);
        reasons->setGeometry(state.reasonsGeometry);
        reasons->setFont(state.reasonsFont);
        for (const WidgetOnBothSides& from : state_.widgets) {
            QWidget* parent = from.inReasons ? reasons : static_cast<QWidget*>(graph_);
            CopiedWidget copy;
            copy.from = &from;
            copy.widget = Make(from, parent);
            if (from.real == state.typedIn) box_ = static_cast<QLineEdit*>(copy.widget);
            copy.text = from.kind != WidgetOnBothSides::Button &&
                        from.side[0].text != from.side[1].text && from.real != state.typedIn;
            copy.visible = from.side[0].visible != from.side[1].visible;
            copy.geometry = from.side[0].geometry != from.side[1].geometry;
            const bool coloursDiffer = from.side[0].textColour != from.side[1].textColour ||
                                       from.side[0].background != from.side[1].background;
            copy.colour = coloursDiffer && from.kind == WidgetOnBothSides::Label;
            copy.boxColour = coloursDiffer && from.kind == WidgetOnBothSides::Box;
            if (copy.boxColour)
                for (int side : {0, 1}) {
                    copy.boxPalette[side] = copy.widget->palette();
                    copy.boxPalette[side].setColor(QPalette::Text, from.side[side].textColour);
                    copy.boxPalette[side].setColor(QPalette::Base, from.side[side].background);
                }
            if (copy.text || copy.visible || copy.geometry || copy.colour || copy.boxColour)
                switched_.push_back(copy);
            Show(copy, 0, true);
        }
        window_.resize(state.pageSize);
        window_.show();
    }
    bool Shown() { return box_ && QTest::qWaitForWindowExposed(&window_); }
    void Activate() {
        QApplication::setActiveWindow(&window_);
        box_->setFocus();
        box_->end(false);
        QApplication::processEvents();
    }
    void Key(int i) {
        const int key = i % 2, side = key == 0 ? 1 : 0;
        QTest::keyClick(box_, state_.keys[key]);
        for (const CopiedWidget& copy : switched_) Show(copy, side, false);
        graph_->Show(side, state_.repainted[key]);
    }

private:
    static QWidget* Make(const WidgetOnBothSides& from, QWidget* parent) {
        QWidget* made = nullptr;
        switch (from.kind) {
        case WidgetOnBothSides::Label: {
            auto* label = new PlainCell(parent);
            label->setFrameShape(from.shape);
            label->setFrameShadow(from.shadow);
            label->setLineWidth(from.lineWidth);
            label->setAlignment(from.alignment);
            label->setWordWrap(from.wordWrap);
            label->setAutoFillBackground(from.filled);
            // The text's colour on each side, as the text's and the
            // background's roles switch between them.
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, from.side[0].textColour);
            p.setColor(QPalette::BrightText, from.side[1].textColour);
            p.setColor(QPalette::Window, from.side[0].background);
            p.setColor(QPalette::Dark, from.side[1].background);
            label->setPalette(p);
            made = label;
            break;
        }
        case WidgetOnBothSides::Box: {
            auto* box = new QLineEdit(parent);
            QPalette p = box->palette();
            p.setColor(QPalette::Text, from.side[0].textColour);
            p.setColor(QPalette::Base, from.side[0].background);
            box->setPalette(p);
            made = box;
            break;
        }
        case WidgetOnBothSides::Button:
            made = new QPushButton(from.side[0].text, parent);
            break;
        case WidgetOnBothSides::List: {
            auto* list = new QComboBox(parent);
            list->addItem(from.side[0].text);
            made = list;
            break;
        }
        }
        made->setFont(from.font);
        return made;
    }

    // Shows the side: everything at the start, then only what switches.
    static void Show(const CopiedWidget& copy, int side, bool everything) {
        const Look& look = copy.from->side[side];
        QWidget* w = copy.widget;
        auto* label = qobject_cast<QLabel*>(w);
        auto* box = qobject_cast<QLineEdit*>(w);
        if (everything || copy.text) {
            if (label) label->setText(look.text);
            if (box) box->setText(look.text);
        }
        if (everything || copy.geometry) w->setGeometry(look.geometry);
        if (everything || copy.visible) w->setVisible(look.visible);
        if (copy.colour) {
            w->setForegroundRole(side == 0 ? QPalette::WindowText : QPalette::BrightText);
            w->setBackgroundRole(side == 0 ? QPalette::Window : QPalette::Dark);
            w->update();
        }
        if (copy.boxColour) w->setPalette(copy.boxPalette[side]);
    }

    const SheetOnBothSides& state_;
    QWidget window_;
    TwoImages* graph_ = nullptr;
    QLineEdit* box_ = nullptr;
    std::vector<CopiedWidget> switched_;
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

bool MarkerOnTheGraph(const frmMain& window) {
    const AppState& s = App();
    return window.ShownCgArm() >= s.GraphMinArm && window.ShownCgArm() <= s.GraphMaxArm &&
           window.ShownTotalWeight() >= s.GraphMinWeight &&
           window.ShownTotalWeight() <= s.GraphMaxWeight;
}

// A sample of 0 is a measure that did not do its work: the run ends.
double Measured(double ms, const char* what) {
    if (ms > 0) return ms;
    std::fprintf(stderr, "%s: a measure did not do the work it names\n", what);
    std::exit(1);
}

// The key and its undoing, typed in turn into a box of the sheet, beside
// the same keys into the plain copy of the sheet on both sides of them.
struct KeyPair {
    const char* box;
    Qt::Key first, second;
};

// Backspace, then the character it took away.
KeyPair BackspaceAndRetype(frmMain& window, const char* name) {
    const QLineEdit* box = window.findChild<QLineEdit*>(name);
    const QString text = box ? box->text() : QString();
    const Qt::Key last = text.isEmpty() ? Qt::Key_unknown : Qt::Key(text.back().toLatin1());
    return {name, Qt::Key_Backspace, last};
}

// The samples of every row, by the row's name; the instruction counts of a
// run under callgrind are taken from the sections of the same names.
using Samples = std::map<QString, Pairs>;

// Samples a batch of the key on the sheet, then on its plain copy: each
// batch a counted section when the run is under callgrind. Returns the
// sheet's milliseconds a key; 0 when the keys did not do what they name
// (checked by `works` after the copy is taken).
double SampleKey(frmMain& window, const QString& row, const KeyPair& keys, Samples& samples,
                 const std::function<bool()>& works = {}) {
    QLineEdit* box = FocusedBox(window, keys.box);
    if (!box || keys.second == Qt::Key_unknown) return 0;
    const SheetOnBothSides state = TakeBothSides(window, box, keys.first, keys.second);
    if (!state.typedIn || (works && !works())) return 0;
    box = FocusedBox(window, keys.box);
    const QString text = box->text();
    double ours = 0, floor = 0;
    CountedSection(qPrintable(row + "|ours"), [&] {
        ours =
            MsPerKey([&](int i) { QTest::keyClick(box, i % 2 == 0 ? keys.first : keys.second); });
    });
    if (box->text() != text) return 0;
    SheetCopy copy(state);
    if (!copy.Shown()) return 0;
    copy.Activate();
    CountedSection(qPrintable(row + "|floor"),
                   [&] { floor = MsPerKey([&](int i) { copy.Key(i); }); });
    samples[row].Add(Measured(ours, qPrintable(row)), Measured(floor, qPrintable(row)));
    return ours;
}

// 7, then Backspace, take the marker off the graph and back.
bool CrossesTheEdge(frmMain& window, const char* name) {
    QLineEdit* box = FocusedBox(window, name);
    if (!box) return false;
    QTest::keyClick(box, Qt::Key_7);
    const bool off = !MarkerOnTheGraph(window);
    QTest::keyClick(box, Qt::Key_Backspace);
    return off && MarkerOnTheGraph(window);
}

// A key in the trip fuel box moves the landing CG and the travel line.
bool MovesTheTravelLine(frmMain& window) {
    QLineEdit* trip = FocusedBox(window, "txtTripFuel");
    const FlightTrack before = window.ShownFlightTrack();
    if (!trip || !before.shown || trip->text().isEmpty()) return false;
    const QString text = trip->text();
    QTest::keyClick(trip, Qt::Key_Backspace);
    const FlightTrack after = window.ShownFlightTrack();
    QTest::keyClick(trip, Qt::Key(text.back().toLatin1()));
    return after.shown && after.landingCg != before.landingCg &&
           after.landingWeight != before.landingWeight;
}

// Milliseconds a switch to another configuration takes: the median of a batch.
double MsPerSwitch(frmMain& window) {
    auto* list = window.findChild<QComboBox*>("cboConfigs");
    if (!list || list->count() < 2) return 0;
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    return MsPerKey([list](int i) { list->setCurrentIndex(i % 2 == 0 ? 1 : 0); });
}

// A key on the sheet of an aircraft whose graph is drawn in moment axes,
// with its CG in %MAC.
const QString kMomentGraphRow = QStringLiteral("key, moment graph and %MAC, 10 aircraft");

// The rows of the table: a measure and its floor, and the callgrind sections
// they are counted in.
struct Row {
    QString name, oursSection, floorSection;
    double goal;
};

QString OnTheGraph(int aircraft) {
    return QStringLiteral("key, marker on the graph, %1 aircraft")
        .arg(aircraft == 10     ? "10"
             : aircraft == 1000 ? "1,000"
                                : "10,000");
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    const auto keyRow = [&rows](const QString& name) {
        rows.push_back({name, name + "|ours", name + "|floor", 1.3});
    };
    for (int aircraft : {10, 1000, 10000}) keyRow(OnTheGraph(aircraft));
    keyRow(QStringLiteral("key, marker across the edge and back"));
    keyRow(QStringLiteral("key in the fuel box"));
    keyRow(QStringLiteral("key in the trip fuel box, travel line"));
    keyRow(kMomentGraphRow);
    rows.push_back({QStringLiteral("key, 10,000 / 10 aircraft"), OnTheGraph(10000) + "|ours",
                    OnTheGraph(10) + "|ours", 1.1});
    rows.push_back({QStringLiteral("configuration switch, 10,000x20 / 1x20"),
                    QStringLiteral("switch|10000"), QStringLiteral("switch|1"), 1.2});
    return rows;
}

// One round: every key on the fleets of 10, 1,000 and 10,000 aircraft and
// its floor, and the configuration switch on 10,000 aircraft beside one
// aircraft's. False when a measure did not do the work it names.
bool MeasureRound(const std::map<int, QString>& fleets, const QString& oneAircraft,
                  const QString& momentHandbooks, Samples& samples) {
    std::map<int, double> onTheGraph;
    double largeSwitch = 0;
    for (const auto& [aircraft, folder] : fleets) {
        RunningBallastra ballastra(folder);
        if (!ballastra.window || !MarkerOnTheGraph(*ballastra.window)) {
            std::fprintf(stderr, "the sheet did not show the marker on the graph\n");
            return false;
        }
        frmMain& window = *ballastra.window;
        // 100 lb in station 2: 10 and 100 lb keep the marker on the graph,
        // 1007 lb takes it over the top.
        onTheGraph[aircraft] = SampleKey(window, OnTheGraph(aircraft),
                                         BackspaceAndRetype(window, "lblWeight(2)"), samples);
        if (onTheGraph[aircraft] == 0) return false;
        if (aircraft == 10) {
            const auto crosses = [&window] { return CrossesTheEdge(window, "lblWeight(2)"); };
            const auto travels = [&window] { return MovesTheTravelLine(window); };
            if (!SampleKey(window, QStringLiteral("key, marker across the edge and back"),
                           {"lblWeight(2)", Qt::Key_7, Qt::Key_Backspace}, samples, crosses) ||
                !SampleKey(window, QStringLiteral("key in the fuel box"),
                           BackspaceAndRetype(window, "txtFuel"), samples) ||
                !SampleKey(window, QStringLiteral("key in the trip fuel box, travel line"),
                           BackspaceAndRetype(window, "txtTripFuel"), samples, travels))
                return false;
        }
        if (aircraft == 10000)
            CountedSection("switch|10000", [&] { largeSwitch = MsPerSwitch(window); });
    }
    {
        RunningBallastra handbook(momentHandbooks);
        if (!handbook.window || !MarkerOnTheGraph(*handbook.window) ||
            !SampleKey(*handbook.window, kMomentGraphRow,
                       BackspaceAndRetype(*handbook.window, "lblWeight(2)"), samples))
            return false;
    }
    RunningBallastra ballastra(oneAircraft);
    if (!ballastra.window) return false;
    double smallSwitch = 0;
    CountedSection("switch|1", [&] { smallSwitch = MsPerSwitch(*ballastra.window); });
    samples[QStringLiteral("key, 10,000 / 10 aircraft")].Add(onTheGraph[10000], onTheGraph[10]);
    samples[QStringLiteral("configuration switch, 10,000x20 / 1x20")].Add(
        Measured(largeSwitch, "configuration switch"),
        Measured(smallSwitch, "configuration switch"));
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Run by itself under callgrind: one round on the fleets it is given.
    if (args.size() == 7 && args[1] == QLatin1String("--count")) {
        Samples samples;
        return MeasureRound({{10, args[2]}, {1000, args[3]}, {10000, args[4]}}, args[5], args[6],
                            samples)
                   ? 0
                   : 1;
    }
    const std::map<int, std::shared_ptr<FleetFolder>> fleets = {
        {10, std::make_shared<FleetFolder>(10, kConfigurations)},
        {1000, std::make_shared<FleetFolder>(1000, kConfigurations)},
        {10000, std::make_shared<FleetFolder>(10000, kConfigurations)}};
    const FleetFolder oneAircraft(1, kConfigurations);
    const FleetFolder momentHandbooks(10, kConfigurations, true);
    std::map<int, QString> folders;
    for (const auto& [aircraft, folder] : fleets) folders[aircraft] = folder->Path();

    Samples samples;
    const int rounds = Rounds(5);
    for (int round = 0; round < rounds; ++round)
        if (!MeasureRound(folders, oneAircraft.Path(), momentHandbooks.Path(), samples)) return 1;

    // The same batches counted in instructions, which the machine's load
    // does not move: a run or two of the program under callgrind.
    Samples counted;
    if (CanCountInstructions()) {
        const int runs = qEnvironmentVariableIsSet("BENCH_CALLGRIND_RUNS")
                             ? qEnvironmentVariableIntValue("BENCH_CALLGRIND_RUNS")
                             : 1;
        for (int run = 0; run < runs; ++run) {
            const std::map<QString, double> sections = CallgrindRun(
                {QCoreApplication::applicationFilePath(), QStringLiteral("--count"), folders[10],
                 folders[1000], folders[10000], oneAircraft.Path(), momentHandbooks.Path()},
                QDir::currentPath(), true);
            if (sections.empty()) {
                std::fprintf(stderr, "the run under callgrind failed\n");
                return 1;
            }
            for (const Row& row : Rows()) {
                const auto ours = sections.find(row.oursSection);
                const auto floor = sections.find(row.floorSection);
                if (ours != sections.end() && floor != sections.end())
                    counted[row.name].Add(ours->second, floor->second);
            }
        }
    }
    std::printf("\nKeystrokes and configuration switches, medians of %d rounds of %d:\n", rounds,
                kKeys);
    for (const Row& row : Rows())
        ReportRow(qPrintable(row.name), samples[row.name], "ms", row.goal, counted[row.name]);
    return 0;
}
