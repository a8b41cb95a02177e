#pragma once
// The checks an aircraft's data must pass before it is stored.
#include "flight/flight_data.h"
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
    QString message;       // empty: every check passed
    int focusBox = -1;     // the txt box that takes the focus
    int focusArmRow = -1;  // or, when not -1, the arm box of this station row
    int focusDescRow = -1; // or, when not -1, the description box of this station row
    // The ramp weight was empty (0) while the take-off, fuel and CG checks
    // passed: txt(2) takes the take-off weight's text, whatever else fails.
    bool rampTakesTakeOff = false;
};

// First that every text can be stored (TextCharacterProblem); then the nine
// checks in their order of precedence, then the checks that every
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

// The flight data as typed: an empty box is a limit the aircraft does not
// have. The density is typed only for a custom fuel.
struct FlightTexts {
    QString maxLanding;
    QString maxZeroFuel;
    QString taxiFuel;
    FuelType fuelType = FuelType::Avgas;
    QString customDensity;
    friend bool operator==(const FlightTexts&, const FlightTexts&) = default;
};

enum class FlightBox { None, MaxLanding, MaxZeroFuel, TaxiFuel, Density };

struct FlightVerdict {
    QString message; // empty: every check passed
    FlightBox focus = FlightBox::None;
};

// The flight data's checks, each box in turn: a plain number, a weight above
// zero and not above the maximum take-off weight, a taxi fuel neither
// negative nor above the usable fuel, a custom density within the densities
// fuels have. The take-off weight and the fuel capacity are the editor's
// texts; each is compared with only when it is a plain number other than 0.
// Only the first failure counts.
FlightVerdict AuditFlightTexts(const FlightTexts& texts, const QString& takeOffText,
                               const QString& usableFuelText, bool metric);
// The flight data the texts stand for; call only when they pass the checks.
FlightData FlightDataFromTexts(const FlightTexts& texts);
// The flight data as the editor shows it: weights and fuel to one decimal,
// as the aircraft's own boxes show them, a custom density to four.
FlightTexts FlightTextsFromData(const FlightData& data);
// What the density box shows for a named fuel: lb/gal to two decimals,
// kg/L to four (6.00, 0.7190).
QString NamedDensityText(FuelType type, bool metric);
