#pragma once
// Aircraft written straight into a test database, and how a file fails to open.
#include "database/db_engine.h"

#include <QString>
#include <QVector>
#include <utility>

struct AircraftRecord {
    QString registration = QStringLiteral("N12345");
    QString type = QStringLiteral("Cessna 172N");
    double maxRamp = 2457;
    double maxTakeOff = 2450;
    double emptyWeight = 1500;
    double minCg = 35.0;
    double maxCg = 47.3;
    double fuel = 40;
    // Stations in stored order; the first is the basic empty weight.
    QVector<std::pair<QString, double>> stations = {
        {"Basic Empty Weight", 39.1}, {"Pilot & Passenger", 37}, {"Rear Passengers", 73},
        {"Baggage", 95}, {"Fuel", 48}};
    // Envelope points (arm, weight).
    QVector<std::pair<double, double>> points = {{35.0, 1950}, {38.5, 2450}, {47.3, 2450}};
};

// Appends the aircraft with its stations and points; answers its ID.
qint32 AddAircraft(Database& db, const AircraftRecord& plane = {});
qint32 AddAircraft(const QString& dbPath, const AircraftRecord& plane = {});

// The engine's own words for why the file does not open (empty when it opens).
QString OpenError(const QString& path);
// What the start-up says before it repairs the file: in plain words first,
// then the engine's.
QString RepairNotice(const QString& path);
