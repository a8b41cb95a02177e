#pragma once
// Databases for the benchmarks, written with a few bulk statements: a fleet
// of aircraft of 19 stations and 19 envelope points, each with its stored
// configurations of one weight a station. A configuration puts the CG marker
// inside the envelope (5,100 lb at 89.8 in; the graph spans 80 to 95 in and
// 3,300 to 5,400 lb), with 100 lb of fuel. Each aircraft has what a pilot's
// aircraft has beyond that: flight data (landing and zero-fuel weights, taxi
// fuel, a fuel density), a limit on each cabin station, a combined limit, a
// utility envelope, and a trip fuel in each configuration, all of them within
// their limits in every configuration.
#include "bench_report.h"
#include "database/schema.h"

#include <QDir>
#include <QFile>
#include <QString>

inline void WriteFleet(const QString& path, int aircraft, int configurations) {
    const QString numbers = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    CreateBlankDatabase(path);
    auto db = Database::Open(path);
    Transaction tx = db->BeginTransaction();
    db->Execute(
        numbers.arg(aircraft) +
        "INSERT INTO aircraft(N_number, AC_Type, MaxRampWeight, MaxTakeOffWeight, "
        "BasicEmptyWeight, MinCG, MaxCg, GalsUsableFuel) SELECT 'N' || i, 'Benchmark Twin', "
        "5500, 5400, 3300, 80, 95, 150 FROM n");
    db->Execute(numbers.arg(19) +
                "INSERT INTO tblArms(AcId, IsFuel, Description, Arm) SELECT a.ID, n.i = 5, "
                "CASE n.i WHEN 1 THEN 'Basic Empty Weight' WHEN 5 THEN 'Fuel' "
                "ELSE 'Station ' || n.i END, CASE n.i WHEN 1 THEN 85 ELSE 67 + 3 * n.i END "
                "FROM aircraft a, n ORDER BY a.ID, n.i");
    db->Execute(numbers.arg(19) +
                "INSERT INTO Points(AcId, InchesAft, Weight) SELECT a.ID, 79.2 + 0.8 * n.i, "
                "4000 + 140 * min(n.i - 1, 10) FROM aircraft a, n ORDER BY a.ID, n.i");
    if (configurations > 0) {
        db->Execute(numbers.arg(configurations) +
                    "INSERT INTO tblConfigs(AcId, \"Desc\") SELECT a.ID, 'Configuration ' || n.i "
                    "FROM aircraft a, n ORDER BY a.ID, n.i");
        db->Execute("INSERT INTO tblWeights(ConfigId, ArmID, Weight) SELECT c.Id, s.Id, "
                    "CASE WHEN s.Description = 'Basic Empty Weight' THEN 3300 ELSE 100 END "
                    "FROM tblConfigs c JOIN tblArms s ON s.AcId = c.AcId ORDER BY c.Id, s.Id");
        // 10 gal of the 16.7 on board (100 lb at 6 lb/gal).
        db->Execute("INSERT INTO tblTripFuel(ConfigId, TripFuel) SELECT Id, 10 FROM tblConfigs "
                    "ORDER BY Id");
    }
    db->Execute("INSERT INTO tblFlightData(AcId, MaxLandingWeight, MaxZeroFuelWeight, TaxiFuel, "
                "FuelType, FuelDensity) SELECT ID, 5300, 5100, 1, 'Custom', 6 FROM aircraft "
                "ORDER BY ID");
    db->Execute("INSERT INTO tblStationLimits(ArmId, MaxWeight) SELECT Id, 300 FROM tblArms "
                "WHERE Description LIKE 'Station %' ORDER BY Id");
    db->Execute("INSERT INTO tblCombinedLimits(AcId, Name, MaxWeight) SELECT ID, "
                "'Stations 3 and 4', 500 FROM aircraft ORDER BY ID");
    db->Execute("INSERT INTO tblCombinedStations(LimitId, ArmId) SELECT l.Id, s.Id FROM "
                "tblCombinedLimits l JOIN tblArms s ON s.AcId = l.AcId AND s.Description IN "
                "('Station 3', 'Station 4') ORDER BY l.Id, s.Id");
    db->Execute(numbers.arg(4) +
                "INSERT INTO tblUtilityPoints(AcId, InchesAft, Weight) SELECT a.ID, "
                "CASE n.i WHEN 1 THEN 84 WHEN 2 THEN 84.5 WHEN 3 THEN 91.5 ELSE 92 END, "
                "CASE WHEN n.i IN (1, 4) THEN 3300 ELSE 5200 END FROM aircraft a, n "
                "ORDER BY a.ID, n.i");
    tx.Commit();
}

// Gives every aircraft of a fleet the forms of a handbook that prints a
// moment envelope and states the CG in %MAC: its points typed as
// moment/1000, the graph drawn in moment axes, LEMAC 75 in and a MAC of
// 40 in. Every verdict on the sheet stays what it was.
inline void WriteMomentHandbooks(const QString& path) {
    auto db = Database::Open(path);
    Transaction tx = db->BeginTransaction();
    db->Execute("INSERT INTO tblHandbookForm(AcId, MomentEntry, MomentGraph, Lemac, MacLength) "
                "SELECT ID, 1, 1, 75, 40 FROM aircraft ORDER BY ID");
    db->Execute("INSERT INTO tblPointMoments(PointId, Moment) SELECT ID, InchesAft * Weight / "
                "1000.0 FROM Points ORDER BY ID");
    db->Execute("UPDATE Points SET InchesAft = (SELECT m.Moment * 1000.0 / Points.Weight FROM "
                "tblPointMoments m WHERE m.PointId = Points.ID)");
    tx.Commit();
}

// The aircraft the sheet shows at start-up.
inline void WriteDefaultAircraft(const QString& filesFolder, int aircraftId) {
    QFile file(filesFolder + QStringLiteral("/default.ini"));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(" ") + QByteArray::number(aircraftId) + " \r\n");
}

// A run folder `name` in `parent` with a fleet; the sheet shows the aircraft
// in the middle of it.
inline QString MakeFleetFolder(const QString& parent, const QString& name, int aircraft,
                               int configurations) {
    const QString folder = parent + QLatin1Char('/') + name;
    QDir().mkpath(folder + "/Files");
    WriteFleet(folder + "/Files/wb.mdb", aircraft, configurations);
    WriteDefaultAircraft(folder + "/Files", (aircraft + 1) / 2);
    return folder;
}
