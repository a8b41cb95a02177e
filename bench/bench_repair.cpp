// Mendabase's repair of a healthy database of about 100 MB (backup copy,
// compaction, integrity check of the copy, renames) beside its floor: the
// engine's own VACUUM INTO, PRAGMA integrity_check of the copy, and one file
// copy of the same file, in turn.
#include "bench_report.h"
#include "repair/repair_database.h"
#include "repair/repair_prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {
class Silent final : public mendabase::Prompter {
public:
    mendabase::Answer Message(const QString&, const QString&, mendabase::Icon,
                              mendabase::Buttons) override {
        return mendabase::Answer::Ok;
    }
    QString OpenFile(const QString&) override { return {}; }
};

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
    return false;
}

// About 100 MB: 6,000 aircraft with 18 stations and 50 configurations each.
bool MakeDatabase(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const bool ok = Exec(
        db, "CREATE TABLE aircraft(ID INTEGER PRIMARY KEY AUTOINCREMENT, N_number TEXT(8), AC_Type "
            "TEXT(50), "
            "BasicEmptyWeight DOUBLE);"
            "CREATE TABLE tblArms(Id INTEGER PRIMARY KEY AUTOINCREMENT, AcId LONG, IsFuel BOOLEAN, "
            "Arm DOUBLE, "
            "Description TEXT(50));"
            "CREATE TABLE tblConfigs(Id INTEGER PRIMARY KEY AUTOINCREMENT, AcId LONG, \"Desc\" "
            "TEXT(100));"
            "CREATE TABLE tblWeights(ConfigId LONG, ArmID LONG, Weight SINGLE);"
            "CREATE TABLE Points(ID INTEGER PRIMARY KEY AUTOINCREMENT, AcId LONG, InchesAft "
            "DOUBLE, Weight DOUBLE);"
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
            "INSERT INTO aircraft(N_number, AC_Type, BasicEmptyWeight) SELECT 'N' || i, 'Type ' || "
            "i, 1500 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 18) "
            "INSERT INTO tblArms(AcId, IsFuel, Arm, Description) SELECT a.ID, 0, 30 + n.i, "
            "'Station ' || n.i "
            "FROM aircraft a, n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) "
            "INSERT INTO Points(AcId, InchesAft, Weight) SELECT a.ID, 35 + n.i, 1500 + 100 * n.i "
            "FROM aircraft a, n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
            "INSERT INTO tblConfigs(AcId, \"Desc\") SELECT a.ID, 'Configuration ' || n.i FROM "
            "aircraft a, n;"
            "INSERT INTO tblWeights(ConfigId, ArmID, Weight) SELECT c.Id, s.Id, 100 + s.Id % 7 "
            "FROM tblConfigs c JOIN tblArms s ON s.AcId = c.AcId;"
            "COMMIT;");
    sqlite3_close(db);
    return ok;
}

// The engine's own compaction into a new file, then the full check of that
// copy: what a repair must do at the least.
bool VacuumIntoAndCheck(const QString& source, const QString& target) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(source).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool ok = Exec(db, QStringLiteral("VACUUM INTO '%1'").arg(target).toUtf8().constData());
    sqlite3_close(db);
    sqlite3* copy = nullptr;
    sqlite3_open_v2(QFile::encodeName(target).constData(), &copy, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &check, nullptr);
    ok = ok && sqlite3_step(check) == SQLITE_ROW &&
         QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_close(copy);
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Silent silent;
    mendabase::SetPrompter(&silent);
    QTemporaryDir dir;
    const QString healthy = dir.filePath("healthy.mdb");
    if (!MakeDatabase(healthy)) return 1;
    const double megabytes = QFileInfo(healthy).size() / 1e6;
    QDir::setCurrent(dir.path());

    Pairs pairs;
    const int rounds = Rounds(5);
    for (int round = 0; round < rounds; ++round) {
        for (const QString& f : QDir().entryList({"Backup*.mdb", "wb.mdb", "floor*.mdb"}))
            QFile::remove(f);
        QFile::copy(healthy, "wb.mdb");
        QElapsedTimer t;
        t.start();
        if (!mendabase::RepairSelectedDatabase("wb.mdb")) return 1;
        const double oursMs = t.nsecsElapsed() / 1e6;

        t.restart();
        QFile::copy(healthy, "floor-copy.mdb");
        if (!VacuumIntoAndCheck(healthy, "floor-vacuum.mdb")) return 1;
        pairs.Add(oursMs, t.nsecsElapsed() / 1e6);
    }
    std::printf("\nRepair of a healthy %.0f MB database, %d rounds:\n", megabytes, rounds);
    ReportRow("repair of 100 MB / VACUUM INTO, check, copy", pairs, "ms", 1.1);
    return 0;
}
