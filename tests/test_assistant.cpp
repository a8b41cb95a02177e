// The loading assistant: every answer against a search of every tenth by a
// judge written here from the sheet's rules, on a table of envelopes and
// loadings, in both unit systems; worked problems with their sentences; bad
// input; the window over the real sheet.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "flight/frm_assistant.h"
#include "flight/loading_assistant.h"
#include "main_window_fixture.h"
#include "recording_help.h"
#include "test_folder.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");

// ---- Loadings -------------------------------------------------------------

struct EnvelopeCase {
    const char* name;
    QVector<double> arms, weights; // as the sheet holds them: (MinCG, empty weight) first
};

const QVector<EnvelopeCase> kEnvelopes = {
    {"rectangle", {35, 35, 47.3, 47.3}, {1500, 2450, 2450, 1500}},
    // The sample trainer's envelope, as the envelope check's worked example.
    {"sample trainer", {35, 35, 38.5, 47.3, 47.3}, {1500, 1950, 2450, 2450, 1500}},
    {"sloped forward limit", {35, 35, 41, 47.3, 47.3}, {1500, 1700, 2450, 2450, 1500}},
    // A utility-category envelope: small, its aft limit well forward.
    {"utility", {35, 35, 37.5, 40.5, 40.5}, {1500, 1950, 2100, 2100, 1500}},
};

// Weights typed in rows 2 to 6 of the trainer: pilot and passenger, rear
// passengers, baggage, fuel, nose ballast.
const QVector<std::pair<const char*, QStringList>> kLoadings = {
    {"aft", {"170", "340", "120", "120", ""}},               // 2250 lb at 47.52 in
    {"forward", {"340", "", "", "240", ""}},                 // 2080 lb at 39.78 in
    {"light", {"170", "", "20", "60", ""}},                  // 1750 lb at 39.84 in
    {"nose heavy", {"400", "", "", "240", "40"}},            // 2180 lb at 38.61 in
    {"overweight", {"340", "340", "100", "240", ""}},        // 2520 lb at 44.54 in
    {"aft with ballast aboard", {"170", "340", "120", "120", "30"}}, // 2280 lb at 46.63 in
};

enum Variant { Plain, WithLimits, WithFlightData };
const char* const kVariantNames[] = {"", " with station limits", " with flight data"};

// The sample trainer as the sheet shows it (arms to one decimal and a
// blank), with a nose ballast station.
AssistantInput Trainer(const QStringList& weights, const EnvelopeCase& envelope = kEnvelopes[1],
                       Variant variant = Plain) {
    const QList<std::pair<QString, QString>> stations = {
        {" Basic Empty Weight", "39.1 "}, {" Pilot & Passenger", "37 "},
        {" Rear Passengers", "73 "},      {" Baggage", "95 "},
        {" Fuel (lbs)", "48 "},           {" Nose Ballast", "-20 "}};
    AssistantInput in;
    in.aircraftLoaded = true;
    for (int i = 0; i < kSheetRows; ++i) {
        SheetRowTexts row;
        if (i < stations.size()) std::tie(row.description, row.arm) = stations[i];
        row.weight = i == 0 ? QStringLiteral("1500") : weights.value(i - 1);
        in.rows << row;
        in.stationIds << (i < stations.size() ? i + 1 : 0);
    }
    in.fuelRow = 5;
    in.usableFuel = 40;
    in.maxRampWeight = 2457;
    in.maxTakeOffWeight = 2450;
    in.envelopeArms = envelope.arms;
    in.envelopeWeights = envelope.weights;
    in.graphMinArm = *std::min_element(envelope.arms.begin(), envelope.arms.end());
    in.graphMaxArm = envelope.arms.last();
    if (variant == WithLimits) {
        in.limits.stationMax = {{4, 100}};
        in.limits.combined = {{"Rear + Baggage", 400, {3, 4}}};
    } else if (variant == WithFlightData) {
        in.taxiFuel = 1.5;
        in.tripFuel = 10;
        in.maxLandingWeight = 2400;
        in.maxZeroFuelWeight = 2300;
    }
    return in;
}

// The same aircraft and loading after the unit switch: stored values
// converted, and shown as the sheet shows them (arms and limits to a
// tenth), or to full precision: the same loading, only in other units.
AssistantInput ToMetric(AssistantInput in, bool asShown = true) {
    auto shown = [asShown](double v) { return asShown ? RoundHalfEven(v, 1) : v; };
    auto text = [asShown](double v) { return asShown ? FormatTenth(v) : FormatGeneral(v); };
    for (int i = 0; i < in.rows.size(); ++i) {
        SheetRowTexts& row = in.rows[i];
        if (!row.arm.trimmed().isEmpty())
            row.arm = text(InchesToCm(LeadingNumber(row.arm))) + QLatin1Char(' ');
        const double weight = LeadingNumber(row.weight);
        // The fuel is weighed from its quantity, as the fuel box weighs it.
        if (i + 1 == in.fuelRow && weight != 0)
            row.weight = FormatGeneral(
                FuelWeight(GallonsToLiters(FuelQuantity(weight, in.fuel, false)), in.fuel, true));
        else if (!row.weight.trimmed().isEmpty())
            row.weight = text(PoundsToKg(weight));
        row.description.replace(QStringLiteral(" (lbs)"), QStringLiteral(" (kg)"));
    }
    in.usableFuel = shown(GallonsToLiters(in.usableFuel));
    // The sheet reads these from its labels, which show a tenth.
    in.maxRampWeight = RoundHalfEven(PoundsToKg(in.maxRampWeight), 1);
    in.maxTakeOffWeight = RoundHalfEven(PoundsToKg(in.maxTakeOffWeight), 1);
    for (double& a : in.envelopeArms) a = InchesToCm(a);
    for (double& w : in.envelopeWeights) w = PoundsToKg(w);
    in.graphMinArm = InchesToCm(in.graphMinArm);
    in.graphMaxArm = InchesToCm(in.graphMaxArm);
    for (double& w : in.limits.stationMax) w = PoundsToKg(w);
    for (CombinedLimit& c : in.limits.combined) c.maxWeight = PoundsToKg(c.maxWeight);
    if (in.taxiFuel) in.taxiFuel = GallonsToLiters(*in.taxiFuel);
    if (in.tripFuel) in.tripFuel = GallonsToLiters(*in.tripFuel);
    if (in.maxLandingWeight) in.maxLandingWeight = PoundsToKg(*in.maxLandingWeight);
    if (in.maxZeroFuelWeight) in.maxZeroFuelWeight = PoundsToKg(*in.maxZeroFuelWeight);
    in.metric = true;
    return in;
}

struct QuestionCase {
    const char* name;
    AssistantQuestion question;
    int station = 0, station2 = 0;
    QString target;
};

const QVector<QuestionCase> kQuestions = {
    {"most fuel", AssistantQuestion::MostFuel, 0, 0, ""},
    {"most weight at Baggage", AssistantQuestion::MostWeight, 4, 0, ""},
    {"most weight at Rear Passengers", AssistantQuestion::MostWeight, 3, 0, ""},
    {"ballast at Nose Ballast", AssistantQuestion::Ballast, 6, 0, ""},
    {"ballast at Baggage", AssistantQuestion::Ballast, 4, 0, ""},
    {"shift Rear Passengers to Pilot", AssistantQuestion::Shift, 3, 2, ""},
    {"shift Baggage to Pilot", AssistantQuestion::Shift, 4, 2, ""},
    {"shift Nose Ballast to Baggage", AssistantQuestion::Shift, 6, 4, ""},
    {"shift Pilot to Baggage, target 39", AssistantQuestion::Shift, 2, 4, "39"},
    {"shift Pilot to Baggage, target 44", AssistantQuestion::Shift, 2, 4, "44"},
    {"shift Rear Passengers to Pilot, target 45", AssistantQuestion::Shift, 3, 2, "45"},
};

// ---- An independent judge: the sheet's rules, written from their words ----

double MaxWeightAt(double x, const QVector<double>& arms, const QVector<double>& weights) {
    for (int i = 0; i + 1 < arms.size() && arms[i + 1] != 0; ++i)
        if (arms[i] < arms[i + 1] && x >= arms[i] && x < arms[i + 1])
            return weights[i] +
                   (x - arms[i]) * (weights[i + 1] - weights[i]) / (arms[i + 1] - arms[i]);
    return 0;
}

bool InEnvelope(const AssistantInput& in, double cg, double weight) {
    const double most = MaxWeightAt(cg, in.envelopeArms, in.envelopeWeights);
    return most != 0 && weight <= most;
}

// Whether a loading holds every limit, both with exact arithmetic and as
// the sheet computes its texts; and, for a target, whether the CG has got
// there (direction +1: at or aft of it). The sheet's texts are read once;
// each loading tried changes a few weight boxes.
class Judge {
public:
    explicit Judge(const AssistantInput& in)
        : in_(in), taxi_(FuelWeight(in.taxiFuel.value_or(0), in.fuel, in.metric)),
          trip_(FuelWeight(in.tripFuel.value_or(0), in.fuel, in.metric)),
          fuelLimit_(FuelWeight(in.usableFuel, in.fuel, in.metric)) {
        for (const SheetRowTexts& row : in.rows) {
            const bool described = !row.description.trimmed().isEmpty();
            arm_ << (described ? LeadingNumber(row.arm) : 0.0);
            weight_ << LeadingNumber(row.weight);
            shownMoment_ << RoundHalfAway(weight_.last() * arm_.last(), 2);
        }
    }

    bool Holds(const QVector<std::pair<int, QString>>& changed, double target = 0,
               int direction = 0) const {
        QVector<double> weights = weight_, shownMoments = shownMoment_;
        for (const auto& [row, text] : changed) {
            weights[row - 1] = LeadingNumber(text);
            shownMoments[row - 1] = RoundHalfAway(weights[row - 1] * arm_[row - 1], 2);
        }
        const AssistantInput& in = in_;
        const double fuelArm = arm_[in.fuelRow - 1];
        double weight = 0, moment = 0, shownMoment = 0;
        for (int i = 0; i < weights.size(); ++i) {
            weight += weights[i];
            moment += weights[i] * arm_[i];
            shownMoment += shownMoments[i]; // each moment as the sheet shows it
        }
        const double fuel = weights[in.fuelRow - 1];
        const double taxi = taxi_, trip = trip_;
        // Weights come rounded from the boxes: a difference below a
        // billionth is the arithmetic's, not an excess.
        constexpr double slack = 1e-9;
        if (FuelQuantity(fuel, in.fuel, in.metric) > in.usableFuel + 0.05) return false;
        if (taxi > fuel + slack || (in.tripFuel && trip > fuel - taxi + slack)) return false;
        QHash<qint32, double> atStation;
        for (int i = 0; i < weights.size(); ++i) atStation[in.stationIds[i]] += weights[i];
        // A weight and its limit compared as precisely as the weight shows:
        // a tenth, or a hundredth where it has one.
        auto decimals = [](double w) { return RoundHalfEven(w, 1) == w ? 1 : 2; };
        auto above = [&](double w, double limit, int d) {
            return RoundHalfEven(w, d) > RoundHalfEven(limit, d) + slack;
        };
        for (auto it = in.limits.stationMax.begin(); it != in.limits.stationMax.end(); ++it) {
            const double w = atStation.value(it.key());
            if (above(w, it.value(), decimals(w))) return false;
        }
        for (const CombinedLimit& c : in.limits.combined) {
            double sum = 0;
            int d = 1;
            for (qint32 id : c.stationIds) {
                sum += atStation.value(id);
                d = std::max(d, decimals(atStation.value(id)));
            }
            if (above(sum, c.maxWeight, d)) return false;
        }
        if (fuel > fuelLimit_ + slack) return false;
        // Every point is judged as the sheet shows its own, weight and CG to
        // two decimals: with the moments as exact arithmetic gives them, and
        // as the sheet's texts round them.
        auto shown = [](double v) { return RoundHalfAway(v, 2); };
        for (bool sheet : {false, true}) {
            const double w = sheet ? RoundHalfAway(weight, 2) : weight;
            const double m = sheet ? RoundHalfAway(shownMoment, 2) : moment;
            const double cg = shown(m / w);
            struct Phase {
                double w, m, limit;
                bool envelope;
            };
            const double zfw = in.maxZeroFuelWeight.value_or(0);
            const double mlw = in.maxLandingWeight.value_or(0);
            QVector<Phase> phases = {{w - fuel, m - fuel * fuelArm, zfw, true},
                                     {w, m, in.maxRampWeight, false},
                                     {w - taxi, m - taxi * fuelArm, in.maxTakeOffWeight, true}};
            if (in.tripFuel)
                phases.push_back({w - taxi - trip, m - taxi * fuelArm - trip * fuelArm, mlw, true});
            for (const Phase& p : phases) {
                if (p.w <= 0) continue;
                if (p.limit > 0 && shown(p.w) > RoundHalfEven(p.limit, 2) + slack) return false;
                if (p.envelope && !InEnvelope(in, shown(p.m / p.w), shown(p.w))) return false;
            }
            // The warnings judge the take-off with taxi fuel, else the totals.
            const bool taxiing = in.taxiFuel.value_or(0) > 0;
            const double judgedW = shown(taxiing ? w - taxi : w);
            const double judgedCg = taxiing ? shown((m - taxi * fuelArm) / (w - taxi)) : cg;
            if (judgedW > in.maxTakeOffWeight || !InEnvelope(in, judgedCg, judgedW)) return false;
            if (direction != 0 && (cg - target) * direction < 0) return false;
        }
        return true;
    }

    double ExactCg() const {
        double w = 0, m = 0;
        for (int i = 0; i < weight_.size(); ++i) {
            w += weight_[i];
            m += weight_[i] * arm_[i];
        }
        return m / w;
    }

private:
    const AssistantInput& in_;
    const double taxi_, trip_, fuelLimit_; // weights of the taxi and trip fuel and of the capacity
    QVector<double> arm_, weight_, shownMoment_;
};

// The weight boxes that change when a value is put on the sheet as if
// typed: the fuel weight as the fuel box writes it, or a weight added to
// (and, for a shift, taken from) what a box reads.
QVector<std::pair<int, QString>> Changed(const AssistantInput& in, const QuestionCase& q,
                                         int tenths) {
    const double v = tenths / 10.0;
    if (q.question == AssistantQuestion::MostFuel) {
        const double w = FuelWeight(v, in.fuel, in.metric);
        return {{in.fuelRow, w == 0 ? QString() : FormatGeneral(w)}};
    }
    if (tenths == 0) return {};
    const int to = q.question == AssistantQuestion::Shift ? q.station2 : q.station;
    // Typed as a pilot would: no trace of a double's last bits.
    auto typed = [](double w) { return FormatGeneral(RoundHalfEven(w, 9)); };
    QVector<std::pair<int, QString>> changed = {
        {to, typed(LeadingNumber(in.rows[to - 1].weight) + v)}};
    if (q.question == AssistantQuestion::Shift)
        changed.push_back({q.station, typed(LeadingNumber(in.rows[q.station - 1].weight) - v)});
    return changed;
}

QVector<QString> TextsFor(const AssistantInput& in, const QuestionCase& q, int tenths) {
    QVector<QString> texts;
    for (const SheetRowTexts& r : in.rows) texts << r.weight;
    for (const auto& [row, text] : Changed(in, q, tenths)) texts[row - 1] = text;
    return texts;
}

// The answer found by trying every tenth in turn; none when no tenth holds
// or (ballast, shift) when nothing needs to change.
std::optional<int> EveryTenth(const AssistantInput& in, const QuestionCase& q) {
    const Judge judge(in);
    auto holds = [&](int n, double target = 0, int direction = 0) {
        return judge.Holds(Changed(in, q, n), target, direction);
    };
    double totalWeight = 0;
    for (const SheetRowTexts& r : in.rows) totalWeight += LeadingNumber(r.weight);
    // Beyond this, the take-off is above the maximum take-off weight.
    const double taxi = FuelWeight(in.taxiFuel.value_or(0), in.fuel, in.metric);
    const int room =
        std::max(0, int(std::ceil((in.maxTakeOffWeight - totalWeight + taxi) * 10))) + 10;
    switch (q.question) {
    case AssistantQuestion::MostFuel:
        for (int n = int(std::floor(in.usableFuel * 10 + 1e-9)); n >= 0; --n)
            if (holds(n)) return n;
        return std::nullopt;
    case AssistantQuestion::MostWeight:
        for (int n = room; n >= 0; --n)
            if (holds(n)) return n;
        return std::nullopt;
    case AssistantQuestion::Ballast:
        if (holds(0)) return std::nullopt;
        for (int n = 1; n <= room; ++n)
            if (holds(n)) return n;
        return std::nullopt;
    case AssistantQuestion::Shift:
        break;
    }
    const double toward = LeadingNumber(in.rows[q.station2 - 1].arm) -
                          LeadingNumber(in.rows[q.station - 1].arm);
    double target = 0;
    int direction = 0;
    if (!q.target.isEmpty()) {
        target = q.target.toDouble();
        if (in.metric) target = InchesToCm(target);
        if (target < in.graphMinArm || target > in.graphMaxArm) return std::nullopt;
        // The CG moves toward the target from where the sheet shows it.
        double way = target - ShownNumber(ComputeLoading(in.rows).cg.value_or(QString()));
        if (way == 0) way = target - judge.ExactCg();
        direction = way > 0 ? 1 : way < 0 ? -1 : (toward > 0 ? 1 : -1);
        if (direction * toward < 0) return std::nullopt;
    }
    if (holds(0, target, direction)) return std::nullopt;
    const int most = int(std::floor(LeadingNumber(in.rows[q.station - 1].weight) * 10 + 1e-9));
    for (int n = 1; n <= most; ++n)
        if (holds(n, target, direction)) return n;
    return std::nullopt;
}

// The weight-shift problem's aircraft: 8,000 lb and 616,000 in-lb on the
// sheet, a rectangular envelope from 70 to 85 in up to 9,000 lb.
AssistantInput Freighter() {
    AssistantInput in;
    in.aircraftLoaded = true;
    const QList<QStringList> rows = {{" Basic Empty Weight", "80 ", "7500"},
                                     {" Crew", "32.5 ", "400"},
                                     {" Forward Cargo", "30 ", "100"},
                                     {" Aft Cargo", "150 ", ""},
                                     {" Tail Locker", "165 ", ""}};
    for (int i = 0; i < kSheetRows; ++i) {
        SheetRowTexts row;
        if (i < rows.size()) {
            row.description = rows[i][0];
            row.arm = rows[i][1];
            row.weight = rows[i][2];
        }
        in.rows << row;
        in.stationIds << i + 1;
    }
    in.maxRampWeight = in.maxTakeOffWeight = 9000;
    in.envelopeArms = {70, 70, 85, 85};
    in.envelopeWeights = {6000, 9000, 9000, 6000};
    in.graphMinArm = 70;
    in.graphMaxArm = 85;
    return in;
}

AssistantQuery QueryOf(const QuestionCase& q, bool metric) {
    AssistantQuery query{q.question, q.station, q.station2, q.target};
    if (metric && !q.target.isEmpty()) query.target = FormatGeneral(InchesToCm(q.target.toDouble()));
    return query;
}

// ---- The window over the sheet --------------------------------------------

AircraftRecord TrainerRecord() {
    AircraftRecord plane;
    plane.registration = "N100BT";
    plane.type = "BT-4 Trainer";
    plane.stations = {{"Basic Empty Weight", 39.1}, {"Pilot & Passenger", 37},
                      {"Rear Passengers", 73},      {"Baggage", 95},
                      {"Fuel", 48},                 {"Nose Ballast", -20}};
    return plane;
}

// The trainer with one configuration of weights by station: 2 pilot, 3 rear,
// 4 baggage, 5 fuel.
void AddTrainer(const QVector<std::pair<qint32, double>>& weights) {
    auto db = Database::Open(kWbPath);
    const qint32 id = AddAircraft(*db, TrainerRecord());
    const qint64 config = db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", "Trip"}});
    for (const auto& [arm, weight] : weights)
        db->AppendRow("tblWeights", {{"ConfigId", config}, {"ArmID", arm}, {"Weight", weight}});
}

template <class T> T* In(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (!child) qWarning("no control %s", name);
    return child;
}

// Opens the assistant from its menu entry and runs the steps while it is up;
// the window is closed with its Close button afterwards.
void WithAssistant(frmMain* w, const std::function<void(frmAssistant*)>& steps) {
    bool ran = false;
    QTimer::singleShot(0, w, [&] {
        auto* dialog = qobject_cast<frmAssistant*>(QApplication::activeModalWidget());
        if (!dialog) return;
        steps(dialog);
        ran = true;
        QTest::mouseClick(In<QPushButton>(dialog, "cmdClose"), Qt::LeftButton);
    });
    w->findChild<QAction*>("mnuAssistant")->trigger();
    QVERIFY2(ran, "the assistant did not open");
}

void Ask(frmAssistant* dialog, const QString& question, const QString& station = {},
         const QString& station2 = {}, const QString& target = {}) {
    auto* questions = In<QComboBox>(dialog, "cboQuestion");
    questions->setCurrentIndex(questions->findText(question));
    if (!station.isEmpty()) {
        auto* list = In<QComboBox>(dialog, "cboStation");
        list->setCurrentIndex(list->findText(station));
    }
    if (!station2.isEmpty()) {
        auto* list = In<QComboBox>(dialog, "cboStation2");
        list->setCurrentIndex(list->findText(station2));
    }
    if (!target.isEmpty()) In<QLineEdit>(dialog, "txtTarget")->setText(target);
    QTest::mouseClick(In<QPushButton>(dialog, "cmdSolve"), Qt::LeftButton);
}

QString Explained(frmAssistant* dialog) { return In<QLabel>(dialog, "lblExplain")->text(); }
QString Answered(frmAssistant* dialog) { return In<QLineEdit>(dialog, "txtAnswer")->text(); }

QStringList SheetWeights(frmMain* w) {
    QStringList texts;
    for (int i = 1; i <= kSheetRows; ++i) texts << WeightBox(w, i)->text();
    return texts;
}
} // namespace

class TestAssistant : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    // Each answer is the one that trying every tenth in order gives, and
    // the same question after the unit switch is answered in kilograms,
    // centimetres and litres by the same rule.
    void answersMatchEveryTenth_data() {
        QTest::addColumn<int>("envelope");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("loading");
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("metric");
        auto add = [](int e, int variant, int l, int q, bool metric) {
            const QString name = QStringLiteral("%1%2%3, %4: %5")
                                     .arg(metric ? "metric " : "", kEnvelopes[e].name,
                                          kVariantNames[variant], kLoadings[l].first,
                                          kQuestions[q].name);
            QTest::newRow(qPrintable(name)) << e << variant << l << q << metric;
        };
        for (int e = 0; e < kEnvelopes.size(); ++e)
            for (int l = 0; l < kLoadings.size(); ++l)
                for (int q = 0; q < kQuestions.size(); ++q) add(e, Plain, l, q, false);
        for (int variant : {WithLimits, WithFlightData})
            for (int l = 0; l < kLoadings.size(); ++l)
                for (int q = 0; q < kQuestions.size(); ++q) add(1, variant, l, q, false);
        for (int l = 0; l < kLoadings.size(); ++l)
            for (int q = 0; q < kQuestions.size(); ++q) add(1, Plain, l, q, true);
    }
    void answersMatchEveryTenth() {
        QFETCH(int, envelope);
        QFETCH(int, variant);
        QFETCH(int, loading);
        QFETCH(int, question);
        QFETCH(bool, metric);
        AssistantInput in =
            Trainer(kLoadings[loading].second, kEnvelopes[envelope], Variant(variant));
        if (metric) in = ToMetric(in, false);
        const QuestionCase& q = kQuestions[question];
        const AssistantAnswer answer = SolveLoading(in, QueryOf(q, metric));
        const std::optional<int> expected = EveryTenth(in, q);
        QVERIFY(!answer.explanation.isEmpty());
        QVERIFY2(answer.solved == expected.has_value(), qPrintable(answer.explanation));
        if (!expected) {
            QVERIFY(answer.text.isEmpty() && answer.weightTexts.isEmpty() && !answer.fuelText);
            return;
        }
        QCOMPARE(answer.text, QString::number(*expected / 10.0, 'f', 1));
        QCOMPARE(std::lround(answer.value * 10), long(*expected));
        QVERIFY2(LoadingFailures(in, TextsFor(in, q, *expected)).isEmpty(),
                 qPrintable(LoadingFailures(in, TextsFor(in, q, *expected)).join('\n')));
        const QVector<QString> after = TextsFor(in, q, *expected);
        if (q.question == AssistantQuestion::MostFuel) {
            QCOMPARE(answer.fuelText, std::optional<QString>(FormatGeneral(*expected / 10.0)));
        } else {
            const int to = q.question == AssistantQuestion::Shift ? q.station2 : q.station;
            QVERIFY(!answer.weightTexts.isEmpty());
            QCOMPARE(answer.weightTexts[0], std::make_pair(to, after[to - 1]));
            if (q.question == AssistantQuestion::Shift)
                QCOMPARE(answer.weightTexts.value(1),
                         std::make_pair(q.station, after[q.station - 1]));
        }
    }

    // The same question in both unit systems, on the same loading: the
    // metric answer is the English one converted, within a tenth of either
    // unit and the band in which the English sheet shows the CG at its limit
    // (half a hundredth of an inch) while the metric sheet, reading to a
    // hundredth of a centimetre, does not. The band in pounds is that half
    // hundredth times the weight over the distance from the station to the
    // limit, worked out by hand for each row.
    void metricAnswerIsTheConvertedOne_data() {
        QTest::addColumn<int>("loading");
        QTest::addColumn<int>("question");
        QTest::addColumn<double>("bandLb");
        // 0.005 × 2250 / (47.3 + 20)
        QTest::newRow("aft: ballast at Nose Ballast") << 0 << 3 << 0.17;
        // 0.005 × 2408 / (95 − 47.3)
        QTest::newRow("forward: most weight at Baggage") << 1 << 1 << 0.26;
        // 0.005 × 2250 / (73 − 37)
        QTest::newRow("aft: shift Rear Passengers to Pilot") << 0 << 5 << 0.32;
        // 0.005 × 2258 / (73 − 47.3)
        QTest::newRow("light: most weight at Rear Passengers") << 2 << 2 << 0.44;
        // Full tanks: no CG band, the capacity converted.
        QTest::newRow("light: most fuel") << 2 << 0 << 0.0;
    }
    void metricAnswerIsTheConvertedOne() {
        QFETCH(int, loading);
        QFETCH(int, question);
        QFETCH(double, bandLb);
        const AssistantInput english = Trainer(kLoadings[loading].second);
        const QuestionCase& q = kQuestions[question];
        const AssistantAnswer lb = SolveLoading(english, QueryOf(q, false));
        const AssistantAnswer kg = SolveLoading(ToMetric(english, false), QueryOf(q, true));
        QVERIFY2(lb.solved, qPrintable(lb.explanation));
        QVERIFY2(kg.solved, qPrintable(kg.explanation));
        const bool fuel = q.question == AssistantQuestion::MostFuel;
        const double converted = fuel ? GallonsToLiters(lb.value) : PoundsToKg(lb.value);
        const double tolerance =
            0.1 + (fuel ? GallonsToLiters(0.1) : PoundsToKg(0.1 + bandLb)) + 1e-9;
        QVERIFY2(std::abs(kg.value - converted) <= tolerance,
                 qPrintable(QStringLiteral("%1 against %2").arg(kg.value).arg(converted)));
    }

    // Worked problems: the answer, the sentence, and where it comes from.
    void workedProblems_data() {
        QTest::addColumn<QStringList>("weights");
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("station");
        QTest::addColumn<int>("station2");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("explanation");
        // Ballast, derived by hand with the handbook's added-weight formula:
        // 2250 lb at 47.52 in, nose ballast at -20 in, aft limit 47.3 in:
        // x = 2250 × (47.52 − 47.3) / (47.3 − (−20)) = 7.36 lb. The sheet
        // shows 47.30 (outside) up to 7.5 lb: 106770 / 2257.5 = 47.2957.
        QTest::newRow("ballast: nose ballast for an aft CG")
            << kLoadings[0].second << int(AssistantQuestion::Ballast) << 6 << 0 << "7.6"
            << "Add 7.6 lb at Nose Ballast (-20.0 in): CG moves from 47.52 in to 47.29 in, inside "
               "the envelope. Exact arithmetic gives 7.36 lb; the sheet reads the CG to two decimals "
               "(47.30 in at 7.4 lb), so the answer is 7.6 lb.";
        // Most weight, derived by hand: 2080 lb at 39.78 in, baggage at
        // 95 in: x = 2080 × (47.3 − 39.7837) / (95 − 47.3) = 327.76 lb before
        // the aft limit (the take-off weight limit leaves 370 lb). 327.6 lb
        // gives 113872 / 2407.6 = 47.2969, shown 47.30.
        QTest::newRow("most weight: baggage up to the aft limit")
            << kLoadings[1].second << int(AssistantQuestion::MostWeight) << 4 << 0 << "327.5"
            << "Add up to 327.5 lb at Baggage (95.0 in): CG moves from 39.78 in to 47.29 in, "
               "inside the envelope. 327.6 lb would not do: Take-off CG 47.30 in is not forward of "
               "the envelope's aft limit of 47.30 in. Exact arithmetic gives 327.76 lb; the sheet reads the CG to two decimals "
               "(47.30 in at 327.7 lb), so the answer is 327.5 lb.";
        // Most fuel, derived by hand: 2240 lb without fuel, 2450 lb maximum
        // take-off weight: 210 lb, 35 gal at 6 lb per gallon.
        QTest::newRow("most fuel: up to the maximum take-off weight")
            << QStringList{"340", "340", "60", "", ""} << int(AssistantQuestion::MostFuel) << 0 << 0
            << "35.0"
            << "Fuel 35.0 gal (210 lb) at Fuel (48.0 in): CG moves from 45.42 in to 45.64 in, "
               "inside the envelope. 35.1 gal would not do: Take-off weight 2450.6 lb is above the "
               "maximum take-off weight of 2450 lb.";
        QTest::newRow("most fuel: full tanks")
            << QStringList{"170", "", "", "", ""} << int(AssistantQuestion::MostFuel) << 0 << 0
            << "40.0"
            << "Fuel 40.0 gal (240 lb) at Fuel (48.0 in): CG moves from 38.89 in to 40.03 in, "
               "inside the envelope. That is the usable capacity.";
        // Shift, derived by hand with the weight-shift formula: 2250 lb,
        // 58 in between the stations: the sheet must show 47.29, so the
        // exact CG below 47.295: 2250 × (47.52 − 47.295) / 58 = 8.73 lb.
        QTest::newRow("shift: baggage forward")
            << kLoadings[0].second << int(AssistantQuestion::Shift) << 4 << 2 << "8.8"
            << "Move 8.8 lb from Baggage (95.0 in) to Pilot & Passenger (37.0 in): CG moves from "
               "47.52 in to 47.29 in, inside the envelope. Exact arithmetic gives 8.53 lb; the sheet "
               "reads the CG to two decimals (47.30 in at 8.6 lb), so the answer is 8.8 lb.";
    }
    void workedProblems() {
        QFETCH(QStringList, weights);
        QFETCH(int, question);
        QFETCH(int, station);
        QFETCH(int, station2);
        QFETCH(QString, answer);
        QFETCH(QString, explanation);
        const AssistantAnswer a = SolveLoading(
            Trainer(weights), {AssistantQuestion(question), station, station2, QString()});
        QCOMPARE(a.text, answer);
        QCOMPARE(a.explanation, explanation);
    }

    // The Pilot's Handbook of Aeronautical Knowledge (FAA-H-8083-25), chapter
    // Weight and Balance, "Weight Shifting": an 8,000 lb aircraft with
    // 616,000 in-lb (CG 77.0 in); 100 lb moved from station 30 to station
    // 150 puts the CG at 78.5 in. Asked the other way round, the least
    // weight to move for a target CG of 78.5 in is the published 100 lb:
    // The target is reached as the sheet shows the CG: from 99.7 lb on, at
    // 78.4955 in exactly, which the sheet shows as 78.50.
    void publishedWeightShift() {
        const AssistantAnswer a =
            SolveLoading(Freighter(), {AssistantQuestion::Shift, 3, 4, QStringLiteral("78.5")});
        QCOMPARE(a.text, QString("99.7"));
        QCOMPARE(a.explanation,
                 QString("Move 99.7 lb from Forward Cargo (30.0 in) to Aft Cargo (150.0 in): CG "
                         "moves from 77.00 in to 78.50 in, at or aft of the target 78.50 in, "
                         "inside the envelope."));
        QCOMPARE(a.weightTexts, (QVector<std::pair<int, QString>>{{4, "99.7"}, {3, "0.3"}}));
    }

    // An exact answer on the aft limit itself, derived by hand: the same
    // aircraft, most weight at 165 in before the aft limit of 85 in:
    // x = (85 × 8000 − 616000) / (165 − 85) = 800 lb, the CG then exactly on
    // the aft limit, which is outside; 799.9 lb shows 85.00, and the sheet
    // needs its CG shown at 84.99 at most: below 84.995 exactly, so
    // x < 63960 / 80.005 = 799.45 lb.
    void answerOnTheAftLimit() {
        const AssistantAnswer a =
            SolveLoading(Freighter(), {AssistantQuestion::MostWeight, 5, 0, QString()});
        QCOMPARE(a.text, QString("799.4"));
        QCOMPARE(a.explanation,
                 QString("Add up to 799.4 lb at Tail Locker (165.0 in): CG moves from 77.00 in to "
                         "84.99 in, inside the envelope. 799.5 lb would not do: Zero-fuel CG 85.00 "
                         "in is not forward of the envelope's aft limit of 85.00 in. Exact "
                         "arithmetic gives 800.00 lb; the "
                         "envelope's aft limit itself is outside it and the sheet reads the CG to "
                         "two decimals (85.00 in at 799.9 lb), so the answer is 799.4 lb."));
    }

    // When no answer exists the sentence says why, and there is nothing to
    // put on the sheet.
    void noAnswer_data() {
        QTest::addColumn<QStringList>("weights");
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("station");
        QTest::addColumn<int>("station2");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("explanation");
        const QStringList aft = kLoadings[0].second, forward = kLoadings[1].second;
        QTest::newRow("already within limits")
            << forward << int(AssistantQuestion::Ballast) << 6 << 0 << ""
            << "Already within limits: no ballast needed.";
        QTest::newRow("shift already within limits")
            << forward << int(AssistantQuestion::Shift) << 2 << 4 << ""
            << "Already within limits: no shift needed.";
        QTest::newRow("ballast on the wrong side")
            << aft << int(AssistantQuestion::Ballast) << 4 << 0 << ""
            << "No weight at Baggage (95.0 in) can bring the CG 47.52 in within the envelope: the "
               "station is on the wrong side (weight there moves the CG aft, and no amount brings "
               "it within).";
        // 2430 lb at 48.00 in: the CG reaches the aft limit with 25.28 lb of
        // nose ballast, and shows inside, at 47.29 in, from 25.5 lb
        // (exactly below 47.295 in from 25.46 lb): 5.5 lb above the maximum
        // take-off weight.
        QTest::newRow("ballast stopped by the weight limit")
            << QStringList{"200", "340", "150", "240", ""} << int(AssistantQuestion::Ballast) << 6
            << 0 << ""
            << "No weight at Nose Ballast (-20.0 in) can bring the loading within limits: the "
               "weight limit is reached first (with 25.5 lb, Take-off weight 2455.5 lb is above "
               "the maximum take-off weight of 2450 lb).";
        // 2240 lb at 47.83 in: moving the rear passengers' 30 lb forward
        // takes the CG to 47.35 in; the envelope needs 33.3 lb to bring it
        // to 47.3 in, and the sheet shows it inside, at 47.29 in, from 33.6 lb.
        QTest::newRow("not enough weight to move")
            << QStringList{"170", "30", "300", "240", ""} << int(AssistantQuestion::Shift) << 3 << 2
            << ""
            << "No weight moved from Rear Passengers (73.0 in) to Pilot & Passenger (37.0 in) can "
               "bring the CG 47.83 in within the envelope: it takes more than the 30.0 lb there "
               "(at least 33.6 lb).";
        QTest::newRow("shift away from the target")
            << aft << int(AssistantQuestion::Shift) << 2 << 4 << "40"
            << "Moving weight from Pilot & Passenger (37.0 in) to Baggage (95.0 in) moves the CG "
               "aft, away from the target 40.00 in.";
        // 2080 lb at 39.78 in: a target at the CG shown is reached already,
        // whichever way the weight would go.
        QTest::newRow("target at the CG shown, weight going aft")
            << forward << int(AssistantQuestion::Shift) << 2 << 4 << "39.78"
            << "The CG 39.78 in is already at or aft of the target 39.78 in: no shift needed.";
        QTest::newRow("target at the CG shown, weight going forward")
            << forward << int(AssistantQuestion::Shift) << 4 << 2 << "39.78"
            << "The CG 39.78 in is already at or forward of the target 39.78 in: no shift needed.";
        QTest::newRow("target outside the graph's arms")
            << aft << int(AssistantQuestion::Shift) << 4 << 2 << "50"
            << "The target CG 50.00 in is outside the graph's arms, 35.00 in to 47.30 in.";
        QTest::newRow("target not a number")
            << aft << int(AssistantQuestion::Shift) << 4 << 2 << "abc"
            << "The target CG \"abc\" is not a number.";
        QTest::newRow("nothing to move")
            << aft << int(AssistantQuestion::Shift) << 6 << 2 << ""
            << "There is no weight at Nose Ballast (-20.0 in) to move.";
        QTest::newRow("the same station twice")
            << aft << int(AssistantQuestion::Shift) << 4 << 4 << "" << "Choose two different stations.";
        QTest::newRow("no station chosen")
            << aft << int(AssistantQuestion::Ballast) << 0 << 0 << "" << "Choose a station.";
        QTest::newRow("the fuel station is the fuel question's")
            << aft << int(AssistantQuestion::MostWeight) << 5 << 0 << "" << "Choose a station.";
        // 2250 lb at 47.52 in: nothing added at the baggage keeps it in.
        QTest::newRow("no weight can be added")
            << aft << int(AssistantQuestion::MostWeight) << 4 << 0 << ""
            << "No weight can be added at Baggage (95.0 in): Zero-fuel CG 47.49 in is not forward "
               "of the envelope's aft limit of 47.30 in.";
    }
    void noAnswer() {
        QFETCH(QStringList, weights);
        QFETCH(int, question);
        QFETCH(int, station);
        QFETCH(int, station2);
        QFETCH(QString, target);
        QFETCH(QString, explanation);
        const AssistantAnswer a =
            SolveLoading(Trainer(weights), {AssistantQuestion(question), station, station2, target});
        QCOMPARE(a.explanation, explanation);
        QVERIFY(!a.solved);
        QCOMPARE(a.text, QString());
        QVERIFY(a.weightTexts.isEmpty() && !a.fuelText);
    }

    void noAircraftLoaded() {
        AssistantInput in;
        const AssistantAnswer a = SolveLoading(in, {});
        QCOMPARE(a.explanation, QString("No aircraft is loaded on the sheet."));
        QVERIFY(!a.solved);
    }

    void stationWithoutArm() {
        AssistantInput in = Trainer(kLoadings[0].second);
        in.rows[6].description = QStringLiteral(" Cargo Pod");
        const AssistantAnswer a = SolveLoading(in, {AssistantQuestion::Ballast, 7, 0, QString()});
        QCOMPARE(a.explanation,
                 QString("Cargo Pod has no arm: give it one in the aircraft editor first."));
        QVERIFY(!a.solved);
    }

    void noFuelStation() {
        AssistantInput in = Trainer(kLoadings[2].second);
        in.fuelRow = 0;
        QCOMPARE(SolveLoading(in, {}).explanation, QString("This aircraft has no fuel station."));
    }

    // No fuel at all keeps the zero-fuel weight within its maximum.
    void noFuelPossible() {
        AssistantInput in = Trainer(kLoadings[2].second, kEnvelopes[1], WithFlightData);
        in.maxZeroFuelWeight = 1600;
        in.tripFuel = 5;
        const AssistantAnswer a = SolveLoading(in, {});
        QCOMPARE(a.explanation, QString("No fuel can be carried: Zero-fuel weight 1690.0 lb is "
                                        "above the maximum zero-fuel weight of 1600 lb."));
    }

    // With a utility category, the sentence says whether the loading is in it.
    void utilityCategoryIsTold() {
        AssistantInput in = Trainer(kLoadings[1].second);
        in.utilityArms = {35, 37.5, 40.5, 0};
        in.utilityWeights = {1950, 2100, 2100, 0};
        const AssistantAnswer most = SolveLoading(in, {AssistantQuestion::MostWeight, 4, 0, {}});
        QVERIFY2(most.explanation.endsWith(" The take-off loading is outside the utility category."),
                 qPrintable(most.explanation));
        in.rows[1].weight = QStringLiteral("170");
        in.rows[4].weight = QStringLiteral("90");
        const AssistantAnswer fuel = SolveLoading(in, {AssistantQuestion::MostFuel, 0, 0, {}});
        QCOMPARE(fuel.text, QString("40.0"));
        QVERIFY2(fuel.explanation.endsWith(" The take-off loading is within the utility category."),
                 qPrintable(fuel.explanation));
    }

    // The window over the real sheet: ballast for an aft CG, put on the
    // sheet as if typed, which then shows no warning and asks to save.
    void ballastAppliedToTheSheet() {
        folder_->CopyTemplate();
        AddTrainer({{2, 170}, {3, 340}, {4, 120}, {5, 120}});
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QVERIFY(SheetLabel(w, "lblCG")->isVisible());
        QVERIFY(!w->WeightsChanged);
        WithAssistant(w, [&](frmAssistant* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Loading Assistant"));
            auto* questions = In<QComboBox>(dialog, "cboQuestion");
            QCOMPARE(questions->count(), 4);
            for (int i = 0; i < 4; ++i) QCOMPARE(questions->itemText(i), AssistantQuestionTexts()[i]);
            auto* stations = In<QComboBox>(dialog, "cboStation");
            QStringList names;
            for (int i = 0; i < stations->count(); ++i) names << stations->itemText(i);
            QCOMPARE(names, QStringList({"Pilot & Passenger", "Rear Passengers", "Baggage",
                                         "Nose Ballast"}));
            Ask(dialog, "Ballast", "Nose Ballast");
            QCOMPARE(Answered(dialog), QString("7.6"));
            QVERIFY(Explained(dialog).startsWith(
                "Add 7.6 lb at Nose Ballast (-20.0 in): CG moves from 47.52 in to 47.29 in"));
            QCOMPARE(In<QLabel>(dialog, "lblAnswerUnit")->text(), QString("lb"));
            auto* apply = In<QPushButton>(dialog, "cmdApply");
            QVERIFY(apply->isEnabled());
            QTest::mouseClick(apply, Qt::LeftButton);
            QVERIFY(!apply->isEnabled());
        });
        QCOMPARE(WeightBox(w, 6)->text(), QString("7.6"));
        QCOMPARE(SheetLabel(w, "txtArm")->text(), QString("47.29 "));
        QVERIFY(!SheetLabel(w, "lblCG")->isVisible());
        QVERIFY(!SheetLabel(w, "lblWarning")->isVisible());
        QVERIFY(w->WeightsChanged);
        VERIFY_PROMPTS(*folder_);
    }

    // The window reads the aircraft's limits and flight data as well as the
    // sheet: Baggage is limited to 100 lb (the aft limit alone would allow
    // 292 lb), and with 2 gal of taxi fuel burnt before take-off the fuel is
    // held by the 2457 lb ramp weight, 36.1 gal, not by the take-off weight
    // (35.0 gal without taxi fuel).
    void windowReadsLimitsAndFlightData() {
        folder_->CopyTemplate();
        AddTrainer({{2, 170}, {5, 120}});
        {
            auto db = Database::Open(kWbPath);
            db->AppendRow("tblStationLimits", {{"ArmId", 4}, {"MaxWeight", 100}});
            db->AppendRow("tblFlightData", {{"AcId", 1}, {"TaxiFuel", 2.0}, {"FuelType", "Avgas"}});
        }
        frmMain* w = StartBallastra();
        QVERIFY(w);
        WithAssistant(w, [&](frmAssistant* dialog) {
            Ask(dialog, "Most weight at a station", "Baggage");
            QCOMPARE(Answered(dialog), QString("100.0"));
            QVERIFY2(Explained(dialog).endsWith(
                         " 100.1 lb would not do: Baggage: 100.1 lb, limit 100 lb."),
                     qPrintable(Explained(dialog)));
        });
        Retype(WeightBox(w, 2), "340");
        Retype(WeightBox(w, 3), "340");
        Retype(WeightBox(w, 4), "60");
        Retype(WeightBox(w, 5), "");
        WithAssistant(w, [&](frmAssistant* dialog) {
            Ask(dialog, "Most fuel");
            QCOMPARE(Answered(dialog), QString("36.1"));
            QVERIFY2(Explained(dialog).endsWith(" 36.2 gal would not do: Ramp weight 2457.2 lb is "
                                                "above the maximum ramp weight of 2457 lb."),
                     qPrintable(Explained(dialog)));
        });
        VERIFY_PROMPTS(*folder_);
    }

    // The fuel answer is typed into the fuel box, which weighs it.
    void mostFuelAppliedToTheFuelBox() {
        folder_->CopyTemplate();
        AddTrainer({{2, 340}, {3, 340}, {4, 60}});
        frmMain* w = StartBallastra();
        QVERIFY(w);
        WithAssistant(w, [&](frmAssistant* dialog) {
            Ask(dialog, "Most fuel");
            QVERIFY(!In<QComboBox>(dialog, "cboStation")->isEnabled());
            QVERIFY(!In<QLineEdit>(dialog, "txtTarget")->isEnabled());
            QCOMPARE(In<QLabel>(dialog, "lblAnswerUnit")->text(), QString("gal"));
            QCOMPARE(Answered(dialog), QString("35.0"));
            QTest::mouseClick(In<QPushButton>(dialog, "cmdApply"), Qt::LeftButton);
        });
        QCOMPARE(In<QLineEdit>(w, "txtFuel")->text(), QString("35"));
        QCOMPARE(WeightBox(w, 5)->text(), QString("210"));
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("2450.00 "));
        QVERIFY(!SheetLabel(w, "lblWarning")->isVisible());
        QVERIFY(!SheetLabel(w, "lblCG")->isVisible());
        QVERIFY(w->WeightsChanged);
        VERIFY_PROMPTS(*folder_);
    }

    // Bad input: a sentence, no answer, nothing on the sheet changes; a
    // changed question leaves nothing to apply.
    void badTargetChangesNothing() {
        folder_->CopyTemplate();
        AddTrainer({{2, 170}, {3, 340}, {4, 120}, {5, 120}});
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const QStringList before = SheetWeights(w);
        WithAssistant(w, [&](frmAssistant* dialog) {
            Ask(dialog, "Shift", "Baggage", "Pilot & Passenger", "50");
            QVERIFY(In<QLineEdit>(dialog, "txtTarget")->isEnabled());
            QCOMPARE(In<QLabel>(dialog, "lblStation")->text(), QString("&From station:"));
            QCOMPARE(Answered(dialog), QString());
            QCOMPARE(Explained(dialog),
                     QString("The target CG 50.00 in is outside the graph's arms, 35.00 in to 47.30 in."));
            QVERIFY(!In<QPushButton>(dialog, "cmdApply")->isEnabled());
            In<QLineEdit>(dialog, "txtTarget")->clear();
            QTest::mouseClick(In<QPushButton>(dialog, "cmdSolve"), Qt::LeftButton);
            QCOMPARE(Answered(dialog), QString("8.8"));
            // Another station: the answer no longer stands.
            In<QComboBox>(dialog, "cboStation2")->setCurrentIndex(1);
            QCOMPARE(Answered(dialog), QString());
            QVERIFY(!In<QPushButton>(dialog, "cmdApply")->isEnabled());
        });
        QCOMPARE(SheetWeights(w), before);
        QVERIFY(!w->WeightsChanged);
        VERIFY_PROMPTS(*folder_);
    }

    // Enter in the target box solves, as Solve does.
    void enterInTheTargetSolves() {
        folder_->CopyTemplate();
        AddTrainer({{2, 170}, {3, 340}, {4, 120}, {5, 120}});
        frmMain* w = StartBallastra();
        QVERIFY(w);
        WithAssistant(w, [&](frmAssistant* dialog) {
            Ask(dialog, "Shift", "Baggage", "Pilot & Passenger");
            QCOMPARE(Answered(dialog), QString("8.8"));
            auto* target = In<QLineEdit>(dialog, "txtTarget");
            target->setFocus();
            QTest::keyClicks(target, "45");
            QCOMPARE(Answered(dialog), QString()); // the new target has no answer yet
            QTest::keyClick(target, Qt::Key_Return);
            const QString entered = Answered(dialog), explained = Explained(dialog);
            QVERIFY(!entered.isEmpty());
            QVERIFY2(explained.contains("at or forward of the target 45.00 in"),
                     qPrintable(explained));
            QVERIFY(In<QPushButton>(dialog, "cmdApply")->isEnabled());
            QVERIFY(dialog->isVisible());
            QTest::mouseClick(In<QPushButton>(dialog, "cmdSolve"), Qt::LeftButton);
            QCOMPARE(Answered(dialog), entered);
            QCOMPARE(Explained(dialog), explained);
        });
        VERIFY_PROMPTS(*folder_);
    }

    // F1 in the window shows the assistant's help topic.
    void f1ShowsTheAssistantTopic() {
        folder_->CopyTemplate();
        AddTrainer({{2, 170}});
        QDir().mkpath("Files/help");
        frmMain* w = StartBallastra();
        QVERIFY(w);
        RecordingHelp help;
        WithAssistant(w, [&](frmAssistant* dialog) {
            QTest::keyClick(In<QComboBox>(dialog, "cboQuestion"), Qt::Key_F1);
        });
        QCOMPARE(help.topics, QStringList({"2600.html"}));
        VERIFY_PROMPTS(*folder_);
    }

    // After the unit switch the same question is answered in kilograms,
    // and the answer put on the sheet holds there.
    void metricAnswerOnTheSheet() {
        folder_->CopyTemplate();
        AddTrainer({{2, 170}, {3, 340}, {4, 120}, {5, 120}});
        frmMain* w = StartBallastra();
        QVERIFY(w);
        folder_->prompts.ExpectMessage("Program is now configured for kilograms and centimeters",
                                       "Units Changed", PromptIcon::Information, PromptButtons::Ok);
        w->findChild<QAction*>("mnuMetric")->trigger();
        QVERIFY(App().MetricUnits);
        QVERIFY(SheetLabel(w, "lblCG")->isVisible());
        double answer = 0;
        WithAssistant(w, [&](frmAssistant* dialog) {
            Ask(dialog, "Ballast", "Nose Ballast");
            QCOMPARE(In<QLabel>(dialog, "lblAnswerUnit")->text(), QString("kg"));
            answer = Answered(dialog).toDouble();
            QVERIFY2(Explained(dialog).startsWith("Add " + Answered(dialog) + " kg at Nose Ballast"),
                     qPrintable(Explained(dialog)));
            QTest::mouseClick(In<QPushButton>(dialog, "cmdApply"), Qt::LeftButton);
        });
        QVERIFY2(std::abs(answer - PoundsToKg(7.6)) <= 0.25, qPrintable(QString::number(answer)));
        QVERIFY(!SheetLabel(w, "lblCG")->isVisible());
        VERIFY_PROMPTS(*folder_);
    }

    // A target CG typed in percent of the MAC stands for its arm: on the
    // freighter's chord from 48.5 in, 120 in long, 25 % is 78.5 in, and the
    // answer is the published weight shift's. Without a MAC a percentage is
    // no target, as before.
    void targetInPercentOfMac_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("mac");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("explanation");
        const QString shift = "Move 99.7 lb from Forward Cargo (30.0 in) to Aft Cargo (150.0 in): CG moves from "
                              "77.00 in to 78.50 in, at or aft of the target 78.50 in";
        QTest::newRow("25 %MAC") << "25 %MAC" << true << "99.7" << shift + " (25.00 % MAC), inside the envelope.";
        QTest::newRow("25%, no blank") << "25%" << true << "99.7" << shift + " (25.00 % MAC), inside the envelope.";
        QTest::newRow("25 % MAC, lower case") << " 25 % mac " << true << "99.7"
                                              << shift + " (25.00 % MAC), inside the envelope.";
        QTest::newRow("a plain number is an arm") << "78.5" << true << "99.7" << shift + ", inside the envelope.";
        // 48.5 + 50 % × 120 = 108.5 in.
        QTest::newRow("outside the graph's arms") << "50 %MAC" << true << ""
            << "The target CG 108.50 in (50.00 % MAC) is outside the graph's arms, 70.00 in to 85.00 in.";
        QTest::newRow("neither an arm nor a percentage") << "25 in" << true << ""
            << "The target CG \"25 in\" is neither an arm nor a percentage of MAC such as 25 %MAC.";
        QTest::newRow("no MAC: as before") << "25 %MAC" << false << ""
                                           << "The target CG \"25 %MAC\" is not a number.";
    }
    void targetInPercentOfMac() {
        QFETCH(QString, target);
        QFETCH(bool, mac);
        QFETCH(QString, answer);
        QFETCH(QString, explanation);
        AssistantInput in = Freighter();
        if (mac) {
            in.handbook.lemac = 48.5;
            in.handbook.macLength = 120;
        }
        const AssistantAnswer a = SolveLoading(in, {AssistantQuestion::Shift, 3, 4, target});
        QCOMPARE(a.text, answer);
        QCOMPARE(a.explanation, explanation);
        QCOMPARE(a.solved, !answer.isEmpty());
    }

    // The window says a target may be typed in %MAC where the aircraft on
    // the sheet has a MAC, and reads it so.
    void windowTakesATargetInPercentOfMac_data() {
        QTest::addColumn<bool>("mac");
        QTest::addColumn<QString>("caption");
        QTest::newRow("with a MAC") << true << "Target &CG (in or % MAC):";
        QTest::newRow("without: as before") << false << "Target &CG (in):";
    }
    void windowTakesATargetInPercentOfMac() {
        QFETCH(bool, mac);
        QFETCH(QString, caption);
        folder_->CopyTemplate();
        AddTrainer({{2, 170}, {3, 340}, {4, 120}, {5, 120}});
        if (mac) {
            // The trainer's chord: 35 in to 47.3 in.
            auto db = Database::Open(kWbPath);
            db->AppendRow("tblHandbookForm",
                          {{"AcId", 1}, {"MomentEntry", 0}, {"MomentGraph", 0}, {"Lemac", 35}, {"MacLength", 12.3}});
        }
        frmMain* w = StartBallastra();
        QVERIFY(w);
        WithAssistant(w, [&](frmAssistant* dialog) {
            QCOMPARE(In<QLabel>(dialog, "lblTarget")->text(), caption);
            Ask(dialog, "Shift", "Baggage", "Pilot & Passenger", "50 %MAC");
            // 35 + 50 % × 12.3 = 41.15 in.
            QCOMPARE(Explained(dialog).contains("target 41.15 in (50.00 % MAC)"), mac);
        });
        VERIFY_PROMPTS(*folder_);
    }
};

QTEST_MAIN(TestAssistant)
#include "test_assistant.moc"
