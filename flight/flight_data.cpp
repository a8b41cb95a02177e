/*
 * Reads and writes an aircraft's flight data in tblFlightData and a configuration's trip fuel in
 * tblTripFuel, and builds the unit-switch statements for both tables. Reads first consult the rows
 * cached by ReadOnceScope and only query the database when nothing is cached. Each write deletes
 * the existing rows and then appends at most one row, so a key has at most one row after a write
 * through here.
 */
#include "flight/flight_data.h"

#include "calculator/aircraft_rows.h"
#include "calculator/app_state.h"
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "database/schema.h"

#include <QStringList>

namespace {
// The application database must already be open before any of these functions is called.
Database& Db() { return *App().AppDatabase; }
} // namespace

// Defaults compare equal to a value-initialised FlightData, so any set limit, taxi fuel or
// non-default fuel counts.
bool FlightData::HasAny() const { return *this != FlightData{}; }

FlightData ReadFlightData(qint32 aircraftId) {
    // Cached rows are used only when the cached aircraft exists; otherwise the table is queried.
    if (const AircraftRows* stored = ReadOnceScope::Of(aircraftId); stored && stored->Exists())
        return stored->flight;
    const Recordset rs =
        Db().Select(QStringLiteral("SELECT * FROM tblFlightData WHERE AcId = ?1"), {aircraftId});
    FlightData data;
    if (rs.IsEmpty()) return data;
    data.maxLandingWeight = OptionalNumber(rs, QStringLiteral("MaxLandingWeight"));
    data.maxZeroFuelWeight = OptionalNumber(rs, QStringLiteral("MaxZeroFuelWeight"));
    data.taxiFuel = OptionalNumber(rs, QStringLiteral("TaxiFuel"));
    data.fuel.type = FuelTypeFromName(rs.Text(QStringLiteral("FuelType")));
    // The density is read only for a custom fuel; other fuel types keep the default density.
    if (data.fuel.type == FuelType::Custom)
        data.fuel.customDensity = rs.Double(QStringLiteral("FuelDensity"));
    return data;
}

void WriteFlightData(qint32 aircraftId, const FlightData& data) {
    // Old rows are removed first, so data reset to the defaults leaves the aircraft with no row at
    // all.
    DeleteFlightData(aircraftId);
    if (!data.HasAny()) return;
    Db().AppendRow(
        QStringLiteral("tblFlightData"),
        {{"AcId", aircraftId},
         {"MaxLandingWeight", Nullable(data.maxLandingWeight)},
         {"MaxZeroFuelWeight", Nullable(data.maxZeroFuelWeight)},
         {"TaxiFuel", Nullable(data.taxiFuel)},
         {"FuelType", FuelTypeName(data.fuel.type)},
         {"FuelDensity",
          data.fuel.type == FuelType::Custom ? QVariant(data.fuel.customDensity) : QVariant()}});
}

void DeleteFlightData(qint32 aircraftId) {
    Db().Execute(QStringLiteral("DELETE FROM tblFlightData WHERE AcId = ?1"), {aircraftId});
}

std::optional<double> ReadTripFuel(qint32 configId) {
    // A cached configuration without trip fuel gives QHash's default value, an empty optional.
    if (const AircraftRows* stored = ReadOnceScope::OfConfiguration(configId))
        return stored->tripFuel.value(configId);
    const Recordset rs = Db().Select(
        QStringLiteral("SELECT TripFuel FROM tblTripFuel WHERE ConfigId = ?1"), {configId});
    if (rs.IsEmpty()) return std::nullopt;
    return OptionalNumber(rs, QStringLiteral("TripFuel"));
}

QHash<qint32, std::optional<double>> ReadTripFuelOfConfigs(const QVector<qint32>& configIds) {
    QHash<qint32, std::optional<double>> fuel;
    if (configIds.isEmpty()) return fuel;
    // Rows are read in insertion order and only the first row per configuration is kept;
    // configurations without a row are absent from the hash.
    for (Recordset rs = Db().Select(QStringLiteral("SELECT ConfigId, TripFuel FROM tblTripFuel "
                                                   "WHERE ConfigId IN (") +
                                    IdList(configIds) + QStringLiteral(") ORDER BY rowid"));
         !rs.Eof(); rs.MoveNext()) {
        const qint32 config = rs.Long(QStringLiteral("ConfigId"));
        if (!fuel.contains(config))
            fuel.insert(config, OptionalNumber(rs, QStringLiteral("TripFuel")));
    }
    return fuel;
}

void WriteTripFuel(qint32 configId, std::optional<double> quantity) {
    DeleteTripFuel(configId);
    if (quantity)
        Db().AppendRow(QStringLiteral("tblTripFuel"),
                       {{"ConfigId", configId}, {"TripFuel", *quantity}});
}

void DeleteTripFuel(qint32 configId) {
    Db().Execute(QStringLiteral("DELETE FROM tblTripFuel WHERE ConfigId = ?1"), {configId});
}

void CreateFlightTables() {
    for (const TableDef& def : {FlightDataTableDef(), TripFuelTableDef()})
        if (!Db().TableExists(def.name)) Db().CreateTable(def);
}

QStringList FlightConversionStatements(bool toMetric) {
    // The factors are written into the SQL as text; SQL arithmetic leaves NULL columns NULL, so a
    // missing limit stays missing.
    const QString weight = FormatGeneral(PoundsToKg(1));
    const QString fuel = FormatGeneral(GallonsToLiters(1));
    const QString op = toMetric ? QStringLiteral(" * ") : QStringLiteral(" / ");
    // A density is a weight per quantity: it takes the weight factor and
    // gives back the fuel factor.
    const QString inverse = toMetric ? QStringLiteral(" / ") : QStringLiteral(" * ");
    // For density the weight factor is applied and the fuel factor is applied the other way:
    // lb/gal × kg-per-lb ÷ L-per-gal gives kg/L.
    return {QStringLiteral("UPDATE tblFlightData SET MaxLandingWeight = MaxLandingWeight") + op +
                weight,
            QStringLiteral("UPDATE tblFlightData SET MaxZeroFuelWeight = MaxZeroFuelWeight") + op +
                weight,
            QStringLiteral("UPDATE tblFlightData SET TaxiFuel = TaxiFuel") + op + fuel,
            QStringLiteral("UPDATE tblFlightData SET FuelDensity = FuelDensity") + op + weight +
                inverse + fuel,
            QStringLiteral("UPDATE tblTripFuel SET TripFuel = TripFuel") + op + fuel};
}
