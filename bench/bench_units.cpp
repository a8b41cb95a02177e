// A unit switch as the pilot makes it on a large database (10,000 aircraft,
// 20 configurations each, 3.8 million weight rows, every table of flight
// data, limits, utility envelope and trip fuel filled): Units → Metric or
// English chosen in a running Ballastra, up to the reloaded and repainted
// sheet. Its floor is the sqlite3 shell running the same conversion
// statements and the record of the new unit system in one transaction on a
// copy of the same file: the conversion that the switch cannot do without,
// and nothing of ours (no digests, no dialog, no reload of the sheet). The
// two are sampled in turn, each round switching the other way.
#include "calculator/units.h"
#include "running_ballastra.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace {
// Milliseconds from the menu entry to the repainted sheet.
double SwitchMs(frmMain& window, bool toMetric) {
    QAction* entry = window.findChild<QAction*>(toMetric ? "mnuMetric" : "mnuEnglish");
    QElapsedTimer t;
    t.start();
    entry->trigger();
    window.repaint();
    return t.nsecsElapsed() / 1e6;
}

// Milliseconds the shell takes for the same statements, started and ended
// as a process of its own; -1 when it fails.
double ShellMs(const QString& file, bool toMetric) {
    const QString script = "BEGIN;\n" + UnitSwitchStatements(toMetric).join(";\n") + ";\nCOMMIT;\n";
    QProcess sqlite;
    QElapsedTimer t;
    t.start();
    sqlite.start("sqlite3", {file});
    sqlite.write(script.toUtf8());
    sqlite.closeWriteChannel();
    if (!sqlite.waitForFinished(600000) || sqlite.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", sqlite.readAllStandardError().constData());
        return -1;
    }
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const FleetFolder fleet(10000, 20);
    RunningBallastra ballastra(fleet);
    if (!ballastra.window) {
        std::fprintf(stderr, "the main window did not open\n");
        return 1;
    }
    // The checks after the start have ended (RunningBallastra waits for
    // them), as for a pilot who has looked at the sheet for a while.
    frmMain& window = *ballastra.window;
    // The copy holds what the start wrote (digests, the record of the units).
    const QString shell = QDir(fleet.Path()).filePath("shell.mdb");
    if (!QFile::copy(QDir(fleet.Path()).filePath("Files/wb.mdb"), shell)) return 1;

    Pairs pairs;
    const int rounds = Rounds(3);
    for (int round = 0; round < rounds; ++round) {
        const bool toMetric = round % 2 == 0;
        const double oursMs = SwitchMs(window, toMetric);
        const double shellMs = ShellMs(shell, toMetric);
        if (shellMs < 0) return 1;
        pairs.Add(oursMs, shellMs);
    }
    std::printf("\nUnit switch, 10,000 aircraft x 20 configurations (3,800,000 weight rows), "
                "every table filled, %d rounds:\n",
                rounds);
    ReportRow("unit switch / sqlite3 shell", pairs, "ms", 1.1);
    return 0;
}
