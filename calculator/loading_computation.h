#pragma once
// The weight-and-balance arithmetic of the loading sheet. It works on the
// texts the sheet shows, so the totals are exactly what the pilot sees.
#include <QString>
#include <QVector>
#include <optional>

constexpr int kSheetRows = 19;

struct SheetRowTexts {
    QString description;
    QString weight; // the weight box
    QString arm;    // the arm label
    QString moment; // the moment label as shown now
    friend bool operator==(const SheetRowTexts&, const SheetRowTexts&) = default;
};

// What a row adds to the sheet: its moment text, and its weight and moment
// as the totals count them. They follow from the row's texts alone.
struct RowFigures {
    QString moment;
    double weight = 0;
    double shownMoment = 0;
};
RowFigures ComputeRow(const SheetRowTexts& row);

// The figures of each row as last computed, by the row's texts: a key
// changes one row, and the sheet is computed whole at every key.
class LoadingRowMemo {
public:
    const RowFigures& Of(int index, const SheetRowTexts& row);

private:
    struct Kept {
        SheetRowTexts texts;
        RowFigures figures;
    };
    QVector<std::optional<Kept>> rows_;
};

struct LoadingTexts {
    QVector<QString> moments; // one per row; unchanged for rows without description
    QString totalWeight;
    QString totalMoment;
    std::optional<QString> cg; // none when the total weight is zero: the CG text stays
};

// Moments of described rows (weight × arm, empty when zero), the sum of the
// weights, the sum of the shown moments, and the CG, in the moment format.
// The rows' figures are taken from the memo where it has them.
LoadingTexts ComputeLoading(const QVector<SheetRowTexts>& rows, LoadingRowMemo* memo = nullptr);
