#pragma once
// Bringing a database of the older layout up to date: the station,
// configuration and weight tables are created where missing, and the old
// stations and default weights are moved into them.
#include <QtGlobal>

// Answers false when the file could not be brought up to date; it is then
// left exactly as it was and the user has been told why.
bool UpgradeSchema();

bool CreateArmsTable();
bool CreateConfigsTable();
bool CreateWeightsTable();
void MigrateWeightItems();
qint32 AddFirstConfig(qint32 aircraftId);
void MigrateAircraftItems(qint32 configId, qint32 aircraftId);
qint32 AddStation(qint32 aircraftId, const QString& description, double arm);
void AddStationWeight(qint32 configId, qint32 stationId, float weight);
float GetEmptyWeightArm(qint32 aircraftId);
