#include "flight/loading_assistant.h"

#include "calculator/aircraft_sheet.h"
#include "calculator/envelope.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "flight/flight_phases.h"

#include <algorithm>
#include <cmath>
#include <functional>

// How an answer is found. The question's value v (a weight, or the fuel on
// board) adds a weight y to the loading; every phase's weight and moment is
// then a straight line in y, so the places where a limit can start or stop
// holding are found in closed form: where a phase's CG crosses an envelope
// arm, where its weight meets an envelope edge (a quadratic in y, the CG
// being moment over weight) or a weight limit, where a station's weight
// meets its limit. Between two such places every exact limit holds
// throughout or fails throughout, which one point in between tells. The
// tenths of the answer are then stepped through in order, skipping only the
// stretches that fail throughout, and each tenth tried is judged whole: the
// exact figures, and the sheet's texts as the sheet would judge them. So the
// answer is the first tenth that passes, exactly what trying every tenth
// would give.
namespace {
// A tenth whose weight is this close to a computed boundary is always tried:
// the boundary was computed in floating point.
constexpr double kPad = 0.25;
// Half the last decimal the sheet shows a total weight and a CG with.
constexpr double kHalfHundredth = 0.005;
// A value no loading question reaches: the far end when looking where the
// CG alone could come within the envelope.
constexpr double kFarWeight = 1e7;
// More tenths than any aircraft's limits leave room for.
constexpr int kMostTenths = 2000000;

// A value in whole tenths, rounded down or up, within 0 and the most tenths:
// a huge weight typed on the sheet is no reason to count for ever.
int TenthsDown(double v) {
    const double t = std::floor(v * 10 + 1e-9);
    return t > 0 ? int(std::min(t, double(kMostTenths))) : 0;
}
int TenthsUp(double v) {
    const double t = std::ceil(v * 10 - 1e-9);
    return t > 0 ? int(std::min(t, double(kMostTenths))) : 0;
}

QString WeightUnit(bool metric) { return metric ? QStringLiteral("kg") : QStringLiteral("lb"); }
QString ArmUnit(bool metric) { return metric ? QStringLiteral("cm") : QStringLiteral("in"); }
QString FuelUnit(bool metric) { return metric ? QStringLiteral("L") : QStringLiteral("gal"); }

// Fixed decimals, without a minus sign on a zero.
QString Fixed(double v, int decimals) {
    const double r = RoundHalfEven(v, decimals);
    return QString::number(r == 0 ? 0.0 : r, 'f', decimals);
}
QString WeightText(double v, bool metric) {
    return Fixed(v, 1) + QLatin1Char(' ') + WeightUnit(metric);
}
QString ArmText(double v, bool metric) { return Fixed(v, 2) + QLatin1Char(' ') + ArmUnit(metric); }
QString FuelText(double v, bool metric) {
    return Fixed(v, 1) + QLatin1Char(' ') + FuelUnit(metric);
}
QString LimitText(double v, bool metric) {
    return FormatGeneral(RoundHalfEven(v, 2)) + QLatin1Char(' ') + WeightUnit(metric);
}

const SheetRowTexts& Row(const AssistantInput& in, int row) { return in.rows[row - 1]; }
bool Described(const AssistantInput& in, int row) {
    return !TrimSpaces(Row(in, row).description).isEmpty();
}
bool HasArm(const AssistantInput& in, int row) { return !Row(in, row).arm.trimmed().isEmpty(); }
double ArmOf(const AssistantInput& in, int row) { return LeadingNumber(Row(in, row).arm); }

// "Nose Ballast (-20.0 in)"
QString StationLabel(const AssistantInput& in, int row) {
    return QStringLiteral("%1 (%2 %3)")
        .arg(AssistantStationName(in, row), Fixed(ArmOf(in, row), 1), ArmUnit(in.metric));
}

bool HasEnvelope(const AssistantInput& in) {
    return !in.envelopeArms.isEmpty() && in.envelopeArms[0] != 0;
}

// Whether an arm lies in one of the envelope's intervals, its aft end outside.
bool InArmRange(double cg, const QVector<double>& arms) {
    for (int i = 0; i + 1 < arms.size() && arms[i + 1] != 0; ++i)
        if (arms[i] < arms[i + 1] && arms[i] <= cg && cg < arms[i + 1]) return true;
    return false;
}

double MostEnvelopeWeight(const AssistantInput& in) {
    double most = 0;
    for (int i = 0; i < in.envelopeArms.size() && (i == 0 || in.envelopeArms[i] != 0); ++i)
        most = std::max(most, in.envelopeWeights.value(i));
    return most;
}

// ---- Judging a loading ------------------------------------------------

// The CG the shift must reach: at or aft of the arm (direction +1), at or
// forward of it (-1); direction 0: no target.
struct Target {
    double arm = 0;
    int direction = 0;
    QString named; // how messages name it: its arm, and the %MAC it was typed as
};
// The CG as the sheet shows it reaches the target.
bool Reached(const Target& t, double cg) {
    return t.direction == 0 || (RoundHalfAway(cg, 2) - t.arm) * t.direction >= 0;
}

FlightLoading LoadingOf(const AssistantInput& in, double weight, double moment, double fuelWeight) {
    FlightLoading l;
    l.rampWeight = weight;
    l.rampMoment = moment;
    l.hasFuelStation = in.fuelRow != 0;
    l.fuelWeight = fuelWeight;
    l.fuelArm = in.fuelRow != 0 ? ArmOf(in, in.fuelRow) : 0;
    l.taxiFuel = in.taxiFuel;
    l.tripFuel = in.tripFuel;
    l.fuel = in.fuel;
    l.metric = in.metric;
    return l;
}

FlightLimits LimitsOf(const AssistantInput& in) {
    FlightLimits l;
    l.maxRampWeight = in.maxRampWeight;
    l.maxTakeOffWeight = in.maxTakeOffWeight;
    l.maxLandingWeight = in.maxLandingWeight;
    l.maxZeroFuelWeight = in.maxZeroFuelWeight;
    l.usableFuel = in.usableFuel;
    l.envelopeArms = in.envelopeArms;
    l.envelopeWeights = in.envelopeWeights;
    return l;
}

// The loading's totals with exact arithmetic: the weights as the boxes will
// read, the arms as shown, the moments unrounded.
struct Figures {
    double weight = 0, moment = 0, fuel = 0;
    double Cg() const { return weight != 0 ? moment / weight : 0; }
};
Figures ExactFigures(const AssistantInput& in, const QVector<double>& weights) {
    Figures f;
    for (int row = 1; row <= in.rows.size(); ++row) {
        const double w = weights[row - 1];
        f.weight += w;
        // A row without a description keeps the moment it shows.
        f.moment += Described(in, row) ? w * ArmOf(in, row) : ShownNumber(Row(in, row).moment);
    }
    if (in.fuelRow != 0) f.fuel = weights[in.fuelRow - 1];
    return f;
}

QVector<double> WeightsOf(const QVector<QString>& texts) {
    QVector<double> weights;
    weights.reserve(texts.size());
    for (const QString& t : texts) weights << LeadingNumber(t);
    return weights;
}

// The flight phases' limits and the point the sheet's warnings judge.
struct Judged {
    FlightLoading loading;
    FlightResult flight;
    JudgedPoint warned;
};
// sheetCg: the CG as the sheet's text shows it, for the sheet's own figures.
Judged JudgeFlight(const AssistantInput& in, double weight, double moment, double fuelWeight,
                   double cg, std::optional<double> sheetCg = std::nullopt) {
    Judged j{LoadingOf(in, weight, moment, fuelWeight), {}, {weight, cg}};
    j.loading.shownCg = sheetCg;
    j.flight = ComputeFlight(j.loading, LimitsOf(in));
    // The warnings judge the point as the sheet shows it: the ramp's figures
    // are the sheet's totals, the take-off's where taxi fuel is burned.
    if (const PhaseResult& ramp = j.flight[FlightPhase::Ramp]; ramp.computed)
        j.warned = {ramp.weight, ramp.cg};
    if (const std::optional<JudgedPoint> takeOff = WarningPoint(j.loading, j.flight))
        j.warned = *takeOff;
    return j;
}

void AddFlightFailures(const AssistantInput& in, const Judged& j, bool sheet, const Target& target,
                       double cg, QStringList& out) {
    // What fails only as the sheet reads its texts says so.
    const QString where = sheet ? QStringLiteral(" on the sheet") : QString();
    for (const QString& m : j.flight.Messages()) out << m + where;
    const EnvelopeVerdict v = JudgeEnvelope(j.warned.cg, j.warned.weight, in.maxTakeOffWeight,
                                            in.envelopeArms, in.envelopeWeights);
    if (v.overweight)
        out << QStringLiteral("Weight %1 is above the maximum take-off weight of %2")
                       .arg(WeightText(j.warned.weight, in.metric),
                            LimitText(in.maxTakeOffWeight, in.metric)) +
                   where;
    if (v.cgOutside)
        out << QStringLiteral("CG %1 is outside the envelope")
                       .arg(ArmText(j.warned.cg, in.metric)) +
                   where;
    if (!Reached(target, cg))
        out << QStringLiteral("CG %1 has not reached the target %2")
                       .arg(ArmText(cg, in.metric), target.named) +
                   where;
}

QStringList StationFailures(const AssistantInput& in, const QVector<double>& weights) {
    if (!in.limits.HasAny() && in.fuelRow == 0) return {};
    QVector<StationLoad> loads;
    for (int row = 1; row <= in.rows.size(); ++row)
        if (Described(in, row) && in.stationIds.value(row - 1) != 0)
            loads.push_back(
                {in.stationIds[row - 1], AssistantStationName(in, row), weights[row - 1]});
    const qint32 fuelId = in.fuelRow != 0 ? in.stationIds.value(in.fuelRow - 1) : 0;
    std::optional<double> fuelLimit;
    if (in.fuelRow != 0 && in.usableFuel > 0)
        fuelLimit = FuelWeight(in.usableFuel, in.fuel, in.metric);
    return JudgeStationLimits(loads, in.limits, fuelId, fuelLimit, in.metric).messages;
}

// The CG the warnings judge, before it is shown to two decimals: the
// take-off's with taxi fuel, else the totals'.
double UnroundedWarnedCg(const AssistantInput& in, const Figures& f) {
    const double taxi = in.fuelRow != 0 && in.taxiFuel.value_or(0) > 0
                            ? FuelWeight(*in.taxiFuel, in.fuel, in.metric)
                            : 0;
    const double weight = f.weight - taxi;
    if (weight == 0) return 0;
    return (f.moment - taxi * (in.fuelRow != 0 ? ArmOf(in, in.fuelRow) : 0)) / weight;
}

QStringList ExactFailures(const AssistantInput& in, const QVector<double>& weights,
                          const Target& target) {
    const Figures f = ExactFigures(in, weights);
    QStringList out;
    AddFlightFailures(in, JudgeFlight(in, f.weight, f.moment, f.fuel, f.Cg()), false, target,
                      f.Cg(), out);
    out << StationFailures(in, weights);
    return out;
}

// The sheet's computation of its texts: the moments rounded as shown, the
// CG read as shown.
struct SheetFigures {
    double weight = 0, moment = 0, cg = 0;
};
SheetFigures SheetTotals(const AssistantInput& in, const QVector<QString>& texts) {
    QVector<SheetRowTexts> rows = in.rows;
    for (int i = 0; i < rows.size(); ++i) rows[i].weight = texts[i];
    const LoadingTexts t = ComputeLoading(rows);
    return {ShownNumber(t.totalWeight), ShownNumber(t.totalMoment), t.cg ? ShownNumber(*t.cg) : 0};
}

QStringList SheetFailures(const AssistantInput& in, const QVector<QString>& texts,
                          const Target& target) {
    const SheetFigures s = SheetTotals(in, texts);
    const double fuel = in.fuelRow != 0 ? LeadingNumber(texts[in.fuelRow - 1]) : 0;
    QStringList out;
    AddFlightFailures(in, JudgeFlight(in, s.weight, s.moment, fuel, s.cg, s.cg), true, target, s.cg,
                      out);
    return out;
}

// Whether the CG alone could be within the envelope: every judged CG within
// the envelope's arms and the target reached, whatever the weights.
bool CgWithinArms(const AssistantInput& in, const QVector<double>& weights, const Target& target) {
    if (!HasEnvelope(in)) return false;
    const Figures f = ExactFigures(in, weights);
    const Judged j = JudgeFlight(in, f.weight, f.moment, f.fuel, f.Cg());
    for (FlightPhase p : {FlightPhase::ZeroFuel, FlightPhase::TakeOff, FlightPhase::Landing}) {
        const PhaseResult& r = j.flight[p];
        if (r.computed && !InArmRange(r.cg, in.envelopeArms)) return false;
    }
    return InArmRange(j.warned.cg, in.envelopeArms) && Reached(target, f.Cg());
}

// ---- The question's change to the sheet ----------------------------------

struct Change {
    int addRow = 0;    // the row that gains the weight
    int takeRow = 0;   // the row that loses it: a shift
    bool fuel = false; // the value is the fuel on board, replacing the fuel weight
};

QVector<QString> BaseTexts(const AssistantInput& in) {
    QVector<QString> texts;
    texts.reserve(in.rows.size());
    for (const SheetRowTexts& r : in.rows) texts << r.weight;
    return texts;
}

// The weight the value adds: a fuel quantity is weighed as the fuel box
// weighs it.
double AddedWeight(const AssistantInput& in, const Change& c, double v) {
    return c.fuel ? FuelWeight(v, in.fuel, in.metric) : v;
}
double ValueOfWeight(const AssistantInput& in, const Change& c, double y) {
    return c.fuel ? FuelQuantity(y, in.fuel, in.metric) : y;
}

// A box's weight after a tenth is added or taken, as a pilot would type it:
// 100 less 99.7 is 0.3, not the 0.299999999999997 a double makes of it.
QString BoxSum(double weight) { return FormatGeneral(RoundHalfEven(weight, 9)); }

// The weight boxes as the sheet shows them once the value is put on it: a
// fuel quantity becomes the fuel weight as the fuel box writes it (empty for
// none), a weight is added to (or taken from) what the box reads.
QVector<QString> TextsAt(const AssistantInput& in, const Change& c, double v) {
    QVector<QString> texts = BaseTexts(in);
    if (c.fuel) {
        const QString weight = FormatGeneral(AddedWeight(in, c, v));
        texts[c.addRow - 1] = weight == QLatin1String("0") ? QString() : weight;
        return texts;
    }
    if (v == 0) return texts;
    texts[c.addRow - 1] = BoxSum(LeadingNumber(texts[c.addRow - 1]) + v);
    if (c.takeRow != 0) texts[c.takeRow - 1] = BoxSum(LeadingNumber(texts[c.takeRow - 1]) - v);
    return texts;
}

// The weights with y added, unrounded: the exact figures between tenths.
QVector<double> WeightsAt(const AssistantInput& in, const Change& c, double y) {
    QVector<double> weights = WeightsOf(BaseTexts(in));
    if (c.fuel) {
        weights[c.addRow - 1] = y;
        return weights;
    }
    weights[c.addRow - 1] += y;
    if (c.takeRow != 0) weights[c.takeRow - 1] -= y;
    return weights;
}

QStringList FailuresAt(const AssistantInput& in, const Change& c, const Target& target, double v) {
    const QVector<QString> texts = TextsAt(in, c, v);
    return ExactFailures(in, WeightsOf(texts), target) + SheetFailures(in, texts, target);
}

bool PassesAt(const AssistantInput& in, const Change& c, const Target& target, double v) {
    const QVector<QString> texts = TextsAt(in, c, v);
    return ExactFailures(in, WeightsOf(texts), target).isEmpty() &&
           SheetFailures(in, texts, target).isEmpty();
}

// ---- Where the limits change: closed-form boundaries in y ----------------

struct Line {
    double at0 = 0, slope = 0;
    double At(double y) const { return at0 + slope * y; }
};
Line Between(double at0, double at1) { return {at0, at1 - at0}; }
Line operator-(Line a, Line b) { return {a.at0 - b.at0, a.slope - b.slope}; }
Line operator*(double k, Line a) { return {k * a.at0, k * a.slope}; }

struct PhaseLine {
    Line weight, moment;
};

// Each phase's weight and moment, straight lines in y; and the fuel weight.
struct Lines {
    QVector<PhaseLine> phases;
    Line fuel;
    QVector<Line> rows;
};
Lines LinesOf(const AssistantInput& in, const Change& c) {
    const QVector<double> w0 = WeightsAt(in, c, 0), w1 = WeightsAt(in, c, 1);
    const Figures f0 = ExactFigures(in, w0), f1 = ExactFigures(in, w1);
    Lines lines;
    const Line weight = Between(f0.weight, f1.weight), moment = Between(f0.moment, f1.moment);
    lines.fuel = Between(f0.fuel, f1.fuel);
    for (int i = 0; i < w0.size(); ++i) lines.rows << Between(w0[i], w1[i]);
    const bool hasFuel = in.fuelRow != 0;
    const double fuelArm = hasFuel ? ArmOf(in, in.fuelRow) : 0;
    const double taxi = hasFuel ? FuelWeight(in.taxiFuel.value_or(0), in.fuel, in.metric) : 0;
    const double trip = hasFuel ? FuelWeight(in.tripFuel.value_or(0), in.fuel, in.metric) : 0;
    const PhaseLine ramp{weight, moment};
    const PhaseLine zero{weight - lines.fuel, moment - fuelArm * lines.fuel};
    const PhaseLine takeOff{weight - Line{taxi, 0}, moment - Line{taxi * fuelArm, 0}};
    const PhaseLine landing{takeOff.weight - Line{trip, 0},
                            takeOff.moment - Line{trip * fuelArm, 0}};
    lines.phases = {zero, ramp, takeOff, landing};
    return lines;
}

void AddRoot(QVector<double>& roots, const Line& f, double level) {
    if (f.slope != 0) roots << (level - f.at0) / f.slope;
}

// Where a phase's CG crosses an arm: moment − arm × weight = 0.
void AddArmRoot(QVector<double>& roots, const PhaseLine& p, double arm) {
    AddRoot(roots, p.moment - arm * p.weight, 0);
}

// Where a phase's weight W meets the line of an envelope edge, w = k + s × CG,
// with CG = M / W: W² − k W − s M = 0, a quadratic in y; and where the two
// come closest, so that a near touch is tried too.
void AddEdgeRoots(QVector<double>& roots, const PhaseLine& p, double a0, double w0, double a1,
                  double w1) {
    const double s = (w1 - w0) / (a1 - a0);
    const double k = w0 - s * a0;
    const double p0 = p.weight.at0, q = p.weight.slope, r = p.moment.at0, t = p.moment.slope;
    const double a = q * q;
    const double b = 2 * p0 * q - k * q - s * t;
    const double c = p0 * p0 - k * p0 - s * r;
    if (a == 0) {
        if (b != 0) roots << -c / b;
        return;
    }
    roots << -b / (2 * a);
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return;
    // The stable form: no cancellation between b and the root of disc.
    const double h = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    if (h != 0) roots << h / a << c / h;
}

// asShown: also where each figure comes within half a hundredth of its
// limit, where the sheet's two decimals reach it.
QVector<double> Boundaries(const AssistantInput& in, const Change& c, const Target& target,
                           bool asShown) {
    const Lines lines = LinesOf(in, c);
    QVector<double> roots;
    const QVector<double>& arms = in.envelopeArms;
    const QVector<double>& weights = in.envelopeWeights;
    QVector<double> weightLimits{in.maxRampWeight, in.maxTakeOffWeight, 0};
    if (in.maxLandingWeight) weightLimits << *in.maxLandingWeight;
    if (in.maxZeroFuelWeight) weightLimits << *in.maxZeroFuelWeight;
    // A phase's point is judged as the sheet shows it, weight and CG to two
    // decimals: a limit is met where the exact figure comes within half a
    // hundredth of it, so each boundary is taken there too.
    const QVector<double> shifts =
        asShown ? QVector<double>{-kHalfHundredth, 0.0, kHalfHundredth} : QVector<double>{0.0};
    for (const PhaseLine& p : lines.phases)
        for (const double d : shifts) {
            for (double limit : weightLimits) AddRoot(roots, p.weight, limit + d);
            for (int i = 0; i < arms.size() && (i == 0 || arms[i] != 0); ++i)
                AddArmRoot(roots, p, arms[i] + d);
            for (int i = 0; i + 1 < arms.size() && arms[i + 1] != 0; ++i)
                if (arms[i] < arms[i + 1]) {
                    const double w0 = weights.value(i), w1 = weights.value(i + 1);
                    AddEdgeRoots(roots, p, arms[i] + d, w0, arms[i + 1] + d, w1);
                    AddEdgeRoots(roots, p, arms[i], w0 + d, arms[i + 1], w1 + d);
                }
            if (target.direction != 0) AddArmRoot(roots, p, target.arm + d);
        }
    // The fuel on board against the taxi and trip fuel and the capacity.
    if (in.fuelRow != 0) {
        const double taxi = FuelWeight(in.taxiFuel.value_or(0), in.fuel, in.metric);
        const double trip = FuelWeight(in.tripFuel.value_or(0), in.fuel, in.metric);
        AddRoot(roots, lines.fuel, taxi);
        AddRoot(roots, lines.fuel, taxi + trip);
        const double perWeight = FuelQuantity(1, in.fuel, in.metric);
        if (perWeight > 0) AddRoot(roots, lines.fuel, (in.usableFuel + 0.05) / perWeight);
    }
    // Station and combined limits.
    for (int row = 1; row <= lines.rows.size(); ++row) {
        const qint32 id = in.stationIds.value(row - 1);
        if (id != 0 && in.limits.stationMax.contains(id))
            AddRoot(roots, lines.rows[row - 1], in.limits.stationMax.value(id));
        if (row == in.fuelRow && in.usableFuel > 0)
            AddRoot(roots, lines.rows[row - 1], FuelWeight(in.usableFuel, in.fuel, in.metric));
    }
    for (const CombinedLimit& limit : in.limits.combined) {
        Line sum;
        for (int row = 1; row <= lines.rows.size(); ++row)
            if (limit.stationIds.contains(in.stationIds.value(row - 1))) {
                sum.at0 += lines.rows[row - 1].at0;
                sum.slope += lines.rows[row - 1].slope;
            }
        AddRoot(roots, sum, limit.maxWeight);
    }
    return roots;
}

// A stretch of y between two neighbouring boundaries, and whether the
// limits hold in it.
struct Gap {
    double lo = 0, hi = 0;
    bool holds = false;
};

QVector<Gap> GapsOf(QVector<double> roots, double lo, double hi,
                    const std::function<bool(double)>& holds) {
    QVector<double> cuts{lo, hi};
    for (double r : roots)
        if (std::isfinite(r) && r > lo && r < hi) cuts << r;
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    QVector<Gap> gaps;
    for (int i = 0; i + 1 < cuts.size(); ++i)
        gaps.push_back({cuts[i], cuts[i + 1], holds((cuts[i] + cuts[i + 1]) / 2)});
    return gaps;
}

// Whether y lies well inside a stretch where the limits fail throughout.
bool FailsThroughout(const QVector<Gap>& gaps, double y) {
    auto it = std::upper_bound(gaps.begin(), gaps.end(), y,
                               [](double v, const Gap& g) { return v < g.lo; });
    if (it == gaps.begin()) return false;
    --it;
    return !it->holds && y > it->lo + kPad && y < it->hi - kPad;
}

// Everything one question needs to search its tenths.
struct Search {
    const AssistantInput& in;
    Change change;
    Target target;
    int lowest = 0, highest = 0; // the tenths the answer may take
    QVector<Gap> gaps;           // from the value 0 to the highest
    // Cut only where the exact figures meet their limits: a handbook's
    // stretches.
    QVector<Gap> exactGaps;

    Search(const AssistantInput& input, Change c, Target t, int lo, int hi)
        : in(input), change(c), target(t), lowest(lo), highest(std::min(hi, kMostTenths)) {
        const double y0 = AddedWeight(in, change, 0);
        const double y1 = AddedWeight(in, change, highest / 10.0);
        const auto holds = [this](double y) {
            return ExactFailures(in, WeightsAt(in, change, y), target).isEmpty();
        };
        gaps =
            GapsOf(Boundaries(in, change, target, true), std::min(y0, y1), std::max(y0, y1), holds);
        exactGaps = GapsOf(Boundaries(in, change, target, false), std::min(y0, y1),
                           std::max(y0, y1), holds);
    }

    // The first tenth in the order asked that passes every check.
    std::optional<int> First(bool least) const {
        const int step = least ? 1 : -1;
        for (int n = least ? lowest : highest; least ? n <= highest : n >= lowest; n += step) {
            const double v = n / 10.0;
            if (FailsThroughout(gaps, AddedWeight(in, change, v))) continue;
            if (PassesAt(in, change, target, v)) return n;
        }
        return std::nullopt;
    }

    // The answer with exact arithmetic and an inclusive aft limit: the
    // start of the first stretch that holds, or the end of the last.
    std::optional<double> Exact(bool least) const {
        std::optional<double> edge;
        for (const Gap& g : exactGaps) {
            if (!g.holds) continue;
            if (least) return ValueOfWeight(in, change, g.lo);
            edge = ValueOfWeight(in, change, g.hi);
        }
        return edge;
    }
};

QString FirstReason(const QStringList& failures) {
    return failures.isEmpty() ? QString() : failures.first();
}

double SheetCg(const AssistantInput& in, const QVector<QString>& texts) {
    return SheetTotals(in, texts).cg;
}

QString CgMove(const AssistantInput& in, const Change& c, double v) {
    return QStringLiteral("CG moves from %1 to %2")
        .arg(ArmText(SheetCg(in, BaseTexts(in)), in.metric),
             ArmText(SheetCg(in, TextsAt(in, c, v)), in.metric));
}

// One sentence when the answer is not the exact figure (a handbook's,
// worked with exact arithmetic and an inclusive aft limit) rounded to the
// tenth on the safe side, and why: what the sheet makes of that tenth.
QString WhyNotExact(const Search& s, int answer, bool least, const QString& unit) {
    const std::optional<double> exact = s.Exact(least);
    if (!exact) return {};
    const int rounded = least ? TenthsUp(*exact) : TenthsDown(*exact);
    if (answer == rounded) return {};
    // What the sheet makes of a tenth: the CG as it shows it, or the
    // envelope's aft end, which it leaves outside.
    auto cause = [&](int tenth) -> QString {
        const double v = tenth / 10.0;
        const QVector<QString> texts = TextsAt(s.in, s.change, v);
        const QStringList exactFailures = ExactFailures(s.in, WeightsOf(texts), s.target);
        const QString readAsShown =
            QStringLiteral("the sheet reads the CG to two decimals (%1 at %2 %3)")
                .arg(ArmText(SheetCg(s.in, texts), s.in.metric), Fixed(v, 1), unit);
        if (exactFailures.isEmpty()) return readAsShown;
        if (FirstReason(exactFailures).contains(QLatin1String("aft limit"))) {
            // Forward of the aft limit but shown on it: the two decimals.
            const Figures f = ExactFigures(s.in, WeightsOf(texts));
            if (UnroundedWarnedCg(s.in, f) < EnvelopeAftArm(s.in.envelopeArms)) return readAsShown;
            return QStringLiteral("the envelope's aft limit itself is outside it");
        }
        return QStringLiteral("%1 %2 does not hold").arg(Fixed(v, 1), unit);
    };
    QString why = cause(rounded);
    // The aft end excluded, the next tenth may still show the CG on it.
    const int inward = least ? rounded + 1 : rounded - 1;
    if (why.startsWith(QLatin1String("the envelope's")) && answer != inward) {
        const QString next = cause(inward);
        if (next.startsWith(QLatin1String("the sheet"))) why += QStringLiteral(" and ") + next;
    }
    return QStringLiteral(" Exact arithmetic gives %1 %2; %3, so the answer is %4 %2.")
        .arg(Fixed(*exact, 2), unit, why, Fixed(answer / 10.0, 1));
}

// Where the aircraft has a utility category, whether the loading is in it.
QString UtilityNote(const AssistantInput& in, const Change& c, double v) {
    if (in.utilityArms.isEmpty()) return {};
    const Figures f = ExactFigures(in, WeightsOf(TextsAt(in, c, v)));
    const Judged j = JudgeFlight(in, f.weight, f.moment, f.fuel, f.Cg());
    const double limit = EnvelopeMaxWeightAt(j.warned.cg, in.utilityArms, in.utilityWeights);
    const bool within = limit != 0 && j.warned.weight <= limit;
    return within ? QStringLiteral(" The take-off loading is within the utility category.")
                  : QStringLiteral(" The take-off loading is outside the utility category.");
}

void SetAnswer(AssistantAnswer& a, const AssistantInput& in, const Change& c, int tenths) {
    const double v = tenths / 10.0;
    a.solved = true;
    a.value = v;
    a.text = Fixed(v, 1);
    if (c.fuel) {
        a.fuelText = FormatGeneral(v);
        return;
    }
    const QVector<QString> texts = TextsAt(in, c, v);
    a.weightTexts.push_back({c.addRow, texts[c.addRow - 1]});
    if (c.takeRow != 0) a.weightTexts.push_back({c.takeRow, texts[c.takeRow - 1]});
}

AssistantAnswer Unanswered(const QString& why) {
    AssistantAnswer a;
    a.explanation = why;
    return a;
}

QString NoArm(const AssistantInput& in, int row) {
    return QStringLiteral("%1 has no arm: give it one in the aircraft editor first.")
        .arg(AssistantStationName(in, row));
}

bool IsStation(const AssistantInput& in, int row) { return AssistantStations(in).contains(row); }

// The tenths of weight that can be added before the sheet's warnings must
// judge the loading overweight or above the envelope, and one more.
int AddableTenths(const AssistantInput& in, const Change& c) {
    const Figures f = ExactFigures(in, WeightsAt(in, c, 0));
    const Judged j = JudgeFlight(in, f.weight, f.moment, f.fuel, f.Cg());
    double ceiling = in.maxTakeOffWeight;
    if (HasEnvelope(in)) ceiling = std::min(ceiling, MostEnvelopeWeight(in));
    const double room = ceiling - j.warned.weight;
    if (!std::isfinite(room) || room <= 0) return 1;
    return TenthsUp(room) + 1;
}

// Why adding weight (or moving it) cannot bring the CG within the
// envelope: the CG moves the wrong way, there is not enough to move, or a
// limit is reached first. The subject names what was tried ("No weight at
// Baggage (95.0 in)").
QString WhyNoRemedy(const AssistantInput& in, const Change& c, const Target& target,
                    const QString& subject, int availableTenths) {
    const double cg0 = ExactFigures(in, WeightsAt(in, c, 0)).Cg();
    const QVector<Gap> gaps = GapsOf(Boundaries(in, c, target, true), 0, kFarWeight, [&](double y) {
        return CgWithinArms(in, WeightsAt(in, c, y), target);
    });
    const auto first = std::find_if(gaps.begin(), gaps.end(), [](const Gap& g) { return g.holds; });
    const double moved = ExactFigures(in, WeightsAt(in, c, 1)).Cg() - cg0;
    const QString way = moved > 0   ? QStringLiteral("aft")
                        : moved < 0 ? QStringLiteral("forward")
                                    : QStringLiteral("nowhere");
    const QString goal = target.direction != 0
                             ? QStringLiteral("to the target %1").arg(target.named)
                             : QStringLiteral("within the envelope");
    const QString cannot =
        QStringLiteral("%1 can bring the CG %2 %3: ").arg(subject, ArmText(cg0, in.metric), goal);
    const bool shift = c.takeRow != 0;
    if (first == gaps.end())
        return cannot +
               (shift ? QStringLiteral("it moves the CG %1, and no amount gets it there.").arg(way)
                      : QStringLiteral("the station is on the wrong side (weight there moves the "
                                       "CG %1, and no amount brings it within).")
                            .arg(way));
    // The first tenth where the CG would be within reach, or the middle of
    // a stretch too short to hold one.
    double v = std::ceil(first->lo * 10 - 1e-9) / 10;
    if (v <= first->lo || v >= first->hi) v = (first->lo + first->hi) / 2;
    if (shift && v * 10 > availableTenths + 1e-9)
        return cannot +
               QStringLiteral("it takes more than the %1 there (at least %2).")
                   .arg(WeightText(availableTenths / 10.0, in.metric), WeightText(v, in.metric));
    const QString reason = FirstReason(FailuresAt(in, c, target, v));
    const QString within = QStringLiteral("%1 can bring the loading within limits").arg(subject);
    if (reason.isEmpty()) return within + QStringLiteral(" as the sheet checks it.");
    const QString limit = reason.contains(QLatin1String("weight"))
                              ? QStringLiteral("the weight limit is reached first")
                              : QStringLiteral("a limit is reached first");
    return QStringLiteral("%1: %2 (with %3%4, %5).")
        .arg(within, limit, WeightText(v, in.metric), shift ? QStringLiteral(" moved") : QString(),
             reason);
}

AssistantAnswer MostFuel(const AssistantInput& in) {
    if (in.fuelRow == 0) return Unanswered(QStringLiteral("This aircraft has no fuel station."));
    if (!HasArm(in, in.fuelRow)) return Unanswered(NoArm(in, in.fuelRow));
    const Change c{in.fuelRow, 0, true};
    const int capacity = TenthsDown(in.usableFuel);
    const Search s(in, c, {}, 0, capacity);
    const std::optional<int> found = s.First(false);
    if (!found) {
        // Judged with the least fuel the flight needs.
        const double needed = in.taxiFuel.value_or(0) + in.tripFuel.value_or(0);
        const int least = std::min(TenthsUp(needed), capacity);
        return Unanswered(QStringLiteral("No fuel can be carried: %1.")
                              .arg(FirstReason(FailuresAt(in, c, {}, least / 10.0))));
    }
    AssistantAnswer a;
    SetAnswer(a, in, c, *found);
    const double v = a.value;
    a.explanation = QStringLiteral("Fuel %1 (%2 %3) at %4: %5, inside the envelope.")
                        .arg(FuelText(v, in.metric), FormatGeneral(AddedWeight(in, c, v)),
                             WeightUnit(in.metric), StationLabel(in, in.fuelRow), CgMove(in, c, v));
    if (*found == capacity)
        a.explanation += QStringLiteral(" That is the usable capacity.");
    else if (const QString more = FirstReason(FailuresAt(in, c, {}, (*found + 1) / 10.0));
             !more.isEmpty())
        a.explanation += QStringLiteral(" %1 would not do: %2.")
                             .arg(FuelText((*found + 1) / 10.0, in.metric), more);
    a.explanation += WhyNotExact(s, *found, false, FuelUnit(in.metric));
    a.explanation += UtilityNote(in, c, v);
    return a;
}

AssistantAnswer MostWeight(const AssistantInput& in, int row) {
    const Change c{row, 0, false};
    const Search s(in, c, {}, 0, AddableTenths(in, c));
    const std::optional<int> found = s.First(false);
    if (!found)
        return Unanswered(QStringLiteral("No weight can be added at %1: %2.")
                              .arg(StationLabel(in, row), FirstReason(FailuresAt(in, c, {}, 0))));
    AssistantAnswer a;
    SetAnswer(a, in, c, *found);
    const double v = a.value;
    a.explanation = QStringLiteral("Add up to %1 at %2: %3, inside the envelope.")
                        .arg(WeightText(v, in.metric), StationLabel(in, row), CgMove(in, c, v));
    if (const QString more = FirstReason(FailuresAt(in, c, {}, (*found + 1) / 10.0));
        !more.isEmpty())
        a.explanation += QStringLiteral(" %1 would not do: %2.")
                             .arg(WeightText((*found + 1) / 10.0, in.metric), more);
    a.explanation += WhyNotExact(s, *found, false, WeightUnit(in.metric));
    a.explanation += UtilityNote(in, c, v);
    return a;
}

AssistantAnswer Ballast(const AssistantInput& in, int row) {
    const Change c{row, 0, false};
    if (PassesAt(in, c, {}, 0))
        return Unanswered(QStringLiteral("Already within limits: no ballast needed."));
    const int most = AddableTenths(in, c);
    const Search s(in, c, {}, 1, most);
    const std::optional<int> found = s.First(true);
    if (!found)
        return Unanswered(WhyNoRemedy(
            in, c, {}, QStringLiteral("No weight at %1").arg(StationLabel(in, row)), most));
    AssistantAnswer a;
    SetAnswer(a, in, c, *found);
    const double v = a.value;
    a.explanation = QStringLiteral("Add %1 at %2: %3, inside the envelope.")
                        .arg(WeightText(v, in.metric), StationLabel(in, row), CgMove(in, c, v));
    a.explanation += WhyNotExact(s, *found, true, WeightUnit(in.metric));
    a.explanation += UtilityNote(in, c, v);
    return a;
}

// The target as typed: an arm, or a percentage of the MAC for an aircraft
// with one ("25 %MAC", the sign telling it from an arm), which stands for
// its arm. Answers why the text is no target.
std::optional<QString> ReadTarget(const AssistantInput& in, const QString& text, Target& target) {
    const QString typed = text.trimmed();
    if (IsPlainNumber(text)) {
        target.arm = LeadingNumber(text);
        target.named = ArmText(target.arm, in.metric);
        return std::nullopt;
    }
    if (!in.handbook.HasMac())
        return QStringLiteral("The target CG \"%1\" is not a number.").arg(typed);
    const std::optional<double> percent =
        typed.contains(QLatin1Char('%')) ? ParsePercentMac(text) : std::nullopt;
    if (!percent)
        return QStringLiteral("The target CG \"%1\" is neither an arm nor a percentage of MAC "
                              "such as 25 %MAC.")
            .arg(typed);
    target.arm = ArmOfPercentMac(*percent, in.handbook);
    target.named = ArmText(target.arm, in.metric) + QStringLiteral(" (") +
                   PercentMacText(*percent) + QLatin1Char(')');
    return std::nullopt;
}

AssistantAnswer Shift(const AssistantInput& in, int from, int to, const QString& targetText) {
    const Change c{to, from, false};
    const double sheetCg0 = SheetCg(in, BaseTexts(in));
    const double toward = ArmOf(in, to) - ArmOf(in, from);
    if (toward == 0)
        return Unanswered(QStringLiteral("%1 and %2 have the same arm: moving weight between them "
                                         "does not move the CG.")
                              .arg(StationLabel(in, from), StationLabel(in, to)));
    Target target;
    const bool named = !targetText.trimmed().isEmpty();
    if (named) {
        if (const std::optional<QString> wrong = ReadTarget(in, targetText, target))
            return Unanswered(*wrong);
        if (target.arm < in.graphMinArm || target.arm > in.graphMaxArm)
            return Unanswered(
                QStringLiteral("The target CG %1 is outside the graph's arms, %2 to %3.")
                    .arg(target.named, ArmText(in.graphMinArm, in.metric),
                         ArmText(in.graphMaxArm, in.metric)));
        // The CG must move toward the target from where the sheet shows it,
        // compared as both are shown. A target at the CG shown is reached
        // already: whichever way the weight goes, the CG stays at or beyond
        // it, so it bounds nothing.
        const double way = RoundHalfEven(target.arm, 2) - RoundHalfEven(sheetCg0, 2);
        target.direction = way > 0 ? 1 : way < 0 ? -1 : 0;
        if (target.direction * toward < 0)
            return Unanswered(
                QStringLiteral("Moving weight from %1 to %2 moves the CG %3, away "
                               "from the target %4.")
                    .arg(StationLabel(in, from), StationLabel(in, to),
                         toward > 0 ? QStringLiteral("aft") : QStringLiteral("forward"),
                         target.named));
    }
    const QString side = toward > 0 ? QStringLiteral("aft") : QStringLiteral("forward");
    if (PassesAt(in, c, target, 0))
        return Unanswered(
            !named
                ? QStringLiteral("Already within limits: no shift needed.")
                : QStringLiteral("The CG %1 is already at or %2 of the target %3: no shift needed.")
                      .arg(ArmText(sheetCg0, in.metric), side, target.named));
    const double available = LeadingNumber(Row(in, from).weight);
    if (available <= 0)
        return Unanswered(
            QStringLiteral("There is no weight at %1 to move.").arg(StationLabel(in, from)));
    const int most = TenthsDown(available);
    const Search s(in, c, target, 1, most);
    const std::optional<int> found = s.First(true);
    if (!found)
        return Unanswered(WhyNoRemedy(in, c, target,
                                      QStringLiteral("No weight moved from %1 to %2")
                                          .arg(StationLabel(in, from), StationLabel(in, to)),
                                      most));
    AssistantAnswer a;
    SetAnswer(a, in, c, *found);
    const double v = a.value;
    const QString reached =
        !named ? QString() : QStringLiteral(", at or %1 of the target %2").arg(side, target.named);
    a.explanation = QStringLiteral("Move %1 from %2 to %3: %4%5, inside the envelope.")
                        .arg(WeightText(v, in.metric), StationLabel(in, from), StationLabel(in, to),
                             CgMove(in, c, v), reached);
    a.explanation += WhyNotExact(s, *found, true, WeightUnit(in.metric));
    a.explanation += UtilityNote(in, c, v);
    return a;
}
} // namespace

QStringList AssistantQuestionTexts() {
    return {QStringLiteral("Most fuel"), QStringLiteral("Most weight at a station"),
            QStringLiteral("Ballast"), QStringLiteral("Shift")};
}

QString AssistantQuestionTip(AssistantQuestion question) {
    switch (question) {
    case AssistantQuestion::MostFuel:
        return QStringLiteral(
            "The largest fuel quantity that keeps every phase within every limit");
    case AssistantQuestion::MostWeight:
        return QStringLiteral("The largest weight that can be added at the station");
    case AssistantQuestion::Ballast:
        return QStringLiteral("The least weight to add at the station to bring the CG within the "
                              "envelope");
    case AssistantQuestion::Shift:
        break;
    }
    return QStringLiteral("The least weight to move from one station to the other to bring the CG "
                          "within the envelope, or to the target CG");
}

QVector<int> AssistantStations(const AssistantInput& in) {
    QVector<int> rows;
    for (int row = 2; row <= in.rows.size(); ++row)
        if (row != in.fuelRow && Described(in, row)) rows << row;
    return rows;
}

QString AssistantStationName(const AssistantInput& in, int row) {
    return StationName(Row(in, row).description, row == in.fuelRow);
}

QStringList LoadingFailures(const AssistantInput& in, const QVector<QString>& weightTexts) {
    return ExactFailures(in, WeightsOf(weightTexts), {}) + SheetFailures(in, weightTexts, {});
}

AssistantAnswer SolveLoading(const AssistantInput& in, const AssistantQuery& query) {
    if (!in.aircraftLoaded || in.rows.isEmpty())
        return Unanswered(QStringLiteral("No aircraft is loaded on the sheet."));
    if (query.question == AssistantQuestion::MostFuel) return MostFuel(in);
    if (!IsStation(in, query.station)) return Unanswered(QStringLiteral("Choose a station."));
    if (!HasArm(in, query.station)) return Unanswered(NoArm(in, query.station));
    switch (query.question) {
    case AssistantQuestion::MostWeight:
        return MostWeight(in, query.station);
    case AssistantQuestion::Ballast:
        return Ballast(in, query.station);
    case AssistantQuestion::MostFuel:
    case AssistantQuestion::Shift:
        break;
    }
    if (!IsStation(in, query.station2))
        return Unanswered(QStringLiteral("Choose the station to move the weight to."));
    if (query.station2 == query.station)
        return Unanswered(QStringLiteral("Choose two different stations."));
    if (!HasArm(in, query.station2)) return Unanswered(NoArm(in, query.station2));
    return Shift(in, query.station, query.station2, query.target);
}
