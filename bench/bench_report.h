#pragma once
// The rows of the table that ./bench.sh prints at the end.
#include <QByteArray>
#include <cstdio>

// One row of the table ./bench.sh prints at the end: our figure, its floor
// measured in the same run, the unit, the goal for their ratio (0: none).
inline void ReportRow(const char* measure, double ours, double floor, const char* unit,
                      double goal) {
    const QByteArray path = qgetenv("BENCH_RESULTS");
    if (path.isEmpty()) return;
    if (FILE* f = std::fopen(path.constData(), "a")) {
        std::fprintf(f, "%s\t%.3f\t%.3f\t%s\t%.2f\n", measure, ours, floor, unit, goal);
        std::fclose(f);
    }
}
