#include "calculator/loading_computation.h"
#include "calculator/shared_helpers.h"

#include "calculator/number_text.h"

RowFigures ComputeRow(const SheetRowTexts& row) {
    RowFigures out;
    out.moment = row.moment;
    if (!TrimSpaces(row.description).isEmpty()) {
        const double m = LeadingNumber(row.weight) * LeadingNumber(row.arm);
        out.moment = m != 0 ? FormatMoment(m) : QString();
    }
    out.weight = LeadingNumber(row.weight);
    // The moment as shown, already rounded to two decimals; an overflowed
    // moment makes the total overflow too.
    out.shownMoment = ShownNumber(out.moment);
    return out;
}

const RowFigures& LoadingRowMemo::Of(int index, const SheetRowTexts& row) {
    if (rows_.size() <= index) rows_.resize(index + 1);
    std::optional<Kept>& kept = rows_[index];
    if (!kept || kept->texts != row) kept = Kept{row, ComputeRow(row)};
    return kept->figures;
}

LoadingTexts ComputeLoading(const QVector<SheetRowTexts>& rows, LoadingRowMemo* memo) {
    LoadingTexts out;
    out.moments.reserve(rows.size());
    double totalWeight = 0;
    double totalMoment = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const RowFigures computed = memo ? RowFigures() : ComputeRow(rows[i]);
        const RowFigures& row = memo ? memo->Of(i, rows[i]) : computed;
        out.moments << row.moment;
        totalWeight += row.weight;
        totalMoment += row.shownMoment;
    }
    out.totalWeight = FormatMoment(totalWeight);
    out.totalMoment = FormatMoment(totalMoment);
    if (totalWeight != 0) out.cg = FormatMoment(totalMoment / totalWeight);
    return out;
}
