#include "aircraft/aircraft_audit.h"

#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"

#include <cmath>

namespace {
enum class Quantity { Weight, Arm, Fuel };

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
    if (!IsPlainNumber(text)) return name + QStringLiteral(" must be a plain number, not ") + typed;
    const double value = LeadingNumber(text);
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
        const QString text = b.box == 2 ? rampText : t.txt.value(b.box);
        v.message = FigureProblem(QLatin1String(b.name), text, b.quantity, t.metric);
        if (v.message.isEmpty()) continue;
        v.focusBox = b.box;
        return;
    }
    for (int row = 0; row < t.descriptions.size() && row < t.arms.size(); ++row) {
        const QString description = TrimSpaces(t.descriptions[row]);
        if (description.isEmpty()) continue;
        v.message = FigureProblem(description + QStringLiteral(" arm"), t.arms[row], Quantity::Arm,
                                  t.metric);
        if (v.message.isEmpty()) continue;
        v.focusArmRow = row;
        return;
    }
}
} // namespace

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
    v.rampTakesTakeOff = takeOff && fuel && forward && aft && value(2) == 0;
    auto fail = [&v](const char* message, int box) {
        v.message = QString::fromLatin1(message);
        v.focusBox = box;
        return v;
    };
    if (TrimSpaces(t.txt.value(0)).isEmpty()) return fail("N number cannot be blank", 0);
    if (value(4) == 0) return fail("Basic Empty Weight must be entered", 4);
    if (!takeOff) return fail("Maximum Take Off Weight must be entered", 3);
    if (!fuel) return fail("Fuel capacity must be entered", 7);
    if (!forward) return fail("Forward CG must be entered", 5);
    if (!aft) return fail("Aft CG must be entered", 6);
    if (value(3) <= value(4))
        return fail("Basic Empty Weight must be less than Max Take Off Weight", 4);
    if (value(6) < value(5)) return fail("Forward CG cannot be greater than Aft CG", 5);
    const QString arms = AuditStationArms(t.descriptions, t.arms);
    if (!arms.isEmpty()) {
        v.message = arms;
        v.focusBox = 0;
        return v;
    }
    // What is stored is what the sheet will show, and the ramp weight (as
    // the default leaves it) holds the take-off weight.
    const QString rampText = v.rampTakesTakeOff ? t.txt.value(3) : t.txt.value(2);
    AuditFigures(t, rampText, v);
    if (!v.message.isEmpty()) return v;
    const double ramp = LeadingNumber(rampText);
    if (ramp < value(3)) {
        const QString units = QLatin1Char(' ') + Units(Quantity::Weight, t.metric);
        v.message = QStringLiteral("Maximum Ramp Weight ") + FormatGeneral(ramp) + units +
                    QStringLiteral(" is less than the Maximum Take Off Weight of ") +
                    FormatGeneral(value(3)) + units;
        v.focusBox = 2;
    }
    return v;
}

QString PointsOutsideLimitsMessage(const QVector<EnvelopePoint>& points,
                                   const EnvelopeLimits& limits, bool metric) {
    const QString inches = QLatin1Char(' ') + Units(Quantity::Arm, metric);
    const QString pounds = QLatin1Char(' ') + Units(Quantity::Weight, metric);
    QString lines;
    for (const EnvelopePoint& p : points) {
        QStringList reasons;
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
        lines += QLatin1Char('(') + FormatGeneral(p.arm) + inches + QStringLiteral(", ") +
                 FormatGeneral(p.weight) + pounds + QStringLiteral(") is ") +
                 reasons.join(QStringLiteral(" and ")) + QStringLiteral("\r\n");
    }
    if (lines.isEmpty()) return {};
    return QStringLiteral("The envelope has points outside this aircraft's limits:\r\n") + lines +
           QStringLiteral("\r\nWould you like to change them in the envelope editor now?");
}
