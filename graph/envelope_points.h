#pragma once
// The stored envelope points of an aircraft (table Points) as the envelope
// editor reads and changes them. Every change is written at once.
#include <QVector>
#include <QtGlobal>

struct EnvelopePoint {
    qint32 id = 0;
    double arm = 0;
    double weight = 0;
};

// The aircraft's points in ascending arm.
QVector<EnvelopePoint> ListEnvelopePoints(qint32 aircraftId);
void AddEnvelopePoint(qint32 aircraftId, double arm, double weight);
// False when the point no longer exists.
bool UpdateEnvelopePoint(qint32 pointId, double arm, double weight);
bool DeleteEnvelopePoint(qint32 pointId);
// Deletes every point of the aircraft, all or nothing.
void DeleteAllEnvelopePoints(qint32 aircraftId);
// Replaces every point of the aircraft with the given ones (index 0 unused),
// all or nothing.
void ReplaceEnvelopePoints(qint32 aircraftId, const QVector<double>& arms,
                           const QVector<double>& weights);
// Deletes every point at exactly this arm whose weight differs, so that an
// arm carries one point.
void PruneSameArmPoints(qint32 aircraftId, double weight, double arm);
// The first point, in ascending arm, strictly within 3 % of the arm and of
// the weight; 0 when there is none.
qint32 PointNear(qint32 aircraftId, double arm, double weight);
