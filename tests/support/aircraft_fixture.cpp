#include "aircraft_fixture.h"

#include "salvage/salvage.h"

qint32 AddAircraft(Database& db, const AircraftRecord& a) {
    const qint32 id = qint32(db.AppendRow(
        "aircraft", {{"N_number", a.registration}, {"AC_Type", a.type}, {"MaxRampWeight", a.maxRamp},
                     {"MaxTakeOffWeight", a.maxTakeOff}, {"BasicEmptyWeight", a.emptyWeight},
                     {"MinCG", a.minCg}, {"MaxCg", a.maxCg}, {"GalsUsableFuel", a.fuel}}));
    for (const auto& [description, arm] : a.stations)
        db.AppendRow("tblArms", {{"AcId", id}, {"Description", description}, {"Arm", arm}});
    for (const auto& [arm, weight] : a.points)
        db.AppendRow("Points", {{"AcId", id}, {"InchesAft", arm}, {"Weight", weight}});
    return id;
}

qint32 AddAircraft(const QString& dbPath, const AircraftRecord& plane) {
    auto db = Database::Open(dbPath);
    return AddAircraft(*db, plane);
}

QString RepairNotice(const QString& path) {
    try {
        Database::Open(path);
    } catch (const DbError& e) {
        return IsDamageError(e.Number())
                   ? "'" + path + "' is damaged. Ballastra will now repair it and keep the damaged file beside it."
                                  "\r\n\r\nThe database engine found: " + e.Description()
                   : "'" + path + "' could not be opened. Ballastra will now try to repair it and keep the "
                                  "original beside it.\r\n\r\nThe database engine said: " + e.Description();
    }
    return {};
}

QString OpenError(const QString& path) {
    try {
        Database::Open(path);
    } catch (const DbError& e) {
        return e.Description();
    }
    return {};
}
