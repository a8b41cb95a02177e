#include "calculator/loading_computation.h"
#include "calculator/shared_helpers.h"

#include "calculator/number_text.h"

LoadingTexts ComputeLoading(const QVector<SheetRowTexts>& rows) {
    LoadingTexts out;
    out.moments.reserve(rows.size());
    double totalWeight = 0;
    double totalMoment = 0;
    for (const SheetRowTexts& row : rows) {
        QString moment = row.moment;
        if (!TrimSpaces(row.description).isEmpty()) {
            const double m = LeadingNumber(row.weight) * LeadingNumber(row.arm);
            moment = m != 0 ? FormatMoment(m) : QString();
        }
        out.moments << moment;
        totalWeight += LeadingNumber(row.weight);
        // The sum of the moments as shown, already rounded to two decimals; an
        // overflowed moment makes the total overflow too.
        totalMoment += ShownNumber(moment);
    }
    out.totalWeight = FormatMoment(totalWeight);
    out.totalMoment = FormatMoment(totalMoment);
    if (totalWeight != 0) out.cg = FormatMoment(totalMoment / totalWeight);
    return out;
}
