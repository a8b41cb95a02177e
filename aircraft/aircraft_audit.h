#pragma once
// The checks an aircraft's data must pass before it is stored.
#include <QString>
#include <QStringList>

// The editor's texts: the eight aircraft boxes txt(0..7) and the twenty
// station rows.
struct AircraftTexts {
    QStringList txt;          // 8 entries
    QStringList descriptions; // 20 entries
    QStringList arms;         // 20 entries
};

struct AuditVerdict {
    QString message;   // empty: every check passed
    int focusBox = -1; // the txt box that takes the focus
    // The ramp weight was empty (0) while the take-off, fuel and CG checks
    // passed: txt(2) takes the take-off weight's text, whatever else fails.
    bool rampTakesTakeOff = false;
};

// The nine checks in their order of precedence; only the first failure counts.
AuditVerdict AuditAircraftValues(const AircraftTexts& texts);
// "<description> has no arm value" for the last station row that has a
// description and no arm; empty when there is none.
QString AuditStationArms(const QStringList& descriptions, const QStringList& arms);
