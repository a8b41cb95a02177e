#include "database/aircraft_maintenance.h"

#include "aircraft/aircraft_limits.h"
#include "calculator/app_state.h"
#include "calculator/handbook_form.h"
#include "calculator/shared_helpers.h"
#include "database/aircraft_digest.h"
#include "flight/flight_data.h"
#include "platform/process_end.h"
#include "platform/prompts.h"

namespace {
Database& Db() { return *App().AppDatabase; }

void ExecuteFor(const char* statement, qint32 id) {
    Db().Execute(QString::fromLatin1(statement) + QString::number(id));
}
} // namespace

int AircraftCount() {
    const Recordset rs = Db().Select(QStringLiteral("SELECT count(*) AS n FROM aircraft"));
    return rs.Long(QStringLiteral("n"));
}

bool DeleteAircraft(qint32 aircraftId, const QString& caption) {
    const PromptAnswer answer = MsgBox(QStringLiteral("Delete ") + caption + QLatin1Char('?'),
                                       PromptIcon::Question, PromptButtons::YesNo, QString(), 1);
    if (answer != PromptAnswer::Yes) return false;
    Transaction tx = Db().BeginTransaction();
    ExecuteFor("DELETE FROM aircraft where ID = ", aircraftId);
    DeleteAircraftDependents(aircraftId);
    ForgetAircraftDigest(aircraftId);
    tx.Commit();
    return true;
}

void DeleteAircraftDependents(qint32 aircraftId) {
    for (Recordset configs = Db().Select(QStringLiteral("Select * from tblConfigs where acID = ") +
                                         QString::number(aircraftId));
         !configs.Eof(); configs.MoveNext()) {
        ExecuteFor("DELETE FROM tblWeights where ConfigiD = ", configs.Long(QStringLiteral("ID")));
        DeleteTripFuel(configs.Long(QStringLiteral("ID")));
    }
    DeleteFlightData(aircraftId);
    DeleteAircraftLimits(aircraftId); // found through the stations: before them
    DeleteHandbookForm(aircraftId);
    // The moments are found through their points: before them.
    DeletePointMoments(false, aircraftId);
    DeletePointMoments(true, aircraftId);
    ExecuteFor("DELETE FROM tblArms where acID = ", aircraftId);
    ExecuteFor("DELETE FROM tblUtilityPoints where acID = ", aircraftId);
    ExecuteFor("DELETE FROM tblconfigs where acID = ", aircraftId);
    ExecuteFor("DELETE FROM Points where acID = ", aircraftId);
}

void MaintenancePrompt() {
    const QString answer = TrimSpaces(Prompts().Input(InputRequest{}).toUpper());
    if (answer == QLatin1String("LIST907")) {
        MsgBox(QStringLiteral("Maintenance commands:\r\n\r\nPURGE AC\r\n"), PromptIcon::Information,
               PromptButtons::Ok, QStringLiteral("Available Commands"));
    } else if (answer == QLatin1String("PURGE AC")) {
        EraseDatabase();
    }
}

void EraseDatabase() {
    if (MsgBox(QStringLiteral("Erase Database?"), PromptIcon::Question, PromptButtons::YesNo,
               QStringLiteral("Are You Sure?"), 1) != PromptAnswer::Yes)
        return;
    {
        Transaction tx = Db().BeginTransaction();
        for (const char* table :
             {"AIRCRAFT", "tblArms", "tblWeights", "tblConfigs", "points", "COMMENTS",
              "tblFlightData", "tblTripFuel", "tblStationLimits", "tblCombinedLimits",
              "tblCombinedStations", "tblUtilityPoints", "tblAircraftDigest", "tblHandbookForm",
              "tblPointMoments", "tblUtilityPointMoments"}) {
            // A file without the comments table is erased all the same.
            if (!Db().TableExists(QLatin1String(table))) continue;
            Db().Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        }
        tx.Commit();
    }
    MsgBox(QStringLiteral("Your Database file WB.MDB is now empty"), PromptIcon::Information);
    EndProcess(0);
}
