#pragma once
// The loading assistant: the questions a pilot asks when the sheet says "out
// of limits" (how much fuel, how much more at a station, how much ballast,
// how much to move), answered in tenths of the unit shown. An answer holds
// both with exact arithmetic and as the sheet checks it after it is put on
// the sheet (the CG as shown to two decimals, the envelope's aft end
// outside), in every flight phase that has figures.
#include "aircraft/aircraft_limits.h"
#include "calculator/handbook_form.h"
#include "calculator/loading_computation.h"
#include "flight/fuel_density.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

enum class AssistantQuestion { MostFuel, MostWeight, Ballast, Shift };

// "Most fuel", "Most weight at a station", "Ballast", "Shift", in that order.
QStringList AssistantQuestionTexts();
// One line on what each question answers, for tips.
QString AssistantQuestionTip(AssistantQuestion question);

// The loading as the sheet shows it, and the aircraft's limits.
struct AssistantInput {
    bool aircraftLoaded = false;
    QVector<SheetRowTexts> rows; // the sheet's rows 1 to 19, as shown
    QVector<qint32> stationIds;  // per row: its station's ID, 0 for none
    int fuelRow = 0;             // 0: no fuel station
    double usableFuel = 0;       // the shown capacity, a quantity; 0: none
    FuelSpec fuel;
    std::optional<double> taxiFuel, tripFuel;       // quantities
    double maxRampWeight = 0, maxTakeOffWeight = 0; // as shown; 0: none
    std::optional<double> maxLandingWeight, maxZeroFuelWeight;
    // The envelope as the sheet holds it: an arm of 0 ends the polyline.
    QVector<double> envelopeArms, envelopeWeights;
    double graphMinArm = 0, graphMaxArm = 0; // the graph's arm scale
    AircraftLimits limits;
    QVector<double> utilityArms, utilityWeights; // empty: no utility category
    HandbookForm handbook;                       // with a MAC, a target CG may be typed in %MAC
    bool metric = false;
};

struct AssistantQuery {
    AssistantQuestion question = AssistantQuestion::MostFuel;
    int station = 0;  // a sheet row; the shift's origin
    int station2 = 0; // the shift's destination
    // The shift's target CG as typed: an arm, or with a MAC a percentage of
    // it ("25 %MAC"); empty: the envelope.
    QString target;
};

struct AssistantAnswer {
    bool solved = false;
    double value = 0;    // in the weight or fuel unit shown
    QString text;        // the value alone, one decimal; empty without answer
    QString explanation; // the figures before and after, or why there is no answer
    // What putting the answer on the sheet types: weight boxes by row, or
    // the fuel box.
    QVector<std::pair<int, QString>> weightTexts;
    std::optional<QString> fuelText;
};

AssistantAnswer SolveLoading(const AssistantInput& in, const AssistantQuery& query);

// The rows a question may name: stations with a description, but neither the
// basic empty weight nor the fuel station (fuel is the first question's).
QVector<int> AssistantStations(const AssistantInput& in);
// A station's description without the sheet's padding and unit suffix.
QString AssistantStationName(const AssistantInput& in, int row);

// Every limit that the loading with these weight box texts fails, in words:
// first with exact arithmetic, then as the sheet judges its texts. Empty:
// within every limit.
QStringList LoadingFailures(const AssistantInput& in, const QVector<QString>& weightTexts);
