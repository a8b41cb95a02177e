/*
 * Reads and writes an aircraft's envelope points for either category, together with the moments
 * kept for points typed as moment/1000. Each public change opens an AircraftWrite on the point's
 * aircraft, makes its database edits and then commits. The moments are stored apart from the point
 * rows and keyed by point ID, so every add, update or delete also writes the moment store. Points
 * are found by their row ID, which AppendRow returns when a point is added.
 */
#include "graph/envelope_points.h"

#include "calculator/app_state.h"
#include "calculator/handbook_form.h"
#include "database/aircraft_digest.h"

namespace {
// Every query here goes to the application's one database.
Database& Db() { return *App().AppDatabase; }

// The table is one of two fixed names, never anything typed.
QString Table(EnvelopeCategory category) {
    return category == EnvelopeCategory::Utility ? QStringLiteral("tblUtilityPoints")
                                                 : QStringLiteral("Points");
}

// The ID is a number, so it goes straight into the query text; an unknown ID gives an empty
// recordset.
Recordset PointById(qint32 pointId, EnvelopeCategory category) {
    return Db().Select(QStringLiteral("Select * from ") + Table(category) +
                       QStringLiteral(" where ID = ") + QString::number(pointId));
}

bool IsUtility(EnvelopeCategory category) { return category == EnvelopeCategory::Utility; }

// The moments of this category are cleared before the rows they belong to, so no moment is left
// keyed to a deleted point.
void DeleteAll(qint32 aircraftId, EnvelopeCategory category) {
    DeletePointMoments(IsUtility(category), aircraftId);
    Db().Execute(QStringLiteral("DELETE FROM ") + Table(category) +
                 QStringLiteral(" where ACID = ") + QString::number(aircraftId));
}
} // namespace

QVector<EnvelopePoint> ListEnvelopePoints(qint32 aircraftId, EnvelopeCategory category) {
    QVector<EnvelopePoint> points;
    // All the aircraft's moments are read once; a point gets one only when its ID is in the map of
    // its own category, so a point typed as an arm gets none.
    const PointMoments moments = ReadPointMoments(aircraftId);
    const QHash<qint32, double>& typed = IsUtility(category) ? moments.utility : moments.normal;
    for (Recordset rs = Db().Select(QStringLiteral("Select * from ") + Table(category) +
                                    QStringLiteral(" where AcID = ") + QString::number(aircraftId) +
                                    QStringLiteral(" Order by InchesAft"));
         !rs.Eof(); rs.MoveNext())
    {
        const qint32 id = rs.Long("ID");
        points.push_back({id, rs.Double("InchesAft"), rs.Double("Weight"),
                          typed.contains(id) ? std::optional(typed.value(id)) : std::nullopt});
    }
    return points;
}

void AddEnvelopePoint(qint32 aircraftId, double arm, double weight, EnvelopeCategory category,
                      std::optional<double> moment) {
    AircraftWrite write(aircraftId);
    // The new row's ID keys its moment; without a moment nothing is written to the moment store.
    const qint64 id =
        Db().AppendRow(Table(category), {{"AcId", aircraftId}, {"InchesAft", arm}, {"Weight", weight}});
    if (moment) WritePointMoment(IsUtility(category), qint32(id), moment);
    write.Commit();
}

bool UpdateEnvelopePoint(qint32 pointId, double arm, double weight, EnvelopeCategory category,
                         std::optional<double> moment) {
    const Recordset point = PointById(pointId, category);
    // An ID that no longer matches a row changes nothing and opens no write.
    if (point.IsEmpty()) return false;
    AircraftWrite write(point.Long("AcId"));
    // The point's ID is its row id.
    Db().EditRow(Table(category), pointId, {{"InchesAft", arm}, {"Weight", weight}});
    // Written even when empty, which clears any moment the point had.
    WritePointMoment(IsUtility(category), pointId, moment);
    write.Commit();
    return true;
}

bool DeleteEnvelopePoint(qint32 pointId, EnvelopeCategory category) {
    const Recordset point = PointById(pointId, category);
    if (point.IsEmpty()) return false;
    AircraftWrite write(point.Long("AcId"));
    // The moment goes before the row, so no moment outlives its point.
    WritePointMoment(IsUtility(category), pointId, std::nullopt);
    Db().Execute(QStringLiteral("DELETE FROM ") + Table(category) + QStringLiteral(" WHERE ID = ") +
                 QString::number(pointId));
    write.Commit();
    return true;
}

void DeleteAllEnvelopePoints(qint32 aircraftId, EnvelopeCategory category) {
    AircraftWrite write(aircraftId);
    DeleteAll(aircraftId, category);
    write.Commit();
}

void ReplaceEnvelopePoints(qint32 aircraftId, const QVector<double>& arms,
                           const QVector<double>& weights, EnvelopeCategory category,
                           const QVector<std::optional<double>>& moments) {
    // The outer write spans the clearing and every add; each AddEnvelopePoint opens its own write
    // within it.
    AircraftWrite write(aircraftId);
    DeleteAll(aircraftId, category);
    // Index 0 is skipped, and the shorter of arms and weights sets the count; moments.value(i)
    // gives no moment where that list is shorter, as with the empty default.
    for (int i = 1; i < arms.size() && i < weights.size(); ++i)
        AddEnvelopePoint(aircraftId, arms[i], weights[i], category, moments.value(i));
    write.Commit();
}

// Example: with points at arm 35.0 weighing 1500 and 2300, a call with weight 2300 deletes the
// 1500 point and keeps the 2300 one; a point at 35.05 stays, as only exact equality counts.
void PruneSameArmPoints(qint32 aircraftId, double weight, double arm, EnvelopeCategory category) {
    for (const EnvelopePoint& p : ListEnvelopePoints(aircraftId, category))
        if (p.arm == arm && p.weight != weight) DeleteEnvelopePoint(p.id, category);
}

// Example: arm 40 and weight 2000 accept arms between 38.8 and 41.2 and weights between 1940 and
// 2060, bounds excluded. An arm or weight of 0 leaves an empty window, so the result is 0.
qint32 PointNear(qint32 aircraftId, double arm, double weight, EnvelopeCategory category) {
    for (const EnvelopePoint& p : ListEnvelopePoints(aircraftId, category))
        if (0.97 * arm < p.arm && p.arm < 1.03 * arm && 0.97 * weight < p.weight &&
            p.weight < 1.03 * weight)
            return p.id;
    return 0;
}
