#pragma once
// Finding, opening, repairing and validating the database before the main
// window is shown.
#include "database/db_engine.h"

#include <QString>
#include <optional>

inline const QString kDatabaseFile = QStringLiteral("Files/wb.mdb");
inline const QString kTemplateFile = QStringLiteral("Files/blank.mdb");
inline const QString kRepairCollatingOrder = QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0");

// The database to open: Files/wb.mdb, a fresh copy of the template, or a
// file the user picks; empty when the user cancelled.
QString FindDatabaseFile();
// Holds the database's lock file, then opens DatabasePath into AppDatabase,
// repairing the file once when the first open fails: a compacted or salvaged
// copy that passed its check takes its place, and the damaged file is kept
// beside it. False when the run ended (the file is in use and the user gave up).
bool OpenAppDatabase();
// For a run without the window, which has no background check: holds the
// lock as OpenAppDatabase does, then opens the file only once every page has
// passed the full check, whatever its last close. A file that fails is left
// exactly as it was, for the window's next start to repair, and its record
// of a clean close is voided. False when the run ended or the file failed;
// *failure then holds the engine's finding.
bool OpenAppDatabaseCheckedInFull(std::optional<DbError>* failure);
void CloseAppDatabase();
// True when the open database has aircraft.basicemptyweight and Points.inchesaft.
bool IsValidDatabase();
bool TableExists(const QString& table);
bool FieldExists(const QString& field, const QString& table);
