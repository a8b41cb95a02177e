#pragma once
// Whether a database file is exactly as Ballastra left it at its last clean
// close. Such a file is opened without the full page scan, which costs more
// than the rest of the start-up on a large file; any other file (one we did
// not close, one written since by another program, one repaired) is scanned,
// so that damage is caught and repaired at start-up.
//
// The record is the file's size, modification time and the engine's change
// counter, kept in the lock file beside the database.
#include <QString>

bool ClosedCleanlyAsIs(const QString& databasePath);
void RecordCleanClose(const QString& databasePath);
// Forgets the last clean close, so that the next start checks the file in
// full (and repairs it): for a file found damaged during the run.
void VoidCleanClose(const QString& databasePath);
