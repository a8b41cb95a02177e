#include "aircraft/aircraft_limits.h"

#include "calculator/aircraft_rows.h"
#include "calculator/app_state.h"
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "database/schema.h"

#include <algorithm>
#include <cmath>

namespace {
Database& Db() { return *App().AppDatabase; }

// Weights come rounded from the sheet's boxes; a difference below this is
// the rounding's.
constexpr double kSlack = 1e-9;

// The decimals a box's weight is shown with: one, as a configuration's
// weights are shown, or two, as a fuel weight in kilograms or a figure
// typed so is.
int DecimalsShown(double weight) {
    return std::abs(RoundHalfEven(weight, 1) - weight) <= kSlack ? 1 : 2;
}

// A weight and its limit are judged and shown at the precision the weight
// is shown in: 50 lb in a box reads 22.7 kg after a switch to metric, and
// its limit, 22.6796 kg, is 22.7 kg too; a box that reads 45.37 kg is above
// a limit of 45.36 kg.
double Shown(double v, int decimals) { return RoundHalfEven(v, decimals); }

QString Weight(double v, int decimals, bool metric) {
    return FormatGeneral(Shown(v, decimals)) +
           (metric ? QStringLiteral(" kg") : QStringLiteral(" lb"));
}

// Rounding to a tenth or a hundredth moves a figure by 0.05 at most: a
// weight more than 0.1 below its limit stays below it as both are shown.
constexpr double kFarBelow = 0.1;

// The message when the weight is above its limit as both are shown; none
// otherwise.
std::optional<QString> Exceeded(const QString& name, double weight, int decimals, double limit,
                                bool metric) {
    if (weight < limit - kFarBelow) return std::nullopt;
    if (Shown(weight, decimals) <= Shown(limit, decimals) + kSlack) return std::nullopt;
    return QStringLiteral("%1: %2, limit %3")
        .arg(name.trimmed(), Weight(weight, decimals, metric), Weight(limit, decimals, metric));
}
} // namespace

namespace {
void AddStationLimits(AircraftLimits& limits, Recordset rs) {
    for (; !rs.Eof(); rs.MoveNext())
        limits.stationMax.insert(rs.Long(QStringLiteral("ArmId")),
                                 rs.Double(QStringLiteral("MaxWeight")));
}

// The aircraft's combined limits in stored order, with the stations of all
// of them in one read.
QVector<CombinedLimit> ReadCombinedLimits(qint32 aircraftId) {
    QVector<CombinedLimit> combined;
    QVector<qint32> ids;
    for (Recordset rs = Db().Select(QStringLiteral("SELECT * FROM tblCombinedLimits WHERE AcId = "
                                                   "?1 ORDER BY Id"),
                                    {aircraftId});
         !rs.Eof(); rs.MoveNext()) {
        combined << CombinedLimit{
            rs.Text(QStringLiteral("Name")), rs.Double(QStringLiteral("MaxWeight")), {}};
        ids << rs.Long(QStringLiteral("Id"));
    }
    if (ids.isEmpty()) return combined;
    for (Recordset st = Db().Select(QStringLiteral("SELECT LimitId, ArmId FROM tblCombinedStations "
                                                   "WHERE LimitId IN (") +
                                    IdList(ids) + QStringLiteral(") ORDER BY rowid"));
         !st.Eof(); st.MoveNext())
        combined[ids.indexOf(st.Long(QStringLiteral("LimitId")))].stationIds
            << st.Long(QStringLiteral("ArmId"));
    return combined;
}
} // namespace

AircraftLimits ReadAircraftLimits(qint32 aircraftId) {
    if (const AircraftRows* stored = ReadOnceScope::Of(aircraftId); stored && stored->Exists())
        return stored->limits;
    AircraftLimits limits;
    AddStationLimits(
        limits, Db().Select(QStringLiteral("SELECT l.ArmId, l.MaxWeight FROM tblStationLimits l "
                                           "JOIN tblArms a ON a.Id = l.ArmId WHERE a.AcId = ?1 "
                                           "ORDER BY l.ArmId"),
                            {aircraftId}));
    limits.combined = ReadCombinedLimits(aircraftId);
    return limits;
}

AircraftLimits ReadAircraftLimits(qint32 aircraftId, const QVector<qint32>& stationIds) {
    AircraftLimits limits;
    if (!stationIds.isEmpty())
        AddStationLimits(limits,
                         Db().Select(QStringLiteral("SELECT ArmId, MaxWeight FROM "
                                                    "tblStationLimits WHERE ArmId IN (") +
                                     IdList(stationIds) + QStringLiteral(") ORDER BY ArmId")));
    limits.combined = ReadCombinedLimits(aircraftId);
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
        if (!limit) continue;
        if (load.weight < *limit - kFarBelow) continue;
        const std::optional<QString> message =
            Exceeded(load.description, load.weight, DecimalsShown(load.weight), *limit, metric);
        if (!message) continue;
        out.messages << *message;
        out.stationsOver.insert(load.stationId, *limit);
    }
    // A sum is shown as precisely as the most precise weight in it.
    for (const CombinedLimit& limit : limits.combined) {
        double sum = 0;
        for (qint32 station : limit.stationIds) sum += weightOf.value(station);
        if (sum < limit.maxWeight - kFarBelow) continue;
        int decimals = 1;
        for (qint32 station : limit.stationIds)
            decimals = std::max(decimals, DecimalsShown(weightOf.value(station)));
        if (const std::optional<QString> message =
                Exceeded(limit.name, sum, decimals, limit.maxWeight, metric))
            out.messages << *message;
    }
    return out;
}
