#pragma once
// Repairing a database file: a compacted or salvaged copy that passed its
// check replaces it, and numbered backups keep the file as it was. File names are relative to the
// working folder.
#include "salvage/salvage.h"

#include <QString>
#include <QStringList>

namespace mendabase {

inline const QString kScratchFile = QStringLiteral("temp1234.mdb");

struct RepairError {
    int number = 0;
    QString description;
};

// Repairs the named database; asks Retry or Cancel when a step fails, and
// ends the program on Cancel. Answers true when the repair completed.
bool RepairSelectedDatabase(const QString& name);

// Copies the file to the next backup name; a failure is only a warning.
void MakeBackupCopy(const QString& name);
// "Backup" + at least three digits + ".mdb": the first that does not exist.
// Throws RepairError when all 32,767 are taken.
QString NextBackupName();
// Copies every row that can still be read into target (a fresh file); the
// original is not touched. Throws RepairError when nothing can be read.
SalvageResult RepairInPlace(const QString& name, const QString& target);
// Compacts name into target, or salvages it when compaction fails on damage
// or its copy fails the check; target is verified. Throws RepairError.
SalvageResult CompactOrSalvage(const QString& name, const QString& target);
// "Database repair completed." with the rows lost, when there were any, and
// a line for each aircraft whose stored data no longer matches its digest.
QString CompletionMessage(const SalvageResult& salvage, const QStringList& changedAircraft);
// Those lines for the repaired file; none for a file that keeps no digests
// or cannot be read as Ballastra's.
QStringList AircraftChangedInRepairedFile(const QString& name);
bool FileExists(const QString& name);
// Throws RepairError; never leaves a partial target behind.
void CompactDatabase(const QString& source, const QString& target);
// Retry or Cancel for a failed step.
bool RepairErrorPromptSaysRetry(const RepairError& error);

} // namespace mendabase
