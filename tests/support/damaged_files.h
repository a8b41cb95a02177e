#pragma once
// Damaged copies of a real database, for the repair tests of both programs:
// a filled fixture, the damage done to its bytes, and the rows of each table
// that are expected to survive it. Qt Core and SQLite only.
#include <QFile>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace damage {

inline const QStringList kTables = {"aircraft", "tblArms", "tblConfigs", "tblWeights", "Points",
                                    "COMMENTS", "tblFlightData", "tblTripFuel", "tblStationLimits",
                                    "tblCombinedLimits", "tblCombinedStations", "tblUtilityPoints"};

struct Db {
    sqlite3* db = nullptr;
    explicit Db(const QString& path, int flags = SQLITE_OPEN_READWRITE) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    }
    ~Db() { sqlite3_close_v2(db); }
    void Exec(const QString& sql) const {
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    // The rows of a query, each as its columns' texts.
    QList<QStringList> Rows(const QString& sql) const {
        QList<QStringList> rows;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            rows << row;
        }
        sqlite3_finalize(st);
        return rows;
    }
    qint64 Number(const QString& sql) const {
        const auto rows = Rows(sql);
        return rows.isEmpty() ? -1 : rows.first().value(0).toLongLong();
    }
};

// Fills a copy of the template: aircraft with stations, envelope points and
// configurations of one weight a station, written aircraft by aircraft so
// that the tables' pages interleave as in a database used for years.
inline void Fill(const QString& path, int aircraft = 20) {
    Db d(path);
    d.Exec("BEGIN");
    for (int a = 1; a <= aircraft; ++a) {
        d.Exec(QStringLiteral("INSERT INTO aircraft(N_number, AC_Type, MaxRampWeight, MaxTakeOffWeight, "
                              "BasicEmptyWeight, MinCG, MaxCg, GalsUsableFuel) VALUES('N%1', 'Trainer', "
                              "2558, 2550, 1642.6, 35, 47.3, 53)")
                   .arg(a));
        for (int s = 1; s <= 18; ++s)
            d.Exec(QStringLiteral("INSERT INTO tblArms(AcId, IsFuel, Arm, Description) VALUES(%1, %2, %3, "
                                  "'Station %4 of the aircraft')")
                       .arg(a)
                       .arg(s == 4 ? 1 : 0)
                       .arg(30 + s)
                       .arg(s));
        for (int p = 0; p < 6; ++p)
            d.Exec(QStringLiteral("INSERT INTO Points(AcId, InchesAft, Weight) VALUES(%1, %2, %3)")
                       .arg(a)
                       .arg(35 + p * 2)
                       .arg(1500 + p * 100));
        for (int c = 1; c <= 5; ++c) {
            d.Exec(QStringLiteral("INSERT INTO tblConfigs(AcId, Desc) VALUES(%1, 'Flight %2')").arg(a).arg(c));
            const qint64 config = sqlite3_last_insert_rowid(d.db);
            for (int s = 1; s <= 18; ++s)
                d.Exec(QStringLiteral("INSERT INTO tblWeights(ConfigId, ArmID, Weight) VALUES(%1, %2, %3)")
                           .arg(config)
                           .arg(s)
                           .arg(10 * s + c));
            d.Exec(QStringLiteral("INSERT INTO tblTripFuel(ConfigId, TripFuel) VALUES(%1, %2)").arg(config).arg(c + 20));
        }
        const qint64 firstStation = (a - 1) * 18 + 1;
        for (int s = 5; s <= 6; ++s)
            d.Exec(QStringLiteral("INSERT INTO tblStationLimits(ArmId, MaxWeight) VALUES(%1, 100)")
                       .arg(firstStation + s - 1));
        d.Exec(QStringLiteral("INSERT INTO tblCombinedLimits(AcId, Name, MaxWeight) VALUES(%1, 'Baggage', 120)").arg(a));
        const qint64 combined = sqlite3_last_insert_rowid(d.db);
        for (int s = 5; s <= 6; ++s)
            d.Exec(QStringLiteral("INSERT INTO tblCombinedStations(LimitId, ArmId) VALUES(%1, %2)")
                       .arg(combined)
                       .arg(firstStation + s - 1));
        for (int p = 0; p < 3; ++p)
            d.Exec(QStringLiteral("INSERT INTO tblUtilityPoints(AcId, InchesAft, Weight) VALUES(%1, %2, %3)")
                       .arg(a)
                       .arg(36 + p * 2)
                       .arg(1600 + p * 100));
        d.Exec(QStringLiteral("INSERT INTO tblFlightData(AcId, MaxLandingWeight, MaxZeroFuelWeight, TaxiFuel, "
                              "FuelType, FuelDensity) VALUES(%1, 2550, 2400, 1.5, 'Avgas', NULL)")
                   .arg(a));
    }
    d.Exec("COMMIT");
}

inline QMap<QString, qint64> RowCounts(const QString& path) {
    Db d(path, SQLITE_OPEN_READONLY);
    QMap<QString, qint64> counts;
    for (const QString& t : kTables) counts[t] = d.Number("SELECT count(*) FROM \"" + t + "\"");
    return counts;
}

// One line per aircraft, in the order of their IDs, as the repair names
// weights: "weights of N configuration(s) of <registration>".
inline QString WeightsLines(Db& healthy, const QMap<qint64, QSet<QString>>& configsByAircraft) {
    QString lines;
    for (auto a = configsByAircraft.cbegin(); a != configsByAircraft.cend(); ++a)
        lines += QStringLiteral("weights of %1 configuration%2 of %3\r\n")
                     .arg(a.value().size())
                     .arg(a.value().size() == 1 ? "" : "s")
                     .arg(healthy.Rows(QStringLiteral("SELECT N_number FROM aircraft WHERE ID = %1").arg(a.key()))
                              .value(0)
                              .value(0));
    return lines;
}

// The weights lost between the healthy file and a salvaged copy, as the loss
// report names them: the configurations whose weights are not all in the
// copy, by aircraft, in the order of their IDs.
inline QString LostWeightsLines(const QString& healthyPath, const QString& copyPath) {
    Db healthy(healthyPath, SQLITE_OPEN_READONLY), copy(copyPath, SQLITE_OPEN_READONLY);
    QStringList kept;
    for (const QStringList& row : copy.Rows("SELECT rowid, ConfigId, ArmID, Weight FROM tblWeights"))
        kept << row.join('|');
    QMap<qint64, QSet<QString>> configsByAircraft;
    for (const QStringList& row : healthy.Rows("SELECT w.rowid, w.ConfigId, w.ArmID, w.Weight, c.AcId FROM tblWeights w "
                                               "JOIN tblConfigs c ON c.Id = w.ConfigId"))
        if (!kept.contains(row.mid(0, 4).join('|'))) configsByAircraft[row[4].toLongLong()] << row[1];
    return WeightsLines(healthy, configsByAircraft);
}

// The weights whose ConfigId differs between the healthy file and the
// damaged one, read from the table itself: the configurations they were in
// and are in now, told as the repair tells rows that may be wrong. Empty
// when no row moved.
inline QString MovedWeightsLines(const QString& healthyPath, const QString& damagedPath) {
    Db healthy(healthyPath, SQLITE_OPEN_READONLY), damaged(damagedPath, SQLITE_OPEN_READONLY);
    const QString all = "SELECT rowid, ConfigId FROM tblWeights NOT INDEXED ORDER BY rowid";
    const QList<QStringList> before = healthy.Rows(all), after = damaged.Rows(all);
    if (before.size() != after.size()) return {};
    QMap<qint64, QSet<QString>> configsByAircraft;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        for (const QString& config : {before[i][1], after[i][1]})
            configsByAircraft[healthy.Number("SELECT AcId FROM tblConfigs WHERE Id = " + config)] << config;
    }
    return WeightsLines(healthy, configsByAircraft);
}

inline QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

enum class Kind {
    EmptyTablePage,
    WeightsLeafPage,
    InteriorBitFlip,
    Truncation,
    Header,
    IndexKeyBitFlip,
    RandomBytesInLeaf,
    LeafBitFlip,
    Freelist,
    OutOfOrderRowId,
    ConfigsRootPage,
    SchemaText,
    IndexedValueBitFlip
};

struct Damaged {
    QByteArray bytes;
    QMap<QString, qint64> kept; // rows of each table that can still be read
    bool salvageable = true;
};

// The damaged bytes of the healthy file at path and what survives them.
inline Damaged Damage(const QString& path, Kind kind) {
    Db d(path, SQLITE_OPEN_READONLY);
    const qint64 pageSize = d.Number("PRAGMA page_size");
    Damaged out{Read(path), RowCounts(path)};
    auto pageAt = [&](qint64 page) { return (page - 1) * pageSize; };
    auto cellsOn = [&](qint64 page) {
        return d.Number(QStringLiteral("SELECT ncell FROM dbstat WHERE pageno = %1").arg(page));
    };
    switch (kind) {
    case Kind::EmptyTablePage:
    case Kind::ConfigsRootPage: {
        const qint64 root = d.Number(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = '%1'")
                                         .arg(kind == Kind::EmptyTablePage ? "COMMENTS" : "tblConfigs"));
        out.bytes.replace(pageAt(root), pageSize, QByteArray(pageSize, '\0'));
        break;
    }
    case Kind::WeightsLeafPage: {
        const auto leaves = d.Rows("SELECT pageno FROM dbstat WHERE name = 'tblWeights' AND pagetype = 'leaf' "
                                   "ORDER BY path");
        const qint64 page = leaves[leaves.size() / 2].first().toLongLong();
        out.bytes.replace(pageAt(page), pageSize, QByteArray(pageSize, '\0'));
        out.kept["tblWeights"] -= cellsOn(page);
        break;
    }
    case Kind::InteriorBitFlip: {
        // The first child pointer of the table's interior root gains a high
        // bit: it now points past the end of the file.
        const qint64 root = d.Number("SELECT rootpage FROM sqlite_schema WHERE name = 'tblWeights'");
        const qint64 base = pageAt(root);
        const auto cell = qint64(quint8(out.bytes[base + 12]) << 8 | quint8(out.bytes[base + 13]));
        const qint64 childAt = base + cell;
        const qint64 child = qint64(quint8(out.bytes[childAt]) << 24 | quint8(out.bytes[childAt + 1]) << 16 |
                                    quint8(out.bytes[childAt + 2]) << 8 | quint8(out.bytes[childAt + 3]));
        out.bytes[childAt] = char(out.bytes[childAt] ^ 0x40);
        out.kept["tblWeights"] -= cellsOn(child);
        break;
    }
    case Kind::Truncation: {
        const qint64 pages = out.bytes.size() / pageSize;
        const qint64 keep = pages * 6 / 10;
        out.bytes.truncate(keep * pageSize);
        // A leaf is lost when it, or a page above it, is past the end.
        for (const QString& t : kTables) {
            const auto rows = d.Rows(QStringLiteral("SELECT pageno, path, ncell, pagetype FROM dbstat "
                                                    "WHERE name = '%1'")
                                         .arg(t));
            for (const QStringList& leaf : rows) {
                if (leaf[3] != "leaf") continue;
                bool lost = false;
                for (const QStringList& above : rows)
                    if (leaf[1].startsWith(above[1]) && above[0].toLongLong() > keep) lost = true;
                if (lost) out.kept[t] -= leaf[2].toLongLong();
            }
        }
        break;
    }
    case Kind::IndexKeyBitFlip: {
        // The first divider key (a ConfigId) in the interior root of the
        // weights' index gains a bit: the tree keeps its shape, so the quick
        // check passes, but lookups of some configurations find no weights.
        // The tables are untouched.
        const qint64 root = d.Number("SELECT rootpage FROM sqlite_schema WHERE name = 'tblWeights_ConfigId'");
        const qint64 base = pageAt(root);
        const auto cell = qint64(quint8(out.bytes[base + 12]) << 8 | quint8(out.bytes[base + 13]));
        const qint64 record = base + cell + 4 + 1; // past the child pointer and the payload size
        const qint64 key = record + quint8(out.bytes[record]); // past the record's header
        out.bytes[key] = char(out.bytes[key] ^ 0x40);
        break;
    }
    case Kind::RandomBytesInLeaf:
    case Kind::LeafBitFlip:
    case Kind::OutOfOrderRowId:
    case Kind::IndexedValueBitFlip: {
        // A leaf of tblWeights in the middle of the table, and its middle cell.
        const auto leaves = d.Rows("SELECT pageno FROM dbstat WHERE name = 'tblWeights' AND pagetype = 'leaf' "
                                   "ORDER BY path");
        const qint64 base = pageAt(leaves[leaves.size() / 2].first().toLongLong());
        const int cells = quint8(out.bytes[base + 3]) << 8 | quint8(out.bytes[base + 4]);
        const qint64 pointer = base + 8 + 2 * (cells / 2);
        const qint64 cell = base + (quint8(out.bytes[pointer]) << 8 | quint8(out.bytes[pointer + 1]));
        if (kind == Kind::RandomBytesInLeaf) {
            quint32 seed = 20261216;
            for (qint64 i = base + pageSize / 2; i < base + pageSize / 2 + 48; ++i) {
                seed = seed * 1103515245 + 12345;
                out.bytes[i] = char(seed >> 16);
            }
        } else if (kind == Kind::IndexedValueBitFlip) {
            // The row's ConfigId (its first column, one byte) gains or loses
            // the bit worth 4: the row now belongs to another configuration,
            // while the index still files it under the old one.
            qint64 at = cell;
            for (int varint = 0; varint < 2; ++varint) { // past the payload size and the row id
                while (quint8(out.bytes[at]) & 0x80) ++at;
                ++at;
            }
            const qint64 value = at + quint8(out.bytes[at]); // past the record's header
            out.bytes[value] = char(out.bytes[value] ^ 0x04);
        } else if (kind == Kind::LeafBitFlip) {
            out.bytes[cell] = char(out.bytes[cell] ^ 0x20); // the row's payload size
        } else {
            // The row id follows the payload size; its first byte gains a bit
            // worth 2048: one row now claims an id past every other.
            qint64 at = cell;
            while (quint8(out.bytes[at]) & 0x80) ++at;
            out.bytes[at + 1] = char(out.bytes[at + 1] | 0x10);
        }
        break;
    }
    case Kind::Freelist:
        // The free-page list now starts at a page in use: a page counted twice.
        out.bytes[32 + 3] = char(d.Number("SELECT rootpage FROM sqlite_schema WHERE name = 'tblWeights'"));
        out.bytes[36 + 3] = 1;
        break;
    case Kind::SchemaText: {
        // The statement that the file keeps for tblConfigs no longer parses.
        const qint64 at = out.bytes.indexOf("CREATE TABLE \"tblConfigs\"");
        out.bytes[at + 3] = 'X';
        out.salvageable = false;
        break;
    }
    case Kind::Header:
        out.bytes.replace(0, 16, QByteArray("Not a database!!"));
        out.salvageable = false;
        break;
    }
    return out;
}

} // namespace damage
