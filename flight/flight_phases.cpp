/*
 * Derives four points of a flight from the sheet's ramp totals by taking fuel weight off at the
 * fuel arm. Zero fuel removes all fuel, take-off removes taxi fuel, and landing removes trip fuel
 * from take-off. ComputeFlight first sets each point's weight and CG, noting why any point cannot
 * be computed, and records fuel inconsistencies as problems. It then judges each computed point
 * against its weight limit, the envelope (except ramp), the station limits and the usable
 * capacity, with that phase's fuel on board. The remaining functions turn a PhaseResult into table
 * text and verdicts, and pick the points the chart draws.
 */
#include "flight/flight_phases.h"

#include "calculator/envelope.h"
#include "calculator/number_text.h"

#include <cmath>

namespace {
// Weights and quantities come rounded from the sheet; a difference below
// this is the rounding's, not the pilot's.
constexpr double kSlack = 1e-9;

QString WeightUnit(bool metric) { return metric ? QStringLiteral("kg") : QStringLiteral("lb"); }
QString ArmUnit(bool metric) { return metric ? QStringLiteral("cm") : QStringLiteral("in"); }
QString FuelUnit(bool metric) { return metric ? QStringLiteral("L") : QStringLiteral("gal"); }

// The fixed decimals keep trailing zeros, so 2450 shows as "2450.0" and 35 as "35.00".
QString Tenths(double v) { return QString::number(v, 'f', 1); }
QString Hundredths(double v) { return QString::number(v, 'f', 2); }
// A stored limit is judged and shown to two decimals at most (none when
// whole), so that a limit converted by the unit switch is the figure the
// pilot reads.
double ShownLimit(double v) { return RoundHalfEven(v, 2); }
QString Limit(double v) { return FormatGeneral(ShownLimit(v)); }

QString Weight(double v, bool metric) { return Tenths(v) + QLatin1Char(' ') + WeightUnit(metric); }
// A weight beside the limit it is above: to one decimal, or to two where one
// would show them equal (2450.04 lb is above 2450 lb).
QString WeightAbove(double v, double limit, bool metric) {
    // For example, 2450.04 beside a limit of 2450 rounds to 2450.0 on both sides, so it shows as
    // "2450.04 lb"; 2451 shows as "2451.0 lb".
    if (RoundHalfEven(v, 1) > RoundHalfEven(limit, 1)) return Weight(v, metric);
    return Hundredths(v) + QLatin1Char(' ') + WeightUnit(metric);
}
QString Arm(double v, bool metric) { return Hundredths(v) + QLatin1Char(' ') + ArmUnit(metric); }
QString Fuel(double v, bool metric) { return Limit(v) + QLatin1Char(' ') + FuelUnit(metric); }

// The words that start a phase's sentences: "Take-off weight", "Zero-fuel CG".
QString SentenceName(FlightPhase phase) {
    // Landing and any value outside the enum both fall through to "Landing".
    switch (phase) {
    case FlightPhase::ZeroFuel:
        return QStringLiteral("Zero-fuel");
    case FlightPhase::Ramp:
        return QStringLiteral("Ramp");
    case FlightPhase::TakeOff:
        return QStringLiteral("Take-off");
    case FlightPhase::Landing:
        break;
    }
    return QStringLiteral("Landing");
}

QString LimitName(FlightPhase phase) {
    switch (phase) {
    case FlightPhase::ZeroFuel:
        return QStringLiteral("max zero-fuel weight");
    case FlightPhase::Ramp:
        return QStringLiteral("max ramp weight");
    case FlightPhase::TakeOff:
        return QStringLiteral("max take-off weight");
    case FlightPhase::Landing:
        break;
    }
    return QStringLiteral("max landing weight");
}

bool HasEnvelope(const FlightLimits& limits) {
    // A first arm of 0 is taken as no envelope set.
    return !limits.envelopeArms.isEmpty() && limits.envelopeArms[0] != 0;
}

void JudgeWeight(PhaseResult& r, std::optional<double> limit, bool metric) {
    // A missing or non-positive limit is neither judged nor listed among the checked limits.
    if (!limit || *limit <= 0) return;
    r.checked << LimitName(r.phase);
    // The weight is compared with the limit as shown: a stored 2450.004 is judged as 2450.00, so a
    // weight of 2450.00 passes.
    if (r.weight > ShownLimit(*limit) + kSlack)
        r.failures << QStringLiteral("%1 weight %2 is above the maximum %3 weight of %4 %5")
                          .arg(SentenceName(r.phase), WeightAbove(r.weight, *limit, metric),
                               SentenceName(r.phase).toLower(), Limit(*limit), WeightUnit(metric));
}

// The sheet's own algorithm, in words: forward or aft of the envelope's
// arms, or above its weight at the CG.
void JudgeCg(PhaseResult& r, const FlightLimits& limits, bool metric) {
    if (!HasEnvelope(limits)) return;
    r.checked << QStringLiteral("envelope");
    const QVector<double>& arms = limits.envelopeArms;
    // An allowed weight of 0 means the CG lies outside the envelope's arms, which selects the
    // wording below.
    const double allowed = EnvelopeMaxWeightAt(r.cg, arms, limits.envelopeWeights);
    const QString who = SentenceName(r.phase);
    if (allowed == 0.0) {
        const double aft = EnvelopeAftArm(arms);
        // At or aft of the aft arm counts as out, while exactly the forward arm is inside.
        if (r.cg < arms[0])
            r.failures << QStringLiteral(
                              "%1 CG %2 is forward of the envelope's forward limit of %3")
                              .arg(who, Arm(r.cg, metric), Arm(arms[0], metric));
        else if (r.cg >= aft)
            r.failures << QStringLiteral(
                              "%1 CG %2 is not forward of the envelope's aft limit of %3")
                              .arg(who, Arm(r.cg, metric), Arm(aft, metric));
        else
            r.failures
                << QStringLiteral("%1 CG %2 is outside the envelope").arg(who, Arm(r.cg, metric));
    } else if (r.weight > allowed) {
        // The allowed weight gets the same tenths-or-hundredths choice as the weight beside it, so
        // the two never read equal.
        const bool tenths = RoundHalfEven(r.weight, 1) > RoundHalfEven(allowed, 1);
        r.failures << QStringLiteral("%1 weight %2 at CG %3 is above the envelope's %4 at that CG")
                          .arg(who, WeightAbove(r.weight, allowed, metric), Arm(r.cg, metric),
                               tenths
                                   ? Weight(allowed, metric)
                                   : Hundredths(allowed) + QLatin1Char(' ') + WeightUnit(metric));
    }
}

// A phase's point is judged as the sheet judges its own totals: weight and
// CG as the moment format shows them. So a phase without taxi or trip fuel
// is the sheet's point to the last digit, and a CG of 34.996 in is the
// 35.00 in on the sheet, at the forward limit and not forward of it.
void SetFigures(PhaseResult& r, double weight, double moment) {
    // A weight of zero or less leaves the point uncomputed with a CG of 0. Otherwise, for example,
    // a moment of 84480 over 2160 gives 39.111, rounded to 39.11.
    r.computed = weight > 0;
    r.weight = RoundHalfAway(weight, 2);
    r.moment = moment;
    r.cg = r.computed ? RoundHalfAway(moment / weight, 2) : 0;
    if (!r.computed) r.note = QStringLiteral("No weight");
}

// The station and combined limits with the phase's fuel on board, and the
// usable capacity: what the sheet's limit lines and its fuel message say of
// the loading, said of each phase.
void JudgeStationsAt(PhaseResult& r, double fuelWeight, const FlightLoading& in,
                     const FlightLimits& limits) {
    if (!r.computed) return;
    const bool metric = in.metric;
    if (limits.stationLimits.HasAny()) {
        // Stations are judged on a copy whose fuel station carries this phase's fuel weight
        // instead of the sheet's.
        QVector<StationLoad> loads = in.stations;
        for (StationLoad& load : loads)
            if (load.stationId == in.fuelStationId) load.weight = fuelWeight;
        std::optional<double> fuelLimit;
        // A fuel weight limit exists only with a fuel station and a positive usable capacity.
        if (in.fuelStationId != 0 && limits.usableFuel > 0)
            fuelLimit = FuelWeight(limits.usableFuel, in.fuel, metric);
        r.limitFailures << JudgeStationLimits(loads, limits.stationLimits, in.fuelStationId,
                                              fuelLimit, metric)
                               .messages;
    }
    // The capacity check is repeated per phase, and its message goes to limitFailures.
    const double onBoard = FuelQuantity(fuelWeight, in.fuel, metric);
    if (in.hasFuelStation && IsAboveCapacity(onBoard, limits.usableFuel))
        r.limitFailures << FuelAboveCapacity(onBoard, limits.usableFuel, metric);
}

void Judge(PhaseResult& r, std::optional<double> weightLimit, const FlightLimits& limits,
           bool metric, bool envelope) {
    // Uncomputed points are skipped; ramp passes envelope as false and is checked against its
    // weight only.
    if (!r.computed) return;
    JudgeWeight(r, weightLimit, metric);
    if (envelope) JudgeCg(r, limits, metric);
}

std::optional<double> Positive(double v) { return v > 0 ? std::optional<double>(v) : std::nullopt; }
} // namespace

// The quantity is shown to a tenth: 40.04 gal on board is the 40 gal tank full.
bool IsAboveCapacity(double onBoard, double usable) {
    // The 0.05 margin matches the quantity shown to a tenth: 40.04 against 40 passes, while 40.06
    // fails.
    return usable > 0 && onBoard > usable + 0.05;
}

QString FuelAboveCapacity(double onBoard, double usable, bool metric) {
    return QStringLiteral("Fuel on board %1 %2 is above the usable capacity of %3")
        .arg(Tenths(onBoard), FuelUnit(metric), Fuel(usable, metric));
}

QStringList FlightResult::Messages() const {
    // The problems come first, then each phase's failures in phase order; limitFailures are not
    // included.
    QStringList all = problems;
    for (const PhaseResult& r : phases) all << r.failures;
    return all;
}

FlightResult ComputeFlight(const FlightLoading& in, const FlightLimits& limits) {
    FlightResult out;
    // Each slot is labelled with its own phase, so a slot's index and its phase always agree.
    for (int p = 0; p < kFlightPhases; ++p) out.phases[p].phase = FlightPhase(p);
    PhaseResult& zero = out.phases[int(FlightPhase::ZeroFuel)];
    PhaseResult& ramp = out.phases[int(FlightPhase::Ramp)];
    PhaseResult& takeOff = out.phases[int(FlightPhase::TakeOff)];
    PhaseResult& landing = out.phases[int(FlightPhase::Landing)];
    const bool metric = in.metric;

    // A total beyond any double (the sheet shows "overflow") gives no figure
    // that could be shown or judged.
    if (!std::isfinite(in.rampWeight) || !std::isfinite(in.rampMoment)) {
        for (PhaseResult& r : out.phases) r.note = QStringLiteral("Total too large");
        out.problems << QStringLiteral("The sheet's totals are too large to compute the flight");
        return out;
    }

    SetFigures(ramp, in.rampWeight, in.rampMoment);
    // A CG shown on the sheet replaces the computed ramp CG, so ramp matches the sheet exactly.
    if (ramp.computed && in.shownCg) ramp.cg = *in.shownCg;
    // Without a fuel station, fuel counts as zero and zero fuel equals the ramp point.
    const double fuelWeight = in.hasFuelStation ? in.fuelWeight : 0;
    // For example, a ramp of 2400 and moment 96000 with 240 of fuel at arm 48 gives 2160, moment
    // 84480, and CG 39.11.
    SetFigures(zero, in.rampWeight - fuelWeight, in.rampMoment - fuelWeight * in.fuelArm);
    if (fuelWeight == 0 && zero.computed) zero.cg = ramp.cg; // no fuel: the sheet's own point

    const double onBoard = FuelQuantity(fuelWeight, in.fuel, metric);
    if (in.hasFuelStation && IsAboveCapacity(onBoard, limits.usableFuel))
        out.problems << FuelAboveCapacity(onBoard, limits.usableFuel, metric);

    const double taxi = in.taxiFuel.value_or(0);
    const double taxiWeight = in.hasFuelStation ? FuelWeight(taxi, in.fuel, metric) : 0;
    // Take-off has four cases: taxi fuel without a fuel station, taxi fuel above the fuel on
    // board, a normal subtraction, or ramp's own note when ramp has no weight.
    if (taxi > 0 && !in.hasFuelStation) {
        takeOff.note = QStringLiteral("No fuel station");
        out.problems << QStringLiteral("Taxi fuel of %1 cannot be taken off: the aircraft has no "
                                       "fuel station")
                            .arg(Fuel(taxi, metric));
    } else if (taxiWeight > fuelWeight + kSlack) {
        takeOff.note = QStringLiteral("Taxi fuel above fuel on board");
        out.problems << QStringLiteral("Taxi fuel of %1 is more than the %2 %3 on board")
                            .arg(Fuel(taxi, metric), Tenths(onBoard), FuelUnit(metric));
    } else if (ramp.computed) {
        SetFigures(takeOff, in.rampWeight - taxiWeight, in.rampMoment - taxiWeight * in.fuelArm);
        if (taxiWeight == 0) takeOff.cg = ramp.cg; // the sheet's own point
    } else {
        takeOff.note = ramp.note;
    }

    // Landing needs trip fuel and a fuel station, and it inherits take-off's note when take-off is
    // not computed.
    if (!in.tripFuel || !in.hasFuelStation) {
        landing.note =
            in.hasFuelStation ? QStringLiteral("No trip fuel") : QStringLiteral("No fuel station");
    } else if (!takeOff.computed) {
        landing.note = takeOff.note;
    } else {
        const double trip = *in.tripFuel;
        const double tripWeight = FuelWeight(trip, in.fuel, metric);
        // The fuel left after taxi bounds the trip fuel, with the same slack as the taxi check.
        const double left = fuelWeight - taxiWeight;
        if (trip < 0) {
            landing.note = QStringLiteral("Trip fuel below zero");
            out.problems << QStringLiteral("Trip fuel of %1 is below zero").arg(Fuel(trip, metric));
        } else if (tripWeight > left + kSlack) {
            landing.note = QStringLiteral("Trip fuel above fuel on board");
            out.problems << QStringLiteral("Trip fuel of %1 is more than the %2 %3 on board after "
                                           "taxi")
                                .arg(Fuel(trip, metric),
                                     Tenths(FuelQuantity(left, in.fuel, metric)), FuelUnit(metric));
        } else {
            // Landing is taken from take-off's rounded weight and unrounded moment.
            SetFigures(landing, takeOff.weight - tripWeight,
                       takeOff.moment - tripWeight * in.fuelArm);
        }
    }

    Judge(zero, limits.maxZeroFuelWeight, limits, metric, true);
    // Ramp and take-off limits are plain numbers made optional, so 0 means unset; ramp skips the
    // envelope.
    Judge(ramp, Positive(limits.maxRampWeight), limits, metric, false);
    Judge(takeOff, Positive(limits.maxTakeOffWeight), limits, metric, true);
    Judge(landing, limits.maxLandingWeight, limits, metric, true);
    // Station limits are judged with each phase's fuel: none at zero fuel, all at ramp, less taxi
    // at take-off, and less trip fuel at landing.
    const double takeOffFuel = fuelWeight - taxiWeight;
    JudgeStationsAt(zero, 0, in, limits);
    JudgeStationsAt(ramp, fuelWeight, in, limits);
    JudgeStationsAt(takeOff, takeOffFuel, in, limits);
    // Landing is computed only when trip fuel exists, so dereferencing tripFuel here is covered.
    if (landing.computed)
        JudgeStationsAt(landing, takeOffFuel - FuelWeight(*in.tripFuel, in.fuel, metric), in,
                        limits);
    return out;
}

// The table uses "Zero fuel", while sentences use SentenceName's "Zero-fuel".
QString PhaseName(FlightPhase phase) {
    switch (phase) {
    case FlightPhase::ZeroFuel:
        return QStringLiteral("Zero fuel");
    case FlightPhase::Ramp:
        return QStringLiteral("Ramp");
    case FlightPhase::TakeOff:
        return QStringLiteral("Take-off");
    case FlightPhase::Landing:
        break;
    }
    return QStringLiteral("Landing");
}

// An uncomputed point shows empty weight and CG cells.
QString PhaseWeightText(const PhaseResult& r) { return r.computed ? Tenths(r.weight) : QString(); }

QString PhaseCgText(const PhaseResult& r) { return r.computed ? Hundredths(r.cg) : QString(); }

QString PhaseCgMacText(const PhaseResult& r, const HandbookForm& form) {
    return r.computed ? ShownCgMacText(r.cg, form) : QString();
}

bool PhaseFailed(const PhaseResult& r) {
    // An uncomputed point never counts as failed; its note stands in for the verdict.
    return r.computed && !(r.failures.isEmpty() && r.limitFailures.isEmpty());
}

QString PhaseVerdictText(const PhaseResult& r) {
    if (!r.computed) return r.note;
    if (PhaseFailed(r)) return QStringLiteral("Out of limits");
    if (r.checked.isEmpty()) return QStringLiteral("No limits set");
    // For example, checked limits "max take-off weight" and "envelope" read "Within max take-off
    // weight and envelope".
    return QStringLiteral("Within ") + r.checked.join(QStringLiteral(" and "));
}

std::optional<JudgedPoint> WarningPoint(const FlightLoading& loading, const FlightResult& result) {
    const PhaseResult& takeOff = result[FlightPhase::TakeOff];
    // A point is returned only when taxi fuel moves take-off away from the sheet's own point.
    if (loading.taxiFuel.value_or(0) <= 0 || !loading.hasFuelStation || !takeOff.computed)
        return std::nullopt;
    return JudgedPoint{takeOff.weight, takeOff.cg};
}

FlightTrack TrackOf(const FlightResult& result) {
    FlightTrack track;
    const PhaseResult& takeOff = result[FlightPhase::TakeOff];
    const PhaseResult& landing = result[FlightPhase::Landing];
    const PhaseResult& zero = result[FlightPhase::ZeroFuel];
    // The track is drawn only when both take-off and landing are computed; the zero-fuel point is
    // added when it is computed too.
    if (!takeOff.computed || !landing.computed) return track;
    track.shown = true;
    track.takeOffCg = takeOff.cg;
    track.takeOffWeight = takeOff.weight;
    track.landingCg = landing.cg;
    track.landingWeight = landing.weight;
    track.zeroFuelShown = zero.computed;
    track.zeroFuelCg = zero.cg;
    track.zeroFuelWeight = zero.weight;
    return track;
}
