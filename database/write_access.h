#pragma once
// Whether the changes of a run can be saved into the database: the engine
// writes its journal beside the file, so both the folder and the file must
// take writes.
#include <QString>

// Why nothing can be written to the database at the path: its folder takes
// no new files, or the file itself is read-only; empty when both take
// writes. The folder is tried with a file made and removed at once, since
// the superuser passes every permission test and only a read-only file
// system refuses it.
QString DatabaseWriteProblem(const QString& databasePath);
