#pragma once
// The stored envelope points of an aircraft as the envelope editor reads and
// changes them: the normal category's (table Points) or the utility
// category's (tblUtilityPoints, laid out alike). Every change is written at
// once.
#include <QVector>
#include <QtGlobal>
#include <optional>

// A point typed as a moment carries it (moment/1000, as typed) and is
// stored at its derived arm (ArmOfMoment).
struct EnvelopePoint {
    qint32 id = 0;
    double arm = 0;
    double weight = 0;
    std::optional<double> moment;
};

enum class EnvelopeCategory { Normal, Utility };

// The aircraft's points in ascending arm.
QVector<EnvelopePoint> ListEnvelopePoints(qint32 aircraftId,
                                          EnvelopeCategory category = EnvelopeCategory::Normal);
// A moment, when given, is kept with the point; the arm given is its derived arm.
void AddEnvelopePoint(qint32 aircraftId, double arm, double weight,
                      EnvelopeCategory category = EnvelopeCategory::Normal,
                      std::optional<double> moment = std::nullopt);
// False when the point no longer exists. A point updated without a moment
// loses the one it had.
bool UpdateEnvelopePoint(qint32 pointId, double arm, double weight,
                         EnvelopeCategory category = EnvelopeCategory::Normal,
                         std::optional<double> moment = std::nullopt);
bool DeleteEnvelopePoint(qint32 pointId, EnvelopeCategory category = EnvelopeCategory::Normal);
// Deletes every point of the aircraft, all or nothing.
void DeleteAllEnvelopePoints(qint32 aircraftId,
                             EnvelopeCategory category = EnvelopeCategory::Normal);
// Replaces every point of the aircraft with the given ones (index 0 unused),
// all or nothing; moments, when given, alongside.
void ReplaceEnvelopePoints(qint32 aircraftId, const QVector<double>& arms,
                           const QVector<double>& weights,
                           EnvelopeCategory category = EnvelopeCategory::Normal,
                           const QVector<std::optional<double>>& moments = {});
// Deletes every point at exactly this arm whose weight differs, so that an
// arm carries one point.
void PruneSameArmPoints(qint32 aircraftId, double weight, double arm,
                        EnvelopeCategory category = EnvelopeCategory::Normal);
// The first point, in ascending arm, strictly within 3 % of the arm and of
// the weight; 0 when there is none.
qint32 PointNear(qint32 aircraftId, double arm, double weight,
                 EnvelopeCategory category = EnvelopeCategory::Normal);
