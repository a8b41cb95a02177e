#include "salvage/salvage.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <QVariant>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {
constexpr qint64 kFirstRowId = std::numeric_limits<qint64>::min();
constexpr qint64 kLastRowId = std::numeric_limits<qint64>::max();
// A file damaged beyond this many unreadable spans in one table is given up
// on there rather than probed for ever.
constexpr int kMaxDamagedSpans = 100000;

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() {
        if (db) sqlite3_close_v2(db);
    }
    QString Error() const { return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"); }
};

struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const QString& sql) {
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    }
    ~Statement() { sqlite3_finalize(st); }
    explicit operator bool() const { return st != nullptr; }
    QString Text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
    }
};

bool Exec(sqlite3* db, const QString& sql) {
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString Quoted(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

bool OpenFile(Connection& c, const QString& path, int flags) {
    return OpenConnection(path, flags, &c.db) == SQLITE_OK;
}

struct SchemaEntry {
    QString type, name, table, sql;
};

// The schema in stored order; false when the engine cannot read it.
bool ReadSchema(sqlite3* db, std::vector<SchemaEntry>& entries, QString* error) {
    Statement st(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema "
                                    "WHERE sql IS NOT NULL ORDER BY rowid"));
    if (!st) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW)
        entries.push_back({st.Text(0), st.Text(1), st.Text(2), st.Text(3)});
    if (rc != SQLITE_DONE) *error = QString::fromUtf8(sqlite3_errmsg(db));
    return rc == SQLITE_DONE;
}

// What reading a table told about its rows.
struct ScanFindings {
    int failures = 0;        // reads that failed: each lost at least one row, once a row was read
    qint64 spanBound = 0;    // row ids in the spans that could not be read
    bool spanKnown = true;   // false when the span at the table's end has no known end
    bool outOfOrder = false; // a row id came after a greater one: some id is wrong
    bool Complete() const { return failures == 0 && !outOfOrder; }
};

// Copies one table's readable rows. The rows are read in the order the
// table's tree holds them, and a row whose id is out of order is copied
// like any other; a read that fails starts a search for the next row id
// from which reading works again.
class TableCopy {
public:
    TableCopy(sqlite3* source, sqlite3* target, const QString& table)
        : source_(source), target_(target), table_(table) {}

    bool Prepare() {
        Statement info(source_, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
        if (!info) return false;
        const QByteArray name = table_.toUtf8();
        sqlite3_bind_text(info.st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        QStringList columns;
        while (sqlite3_step(info.st) == SQLITE_ROW) columns << Quoted(info.Text(0));
        if (columns.isEmpty()) return false;
        const QString list = columns.join(QLatin1Char(','));
        columnCount_ = int(columns.size());
        read_ = std::make_unique<Statement>(
            source_, QStringLiteral("SELECT rowid,%1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid")
                         .arg(list, Quoted(table_)));
        QStringList marks;
        for (int i = 0; i <= columnCount_; ++i) marks << QStringLiteral("?");
        write_ = std::make_unique<Statement>(
            target_, QStringLiteral("INSERT INTO %1(rowid,%2) VALUES(%3)")
                         .arg(Quoted(table_), list, marks.join(QLatin1Char(','))));
        return *read_ && *write_;
    }

    // lastEverRowId: the highest row id the table has had, or -1 when not known.
    ScanFindings Run(TableSalvage& result, qint64 lastEverRowId) {
        ScanFindings found;
        qint64 from = kFirstRowId;
        for (int spans = 0; spans < kMaxDamagedSpans; ++spans) {
            qint64 lastRead = 0;
            bool readAny = false;
            if (ScanFrom(from, result, &lastRead, &readAny, &found.outOfOrder)) return found;
            ++found.failures;
            // Reading stopped after the last row it got (or at its start).
            const qint64 failAt = readAny ? std::max(lastRead + 1, from) : from;
            const qint64 lostFrom = std::max<qint64>(failAt, 1);
            qint64 resume = 0, firstRowAfter = 0;
            if (!FindResume(failAt, &resume, &firstRowAfter)) {
                found.spanKnown = lastEverRowId >= 0;
                if (found.spanKnown)
                    found.spanBound += std::max<qint64>(lastEverRowId - lostFrom + 1, 0);
                return found;
            }
            found.spanBound += std::max<qint64>(firstRowAfter - lostFrom, 0);
            from = resume;
        }
        found.spanKnown = false;
        return found;
    }

    const QSet<qint64>& Copied() const { return copied_; }

private:
    // Copies rows from the row id on, in the tree's order, skipping rows
    // already copied; true when the table ended cleanly.
    bool ScanFrom(qint64 from, TableSalvage& result, qint64* lastRead, bool* readAny,
                  bool* outOfOrder) {
        sqlite3_stmt* r = read_->st;
        sqlite3_reset(r);
        sqlite3_bind_int64(r, 1, from);
        int rc;
        while ((rc = sqlite3_step(r)) == SQLITE_ROW) {
            const qint64 rowId = sqlite3_column_int64(r, 0);
            if (*readAny && rowId <= *lastRead) *outOfOrder = true;
            *lastRead = rowId;
            *readAny = true;
            if (copied_.contains(rowId)) continue;
            sqlite3_stmt* w = write_->st;
            sqlite3_reset(w);
            for (int i = 0; i <= columnCount_; ++i)
                sqlite3_bind_value(w, i + 1, sqlite3_column_value(r, i));
            if (sqlite3_step(w) != SQLITE_DONE) return false;
            copied_.insert(rowId);
            ++result.kept;
        }
        return rc == SQLITE_DONE;
    }

    // Whether a read that starts at the row id gets its first row (or finds
    // the table's end) without an error; firstRow: the row id it got.
    bool Readable(qint64 from, qint64* firstRow, bool* atEnd) {
        sqlite3_stmt* r = read_->st;
        sqlite3_reset(r);
        sqlite3_bind_int64(r, 1, from);
        const int rc = sqlite3_step(r);
        *atEnd = rc == SQLITE_DONE;
        if (rc == SQLITE_ROW) *firstRow = sqlite3_column_int64(r, 0);
        sqlite3_reset(r);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    // The smallest row id above failAt from which reading gets a row again:
    // found by doubling steps past the damage, then halving back. Positions
    // fall in three runs: reads that fail, reads that get a row, reads that
    // find the table's end. False when no read after the damage gets a row.
    bool FindResume(qint64 failAt, qint64* resume, qint64* firstRowAfter) {
        qint64 bad = failAt, good = 0, step = 1, row = 0, goodRow = 0;
        bool atEnd = false;
        for (;;) {
            if (bad > kLastRowId - step) return false;
            const qint64 probe = bad + step;
            if (Readable(probe, &row, &atEnd)) {
                good = probe;
                break;
            }
            bad = probe;
            step = step > kLastRowId / 2 ? kLastRowId : step * 2;
        }
        bool haveRow = !atEnd;
        goodRow = row;
        while (good - bad > 1) {
            const qint64 mid = bad + (good - bad) / 2;
            if (!Readable(mid, &row, &atEnd) || (atEnd && haveRow)) {
                bad = mid;
            } else {
                good = mid;
                if (!atEnd) {
                    haveRow = true;
                    goodRow = row;
                }
            }
        }
        if (!haveRow) return false;
        *resume = good;
        *firstRowAfter = goodRow;
        return true;
    }

    sqlite3* source_;
    sqlite3* target_;
    QString table_;
    int columnCount_ = 0;
    std::unique_ptr<Statement> read_, write_;
    QSet<qint64> copied_;
};

// The autonumber counter of a table that has one: the highest row id it
// has had (no entry: it never had a row); -1 for a table without one or
// when the counter cannot be read.
qint64 AutonumberCounter(sqlite3* source, const SchemaEntry& table) {
    if (!table.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) return -1;
    Statement seq(source, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
    if (!seq) return -1;
    const QByteArray name = table.name.toUtf8();
    sqlite3_bind_text(seq.st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(seq.st);
    return rc == SQLITE_ROW ? sqlite3_column_int64(seq.st, 0) : rc == SQLITE_DONE ? 0 : -1;
}

// The highest row id the table has had, or -1 when that cannot be told: its
// autonumber counter, else its highest row id when that can still be read.
qint64 LastEverRowId(sqlite3* source, const SchemaEntry& table) {
    const qint64 counter = AutonumberCounter(source, table);
    if (counter >= 0) return counter;
    Statement max(source, QStringLiteral("SELECT max(rowid) FROM %1").arg(Quoted(table.name)));
    if (max && sqlite3_step(max.st) == SQLITE_ROW) return sqlite3_column_int64(max.st, 0);
    return -1;
}

// The row ids the table held, read from one of its indexes (each holds one
// entry per row, whole, unless it is partial); false when no index of the
// table can be read to its end.
bool RowIdsFromAnIndex(sqlite3* source, const std::vector<SchemaEntry>& schema,
                       const QString& table, QHash<qint64, qint64>* ids, QString* keyColumn) {
    for (const SchemaEntry& e : schema) {
        if (e.type != QLatin1String("index") || e.table.compare(table, Qt::CaseInsensitive) != 0 ||
            e.sql.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive))
            continue;
        Statement column(source,
                         QStringLiteral("SELECT name FROM pragma_index_info(%1) "
                                        "ORDER BY seqno LIMIT 1")
                             .arg(QLatin1Char('\'') +
                                  QString(e.name).replace(QLatin1Char('\''), QLatin1String("''")) +
                                  QLatin1Char('\'')));
        const QString key =
            column && sqlite3_step(column.st) == SQLITE_ROW ? column.Text(0) : QString();
        Statement read(source, QStringLiteral("SELECT rowid, %1 FROM %2 INDEXED BY %3")
                                   .arg(key.isEmpty() ? QStringLiteral("NULL") : Quoted(key),
                                        Quoted(table), Quoted(e.name)));
        if (!read) continue;
        QHash<qint64, qint64> found;
        int rc;
        while ((rc = sqlite3_step(read.st)) == SQLITE_ROW)
            found.insert(sqlite3_column_int64(read.st, 0), sqlite3_column_int64(read.st, 1));
        if (rc != SQLITE_DONE) continue;
        *ids = std::move(found);
        *keyColumn = key;
        return true;
    }
    return false;
}

// The loss of one table: exactly when an index tells which rows it held or
// when the least and the most that can have been lost agree; else the least.
void CountLoss(TableSalvage& result, const ScanFindings& found, const QSet<qint64>& copied,
               qint64 counter, const QHash<qint64, qint64>* heldIds, const QString& keyColumn) {
    if (heldIds) {
        qint64 lost = 0;
        for (auto held = heldIds->cbegin(); held != heldIds->cend(); ++held) {
            if (copied.contains(held.key())) continue;
            ++lost;
            if (!keyColumn.isEmpty()) ++result.lostByKey[held.value()];
        }
        result.keyColumn = keyColumn;
        result.lost = lost;
        result.held = heldIds->size();
        result.lostExact = true;
        return;
    }
    // Once a row was read, the table's root is sound, and a read that failed
    // below it met a page that held rows.
    const qint64 least = result.kept > 0 ? found.failures : 0;
    qint64 most = found.spanKnown ? found.spanBound : std::numeric_limits<qint64>::max();
    if (counter >= 0) {
        // Row ids 1 to the counter: those not copied are the most that can be gone.
        qint64 keptBelow = 0;
        for (qint64 id : copied)
            if (id >= 1 && id <= counter) ++keptBelow;
        most = std::min(most, counter - keptBelow);
    }
    result.lost = least;
    result.lostExact = least >= most;
    if (result.lostExact) result.held = result.kept + least;
    if (most < std::numeric_limits<qint64>::max()) result.most = most;
}

// Autonumber counters as they were, so that new rows never reuse the number
// of a row that is gone.
void CopySequences(sqlite3* source, sqlite3* target) {
    Statement read(source, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    if (!read) return;
    Statement update(target, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) "
                                            "WHERE name = ?1"));
    Statement insert(target, QStringLiteral("INSERT INTO sqlite_sequence(name, seq) "
                                            "VALUES(?1, ?2)"));
    if (!update || !insert) return;
    while (sqlite3_step(read.st) == SQLITE_ROW) {
        for (sqlite3_stmt* st : {update.st, insert.st}) {
            sqlite3_reset(st);
            sqlite3_bind_value(st, 1, sqlite3_column_value(read.st, 0));
            sqlite3_bind_value(st, 2, sqlite3_column_value(read.st, 1));
            sqlite3_step(st);
            if (st == update.st && sqlite3_changes(target) > 0) break;
        }
    }
}

void CopyHeaderNumbers(sqlite3* source, sqlite3* target) {
    for (const char* pragma : {"user_version", "application_id"}) {
        Statement read(source, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
        if (read && sqlite3_step(read.st) == SQLITE_ROW)
            Exec(target, QStringLiteral("PRAGMA %1 = %2")
                             .arg(QLatin1String(pragma))
                             .arg(sqlite3_column_int64(read.st, 0)));
    }
}

// What a table's rows are to a pilot, and the column that names their
// aircraft (AcId) or configuration (ConfigId).
struct RowWords {
    const char* table;
    const char* one;
    const char* many;
    const char* key;
    const char* ofConfigurations = nullptr; // rows keyed by configuration: what they hold
};
constexpr RowWords kRowWords[] = {
    {"aircraft", "aircraft", "aircraft", nullptr},
    {"tblArms", "loading station", "loading stations", "AcId"},
    {"tblConfigs", "configuration", "configurations", "AcId"},
    {"tblWeights", "configuration weight", "configuration weights", "ConfigId", "weights"},
    {"Points", "envelope point", "envelope points", "AcId"},
    {"COMMENTS", "comment", "comments", nullptr},
    {"tblFlightData", "aircraft's flight data", "aircraft's flight data", "AcId"},
    {"tblTripFuel", "trip fuel", "trip fuels", "ConfigId", "trip fuel"},
    {"tblStationLimits", "station limit", "station limits", nullptr},
    {"tblCombinedLimits", "combined limit", "combined limits", "AcId"},
    {"tblCombinedStations", "station of a combined limit", "stations of combined limits", nullptr},
    {"tblUtilityPoints", "utility envelope point", "utility envelope points", "AcId"},
    {"tblHandbookForm", "aircraft's handbook form", "aircraft's handbook forms", "AcId"},
    {"tblPointMoments", "envelope point moment", "envelope point moments", nullptr},
    {"tblUtilityPointMoments", "utility envelope point moment", "utility envelope point moments",
     nullptr},
};

qint64 NumberFrom(sqlite3* db, const char* sql, qint64 id) {
    Statement st(db, QString::fromLatin1(sql));
    if (!st) return -1;
    sqlite3_bind_int64(st.st, 1, id);
    return sqlite3_step(st.st) == SQLITE_ROW && sqlite3_column_type(st.st, 0) != SQLITE_NULL
               ? sqlite3_column_int64(st.st, 0)
               : -1;
}

QString Registration(sqlite3* db, qint64 aircraftId) {
    Statement st(db, QStringLiteral("SELECT N_number FROM aircraft WHERE ID = ?1"));
    if (!st) return {};
    sqlite3_bind_int64(st.st, 1, aircraftId);
    return sqlite3_step(st.st) == SQLITE_ROW ? st.Text(0).trimmed() : QString();
}

QString Counted(qint64 n, const RowWords& words) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? words.one : words.many));
}

// The table's loss as a pilot knows it: "2 envelope points of N100BT",
// "weights of 3 configurations of N100BT", "at least 1 aircraft". The names
// come from the rows kept (db: the salvaged copy).
QStringList LossWords(sqlite3* db, const TableSalvage& t) {
    if (!t.Lost()) return {};
    // Lost digests are told by the comparison that follows a repair, which
    // names each aircraft whose figures can no longer be vouched for.
    if (t.table.compare(QLatin1String("tblAircraftDigest"), Qt::CaseInsensitive) == 0) return {};
    if (t.table.compare(QLatin1String("tblUnits"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("the record of the units the figures are in")};
    const RowWords* words = nullptr;
    for (const RowWords& w : kRowWords)
        if (t.table.compare(QLatin1String(w.table), Qt::CaseInsensitive) == 0) words = &w;
    const RowWords other{"", "row", "rows", nullptr};
    const RowWords& w = words ? *words : other;
    const QString ofTable = words ? QString() : QStringLiteral(" of the table %1").arg(t.table);
    if (!t.lostExact) {
        if (t.lost > 0) return {QStringLiteral("at least ") + Counted(t.lost, w) + ofTable};
        if (t.most >= 0) return {QStringLiteral("up to ") + Counted(t.most, w) + ofTable};
        return {QStringLiteral("an unknown number of %1").arg(QLatin1String(w.many)) + ofTable};
    }
    if (!w.key || t.keyColumn.compare(QLatin1String(w.key), Qt::CaseInsensitive) != 0)
        return {Counted(t.lost, w) + ofTable};
    // Grouped by aircraft, in the order of their IDs; rows whose aircraft is
    // gone too are counted without a name.
    const bool weights = w.ofConfigurations != nullptr;
    std::map<qint64, std::pair<qint64, QSet<qint64>>> byAircraft; // rows, configurations
    for (auto lost = t.lostByKey.cbegin(); lost != t.lostByKey.cend(); ++lost) {
        const qint64 aircraft =
            weights ? NumberFrom(db, "SELECT AcId FROM tblConfigs WHERE Id = ?1", lost.key())
                    : lost.key();
        byAircraft[aircraft].first += lost.value();
        byAircraft[aircraft].second.insert(lost.key());
    }
    QStringList phrases;
    for (const auto& [aircraft, lost] : byAircraft) {
        const QString registration = aircraft >= 0 ? Registration(db, aircraft) : QString();
        const QString of =
            registration.isEmpty() ? QString() : QStringLiteral(" of ") + registration;
        if (weights)
            phrases << QStringLiteral("%1 of %2 configuration%3")
                               .arg(QLatin1String(w.ofConfigurations))
                               .arg(lost.second.size())
                               .arg(lost.second.size() == 1 ? "" : "s") +
                           of;
        else
            phrases << Counted(lost.first, w) + of;
    }
    return phrases;
}

// A column's value as the engine stored it, for comparing a table's row
// with its index entry.
QVariant ValueAt(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, column);
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, column)),
                          sqlite3_column_bytes(st, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
    }
}

// The key columns of an index, or none when one of them is an expression.
// sorted: whether its entries are in the order of their values as compared
// plainly (ascending, binary collation).
QStringList IndexColumns(sqlite3* db, const QString& index, bool* sorted) {
    Statement st(db, QStringLiteral("SELECT name, desc, coll FROM pragma_index_xinfo(?1) "
                                    "WHERE key ORDER BY seqno"));
    if (!st) return {};
    const QByteArray name = index.toUtf8();
    sqlite3_bind_text(st.st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QStringList columns;
    *sorted = true;
    while (sqlite3_step(st.st) == SQLITE_ROW) {
        if (sqlite3_column_type(st.st, 0) == SQLITE_NULL) return {};
        columns << Quoted(st.Text(0));
        if (sqlite3_column_int(st.st, 1) != 0 || st.Text(2) != QLatin1String("BINARY"))
            *sorted = false;
    }
    return columns;
}

// How an index orders two entries' values: -1, 0 or 1; 2 when values of
// different kinds leave it unknown here.
int Order(const QVariantList& a, const QVariantList& b) {
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        const auto number = [](const QVariant& v) {
            return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
        };
        int order = 2;
        if (number(a[i]) && number(b[i])) {
            const double x = a[i].toDouble(), y = b[i].toDouble();
            order = x < y ? -1 : x > y ? 1 : 0;
        } else if (a[i].typeId() == QMetaType::QString && b[i].typeId() == QMetaType::QString) {
            const QByteArray x = a[i].toString().toUtf8(), y = b[i].toString().toUtf8();
            order = x < y ? -1 : x > y ? 1 : 0;
        }
        if (order != 0) return order;
    }
    return 0;
}

// The rows of a table whose values in an index's columns differ from that
// index's entry for the same row id, each with the values of key (the
// column that names the row's aircraft or configuration) that the table
// and the index give. An entry out of order among its neighbours is the
// index's own damage, and the table's value stands. Reads go as far as the
// damage lets them.
void FindDisagreements(sqlite3* db, const QString& table, const QString& index, const QString& key,
                       QHash<qint64, QSet<qint64>>& keysByRow) {
    bool sorted = false;
    const QStringList columns = IndexColumns(db, index, &sorted);
    if (columns.isEmpty()) return;
    const qsizetype keyAt = key.isEmpty() ? -1 : columns.indexOf(Quoted(key));
    const QString list = columns.join(QLatin1Char(','));
    const QString withKey = key.isEmpty() ? list : list + QLatin1Char(',') + Quoted(key);
    // NOT INDEXED reads the table's own tree; INDEXED BY reads the index
    // alone, as it holds every column asked for.
    Statement rows(
        db, QStringLiteral("SELECT rowid,%1 FROM %2 NOT INDEXED").arg(withKey, Quoted(table)));
    Statement entries(db, QStringLiteral("SELECT rowid,%1 FROM %2 INDEXED BY %3")
                              .arg(list, Quoted(table), Quoted(index)));
    if (!rows || !entries) return;
    const auto valuesOf = [&](sqlite3_stmt* st) {
        QVariantList values;
        for (int i = 1; i <= columns.size(); ++i) values << ValueAt(st, i);
        return values;
    };
    QHash<qint64, QVariantList> values;
    QHash<qint64, QVariant> keys;
    while (sqlite3_step(rows.st) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(rows.st, 0);
        values.insert(id, valuesOf(rows.st));
        if (!key.isEmpty()) keys.insert(id, ValueAt(rows.st, int(columns.size()) + 1));
    }
    std::vector<std::pair<qint64, QVariantList>> inIndex;
    while (sqlite3_step(entries.st) == SQLITE_ROW)
        inIndex.emplace_back(sqlite3_column_int64(entries.st, 0), valuesOf(entries.st));
    for (size_t i = 0; i < inIndex.size(); ++i) {
        const auto& [id, entry] = inIndex[i];
        const auto row = values.constFind(id);
        if (row == values.cend()) continue; // the row is gone, or unreadable: salvage tells
        if (entry == *row) continue;
        if (sorted && ((i > 0 && Order(inIndex[i - 1].second, entry) == 1) ||
                       (i + 1 < inIndex.size() && Order(entry, inIndex[i + 1].second) == 1)))
            continue;
        QSet<qint64>& rowKeys = keysByRow[id];
        if (keys.value(id).isValid()) rowKeys << keys.value(id).toLongLong();
        if (keyAt >= 0 && entry[keyAt].isValid()) rowKeys << entry[keyAt].toLongLong();
    }
}

bool Salvage(const QString& source, const QString& target, SalvageResult& result) {
    Connection in;
    if (!OpenFile(in, source, SQLITE_OPEN_READONLY)) {
        result.error = in.Error();
        return false;
    }
    // Lets the engine read a file shorter than its header says (a
    // truncated copy) up to its last page; the connection is read-only.
    Exec(in.db, QStringLiteral("PRAGMA writable_schema = ON"));
    std::vector<SchemaEntry> schema;
    if (!ReadSchema(in.db, schema, &result.error)) {
        // A file that is no database at all has no schema to be damaged.
        result.schemaDamaged = (sqlite3_errcode(in.db) & 0xff) == SQLITE_CORRUPT;
        return false;
    }
    Connection out;
    if (!OpenFile(out, target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ||
        !Exec(out.db, QStringLiteral("BEGIN"))) {
        result.error = out.Error();
        return false;
    }
    for (const SchemaEntry& e : schema)
        if (e.type == QLatin1String("table") && !e.name.startsWith(QLatin1String("sqlite_")) &&
            !Exec(out.db, e.sql)) {
            result.error = out.Error();
            // A stored statement the engine cannot run: the schema itself is damaged.
            result.schemaDamaged = (sqlite3_errcode(out.db) & 0xff) == SQLITE_ERROR;
            return false;
        }
    for (const SchemaEntry& e : schema) {
        if (e.type != QLatin1String("table") || e.name.startsWith(QLatin1String("sqlite_")))
            continue;
        TableSalvage table;
        table.table = e.name;
        TableCopy copy(in.db, out.db, e.name);
        ScanFindings found;
        if (copy.Prepare()) {
            found = copy.Run(table, LastEverRowId(in.db, e));
        } else {
            found.failures = 1;
            found.spanKnown = false;
        }
        QHash<qint64, qint64> heldIds;
        QString keyColumn;
        const bool complete = found.Complete();
        const bool fromIndex =
            !complete && RowIdsFromAnIndex(in.db, schema, e.name, &heldIds, &keyColumn);
        if (!complete)
            CountLoss(table, found, copy.Copied(), AutonumberCounter(in.db, e),
                      fromIndex ? &heldIds : nullptr, keyColumn);
        else
            table.held = table.kept;
        result.tables << table;
    }
    for (TableSalvage& t : result.tables) t.lostWhat = LossWords(out.db, t);
    CopySequences(in.db, out.db);
    CopyHeaderNumbers(in.db, out.db);
    for (const SchemaEntry& e : schema)
        if (e.type != QLatin1String("table") && !e.name.startsWith(QLatin1String("sqlite_")) &&
            !Exec(out.db, e.sql)) {
            result.error = out.Error();
            return false;
        }
    if (!Exec(out.db, QStringLiteral("COMMIT"))) {
        result.error = out.Error();
        return false;
    }
    return true;
}

bool HasField(sqlite3* db, const QString& table, const QString& field) {
    Statement st(db, QStringLiteral("SELECT 1 FROM pragma_table_info(?1) "
                                    "WHERE name = ?2 COLLATE NOCASE"));
    if (!st) return false;
    const QByteArray t = table.toUtf8(), f = field.toUtf8();
    sqlite3_bind_text(st.st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.st, 2, f.constData(), int(f.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.st) == SQLITE_ROW;
}
} // namespace

int OpenConnection(const QString& path, int flags, sqlite3** db) {
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db, flags, nullptr);
    if (*db) sqlite3_busy_timeout(*db, kBusyTimeoutMs);
    return rc;
}

bool TableSalvage::Lost() const { return lost > 0 || !lostExact; }

bool SalvageResult::AnyLost() const {
    return std::any_of(tables.begin(), tables.end(),
                       [](const TableSalvage& t) { return t.Lost(); });
}

SalvageResult SalvageDatabase(const QString& source, const QString& target) {
    SalvageResult result;
    if (QFile::exists(target)) {
        result.error = QStringLiteral("%1 already exists").arg(target);
        return result;
    }
    result.ok = Salvage(source, target, result);
    if (!result.ok) {
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
    }
    return result;
}

bool RebuildIndexes(const QString& source, const QString& target) {
    if (QFile::exists(target)) return false;
    bool rebuilt = false;
    {
        Connection in, out;
        if (OpenFile(in, source, SQLITE_OPEN_READONLY) &&
            OpenFile(out, target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
            // Pages as they are, damage and all: nothing is read through a tree.
            sqlite3_backup* copy = sqlite3_backup_init(out.db, "main", in.db, "main");
            const int rc = copy ? sqlite3_backup_step(copy, -1) : SQLITE_ERROR;
            sqlite3_backup_finish(copy);
            rebuilt = rc == SQLITE_DONE && Exec(out.db, QStringLiteral("REINDEX"));
        }
    }
    if (!rebuilt) {
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
    }
    return rebuilt;
}

QStringList DisagreeingRows(const QString& source) {
    Connection c;
    if (!OpenFile(c, source, SQLITE_OPEN_READONLY)) return {};
    std::vector<SchemaEntry> schema;
    QString error;
    ReadSchema(c.db, schema, &error);
    QStringList phrases;
    for (const SchemaEntry& table : schema) {
        if (table.type != QLatin1String("table")) continue;
        const RowWords* words = nullptr;
        for (const RowWords& w : kRowWords)
            if (table.name.compare(QLatin1String(w.table), Qt::CaseInsensitive) == 0) words = &w;
        const QString key = words && words->key ? QLatin1String(words->key) : QString();
        QHash<qint64, QSet<qint64>> keysByRow;
        Statement indexes(c.db,
                          QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' "
                                         "AND tbl_name = ?1 ORDER BY rowid"));
        if (!indexes) continue;
        const QByteArray name = table.name.toUtf8();
        sqlite3_bind_text(indexes.st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(indexes.st) == SQLITE_ROW)
            FindDisagreements(c.db, table.name, indexes.Text(0), key, keysByRow);
        if (keysByRow.isEmpty()) continue;
        // Told as a loss is told: a row may belong to either key it has.
        TableSalvage doubtful;
        doubtful.table = table.name;
        doubtful.lost = keysByRow.size();
        doubtful.keyColumn = key;
        for (const QSet<qint64>& rowKeys : std::as_const(keysByRow))
            for (qint64 k : rowKeys) ++doubtful.lostByKey[k];
        phrases << LossWords(c.db, doubtful);
    }
    return phrases;
}

bool VerifyDatabase(const QString& path, QString* why) {
    Connection c;
    QString problem;
    if (!OpenFile(c, path, SQLITE_OPEN_READONLY)) {
        problem = c.Error();
    } else {
        Statement check(c.db, QStringLiteral("PRAGMA integrity_check"));
        if (!check || sqlite3_step(check.st) != SQLITE_ROW)
            problem = c.Error();
        else if (check.Text(0) != QLatin1String("ok"))
            problem = check.Text(0);
        else if (!HasField(c.db, QStringLiteral("aircraft"), QStringLiteral("basicemptyweight")) ||
                 !HasField(c.db, QStringLiteral("Points"), QStringLiteral("inchesaft")))
            problem = QStringLiteral("it lacks the aircraft or envelope tables");
    }
    if (why) *why = problem;
    return problem.isEmpty();
}

QString LossLines(const SalvageResult& result) {
    QString lines;
    for (const TableSalvage& t : result.tables)
        for (const QString& what : t.lostWhat) lines += what + QStringLiteral("\r\n");
    return lines;
}

FolderTrouble CheckFolderForCopy(const QString& databasePath) {
    const QFileInfo database(databasePath);
    QTemporaryFile probe(database.path() + QStringLiteral("/repair-XXXXXX.tmp"));
    if (!probe.open()) return FolderTrouble::CannotWrite;
    const QByteArray block(64 * 1024, '\0');
    for (qint64 written = 0; written < database.size(); written += block.size())
        if (probe.write(block) != block.size() || !probe.flush()) return FolderTrouble::NoSpace;
    return FolderTrouble::None;
}

bool IsDamageError(int sqliteCode) {
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}
