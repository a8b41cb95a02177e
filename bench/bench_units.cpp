// A unit switch on a large database (1,000 aircraft, 50 configurations each,
// 950,000 weight rows), beside the same ten statements in one transaction
// run by the sqlite3 shell on a copy of the same file, in turn.
#include "bench_fleet.h"
#include "calculator/app_state.h"
#include "calculator/units.h"
#include "database/aircraft_digest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ours = dir.filePath("ours.mdb"), shell = dir.filePath("shell.mdb");
    WriteFleet(ours, 1000, 50);
    QFile::copy(ours, shell);

    Pairs pairs;
    App().AppDatabase = Database::Open(ours);
    // As after the first start on the file: every aircraft has its digest,
    // which the switch renews with the figures.
    CreateDigestsIfNone();
    const int rounds = Rounds(5);
    for (int round = 0; round < rounds; ++round) {
        const bool toMetric = round % 2 == 0;
        QElapsedTimer t;
        t.start();
        toMetric ? ConvertToMetric() : ConvertToEnglish();
        const double oursMs = t.nsecsElapsed() / 1e6;

        // The converted figures are given back their typed form in the shell too.
        QString script =
            "BEGIN;\n" +
            (UnitConversionStatements(toMetric) + ConvertedFigureStatements()).join(";\n") +
            ";\nCOMMIT;\n";
        QProcess sqlite;
        t.restart();
        sqlite.start("sqlite3", {shell});
        sqlite.write(script.toUtf8());
        sqlite.closeWriteChannel();
        if (!sqlite.waitForFinished(600000) || sqlite.exitCode() != 0) {
            std::fprintf(stderr, "sqlite3 failed: %s\n", sqlite.readAllStandardError().constData());
            return 1;
        }
        pairs.Add(oursMs, t.nsecsElapsed() / 1e6);
    }
    App().AppDatabase.reset();
    std::printf(
        "\nUnit switch, 1,000 aircraft x 50 configurations (950,000 weight rows), %d rounds:\n",
        rounds);
    ReportRow("unit switch / sqlite3 shell", pairs, "ms", 1.1);
    return 0;
}
