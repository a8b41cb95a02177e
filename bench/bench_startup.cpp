// Start-up as a whole process, up to the main window shown with an aircraft
// on the sheet, then quit: Ballastra (through startup_probe) with one
// aircraft and with 1,000 aircraft x 50 configurations, beside a minimal Qt
// Widgets program (minimal_window). Wall time and peak memory; each round
// starts every program in turn.
#include "bench_fleet.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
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

// Runs the program in the folder; false when it failed.
bool RunOnce(const QString& program, const QString& folder, Sample* sample) {
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(QFile::encodeName(folder).constData()) != 0) _exit(127);
        const QByteArray path = QFile::encodeName(program);
        execl(path.constData(), path.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return false;
    clock_gettime(CLOCK_MONOTONIC, &end);
    sample->wallMs = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    sample->peakMb = usage.ru_maxrss / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString MakeFolder(const QTemporaryDir& dir, const QString& name, int aircraft,
                   int configurations) {
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder + "/Files");
    WriteFleet(folder + "/Files/wb.mdb", aircraft, configurations);
    WriteDefaultAircraft(folder + "/Files", (aircraft + 1) / 2);
    return folder;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString probe = here + "/startup_probe", minimal = here + "/minimal_window";
    QTemporaryDir dir;
    const QString one = MakeFolder(dir, "one", 1, 50);
    const QString fleet = MakeFolder(dir, "fleet", 1000, 50);

    Sample s;
    // The first start of each upgrades its file and closes it cleanly, as a
    // pilot's first start does; the runs measured are the starts after.
    for (const QString& folder : {one, fleet})
        if (!RunOnce(probe, folder, &s)) {
            std::fprintf(stderr, "startup_probe failed in %s\n", qPrintable(folder));
            return 1;
        }
    Pairs wall, memory, fleetOverOne;
    const int rounds = Rounds(9);
    for (int round = 0; round < rounds; ++round) {
        Sample floor, ours, large;
        if (!RunOnce(probe, one, &ours) || !RunOnce(minimal, dir.path(), &floor) ||
            !RunOnce(probe, fleet, &large))
            return 1;
        wall.Add(ours.wallMs, floor.wallMs);
        memory.Add(ours.peakMb, floor.peakMb);
        fleetOverOne.Add(large.wallMs, ours.wallMs);
    }
    std::printf("\nStart-up to the shown main window, then quit; medians of %d rounds:\n", rounds);
    ReportRow("start-up wall time, 1 aircraft", wall, "ms", 1.25);
    ReportRow("start-up peak memory, 1 aircraft", memory, "MB", 1.25);
    ReportRow("start-up, 1,000x50 / 1 aircraft", fleetOverOne, "ms", 1.2);
    return 0;
}
