#pragma once
// The permission bits of the database files both programs make. A copy that
// takes a database's place (a repair) keeps the mode the user gave the
// original; a database made afresh follows the umask, as any new file does.
#include <QString>

// Gives target the permission bits of source; false (errno set) when either
// cannot be reached.
bool CopyPermissionBits(const QString& source, const QString& target);

// Copies source to target, a file that must not exist yet, created with
// mode 0666 less the umask. Empty, or the system's reason; no target is left
// after a failure.
QString CopyToNewFile(const QString& source, const QString& target);
