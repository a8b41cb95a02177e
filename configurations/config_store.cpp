#include "configurations/config_store.h"
#include "calculator/shared_helpers.h"

#include "calculator/aircraft_rows.h"
#include "calculator/app_state.h"
#include "database/aircraft_digest.h"
#include "flight/flight_data.h"
#include "platform/prompts.h"

namespace {
Database& Db() { return *App().AppDatabase; }
} // namespace

QVector<ConfigEntry> ListConfigs(qint32 aircraftId) {
    if (const AircraftRows* stored = ReadOnceScope::Of(aircraftId); stored && stored->Exists())
        return stored->configs;
    QVector<ConfigEntry> list;
    for (Recordset rs =
             Db().Select(QStringLiteral("select * from [tblConfigs] where acid = ") +
                         QString::number(aircraftId) + QStringLiteral(" order by [desc] COLLATE ") +
                         kCaseFreeCollation + QStringLiteral(", Id"));
         !rs.Eof(); rs.MoveNext())
        list.push_back({rs.Long("ID"), rs.Text("Desc")});
    return list;
}

QVector<StationWeight> ReadConfigWeights(qint32 configId) {
    if (const AircraftRows* stored = ReadOnceScope::OfConfiguration(configId))
        return stored->weights.value(configId);
    QVector<StationWeight> weights;
    for (Recordset rs = Db().Select(QStringLiteral("Select * from tblWeights where configid = ") +
                                    QString::number(configId) + QStringLiteral(" ORDER BY rowid"));
         !rs.Eof(); rs.MoveNext())
        weights.push_back({rs.Long("ArmID"), rs.Double("Weight")});
    return weights;
}

QHash<qint32, QVector<StationWeight>> ReadWeightsOfConfigs(const QVector<qint32>& configIds) {
    QHash<qint32, QVector<StationWeight>> weights;
    if (configIds.isEmpty()) return weights;
    // Every configuration's weights are read at each load (its digest
    // covers them): walked, not kept as a record set.
    Db().Walk(QStringLiteral("SELECT ConfigId, ArmID, Weight FROM tblWeights WHERE ConfigId IN (") +
                  IdList(configIds) + QStringLiteral(") ORDER BY rowid"),
              [&](const RowView& row) {
                  weights[qint32(row.Long(0))].push_back({qint32(row.Long(1)), row.Double(2)});
              });
    return weights;
}

void AppendConfigWeights(qint32 configId, const QVector<StationWeight>& weights) {
    for (const StationWeight& w : weights)
        Db().AppendRow(QStringLiteral("tblWeights"),
                       {{"ConfigID", configId}, {"ArmID", w.armId}, {"Weight", w.weight}});
}

void ReplaceConfigWeights(qint32 configId, const QVector<StationWeight>& weights,
                          std::optional<double> tripFuel) {
    AircraftWrite write = AircraftWrite::OfConfiguration(configId);
    Db().Execute(QStringLiteral("delete from tblWeights where configID = ") +
                 QString::number(configId));
    AppendConfigWeights(configId, weights);
    WriteTripFuel(configId, tripFuel);
    write.Commit();
}

bool NameTakenByAnother(const QString& name, qint32 aircraftId, qint32 exceptConfigId,
                        const QString& registration) {
    bool taken = false;
    const QString wanted = TrimSpaces(name).toUpper();
    for (Recordset rs = Db().Select(QStringLiteral("select * from tblConfigs where acid = ") +
                                    QString::number(aircraftId));
         !rs.Eof(); rs.MoveNext()) {
        if (rs.Long("ID") == exceptConfigId || TrimSpaces(rs.Text("Desc")).toUpper() != wanted)
            continue;
        MsgBox(QStringLiteral("A configuration by that name already exists for ") + registration,
               PromptIcon::Exclamation, PromptButtons::Ok,
               QStringLiteral("Duplicate Entry - ") + name);
        taken = true;
    }
    return taken;
}

qint32 AddConfig(QString& name, qint32 aircraftId, const QString& registration, bool& duplicate) {
    // No stored configuration has Id 0, so every one is compared.
    duplicate = NameTakenByAnother(name, aircraftId, 0, registration);
    if (name.size() > kConfigNameMax) {
        name.truncate(kConfigNameMax);
        // A character beyond the first 65536 is not cut in half.
        if (name.back().isHighSurrogate()) name.chop(1);
    }
    if (duplicate) return 0;
    AircraftWrite write(aircraftId);
    const qint32 id = qint32(
        Db().AppendRow(QStringLiteral("tblConfigs"), {{"ACid", aircraftId}, {"Desc", name}}));
    write.Commit();
    return id;
}

void RenameConfig(qint32 configId, const QString& name) {
    AircraftWrite write = AircraftWrite::OfConfiguration(configId);
    Db().Execute(QStringLiteral("UPDATE tblConfigs SET [Desc] = ? WHERE Id = ") +
                     QString::number(configId),
                 {name});
    write.Commit();
}

void DeleteConfig(qint32 configId) {
    AircraftWrite write = AircraftWrite::OfConfiguration(configId);
    Db().Execute(QStringLiteral("delete from tblWeights where configID = ") +
                 QString::number(configId));
    DeleteTripFuel(configId);
    Db().Execute(QStringLiteral("delete from tblConfigs where ID = ") + QString::number(configId));
    write.Commit();
}

int ConfigCount(qint32 aircraftId) {
    return Db()
        .Select(QStringLiteral("Select * from tblConfigs where acid = ") +
                QString::number(aircraftId))
        .RecordCount();
}
