#pragma once
// Repairing a database file: a compacted copy replaces it, and numbered
// backups keep the file as it was. File names are relative to the working folder.
#include <QString>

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
// SQLite repairs while it compacts; there is nothing to do in place.
void RepairInPlace(const QString& name);
bool FileExists(const QString& name);
// Throws RepairError; never leaves a partial target behind.
void CompactDatabase(const QString& source, const QString& target);
// Retry or Cancel for a failed step.
bool RepairErrorPromptSaysRetry(const RepairError& error);

} // namespace mendabase
