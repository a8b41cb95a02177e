#pragma once
// Rescuing a damaged database file, shared by Ballastra's start-up repair and
// Mendabase: every row the engine can still read is copied into a fresh file
// with the original schema, and a copy replaces a file only once it has been
// verified. Qt Core and SQLite only.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct sqlite3;

// Every connection of both programs waits this long for another
// connection's lock (a reader, a commit under way) before it gives up with
// "database is locked".
constexpr int kBusyTimeoutMs = 5000;

// Opens a connection to a database file with that wait; answers the engine's
// result code. *db is set even on failure (for its error message).
int OpenConnection(const QString& path, int flags, sqlite3** db);

struct TableSalvage {
    QString table;
    qint64 kept = 0;
    // Rows lost: exact when lostExact, else the least number lost (0 when
    // not even that is known), never more than the table held.
    qint64 lost = 0;
    bool lostExact = true;
    qint64 held = -1; // rows the table held, when lostExact
    qint64 most = -1; // the most that can be lost, when not exact and known
    // When exact and an index of the table told: the lost rows by the value
    // of the index's first column (keyColumn), such as their AcId.
    QString keyColumn;
    QMap<qint64, qint64> lostByKey;
    QStringList lostWhat; // the loss in a pilot's words, one phrase per line
    bool Lost() const;    // some rows are, or may be, lost
};

struct SalvageResult {
    bool ok = false;            // the target holds the schema and every readable row
    QString error;              // why not, when not ok
    bool schemaDamaged = false; // why not: the file's own list of its tables is damaged
    QList<TableSalvage> tables;
    // Rows whose values disagreed with their indexes: they may be wrong.
    QStringList doubtful;
    bool AnyLost() const;
};

// Copies what can be read of source into target, which must not exist. The
// source is opened read-only and never changed; on failure no target is left.
SalvageResult SalvageDatabase(const QString& source, const QString& target);

// Copies source page by page into target (a fresh file) and rebuilds every
// index of the copy from its table: damage that lies in indexes alone is
// mended without losing a row. The source is never changed; the caller
// verifies the copy. False, with no target left, when the copy or the
// rebuild fails.
bool RebuildIndexes(const QString& source, const QString& target);

// The rows whose values differ from an index's entry for them, in a
// pilot's words as a loss is told ("weights of 2 configurations of
// N100BT"). Rebuilding the indexes keeps the table's values, so these rows
// may be wrong: the damage is not in the indexes alone. An entry out of
// order among its index's entries is the index's own damage and is not
// told. The source is read only.
QStringList DisagreeingRows(const QString& source);

// True when the file passes the engine's integrity check and has the tables
// and fields every database of ours has (aircraft.basicemptyweight,
// Points.inchesaft). why: what failed.
bool VerifyDatabase(const QString& path, QString* why = nullptr);

// What was lost, as a pilot knows it, one phrase a line ended by CR LF:
// "weights of 3 configurations of N100BT", "2 envelope points of N100BT",
// "at least 1 aircraft", "up to 400 aircraft", "an unknown number of comments".
QString LossLines(const SalvageResult& result);

// Whether the database's folder can take a repaired copy of it: a probe
// file of the database's size is written there and removed.
enum class FolderTrouble { None, CannotWrite, NoSpace };
FolderTrouble CheckFolderForCopy(const QString& databasePath);

// True when the engine error code (primary code) means a damaged file.
bool IsDamageError(int sqliteCode);
