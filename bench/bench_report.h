#pragma once
// The rows of the table that ./bench.sh prints at the end. A measure and its
// floor are sampled in turn, A B A B, over several rounds: a busy moment of
// the machine then slows both sides of a pair, and the ratio of each pair
// holds. A row shows both medians and the median of the pairs' ratios with
// their spread.
#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <vector>

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Rounds of sampling: BENCH_ROUNDS when set (a quick look), else the default.
inline int Rounds(int usual) {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("BENCH_ROUNDS", &ok);
    return ok && asked > 0 ? asked : usual;
}

// One sample of a measure and one of its floor a round, taken in turn.
class Pairs {
public:
    void Add(double ours, double floor) {
        ours_.push_back(ours);
        floor_.push_back(floor);
    }
    double Ours() const { return Median(ours_); }
    double Floor() const { return Median(floor_); }
    std::vector<double> Ratios() const {
        std::vector<double> r;
        for (std::size_t i = 0; i < ours_.size(); ++i)
            if (floor_[i] > 0) r.push_back(ours_[i] / floor_[i]);
        return r;
    }

private:
    std::vector<double> ours_, floor_;
};

// Samples the measure, then its floor, `rounds` times over.
template <class Ours, class Floor> Pairs Alternate(int rounds, Ours ours, Floor floor) {
    Pairs pairs;
    for (int round = 0; round < rounds; ++round) {
        const double a = ours();
        const double b = floor();
        pairs.Add(a, b);
    }
    return pairs;
}

// The median of the pairs' ratios with the lowest and highest; zeros when
// there are none.
struct Spread {
    double median = 0, low = 0, high = 0;
};
inline Spread RatioSpread(const Pairs& pairs) {
    const std::vector<double> ratios = pairs.Ratios();
    if (ratios.empty()) return {};
    return {Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
            *std::max_element(ratios.begin(), ratios.end())};
}

// Prints the row, and adds it to the table ./bench.sh prints at the end:
// both medians, the unit, the goal for the ratio (0: none), the pairs'
// ratios (median, lowest, highest), and where instructions were counted
// (callgrind), their medians and ratios too. The goal is judged on the
// instruction ratio where there is one: it does not move with the machine's
// load, while the wall clock's does.
inline void ReportRow(const char* measure, const Pairs& pairs, const char* unit, double goal,
                      const Pairs& instructions = Pairs()) {
    const Spread wall = RatioSpread(pairs), counted = RatioSpread(instructions);
    std::printf("  %-44s %10.3f %-2s %10.3f %-2s %6.2fx (%.2f-%.2f)", measure, pairs.Ours(), unit,
                pairs.Floor(), unit, wall.median, wall.low, wall.high);
    if (counted.median > 0)
        std::printf("  instructions %.1f M / %.1f M = %.3fx (%.3f-%.3f)", instructions.Ours() / 1e6,
                    instructions.Floor() / 1e6, counted.median, counted.low, counted.high);
    std::printf("\n");
    std::fflush(stdout);
    const QByteArray path = qgetenv("BENCH_RESULTS");
    if (path.isEmpty()) return;
    if (FILE* f = std::fopen(path.constData(), "a")) {
        std::fprintf(
            f, "%s\t%.3f\t%.3f\t%s\t%.2f\t%.3f\t%.3f\t%.3f\t%.0f\t%.0f\t%.3f\t%.3f\t%.3f\n",
            measure, pairs.Ours(), pairs.Floor(), unit, goal, wall.median, wall.low, wall.high,
            instructions.Ours(), instructions.Floor(), counted.median, counted.low, counted.high);
        std::fclose(f);
    }
}
