#pragma once
// Counting, deleting and erasing aircraft.
#include <QString>

// The number of rows of table aircraft.
int AircraftCount();

// Asks "Delete <caption>?" and deletes the aircraft with its stations,
// configurations, weights and envelope points, all or nothing. Answers
// whether it deleted.
bool DeleteAircraft(qint32 aircraftId, const QString& caption);
// Deletes everything stored for the aircraft but its own row: stations,
// configurations, weights, envelopes, flight data and limits. Runs in the
// caller's transaction.
void DeleteAircraftDependents(qint32 aircraftId);

// The hidden maintenance prompt (F6 in a weight box): LIST907 lists the
// commands, PURGE AC erases the database.
void MaintenancePrompt();
// Asks, empties every table in one transaction, says so and ends the program.
void EraseDatabase();
