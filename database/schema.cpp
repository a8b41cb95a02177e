/*
 * Defines each table's layout as a TableDef value, a name plus fields in creation order, and
 * builds new databases from those definitions. CreateBlankDatabase creates every table, including
 * the digest table defined elsewhere, then the lookup indexes, all in one transaction that is
 * committed only at the end. CreateLookupIndexes also works on an existing file: it adds only the
 * indexes that are absent, and only on tables that exist.
 */
#include "database/schema.h"

#include "database/aircraft_digest.h"

#include <tuple>

namespace {
// The third member is the text size, zero for numeric types. AutoId differs from Long only in its
// last member, set true, and it is used for each table's ID column.
FieldDef AutoId(const QString& name) { return {name, FieldType::Long, 0, true}; }
FieldDef Long(const QString& name) { return {name, FieldType::Long, 0, false}; }
FieldDef Double(const QString& name) { return {name, FieldType::Double, 0, false}; }
FieldDef Text(const QString& name, int size) { return {name, FieldType::Text, size, false}; }
} // namespace

TableDef AircraftTableDef() {
    return {QStringLiteral("aircraft"),
            {AutoId("ID"), Text("N_number", 8), Text("AC_Type", 50), Double("MaxRampWeight"),
             Double("MaxTakeOffWeight"), Double("BasicEmptyWeight"), Double("MinCG"),
             Double("MaxCg"), Double("GalsUsableFuel")}};
}

// IsFuel is built inline because the helpers cover only Long, Double and Text.
TableDef ArmsTableDef() {
    return {QStringLiteral("tblArms"),
            {AutoId("Id"),
             Long("AcId"),
             {"IsFuel", FieldType::Boolean, 0, false},
             Double("Arm"),
             Text("Description", 50)}};
}

TableDef ConfigsTableDef() {
    // Names of up to 100 characters are kept whole.
    return {QStringLiteral("tblConfigs"), {AutoId("Id"), Long("AcId"), Text("Desc", 100)}};
}

// Rows have no ID column; a row is found by its ConfigId and ArmID. Weight is stored as Single,
// narrower than the Double used elsewhere.
TableDef WeightsTableDef() {
    return {QStringLiteral("tblWeights"),
            {Long("ConfigId"), Long("ArmID"), {"Weight", FieldType::Single, 0, false}}};
}

TableDef PointsTableDef() {
    return {QStringLiteral("Points"),
            {AutoId("ID"), Long("AcId"), Double("InchesAft"), Double("Weight")}};
}

TableDef CommentsTableDef() {
    return {QStringLiteral("COMMENTS"), {AutoId("ID"), Text("Comment", 255)}};
}

TableDef UnitsTableDef() { return {QStringLiteral("tblUnits"), {Long("Metric")}}; }

TableDef FlightDataTableDef() {
    return {QStringLiteral("tblFlightData"),
            {Long("AcId"), Double("MaxLandingWeight"), Double("MaxZeroFuelWeight"),
             Double("TaxiFuel"), Text("FuelType", 10), Double("FuelDensity")}};
}

// Like tblStationLimits, each row carries no ID and belongs to the configuration or station it
// names.
TableDef TripFuelTableDef() {
    return {QStringLiteral("tblTripFuel"), {Long("ConfigId"), Double("TripFuel")}};
}

TableDef StationLimitsTableDef() {
    return {QStringLiteral("tblStationLimits"), {Long("ArmId"), Double("MaxWeight")}};
}

TableDef CombinedLimitsTableDef() {
    return {QStringLiteral("tblCombinedLimits"),
            {AutoId("Id"), Long("AcId"), Text("Name", 50), Double("MaxWeight")}};
}

TableDef CombinedStationsTableDef() {
    return {QStringLiteral("tblCombinedStations"), {Long("LimitId"), Long("ArmId")}};
}

TableDef UtilityPointsTableDef() {
    return {QStringLiteral("tblUtilityPoints"),
            {AutoId("ID"), Long("AcId"), Double("InchesAft"), Double("Weight")}};
}

TableDef HandbookFormTableDef() {
    return {QStringLiteral("tblHandbookForm"),
            {Long("AcId"),
             {"MomentEntry", FieldType::Boolean, 0, false},
             {"MomentGraph", FieldType::Boolean, 0, false},
             Double("Lemac"),
             Double("MacLength"),
             Double("ForwardCgMac"),
             Double("AftCgMac")}};
}

TableDef PointMomentsTableDef() {
    return {QStringLiteral("tblPointMoments"), {Long("PointId"), Double("Moment")}};
}

TableDef UtilityPointMomentsTableDef() {
    return {QStringLiteral("tblUtilityPointMoments"), {Long("PointId"), Double("Moment")}};
}

void CreateLookupIndexes(Database& db) {
    // Each tuple gives index, table and column; the index name is the table and column joined by
    // an underscore. Tables with no entry, such as tblHandbookForm and the moment tables, stay
    // unindexed.
    for (const auto& [index, table, column] :
         {std::tuple{"tblArms_AcId", "tblArms", "AcId"},
          std::tuple{"tblConfigs_AcId", "tblConfigs", "AcId"},
          std::tuple{"tblWeights_ConfigId", "tblWeights", "ConfigId"},
          std::tuple{"Points_AcId", "Points", "AcId"},
          std::tuple{"tblFlightData_AcId", "tblFlightData", "AcId"},
          std::tuple{"tblTripFuel_ConfigId", "tblTripFuel", "ConfigId"},
          std::tuple{"tblStationLimits_ArmId", "tblStationLimits", "ArmId"},
          std::tuple{"tblCombinedLimits_AcId", "tblCombinedLimits", "AcId"},
          std::tuple{"tblCombinedStations_LimitId", "tblCombinedStations", "LimitId"},
          std::tuple{"tblUtilityPoints_AcId", "tblUtilityPoints", "AcId"},
          std::tuple{"tblAircraftDigest_AcId", "tblAircraftDigest", "AcId"}}) {
        // A file that takes no writes may lack a table of ours (its digests).
        if (!db.TableExists(QLatin1String(table)) || db.IndexExists(QLatin1String(index))) continue;
        // The identifiers are double-quoted so that the engine takes them exactly as written.
        db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\"(\"%3\")")
                       .arg(QLatin1String(index), QLatin1String(table), QLatin1String(column)));
    }
}

void CreateBlankDatabase(const QString& path) {
    auto db = Database::Create(path);
    // Commit is reached only if no step throws, so a DbError leaves the new file without a
    // committed schema.
    auto tx = db->BeginTransaction();
    for (const TableDef& def :
         {AircraftTableDef(), ArmsTableDef(), ConfigsTableDef(), WeightsTableDef(),
          PointsTableDef(), CommentsTableDef(), UnitsTableDef(), FlightDataTableDef(),
          TripFuelTableDef(), StationLimitsTableDef(), CombinedLimitsTableDef(),
          CombinedStationsTableDef(), UtilityPointsTableDef(), AircraftDigestTableDef(),
          HandbookFormTableDef(), PointMomentsTableDef(), UtilityPointMomentsTableDef()})
        db->CreateTable(def);
    // Indexes must come after the tables, because CreateLookupIndexes skips any table that does
    // not exist yet; run earlier, it would create none.
    CreateLookupIndexes(*db);
    tx.Commit();
}
