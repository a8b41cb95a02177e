#pragma once
// An aircraft's limits beyond its totals: a maximum weight per loading
// station and combined limits on the sum of several stations. Each lives in
// a table of its own (tblStationLimits keyed by the station's row,
// tblCombinedLimits and tblCombinedStations keyed by the aircraft and the
// limit); an aircraft without rows has none, and its sheet is as before.
// Weights are in the database's unit system. No function here begins a
// transaction: callers write these rows with the rows they extend.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct CombinedLimit {
    QString name;
    double maxWeight = 0;
    QVector<qint32> stationIds; // tblArms rows whose weights it sums
    friend bool operator==(const CombinedLimit&, const CombinedLimit&) = default;
};

struct AircraftLimits {
    QHash<qint32, double> stationMax; // tblArms row → maximum weight
    QVector<CombinedLimit> combined;  // in stored order
    bool HasAny() const { return !stationMax.isEmpty() || !combined.isEmpty(); }
    friend bool operator==(const AircraftLimits&, const AircraftLimits&) = default;
};

AircraftLimits ReadAircraftLimits(qint32 aircraftId);
// The same for an aircraft whose stations (their Ids) were just read: the
// stations' table is not read again.
AircraftLimits ReadAircraftLimits(qint32 aircraftId, const QVector<qint32>& stationIds);
// Replaces every limit of the aircraft's stations and its combined limits.
void WriteAircraftLimits(qint32 aircraftId, const AircraftLimits& limits);
void DeleteAircraftLimits(qint32 aircraftId);

// Creates the tables where they are missing (an older file).
void CreateLimitTables();
// The statements that convert the stored limits with the unit switch.
QStringList LimitConversionStatements(bool toMetric);

// A station's weight on the sheet, for judging its limits.
struct StationLoad {
    qint32 stationId = 0;
    QString description; // as the pilot knows it, without the sheet's padding
    double weight = 0;
};

// What exceeds its limit, each in words ("Baggage Area 1: 130 lb, limit
// 100 lb"): the stations in sheet order, then the combined limits in
// stored order. A weight exactly at its limit is within it. The fuel
// station's limit, when given, is its usable capacity's weight.
struct ExceededLimits {
    QStringList messages;
    QHash<qint32, double> stationsOver; // station → its limit, for marking its box
};
ExceededLimits JudgeStationLimits(const QVector<StationLoad>& loads, const AircraftLimits& limits,
                                  qint32 fuelStationId, std::optional<double> fuelLimit,
                                  bool metric);
