#pragma once
// A damaged database met while the program runs: a failed read, or the
// background check's finding.
#include <QString>

// The next start checks the file in full and repairs it: the record of the
// last clean close is voided now, and no clean close is recorded at the end
// of this run.
void NoteDatabaseDamage();

// The plain words to the pilot, once per run (later damage is only noted):
// what is wrong, that nothing has been changed, and what repairs the file.
void ReportDatabaseDamage();
