/*
 * Upgrades an opened database of the older layout inside one transaction. UpgradeSchema creates
 * whichever of tblArms, tblConfigs and tblWeights are missing. Only when it created one does it
 * migrate: each aircraft not yet migrated gets a first configuration, and where the old
 * WeightItems table exists, its items are copied into stations, each with its default weight in
 * that configuration. The later tables, digests, indexes and unit record follow before the commit.
 */
#include "database/schema_upgrade.h"

#include "aircraft/aircraft_limits.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/handbook_form.h"
#include "calculator/units.h"
#include "database/aircraft_digest.h"
#include "database/schema.h"
#include "database/startup_checks.h"
#include "flight/flight_data.h"
#include "platform/prompts.h"

namespace {
// Every function here dereferences App().AppDatabase without a check, so it must already be open.
Database& Db() { return *App().AppDatabase; }

// Reports a failed creation to the user itself and answers false, so callers only need to note the
// failure.
bool CreateOne(const TableDef& def, const QString& errorTitle) {
    try {
        Db().CreateTable(def);
        return true;
    } catch (const DbError& e) {
        MsgBox(e.Description(), PromptIcon::Critical, PromptButtons::Ok, errorTitle);
        return false;
    }
}

// An aircraft that already has stations or configurations was migrated
// before (only a later table was missing): migrating it again would list
// every station twice.
bool AlreadyMigrated(qint32 aircraftId) {
    // A row in either table counts. The id enters the SQL as a number, so it needs no quoting.
    const QString id = QString::number(aircraftId);
    return !Db().Select(QStringLiteral("select * from tblArms where AcId = ") + id).IsEmpty() ||
           !Db().Select(QStringLiteral("select * from tblConfigs where AcId = ") + id).IsEmpty();
}
} // namespace

bool CreateArmsTable() {
    return CreateOne(ArmsTableDef(), QStringLiteral("Error Creating Arms Table"));
}

bool CreateConfigsTable() {
    return CreateOne(ConfigsTableDef(), QStringLiteral("Error Creating tblConfigs"));
}

bool CreateWeightsTable() {
    return CreateOne(WeightsTableDef(), QStringLiteral("Error Creating tblWeights"));
}

float GetEmptyWeightArm(qint32 aircraftId) {
    const Recordset rs = Db().Select(QStringLiteral("Select * from Aircraft where ID = ") +
                                     QString::number(aircraftId));
    return rs.IsEmpty() ? 0.0f : rs.Single(QStringLiteral("BEWarm"));
}

// Returns the new row's ID, which AddStationWeight then uses as ArmID.
qint32 AddStation(qint32 aircraftId, const QString& description, double arm) {
    return qint32(
        Db().AppendRow(QStringLiteral("tblArms"),
                       {{"ACid", aircraftId}, {"Description", description}, {"arm", arm}}));
}

void AddStationWeight(qint32 configId, qint32 stationId, float weight) {
    Db().AppendRow(QStringLiteral("tblWeights"),
                   {{"ConfigID", configId}, {"ArmID", stationId}, {"Weight", double(weight)}});
}

qint32 AddFirstConfig(qint32 aircraftId) {
    return qint32(
        Db().AppendRow(QStringLiteral("tblConfigs"),
                       {{"ACid", aircraftId}, {"Desc", QStringLiteral("Configuration #1")}}));
}

void MigrateAircraftItems(qint32 configId, qint32 aircraftId) {
    // ORDER BY rowid keeps the stations in the order the old items were stored.
    Recordset items = Db().Select(QStringLiteral("Select * from WeightItems Where Acid = ") +
                                  QString::number(aircraftId) + QStringLiteral(" ORDER BY rowid"));
    // An aircraft without old items gets no stations at all, not even the empty-weight one.
    if (items.IsEmpty()) return;
    // The empty-weight station comes first and gets no tblWeights row. Each old item then becomes
    // a station plus one weight in the configuration.
    AddStation(aircraftId, QStringLiteral("Basic Empty Weight"), GetEmptyWeightArm(aircraftId));
    for (; !items.Eof(); items.MoveNext()) {
        const qint32 station = AddStation(aircraftId, items.Text(QStringLiteral("Description")),
                                          items.Double(QStringLiteral("arm")));
        AddStationWeight(configId, station, items.Single(QStringLiteral("DefaultWeight")));
    }
}

void MigrateWeightItems() {
    // Without the old stations' table every aircraft keeps no stations.
    const bool oldStations = Db().TableExists(QStringLiteral("WeightItems"));
    // Collected across the loop so that the notice appears once, after all aircraft.
    bool withoutStations = false;
    for (Recordset rs = Db().OpenTable(QStringLiteral("aircraft")); !rs.Eof(); rs.MoveNext()) {
        const qint32 id = rs.Long(QStringLiteral("ID"));
        if (AlreadyMigrated(id)) continue;
        const qint32 config = AddFirstConfig(id);
        if (oldStations)
            MigrateAircraftItems(config, id);
        else
            withoutStations = true;
    }
    if (withoutStations)
        MsgBox(QStringLiteral("This database holds aircraft without loading stations.\r\n\r\n"
                              "Enter their stations with AIRCRAFT / EDIT AIRCRAFT DATA."),
               PromptIcon::Information, PromptButtons::Ok, QStringLiteral("Database Updated"));
}

// All in one transaction: an interrupted upgrade leaves the older layout,
// and the next start upgrades again. The units the values are in (decided
// from the flag file when the file has no record yet) are recorded here,
// before any switch can write the flag.
bool UpgradeSchema() {
    // created alone triggers the migration. failed means a creation failed and its message was
    // already shown.
    bool created = false, failed = false;
    try {
        Transaction tx = Db().BeginTransaction();
        for (const auto& [table, create] :
             {std::pair{"tblArms", &CreateArmsTable}, std::pair{"tblConfigs", &CreateConfigsTable},
              std::pair{"tblWeights", &CreateWeightsTable}}) {
            if (TableExists(QLatin1String(table))) continue;
            created = true;
            // A failure does not stop the loop, so the remaining tables are still tried; nothing
            // is committed afterwards.
            if (!create()) failed = true;
        }
        if (!failed) {
            // Runs only after all three tables exist, since the migration writes into each of
            // them.
            if (created) MigrateWeightItems();
            CreateFlightTables();
            CreateLimitTables();
            CreateUtilityEnvelopeTable();
            CreateHandbookTables();
            // The digests are of the aircraft as brought up to date.
            CreateDigestsIfNone();
            CreateLookupIndexes(Db());
            RecordUnitSystemIfMissing(App().MetricUnits);
            tx.Commit();
            return true;
        }
    } catch (const DbError& e) {
        MsgBox(e.Description(), PromptIcon::Critical, PromptButtons::Ok,
               QStringLiteral("Error Updating Database"));
    }
    // Reached after a failed creation or a DbError; in both cases the transaction is never
    // committed.
    return false;
}
