#pragma once
// The loading through the flight: zero fuel, ramp, take-off (less the taxi
// fuel) and landing (less the trip fuel), each with its weight, CG and its
// verdict against the limits the aircraft has. A limit it does not have is
// neither checked nor named as passed.
#include "aircraft/aircraft_limits.h"
#include "calculator/handbook_form.h"
#include "flight/fuel_density.h"

#include <QStringList>
#include <QVector>
#include <optional>

enum class FlightPhase { ZeroFuel, Ramp, TakeOff, Landing };
constexpr int kFlightPhases = 4;

struct FlightLimits {
    double maxRampWeight = 0;    // 0: none
    double maxTakeOffWeight = 0; // 0: none
    std::optional<double> maxLandingWeight;
    std::optional<double> maxZeroFuelWeight;
    double usableFuel = 0; // a quantity; 0: none
    // The envelope as the sheet holds it: (arm, maximum weight) points, an
    // arm of 0 ending the polyline. Without a non-zero first arm there is none.
    QVector<double> envelopeArms, envelopeWeights;
    // Station and combined limits; the fuel station's limit is its usable
    // capacity's weight, judged only for an aircraft with limits of its own.
    AircraftLimits stationLimits;
};

struct FlightLoading {
    // The sheet's totals as shown.
    double rampWeight = 0, rampMoment = 0;
    bool hasFuelStation = false;
    double fuelWeight = 0;                    // the fuel station's weight
    double fuelArm = 0;                       // its arm as shown
    std::optional<double> taxiFuel, tripFuel; // quantities
    FuelSpec fuel;
    bool metric = false;
    // The stations' weights as the boxes show them, the fuel station's
    // among them, for the station and combined limits of every phase.
    QVector<StationLoad> stations;
    qint32 fuelStationId = 0;
    // The sheet's own CG as it shows it, computed from the unrounded total
    // weight: the ramp's CG, and the take-off's without taxi fuel.
    std::optional<double> shownCg;
};

struct PhaseResult {
    FlightPhase phase = FlightPhase::Ramp;
    bool computed = false; // false: no figures, and why in note
    // The weight and CG as the sheet shows its own: two decimals, halves
    // away from zero; the moment unrounded.
    double weight = 0, moment = 0, cg = 0;
    QString note;
    QStringList checked;  // the limits judged: "max take-off weight", "envelope"
    QStringList failures; // each failed limit in words, with the figures
    // The station, combined and fuel capacity limits exceeded at this phase,
    // in words; the sheet says them on lines of their own.
    QStringList limitFailures;
};

struct FlightResult {
    PhaseResult phases[kFlightPhases]; // in FlightPhase order
    QStringList problems;              // input that gives no figures, in words
    const PhaseResult& operator[](FlightPhase p) const { return phases[int(p)]; }
    // Every problem, then every failure of every phase, in phase order.
    QStringList Messages() const;
};

FlightResult ComputeFlight(const FlightLoading& loading, const FlightLimits& limits);

// Whether a quantity on board is above the usable capacity (0: none), as
// the quantity is shown; and the words for it: "Fuel on board 50.0 gal is
// above the usable capacity of 40 gal".
bool IsAboveCapacity(double onBoard, double usable);
QString FuelAboveCapacity(double onBoard, double usable, bool metric);

// "Zero fuel", "Ramp", "Take-off", "Landing".
QString PhaseName(FlightPhase phase);
// What the table shows: the weight to one decimal, the CG to two; empty
// without figures.
QString PhaseWeightText(const PhaseResult& result);
QString PhaseCgText(const PhaseResult& result);
// The CG as the table shows it, in %MAC ("17.41 % MAC"); empty without
// figures or without a MAC.
QString PhaseCgMacText(const PhaseResult& result, const HandbookForm& form);
// A few words: "Within max take-off weight and envelope", "Out of limits",
// "No limits set", or the note of a phase without figures.
QString PhaseVerdictText(const PhaseResult& result);
// Whether the phase has figures and a limit that applies to it failed: its
// own, or a station, combined or fuel capacity limit.
bool PhaseFailed(const PhaseResult& result);

// The point the sheet's envelope warnings judge: the take-off when the
// aircraft has taxi fuel and the take-off has figures, else none (the
// sheet's own totals, which are the take-off's figures as shown).
struct JudgedPoint {
    double weight = 0;
    double cg = 0;
};
std::optional<JudgedPoint> WarningPoint(const FlightLoading& loading, const FlightResult& result);

// Where the CG travels on the graph: from take-off to landing, and the
// zero-fuel point. Shown only when a trip fuel gives a landing.
struct FlightTrack {
    bool shown = false;
    double takeOffCg = 0, takeOffWeight = 0;
    double landingCg = 0, landingWeight = 0;
    bool zeroFuelShown = false;
    double zeroFuelCg = 0, zeroFuelWeight = 0;
};
FlightTrack TrackOf(const FlightResult& result);
