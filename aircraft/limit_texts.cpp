/*
 * Checks and converts the texts of the limits window. AuditLimitTexts checks the station maxima in
 * row order, then each combined limit that is not blank. It stops at the first problem and names
 * the box and index to focus. LimitsFromTexts turns passing texts into limits keyed by editor row,
 * LimitsOfStations re-keys them by stored station id, and LimitTextsFromLimits goes back from
 * stored limits to texts. RowTakesLimits is the single row rule that the checks and all three
 * conversions share, so a row without a description is ignored everywhere.
 */
#include "aircraft/limit_texts.h"

#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"

namespace {
QString Units(bool metric) { return metric ? QStringLiteral(" kg") : QStringLiteral(" lbs"); }

// What is wrong with a maximum weight typed for the owner; empty when it
// is none (where that is allowed) or a weight above 0.
QString WeightProblem(const QString& owner, const QString& text, bool mayBeEmpty, bool metric) {
    // Emptiness is judged on the trimmed text, while IsPlainNumber and LeadingNumber get the text
    // as typed.
    const QString typed = TrimSpaces(text);
    if (typed.isEmpty())
        return mayBeEmpty ? QString()
                          : owner + QStringLiteral(": the maximum weight must be entered.");
    if (!IsPlainNumber(text))
        return owner + QStringLiteral(": the maximum weight must be a plain number, not ") + typed +
               QLatin1Char('.');
    const double value = LeadingNumber(text);
    // A typed 0 or a negative number passes IsPlainNumber but fails here and gets the message
    // below. When the box may be empty, as for a station, the message adds that an empty box means
    // no limit.
    if (value > 0) return {};
    QString message = owner + QStringLiteral(": the maximum weight of ") + FormatGeneral(value) +
                      Units(metric) + QStringLiteral(" is not above 0") + Units(metric) +
                      QLatin1Char('.');
    if (mayBeEmpty)
        message += QStringLiteral(" Leave the box empty when the station has no limit.");
    return message;
}

// Only ticked rows that take limits are counted. For example, with rows {1, 3, 7} ticked and row
// 7's description cleared, the count is 2.
int StationsSummed(const CombinedLimitTexts& limit, const QStringList& descriptions) {
    int n = 0;
    for (int row : limit.rows)
        if (RowTakesLimits(descriptions, row)) ++n;
    return n;
}

LimitVerdict CombinedProblem(const LimitTexts& t, int k, const QStringList& descriptions,
                             bool metric) {
    const CombinedLimitTexts& limit = t.combined[k];
    const QString name = TrimSpaces(limit.name);
    // The name is checked first because every later message starts with it.
    if (name.isEmpty())
        return {QStringLiteral("Combined limit %1 has no name. Give it one, or clear it: empty "
                               "its maximum weight and untick its stations.")
                    .arg(k + 1),
                LimitBox::CombinedName, k};
    if (const QString problem = TextCharacterProblem(limit.name, ControlCharacters::Kept);
        !problem.isEmpty())
        return {QStringLiteral("The name of combined limit %1: ").arg(k + 1) + problem +
                    QLatin1Char('.'),
                LimitBox::CombinedName, k};
    // A name is compared, trimmed and without regard to case, only against earlier limits. So with
    // "Cabin" in box 1 and " cabin" in box 2, box 2 is the one reported.
    for (int earlier = 0; earlier < k; ++earlier)
        if (TrimSpaces(t.combined[earlier].name).compare(name, Qt::CaseInsensitive) == 0)
            return {QStringLiteral("Two combined limits are named ") + name +
                        QStringLiteral(". Give each its own name."),
                    LimitBox::CombinedName, k};
    if (QString problem = WeightProblem(name, limit.maxWeight, false, metric); !problem.isEmpty())
        return {problem, LimitBox::CombinedMax, k};
    if (StationsSummed(limit, descriptions) < 2)
        return {name + QStringLiteral(" must sum at least two stations. Tick them in its column."),
                LimitBox::CombinedStations, k};
    return {};
}
} // namespace

bool CombinedLimitTexts::IsBlank() const {
    // All three parts must be empty to count as blank. A limit with only its stations ticked is
    // therefore audited, and it fails for having no name.
    return TrimSpaces(name).isEmpty() && TrimSpaces(maxWeight).isEmpty() && rows.isEmpty();
}

bool RowTakesLimits(const QStringList& descriptions, int row) {
    // Row 0 and any row past the end of descriptions are excluded, so callers may pass any row
    // index.
    return row > 0 && row < descriptions.size() && !TrimSpaces(descriptions[row]).isEmpty();
}

LimitVerdict AuditLimitTexts(const LimitTexts& t, const QStringList& descriptions, bool metric) {
    for (int row = 0; row < t.stationMax.size(); ++row) {
        if (!RowTakesLimits(descriptions, row)) continue;
        const QString problem =
            WeightProblem(TrimSpaces(descriptions[row]), t.stationMax[row], true, metric);
        if (!problem.isEmpty()) return {problem, LimitBox::StationMax, row};
    }
    for (int k = 0; k < t.combined.size(); ++k) {
        if (t.combined[k].IsBlank()) continue;
        if (LimitVerdict v = CombinedProblem(t, k, descriptions, metric); !v.message.isEmpty())
            return v;
    }
    return {};
}

AircraftLimits LimitsFromTexts(const LimitTexts& t, const QStringList& descriptions) {
    AircraftLimits limits;
    for (int row = 0; row < t.stationMax.size(); ++row)
        if (RowTakesLimits(descriptions, row) && !TrimSpaces(t.stationMax[row]).isEmpty())
            limits.stationMax.insert(row, LeadingNumber(t.stationMax[row]));
    for (const CombinedLimitTexts& texts : t.combined) {
        if (texts.IsBlank()) continue;
        // The maximum is read with LeadingNumber with no further check, so this relies on
        // AuditLimitTexts having passed.
        CombinedLimit limit{TrimSpaces(texts.name), LeadingNumber(texts.maxWeight), {}};
        for (int row : texts.rows)
            if (RowTakesLimits(descriptions, row)) limit.stationIds << row;
        limits.combined << limit;
    }
    return limits;
}

AircraftLimits LimitsOfStations(const AircraftLimits& byRow, const QVector<qint32>& rowIds) {
    AircraftLimits limits;
    for (auto it = byRow.stationMax.cbegin(); it != byRow.stationMax.cend(); ++it)
        if (const qint32 id = rowIds.value(it.key())) limits.stationMax.insert(id, it.value());
    // The limit is taken by copy so its station list can be replaced with ids without touching
    // byRow.
    for (CombinedLimit limit : byRow.combined) {
        QVector<qint32> stations;
        for (qint32 row : limit.stationIds)
            if (const qint32 id = rowIds.value(row)) stations << id;
        limit.stationIds = stations;
        limits.combined << limit;
    }
    return limits;
}

LimitTexts LimitTextsFromLimits(const AircraftLimits& limits, const QVector<qint32>& rowIds) {
    // Weights are rounded to two decimals half-even before formatting, so the texts show what the
    // sheet compares against.
    auto shown = [](double weight) { return FormatGeneral(RoundHalfEven(weight, 2)); };
    LimitTexts t;
    // Both bounds apply because stationMax holds exactly kLimitRows entries while rowIds may be
    // longer.
    for (int row = 0; row < rowIds.size() && row < kLimitRows; ++row)
        if (limits.stationMax.contains(rowIds[row]))
            t.stationMax[row] = shown(limits.stationMax.value(rowIds[row]));
    // The default blank boxes are cleared so stored limits come first. The list is then padded
    // back to at least kCombinedLimitBoxes, and more stored limits than that are all kept.
    t.combined.clear();
    for (const CombinedLimit& limit : limits.combined) {
        CombinedLimitTexts texts{limit.name, shown(limit.maxWeight), {}};
        for (int row = 0; row < rowIds.size() && row < kLimitRows; ++row)
            if (limit.stationIds.contains(rowIds[row])) texts.rows << row;
        t.combined << texts;
    }
    while (t.combined.size() < kCombinedLimitBoxes) t.combined << CombinedLimitTexts{};
    return t;
}
