#include "aircraft/aircraft_audit.h"

#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"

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
    }
    return v;
}
