// Memory as whole processes, after a clean close: Ballastra (through
// memory_probe) started on 10,000 aircraft x 20 configurations beside the
// same program started on one aircraft x 20, each left running until the
// check of the database behind its window has reported. The peak is the
// most the process held from its start to that report; the memory kept is
// what it holds once the window has taken the report, which is what the
// rest of the run carries. Each round runs both in turn.
#include "bench_fleet.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kNoBackgroundCheck = 3; // memory_probe: the start checked the file in full

struct Sample {
    double peakMb = 0, keptMb = 0;
};

// Runs the probe in the folder; false when it failed or, unless `first`,
// when no check ran behind the window.
bool RunProbe(const QString& probe, const QString& folder, bool first, Sample* sample) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(probe, {});
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "memory_probe did not finish in %s\n", qPrintable(folder));
        return false;
    }
    if (first && process.exitCode() == kNoBackgroundCheck) return true;
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (process.exitCode() != 0 || figures.size() != 2) {
        std::fprintf(stderr, "memory_probe failed in %s (status %d)\n", qPrintable(folder),
                     process.exitCode());
        return false;
    }
    sample->peakMb = figures[0].toDouble() / 1024;
    sample->keptMb = figures[1].toDouble() / 1024;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString probe = QCoreApplication::applicationDirPath() + "/memory_probe";
    QTemporaryDir dir;
    const QString one = MakeFleetFolder(dir.path(), "one", 1, 20);
    const QString fleet = MakeFleetFolder(dir.path(), "fleet", 10000, 20);

    // The first start of each upgrades its file, checks it in full before
    // the window shows and closes it cleanly, as a pilot's first start does;
    // the starts measured are the ones after, with the check behind the window.
    Sample s;
    for (const QString& folder : {one, fleet})
        if (!RunProbe(probe, folder, true, &s)) return 1;
    // Both floors are the same program, started the same way, on the
    // one-aircraft file: what differs is the file, and nothing else. Each
    // round runs the large file, then the small one.
    Pairs peak, kept;
    const int rounds = Rounds(3); // memory does not move with the machine's load
    for (int round = 0; round < rounds; ++round) {
        Sample large, small;
        if (!RunProbe(probe, fleet, false, &large) || !RunProbe(probe, one, false, &small))
            return 1;
        peak.Add(large.peakMb, small.peakMb);
        kept.Add(large.keptMb, small.keptMb);
    }
    std::printf("\nMemory of a start after a clean close, up to the report of the check behind "
                "the window; medians of %d rounds:\n",
                rounds);
    // Floor of the peak: the same start-up, window and splash, the same check
    // behind the window of every page of its file, and the same handling of
    // its report, up to the same moment.
    ReportRow("peak memory at start-up, 10,000x20 / 1x20", peak, "MB", 1.25);
    // Floor of the memory kept: the same process once its window has taken
    // the same check's report, holding the same sheet, window and connection.
    ReportRow("memory kept after the background check, 10,000x20 / 1x20", kept, "MB", 1.25);
    return 0;
}
