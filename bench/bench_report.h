#pragma once
// The rows of the table that ./bench.sh prints at the end, and the median
// every benchmark reports.
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <vector>

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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
