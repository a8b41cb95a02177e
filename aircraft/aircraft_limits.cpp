#include "aircraft/aircraft_limits.h"

#include "calculator/app_state.h"
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "database/schema.h"

namespace {
Database& Db() { return *App().AppDatabase; }

// Weights come rounded from the sheet's boxes; a difference below this is
// the rounding's.
constexpr double kSlack = 1e-9;

// A limit is judged as it is shown: to two decimals at most, so that a
// limit converted by the unit switch (100 lb is 45.3593 kg) is the figure
// the pilot reads (45.36).
double Shown(double v) { return RoundHalfEven(v, 2); }

QString Weight(double v, bool metric) {
    return FormatGeneral(Shown(v)) + (metric ? QStringLiteral(" kg") : QStringLiteral(" lb"));
}

QString Exceeded(const QString& name, double weight, double limit, bool metric) {
    return QStringLiteral("%1: %2, limit %3")
        .arg(name.trimmed(), Weight(weight, metric), Weight(limit, metric));
}
} // namespace

AircraftLimits ReadAircraftLimits(qint32 aircraftId) {
    AircraftLimits limits;
    for (Recordset rs = Db().Select(
             QStringLiteral("SELECT l.ArmId, l.MaxWeight FROM tblStationLimits l JOIN tblArms a "
                            "ON a.Id = l.ArmId WHERE a.AcId = ?1 ORDER BY l.ArmId"),
             {aircraftId});
         !rs.Eof(); rs.MoveNext())
        limits.stationMax.insert(rs.Long(QStringLiteral("ArmId")),
                                 rs.Double(QStringLiteral("MaxWeight")));
    for (Recordset rs = Db().Select(QStringLiteral("SELECT * FROM tblCombinedLimits WHERE AcId = "
                                                   "?1 ORDER BY Id"),
                                    {aircraftId});
         !rs.Eof(); rs.MoveNext()) {
        CombinedLimit limit{
            rs.Text(QStringLiteral("Name")), rs.Double(QStringLiteral("MaxWeight")), {}};
        for (Recordset st = Db().Select(QStringLiteral("SELECT ArmId FROM tblCombinedStations "
                                                       "WHERE LimitId = ?1 ORDER BY rowid"),
                                        {rs.Long(QStringLiteral("Id"))});
             !st.Eof(); st.MoveNext())
            limit.stationIds << st.Long(QStringLiteral("ArmId"));
        limits.combined << limit;
    }
    return limits;
}

void DeleteAircraftLimits(qint32 aircraftId) {
    Db().Execute(QStringLiteral("DELETE FROM tblStationLimits WHERE ArmId IN "
                                "(SELECT Id FROM tblArms WHERE AcId = ?1)"),
                 {aircraftId});
    Db().Execute(QStringLiteral("DELETE FROM tblCombinedStations WHERE LimitId IN "
                                "(SELECT Id FROM tblCombinedLimits WHERE AcId = ?1)"),
                 {aircraftId});
    Db().Execute(QStringLiteral("DELETE FROM tblCombinedLimits WHERE AcId = ?1"), {aircraftId});
}

void WriteAircraftLimits(qint32 aircraftId, const AircraftLimits& limits) {
    DeleteAircraftLimits(aircraftId);
    QList<qint32> stations = limits.stationMax.keys();
    std::sort(stations.begin(), stations.end());
    for (qint32 station : stations)
        Db().AppendRow(QStringLiteral("tblStationLimits"),
                       {{"ArmId", station}, {"MaxWeight", limits.stationMax.value(station)}});
    for (const CombinedLimit& limit : limits.combined) {
        const qint64 id = Db().AppendRow(
            QStringLiteral("tblCombinedLimits"),
            {{"AcId", aircraftId}, {"Name", limit.name}, {"MaxWeight", limit.maxWeight}});
        for (qint32 station : limit.stationIds)
            Db().AppendRow(QStringLiteral("tblCombinedStations"),
                           {{"LimitId", id}, {"ArmId", station}});
    }
}

void CreateLimitTables() {
    for (const TableDef& def :
         {StationLimitsTableDef(), CombinedLimitsTableDef(), CombinedStationsTableDef()})
        if (!Db().TableExists(def.name)) Db().CreateTable(def);
}

QStringList LimitConversionStatements(bool toMetric) {
    const QString factor =
        (toMetric ? QStringLiteral(" * ") : QStringLiteral(" / ")) + FormatGeneral(PoundsToKg(1));
    return {QStringLiteral("UPDATE tblStationLimits SET MaxWeight = MaxWeight") + factor,
            QStringLiteral("UPDATE tblCombinedLimits SET MaxWeight = MaxWeight") + factor};
}

ExceededLimits JudgeStationLimits(const QVector<StationLoad>& loads, const AircraftLimits& limits,
                                  qint32 fuelStationId, std::optional<double> fuelLimit,
                                  bool metric) {
    ExceededLimits out;
    QHash<qint32, double> weightOf;
    for (const StationLoad& load : loads) {
        weightOf[load.stationId] += load.weight;
        std::optional<double> limit;
        if (limits.stationMax.contains(load.stationId))
            limit = limits.stationMax.value(load.stationId);
        if (load.stationId == fuelStationId && fuelLimit && (!limit || *fuelLimit < *limit))
            limit = fuelLimit;
        if (!limit || Shown(load.weight) <= Shown(*limit) + kSlack) continue;
        out.messages << Exceeded(load.description, load.weight, *limit, metric);
        out.stationsOver.insert(load.stationId, *limit);
    }
    for (const CombinedLimit& limit : limits.combined) {
        double sum = 0;
        for (qint32 station : limit.stationIds) sum += weightOf.value(station);
        if (Shown(sum) > Shown(limit.maxWeight) + kSlack)
            out.messages << Exceeded(limit.name, sum, limit.maxWeight, metric);
    }
    return out;
}
