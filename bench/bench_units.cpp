// A unit switch on a large database (1,000 aircraft, 50 configurations each,
// 950,000 weight rows), beside the same ten statements in one transaction
// run by the sqlite3 shell on a copy of the same file. Prints both medians
// and their ratio.
#include "bench_fleet.h"
#include "calculator/app_state.h"
#include "calculator/units.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ours = dir.filePath("ours.mdb"), shell = dir.filePath("shell.mdb");
    WriteFleet(ours, 1000, 50);
    QFile::copy(ours, shell);

    std::vector<double> ourTimes, shellTimes;
    App().AppDatabase = Database::Open(ours);
    const int runs = 5;
    for (int run = 0; run < runs; ++run) {
        const bool toMetric = run % 2 == 0;
        QElapsedTimer t;
        t.start();
        toMetric ? ConvertToMetric() : ConvertToEnglish();
        ourTimes.push_back(t.nsecsElapsed() / 1e6);

        QString script =
            "BEGIN;\n" + UnitConversionStatements(toMetric).join(";\n") + ";\nCOMMIT;\n";
        QProcess sqlite;
        t.restart();
        sqlite.start("sqlite3", {shell});
        sqlite.write(script.toUtf8());
        sqlite.closeWriteChannel();
        if (!sqlite.waitForFinished(600000) || sqlite.exitCode() != 0) {
            std::fprintf(stderr, "sqlite3 failed: %s\n", sqlite.readAllStandardError().constData());
            return 1;
        }
        shellTimes.push_back(t.nsecsElapsed() / 1e6);
    }
    App().AppDatabase.reset();
    const double oursMs = Median(ourTimes), shellMs = Median(shellTimes);
    std::printf(
        "\nUnit switch, 1,000 aircraft x 50 configurations (950,000 weight rows), medians of %d:\n",
        runs);
    std::printf("  %-28s %10.1f ms\n", "Ballastra", oursMs);
    std::printf("  %-28s %10.1f ms\n", "sqlite3 shell, same file", shellMs);
    std::printf("  %-28s %10.2fx (goal: at most 1.10x)\n", "ratio", oursMs / shellMs);
    ReportRow("unit switch / sqlite3 shell", oursMs, shellMs, "ms", 1.1);
    return 0;
}
