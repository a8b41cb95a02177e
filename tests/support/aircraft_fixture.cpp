#include "aircraft_fixture.h"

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

QString OpenError(const QString& path) {
    try {
        Database::Open(path);
    } catch (const DbError& e) {
        return e.Description();
    }
    return {};
}
