#pragma once
// An aircraft's flight data beyond its sheet limits (maximum landing and
// zero-fuel weights, taxi fuel, the fuel and its density) and a
// configuration's trip fuel. Each lives in a table of its own keyed by the
// row it extends; an aircraft or configuration without a row has none of
// them, and its sheet is exactly as before. Numbers are in the database's
// unit system. No function here begins a transaction: callers write these
// rows in the same transaction as the rows they extend.
#include "flight/fuel_density.h"

#include <QHash>
#include <QVector>
#include <QtGlobal>
#include <optional>

struct FlightData {
    std::optional<double> maxLandingWeight;
    std::optional<double> maxZeroFuelWeight;
    std::optional<double> taxiFuel; // a quantity: gallons or litres
    FuelSpec fuel;
    // Whether anything differs from an aircraft without flight data.
    bool HasAny() const;
    friend bool operator==(const FlightData&, const FlightData&) = default;
};

// The aircraft's flight data; the defaults when it has none.
FlightData ReadFlightData(qint32 aircraftId);
// Replaces the aircraft's flight data; defaults leave it without a row.
void WriteFlightData(qint32 aircraftId, const FlightData& data);
void DeleteFlightData(qint32 aircraftId);

// The configuration's trip fuel (a quantity); none when it has none.
std::optional<double> ReadTripFuel(qint32 configId);
// The trip fuel of each of the configurations that has one, in one read:
// a configuration's first row, as ReadTripFuel reads it.
QHash<qint32, std::optional<double>> ReadTripFuelOfConfigs(const QVector<qint32>& configIds);
void WriteTripFuel(qint32 configId, std::optional<double> quantity);
void DeleteTripFuel(qint32 configId);

// Creates the two tables where they are missing (an older file).
void CreateFlightTables();
// The statements that convert the stored flight data with the unit switch,
// run in its transaction after the aircraft and weight statements.
QStringList FlightConversionStatements(bool toMetric);
