#pragma once
// The CG envelope: loaded from the aircraft's stored points and limits into
// the shared lists and graph extents, and judged against the sheet's totals.
#include "database/db_engine.h"

#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <optional>

// Builds EnvelopeArms/EnvelopeWeights and the graph extents for CurrentAircraftId,
// and records what they were read from.
void LoadEnvelope();
// The aircraft's envelope points, ordered by arm, then weight.
Recordset ReadEnvelopePoints(qint32 aircraftId);
// LoadEnvelope, unless the aircraft and the database are unchanged since the
// last read: a keystroke on the sheet does not read the database.
void LoadEnvelopeIfChanged();
void SetEnvelopeFirstPoint();
void SetEnvelopeLastPoint(int k);
// The aircraft's basic empty weight in single precision; 0 when it does not exist.
float GetBasicEmptyWeight(qint32 aircraftId);
// Empties the envelope to two zero points, read from nothing.
void ClearEnvelope();

// The maximum permitted weight at CG arm x: linear interpolation along the
// polyline, the first increasing interval [a0, a1) holding x deciding; an
// arm of 0 ends the polyline. 0 when no interval holds x.
double EnvelopeMaxWeightAt(double x, const QVector<double>& arms, const QVector<double>& weights);

// The last arm of the polyline, the one before the ending 0: its aft end.
double EnvelopeAftArm(const QVector<double>& arms);

struct EnvelopeVerdict {
    bool overweight = false; // above the maximum take-off weight
    bool cgOutside = false;  // judged whatever the weight: an overweight sheet shows both
};

EnvelopeVerdict JudgeEnvelope(double cgArm, double totalWeight, double maxTakeOffWeight,
                              const QVector<double>& arms, const QVector<double>& weights);

// The utility-category envelope: a second polyline of (arm, maximum weight)
// points in tblUtilityPoints, judged with the same algorithm. Unlike the
// normal envelope it takes no end points from the CG limits: the pilot's
// points are the whole of it. Both lists end with an arm of 0 and are empty
// when the aircraft has no utility points.
// `ids`, when asked for, receives the points' IDs in the same order.
void ReadUtilityEnvelope(qint32 aircraftId, QVector<double>& arms, QVector<double>& weights,
                         QVector<qint32>* ids = nullptr);
void CreateUtilityEnvelopeTable();
// Whether a point is within an envelope by the same algorithm as the CG
// warning: under the maximum weight at its CG, the aft end excluded.
bool WithinEnvelope(double cgArm, double weight, const QVector<double>& arms,
                    const QVector<double>& weights);
// The sheet's and the page's words for the utility category: the take-off,
// and the landing when there is one ("Take-off within, landing outside the
// utility category").
QString UtilityCategoryWords(bool takeOffWithin, std::optional<bool> landingWithin);
QStringList UtilityEnvelopeConversionStatements(bool toMetric);
