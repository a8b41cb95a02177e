#pragma once
// The checks an aircraft's data must pass before it is stored.
#include "graph/envelope_points.h"

#include <QString>
#include <QStringList>

// The smallest and largest figures the editor accepts: the sheet shows
// weights and arms to one decimal and its totals with seven whole digits, so
// a figure beyond them would be shown as something else than was stored.
constexpr double kSmallestFigure = 0.1;
constexpr double kLargestFigure = 9999999.9;

// The editor's texts: the eight aircraft boxes txt(0..7) and the twenty
// station rows.
struct AircraftTexts {
    QStringList txt;          // 8 entries
    QStringList descriptions; // 20 entries
    QStringList arms;         // 20 entries
    bool metric = false;      // the units the messages name
};

struct AuditVerdict {
    QString message;      // empty: every check passed
    int focusBox = -1;    // the txt box that takes the focus
    int focusArmRow = -1; // or, when not -1, the arm box of this station row
    // The ramp weight was empty (0) while the take-off, fuel and CG checks
    // passed: txt(2) takes the take-off weight's text, whatever else fails.
    bool rampTakesTakeOff = false;
};

// The nine checks in their order of precedence, then the checks that every
// figure is a plain number the sheet can show (the boxes in order, then the
// station arms) and that the ramp weight is not below the take-off weight.
// Only the first failure counts.
AuditVerdict AuditAircraftValues(const AircraftTexts& texts);
// "<description> has no arm value" for the last station row that has a
// description and no arm; empty when there is none.
QString AuditStationArms(const QStringList& descriptions, const QStringList& arms);

// The limits the stored envelope points must lie within.
struct EnvelopeLimits {
    double minCg = 0;
    double maxCg = 0;
    double maxTakeOff = 0;
};

// Names every point forward of the forward CG limit, aft of the aft CG limit
// or above the maximum take-off weight, and asks whether to open the envelope
// editor; empty when every point lies within the limits.
QString PointsOutsideLimitsMessage(const QVector<EnvelopePoint>& points,
                                   const EnvelopeLimits& limits, bool metric);
