#pragma once
// Switching the database between English and metric units, and keeping the
// units flag file and the stored values in agreement.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

inline const QString kMetricFlagFile = QStringLiteral("Files/Metric.ini");

// The ten statements that convert every stored value, in their order: the
// quoted text, then the factor as decimal text ("*" to metric, "/" back).
QStringList UnitConversionStatements(bool toMetric);
// Run after every conversion in the same transaction: each converted figure
// that is a typed figure but for the last bits of a double becomes that
// figure again, so that a switch there and back gives back what was typed.
QStringList ConvertedFigureStatements();

// Every statement of a switch, in its order: the ten above, those of the
// flight data, limits and utility envelope, the typed figures given back,
// and the record of the new system.
QStringList UnitSwitchStatements(bool toMetric);

// Runs the ten statements and records the new system in the database, all in
// one transaction: the database is converted wholly or not at all.
// The progress is told as steps done of all steps: each statement, then each
// aircraft's digest checked and each renewed; and, with the same figures,
// now and then while a long statement runs. It must not use the database.
using UnitSwitchProgress = std::function<void(int done, int total)>;
void ConvertToMetric(const UnitSwitchProgress& progress = {});
void ConvertToEnglish(const UnitSwitchProgress& progress = {});

// The system the database records its values in; none in a file this
// program never started on (its values are then in the flag's system).
std::optional<bool> RecordedUnitSystem();

// Records the system of a database that has no record yet (one this
// program never started on, whose values are in the flag's system), so
// that the record exists before any switch writes the flag.
void RecordUnitSystemIfMissing(bool metric);

// Creates (empty) or deletes the flag file; false with the reason when the
// file system refuses.
bool WriteMetricFlag(bool metric, QString* error);

// At start-up: the system the values are in. The database's record wins
// over the flag file, which a switch interrupted between the two may have
// left behind; the flag is then mended. Without a record (a file this
// program never started on) the flag decides.
bool ReconcileUnitSystem(bool flagSaysMetric);
