// Start-up as a whole process, up to the main window shown with an aircraft
// on the sheet, then quit: Ballastra (through startup_probe) beside a plain
// Qt program that shows the same content (equal_window), with the splash
// window and without it; Ballastra on 10,000 aircraft x 20 configurations
// beside one aircraft x 20, both after a clean close; and Ballastra on the
// large file after an unclean close beside the sqlite3 shell's full check of
// the same file. Wall time and peak memory; each round runs every program in
// turn. Beside the wall clock, the instructions of Ballastra's start-up and of
// the equal window, counted under callgrind.
#include "bench_fleet.h"
#include "instruction_count.h"
#include "salvage/database_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
struct Sample {
    double wallMs = 0, peakMb = 0;
};

// Runs the command in the folder, its output dropped; false when it failed.
bool RunOnce(const QStringList& command, const QString& folder, Sample* sample) {
    std::vector<QByteArray> words;
    for (const QString& word : command) words.push_back(QFile::encodeName(word));
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(QFile::encodeName(folder).constData()) != 0) _exit(127);
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return false;
    clock_gettime(CLOCK_MONOTONIC, &end);
    sample->wallMs = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    sample->peakMb = usage.ru_maxrss / 1024.0;
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) std::fprintf(stderr, "%s failed in %s\n", argv[0], qPrintable(folder));
    return ok;
}

// The next start finds no record of a clean close, as after a crash.
void ForgetCleanClose(const QString& databasePath) {
    QFile record(LockFileFor(databasePath));
    if (record.open(QIODevice::ReadWrite)) record.resize(0);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QStringList probe = {here + "/startup_probe"};
    const QStringList equal = {here + "/equal_window"};
    const QStringList equalWithSplash = {here + "/equal_window", "--splash"};
    QTemporaryDir dir;
    const QString one = MakeFleetFolder(dir.path(), "one", 1, 20);
    const QString fleet = MakeFleetFolder(dir.path(), "fleet", 10000, 20);
    const QString fleetFile = fleet + "/Files/wb.mdb";
    const QStringList fullCheck = {"sqlite3", fleetFile, "PRAGMA integrity_check"};

    Sample s;
    // The first start of each upgrades its file and closes it cleanly, as a
    // pilot's first start does; the runs measured are the starts after.
    for (const QString& folder : {one, fleet})
        if (!RunOnce(probe, folder, &s)) return 1;
    Pairs wall, memory, wallNoSplash, fleetOverOne, unclean;
    const int rounds = Rounds(9);
    for (int round = 0; round < rounds; ++round) {
        Sample ours, floor, floorNoSplash, large, uncleanStart, check;
        if (!RunOnce(probe, one, &ours) || !RunOnce(equalWithSplash, one, &floor) ||
            !RunOnce(equal, one, &floorNoSplash) || !RunOnce(probe, fleet, &large))
            return 1;
        ForgetCleanClose(fleetFile);
        if (!RunOnce(probe, fleet, &uncleanStart) || !RunOnce(fullCheck, dir.path(), &check))
            return 1;
        wall.Add(ours.wallMs, floor.wallMs);
        memory.Add(ours.peakMb, floor.peakMb);
        wallNoSplash.Add(ours.wallMs, floorNoSplash.wallMs);
        fleetOverOne.Add(large.wallMs, ours.wallMs);
        unclean.Add(uncleanStart.wallMs, check.wallMs);
    }
    // The same starts under callgrind, in turn: their instructions do not
    // move with the machine's load, and hardly from one run to the next, so
    // a few rounds do.
    Pairs instructions, instructionsNoSplash;
    if (CanCountInstructions()) {
        for (int round = 0; round < std::min(rounds, 3); ++round) {
            const double ours = InstructionsOfRun(probe, one);
            const double floor = InstructionsOfRun(equalWithSplash, one);
            const double floorNoSplash = InstructionsOfRun(equal, one);
            if (ours <= 0 || floor <= 0 || floorNoSplash <= 0) return 1;
            instructions.Add(ours, floor);
            instructionsNoSplash.Add(ours, floorNoSplash);
        }
    }
    std::printf("\nStart-up to the shown main window, then quit; medians of %d rounds:\n", rounds);
    // The equal window reads the same rows of the same file and draws the
    // same graph, shows a sheet of the same cells, menus and splash window,
    // and quits at the same first paint; it has no upgrade check, digest,
    // lock file or background check of the file, which are ours.
    ReportRow("start-up / equal window with splash", wall, "ms", 1.05, instructions);
    ReportRow("peak memory / equal window with splash", memory, "MB", 1.15);
    ReportRow("start-up / equal window, no splash", wallNoSplash, "ms", 0, instructionsNoSplash);
    // The same start on one aircraft of the same rows: all that differs is
    // the number of aircraft and configurations in the file.
    ReportRow("start-up, 10,000x20 / 1x20 aircraft", fleetOverOne, "ms", 1.2);
    // The sqlite3 shell's check of every page and index of the same file,
    // which an unclean start must make before it shows the file.
    ReportRow("unclean start-up, 10,000x20 / integrity_check", unclean, "ms", 1.2);
    return 0;
}
