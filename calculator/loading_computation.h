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
};

struct LoadingTexts {
    QVector<QString> moments; // one per row; unchanged for rows without description
    QString totalWeight;
    QString totalMoment;
    std::optional<QString> cg; // none when the total weight is zero: the CG text stays
};

// Moments of described rows (weight × arm, empty when zero), the sum of the
// weights, the sum of the shown moments, and the CG, in the moment format.
LoadingTexts ComputeLoading(const QVector<SheetRowTexts>& rows);
