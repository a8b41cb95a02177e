#include "graph/envelope_points.h"

#include "calculator/app_state.h"

namespace {
Database& Db() { return *App().AppDatabase; }

Recordset PointById(qint32 pointId) {
    return Db().Select(QStringLiteral("Select * from Points where ID = ") +
                       QString::number(pointId));
}

void DeleteAll(qint32 aircraftId) {
    Db().Execute(QStringLiteral("DELETE FROM Points where ACID = ") + QString::number(aircraftId));
}
} // namespace

QVector<EnvelopePoint> ListEnvelopePoints(qint32 aircraftId) {
    QVector<EnvelopePoint> points;
    for (Recordset rs =
             Db().Select(QStringLiteral("Select * from Points where AcID = ") +
                         QString::number(aircraftId) + QStringLiteral(" Order by InchesAft"));
         !rs.Eof(); rs.MoveNext())
        points.push_back({rs.Long("ID"), rs.Double("InchesAft"), rs.Double("Weight")});
    return points;
}

void AddEnvelopePoint(qint32 aircraftId, double arm, double weight) {
    Db().AppendRow(QStringLiteral("Points"),
                   {{"AcId", aircraftId}, {"InchesAft", arm}, {"Weight", weight}});
}

bool UpdateEnvelopePoint(qint32 pointId, double arm, double weight) {
    if (PointById(pointId).IsEmpty()) return false;
    // The point's ID is its row id.
    Db().EditRow(QStringLiteral("Points"), pointId, {{"InchesAft", arm}, {"Weight", weight}});
    return true;
}

bool DeleteEnvelopePoint(qint32 pointId) {
    if (PointById(pointId).IsEmpty()) return false;
    Db().Execute(QStringLiteral("DELETE FROM Points WHERE ID = ") + QString::number(pointId));
    return true;
}

void DeleteAllEnvelopePoints(qint32 aircraftId) {
    Transaction tx = Db().BeginTransaction();
    DeleteAll(aircraftId);
    tx.Commit();
}

void ReplaceEnvelopePoints(qint32 aircraftId, const QVector<double>& arms,
                           const QVector<double>& weights) {
    Transaction tx = Db().BeginTransaction();
    DeleteAll(aircraftId);
    for (int i = 1; i < arms.size() && i < weights.size(); ++i)
        AddEnvelopePoint(aircraftId, arms[i], weights[i]);
    tx.Commit();
}

void PruneSameArmPoints(qint32 aircraftId, double weight, double arm) {
    for (const EnvelopePoint& p : ListEnvelopePoints(aircraftId))
        if (p.arm == arm && p.weight != weight) DeleteEnvelopePoint(p.id);
}

qint32 PointNear(qint32 aircraftId, double arm, double weight) {
    for (const EnvelopePoint& p : ListEnvelopePoints(aircraftId))
        if (0.97 * arm < p.arm && p.arm < 1.03 * arm && 0.97 * weight < p.weight &&
            p.weight < 1.03 * weight)
            return p.id;
    return 0;
}
