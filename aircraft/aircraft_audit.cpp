/*
 * Checks the aircraft editor's texts and the flight-data texts before they are stored, and
 * converts the flight data between typed text and stored values. AuditAircraftValues runs its
 * checks in a fixed order: AuditTexts first, then blanks and orderings, then AuditStationArms,
 * then AuditFigures, then ramp against take-off. It stops at the first failure, leaving the
 * message and the box to focus in one AuditVerdict. AuditFlightTexts works the same way over four
 * flight boxes. Units supplies the unit words that both sets of messages use.
 */
#include "aircraft/aircraft_audit.h"

#include "calculator/handbook_form.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"

#include <cmath>
#include <optional>

namespace {
enum class Quantity { Weight, Arm, Fuel };

// Only Weight and Arm return inside the switch; Fuel, and any other value, falls through to the
// fuel units after it.
QString Units(Quantity quantity, bool metric) {
    switch (quantity) {
    case Quantity::Weight:
        return metric ? QStringLiteral("kg") : QStringLiteral("lbs");
    case Quantity::Arm:
        return metric ? QStringLiteral("cm") : QStringLiteral("inches");
    case Quantity::Fuel:
        break;
    }
    return metric ? QStringLiteral("liters") : QStringLiteral("gallons");
}

// What is wrong with one figure; empty when the sheet can show it as typed.
// The sign is the pilot's business (the other checks judge it); only the size
// must be one the sheet shows.
QString FigureProblem(const QString& name, const QString& text, Quantity quantity, bool metric) {
    const QString typed = TrimSpaces(text);
    // IsPlainNumber judges the text as passed, but the message quotes the trimmed text.
    if (!IsPlainNumber(text)) return name + QStringLiteral(" must be a plain number, not ") + typed;
    const double value = LeadingNumber(text);
    // Only the magnitude is bounded. An arm of -0.05 has size 0.05, below kSmallestFigure, and is
    // refused with "must be at least 0.1 inches from the datum, not -0.05".
    const double size = std::fabs(value);
    const QString units = QLatin1Char(' ') + Units(quantity, metric);
    const QString fromDatum =
        quantity == Quantity::Arm ? QStringLiteral(" from the datum") : QString();
    if (size < kSmallestFigure)
        return name + QStringLiteral(" must be at least ") + FormatGeneral(kSmallestFigure) +
               units + fromDatum + QStringLiteral(", not ") + typed;
    if (size > kLargestFigure)
        return name + QStringLiteral(" must be at most ") + FormatGeneral(kLargestFigure) + units +
               fromDatum + QStringLiteral(", not ") + typed;
    return {};
}

// The figures of txt(2..7) in box order, then the arms of the stations that
// are stored; the first problem found.
void AuditFigures(const AircraftTexts& t, const QString& rampText, AuditVerdict& v) {
    // The order of this table sets which box's problem is reported when several fail.
    const struct {
        int box;
        const char* name;
        Quantity quantity;
    } boxes[6] = {{2, "Maximum Ramp Weight", Quantity::Weight},
                  {3, "Maximum Take Off Weight", Quantity::Weight},
                  {4, "Basic Empty Weight", Quantity::Weight},
                  {5, "Forward CG", Quantity::Arm},
                  {6, "Aft CG", Quantity::Arm},
                  {7, "Fuel capacity", Quantity::Fuel}};
    for (const auto& b : boxes) {
        // Box 2 is judged by the caller's ramp text. When the ramp weight takes the take-off
        // weight, this is the take-off text.
        const QString text = b.box == 2 ? rampText : t.txt.value(b.box);
        v.message = FigureProblem(QLatin1String(b.name), text, b.quantity, t.metric);
        // An empty message means this figure passed, so the loop moves on and v.message is left
        // empty.
        if (v.message.isEmpty()) continue;
        v.focusBox = b.box;
        return;
    }
    // The loop stops at the shorter of the two lists. Rows with a blank description are not
    // stored, so their arms are not judged.
    for (int row = 0; row < t.descriptions.size() && row < t.arms.size(); ++row) {
        const QString description = TrimSpaces(t.descriptions[row]);
        if (description.isEmpty()) continue;
        v.message = FigureProblem(description + QStringLiteral(" arm"), t.arms[row], Quantity::Arm,
                                  t.metric);
        if (v.message.isEmpty()) continue;
        // Only focusArmRow is set; focusBox stays -1, so the station's arm box takes the focus.
        v.focusArmRow = row;
        return;
    }
}

// The first text the database would not keep as typed: the registration,
// the make and model, then the station descriptions by row.
bool AuditTexts(const AircraftTexts& t, AuditVerdict& v) {
    const char* const names[2] = {"N - Number", "Make/Model"};
    for (int box = 0; box < 2; ++box) {
        // Boxes 0 and 1 are the registration and the make and model, matching the names array by
        // index.
        const QString problem = TextCharacterProblem(t.txt.value(box), ControlCharacters::Kept);
        if (problem.isEmpty()) continue;
        v.message = QLatin1String(names[box]) + QStringLiteral(": ") + problem;
        v.focusBox = box;
        return true;
    }
    // Unlike the arm loop, this one judges every description row, including blank ones.
    for (int row = 0; row < t.descriptions.size(); ++row) {
        const QString problem = TextCharacterProblem(t.descriptions[row], ControlCharacters::Kept);
        if (problem.isEmpty()) continue;
        // Rows count from 1, as the loading sheet numbers its stations.
        v.message = QStringLiteral("Weight Item %1: ").arg(row + 1) + problem;
        v.focusDescRow = row;
        return true;
    }
    return false;
}
} // namespace

// The loop does not stop at a hit, so a later row overwrites an earlier message and the last
// offending row is named. An arm whose leading number is 0, such as "0" or text with no number,
// counts as missing.
QString AuditStationArms(const QStringList& descriptions, const QStringList& arms) {
    QString message;
    for (int i = 0; i < descriptions.size() && i < arms.size(); ++i)
        if (!TrimSpaces(descriptions[i]).isEmpty() && LeadingNumber(arms[i]) == 0)
            message = descriptions[i] + QStringLiteral(" has no arm value");
    return message;
}

AuditVerdict AuditAircraftValues(const AircraftTexts& t) {
    auto value = [&t](int box) { return LeadingNumber(t.txt.value(box)); };
    AuditVerdict v;
    const bool takeOff = value(3) != 0, fuel = value(7) != 0, forward = value(5) != 0,
               aft = value(6) != 0;
    // This is computed before any check runs, so the flag is set even when an earlier check fails,
    // as the verdict's field promises.
    v.rampTakesTakeOff = takeOff && fuel && forward && aft && value(2) == 0;
    // The lambda fills v and returns a copy of it, so each check can return in a single line.
    auto fail = [&v](const char* message, int box) {
        v.message = QString::fromLatin1(message);
        v.focusBox = box;
        return v;
    };
    // Character problems take precedence over every value check.
    if (AuditTexts(t, v)) return v;
    if (TrimSpaces(t.txt.value(0)).isEmpty()) return fail("N number cannot be blank", 0);
    if (value(4) == 0) return fail("Basic Empty Weight must be entered", 4);
    if (!takeOff) return fail("Maximum Take Off Weight must be entered", 3);
    if (!fuel) return fail("Fuel capacity must be entered", 7);
    if (!forward) return fail("Forward CG must be entered", 5);
    if (!aft) return fail("Aft CG must be entered", 6);
    // Equal weights fail too: an empty weight of 1500 with a take-off weight of 1500 is refused.
    if (value(3) <= value(4))
        return fail("Basic Empty Weight must be less than Max Take Off Weight", 4);
    // Equal forward and aft CG pass; only an aft CG strictly below the forward CG fails.
    if (value(6) < value(5)) return fail("Forward CG cannot be greater than Aft CG", 5);
    const QString arms = AuditStationArms(t.descriptions, t.arms);
    if (!arms.isEmpty()) {
        v.message = arms;
        // The station-arm message focuses box 0 rather than a station row.
        v.focusBox = 0;
        return v;
    }
    // What is stored is what the sheet will show, and the ramp weight (as
    // the default leaves it) holds the take-off weight.
    const QString rampText = v.rampTakesTakeOff ? t.txt.value(3) : t.txt.value(2);
    // The range checks run only after the presence and ordering checks have passed.
    AuditFigures(t, rampText, v);
    if (!v.message.isEmpty()) return v;
    const double ramp = LeadingNumber(rampText);
    // A ramp weight of 2550 against a take-off weight of 2558 fails here. When the ramp takes the
    // take-off text, the two are equal and this never fires.
    if (ramp < value(3)) {
        const QString units = QLatin1Char(' ') + Units(Quantity::Weight, t.metric);
        v.message = QStringLiteral("Maximum Ramp Weight ") + FormatGeneral(ramp) + units +
                    QStringLiteral(" is less than the Maximum Take Off Weight of ") +
                    FormatGeneral(value(3)) + units;
        v.focusBox = 2;
    }
    return v;
}

// Each point outside the limits gets one CRLF-ended line, and all its failed reasons are joined
// with " and ".
QString PointsOutsideLimitsMessage(const QVector<EnvelopePoint>& points,
                                   const EnvelopeLimits& limits, bool metric) {
    const QString inches = QLatin1Char(' ') + Units(Quantity::Arm, metric);
    const QString pounds = QLatin1Char(' ') + Units(Quantity::Weight, metric);
    QString lines;
    for (const EnvelopePoint& p : points) {
        QStringList reasons;
        // Both limit comparisons are strict, so a point exactly on a limit passes.
        if (p.arm < limits.minCg)
            reasons << QStringLiteral("forward of the Forward CG Limit of ") +
                           FormatGeneral(limits.minCg) + inches;
        if (p.arm > limits.maxCg)
            reasons << QStringLiteral("aft of the Aft CG Limit of ") + FormatGeneral(limits.maxCg) +
                           inches;
        if (p.weight > limits.maxTakeOff)
            reasons << QStringLiteral("above the Maximum Take Off Weight of ") +
                           FormatGeneral(limits.maxTakeOff) + pounds;
        if (reasons.isEmpty()) continue;
        // A point typed as a moment is named by its moment, then its arm.
        const QString point = p.moment
                                  ? QStringLiteral("moment/1000 ") + FormatGeneral(*p.moment) +
                                        QStringLiteral(" at ") + FormatGeneral(p.weight) + pounds +
                                        QStringLiteral(", an arm of ") +
                                        DerivedArmText(p.arm, {limits.minCg, limits.maxCg}) + inches
                                  : FormatGeneral(p.arm) + inches + QStringLiteral(", ") +
                                        FormatGeneral(p.weight) + pounds;
        // Lines end in CRLF, and the question that follows is set off by one blank line.
        lines += QLatin1Char('(') + point + QStringLiteral(") is ") +
                 reasons.join(QStringLiteral(" and ")) + QStringLiteral("\r\n");
    }
    // With no point outside the limits, the empty string tells the caller there is nothing to ask.
    if (lines.isEmpty()) return {};
    return QStringLiteral("The envelope has points outside this aircraft's limits:\r\n") + lines +
           QStringLiteral("\r\nWould you like to change them in the envelope editor now?");
}

namespace {
QString WeightUnit(bool metric) { return Units(Quantity::Weight, metric); }
// Fuel is abbreviated here, unlike the "liters"/"gallons" that Units gives.
QString FuelUnit(bool metric) { return metric ? QStringLiteral("L") : QStringLiteral("gal"); }

// A figure of the editor's own boxes to compare with; none unless it is a
// plain number other than 0 (its own checks speak for it otherwise).
std::optional<double> Comparable(const QString& text) {
    // A text that is blank, not a number, or 0 yields no figure, so the comparison that depends on
    // it is skipped.
    if (!IsPlainNumber(text) || LeadingNumber(text) == 0) return std::nullopt;
    return LeadingNumber(text);
}

QString NotANumber(const QString& name, const QString& text) {
    return QStringLiteral("The ") + name + QStringLiteral(" must be a plain number, not ") +
           TrimSpaces(text) + QLatin1Char('.');
}

// A weight limit: empty is none; otherwise above zero and not above the
// maximum take-off weight.
QString WeightLimitProblem(const QString& name, const QString& text,
                           const std::optional<double>& takeOff, bool metric) {
    // A blank box means the aircraft has no such limit, and it passes.
    if (TrimSpaces(text).isEmpty()) return {};
    if (!IsPlainNumber(text)) return NotANumber(name, text);
    const double value = LeadingNumber(text);
    const QString units = QLatin1Char(' ') + WeightUnit(metric);
    const QString stated =
        QStringLiteral("The ") + name + QStringLiteral(" of ") + FormatGeneral(value) + units;
    // Zero and negative weights are both refused, and the message points to leaving the box blank
    // instead.
    if (value <= 0)
        return stated + QStringLiteral(" is not above 0") + units +
               QStringLiteral(". Leave the box empty when the aircraft has no such limit.");
    // A limit equal to the take-off weight passes. It is compared only when the take-off text gave
    // a usable figure.
    if (takeOff && value > *takeOff)
        return stated + QStringLiteral(" is above the maximum take-off weight of ") +
               FormatGeneral(*takeOff) + units + QLatin1Char('.');
    return {};
}

QString TaxiFuelProblem(const QString& text, const std::optional<double>& usable, bool metric) {
    if (TrimSpaces(text).isEmpty()) return {};
    if (!IsPlainNumber(text)) return NotANumber(QStringLiteral("taxi fuel"), text);
    const double value = LeadingNumber(text);
    const QString units = QLatin1Char(' ') + FuelUnit(metric);
    const QString stated = QStringLiteral("The taxi fuel of ") + FormatGeneral(value) + units;
    // A taxi fuel of 0 passes, and so does one equal to the usable capacity.
    if (value < 0) return stated + QStringLiteral(" is negative.");
    if (usable && value > *usable)
        return stated + QStringLiteral(" is above the usable fuel capacity of ") +
               FormatGeneral(*usable) + units + QLatin1Char('.');
    return {};
}

// The bounds as the message shows them, rounded inwards to two decimals so
// that a density refused is outside the figures named too: rounded to the
// nearest, 4.17 lb/gal (below 0.5 kg/L) would be refused as "not between
// 4.17 and 8.35".
QString DensityProblem(const QString& text, bool metric) {
    const QString unit = DensityUnit(metric);
    if (TrimSpaces(text).isEmpty())
        return QStringLiteral("The density of a custom fuel must be entered, in ") + unit +
               QLatin1Char('.');
    if (!IsPlainNumber(text)) return NotANumber(QStringLiteral("fuel density"), text);
    const double value = LeadingNumber(text);
    // Both bounds are inclusive, so a density exactly at either bound passes.
    if (value >= MinimumDensity(metric) && value <= MaximumDensity(metric)) return {};
    // Rounding inward keeps the shown range inside the true one. A bound of 4.171 would be shown
    // as 4.18, and an upper bound of 8.356 as 8.35.
    const double low = std::ceil(MinimumDensity(metric) * 100) / 100;
    const double high = std::floor(MaximumDensity(metric) * 100) / 100;
    return QStringLiteral("The fuel density of ") + FormatGeneral(value) + QLatin1Char(' ') + unit +
           QStringLiteral(" is not between ") + QString::number(low, 'f', 2) +
           QStringLiteral(" and ") + QString::number(high, 'f', 2) + QLatin1Char(' ') + unit +
           QLatin1Char('.');
}

std::optional<double> OptionalFigure(const QString& text) {
    // A blank box becomes "no limit". Non-blank text is not checked here, so AuditFlightTexts must
    // have passed first.
    if (TrimSpaces(text).isEmpty()) return std::nullopt;
    return LeadingNumber(text);
}

QString OptionalTenth(const std::optional<double>& value) {
    return value ? FormatTenth(*value) : QString();
}
} // namespace

FlightVerdict AuditFlightTexts(const FlightTexts& t, const QString& takeOffText,
                               const QString& usableFuelText, bool metric) {
    // The take-off weight becomes a comparison figure only when it is a plain number other than 0.
    const std::optional<double> takeOff = Comparable(takeOffText);
    // All four problems are computed up front. The density is judged only for a custom fuel;
    // otherwise its slot is empty.
    const QString problems[4] = {
        WeightLimitProblem(QStringLiteral("maximum landing weight"), t.maxLanding, takeOff, metric),
        WeightLimitProblem(QStringLiteral("maximum zero-fuel weight"), t.maxZeroFuel, takeOff,
                           metric),
        TaxiFuelProblem(t.taxiFuel, Comparable(usableFuelText), metric),
        t.fuelType == FuelType::Custom ? DensityProblem(t.customDensity, metric) : QString()};
    const FlightBox boxes[4] = {FlightBox::MaxLanding, FlightBox::MaxZeroFuel, FlightBox::TaxiFuel,
                                FlightBox::Density};
    // The problems and boxes arrays pair up by index, and the first non-empty problem decides the
    // verdict.
    for (int i = 0; i < 4; ++i)
        if (!problems[i].isEmpty()) return {problems[i], boxes[i]};
    // The default verdict has an empty message and FlightBox::None.
    return {};
}

FlightData FlightDataFromTexts(const FlightTexts& t) {
    FlightData data;
    data.maxLandingWeight = OptionalFigure(t.maxLanding);
    data.maxZeroFuelWeight = OptionalFigure(t.maxZeroFuel);
    data.taxiFuel = OptionalFigure(t.taxiFuel);
    data.fuel.type = t.fuelType;
    // A density is taken only for a custom fuel; for a named fuel the field keeps whatever
    // FlightData holds by default.
    if (t.fuelType == FuelType::Custom) data.fuel.customDensity = LeadingNumber(t.customDensity);
    return data;
}

FlightTexts FlightTextsFromData(const FlightData& data) {
    FlightTexts t;
    t.maxLanding = OptionalTenth(data.maxLandingWeight);
    t.maxZeroFuel = OptionalTenth(data.maxZeroFuelWeight);
    t.taxiFuel = OptionalTenth(data.taxiFuel);
    t.fuelType = data.fuel.type;
    if (data.fuel.type == FuelType::Custom)
        t.customDensity = FormatGeneral(RoundHalfEven(data.fuel.customDensity, 4));
    return t;
}

QString NamedDensityText(FuelType type, bool metric) {
    // A custom density of 0 is passed with the named type. Metric kg/L is shown to four decimals
    // and lb/gal to two.
    return QString::number(FuelDensity({type, 0}, metric), 'f', metric ? 4 : 2);
}
