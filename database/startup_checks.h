#pragma once
// Finding, opening, repairing and validating the database before the main
// window is shown.
#include <QString>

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
void CloseAppDatabase();
// True when the open database has aircraft.basicemptyweight and Points.inchesaft.
bool IsValidDatabase();
bool TableExists(const QString& table);
bool FieldExists(const QString& field, const QString& table);
