#pragma once
// Stored loading configurations: named sets of station weights per aircraft.
// Names reach the database only as bound parameters.
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

struct ConfigEntry {
    qint32 id = 0;
    QString name;
};

struct StationWeight {
    qint32 armId = 0;
    double weight = 0;
};

// Names are cut to this length when a configuration is created.
constexpr int kConfigNameMax = 100;

// The aircraft's configurations by name, without regard to case.
QVector<ConfigEntry> ListConfigs(qint32 aircraftId);
// A configuration's weights in stored order.
QVector<StationWeight> ReadConfigWeights(qint32 configId);
// The weights of each of the configurations, in one read, each in stored order.
QHash<qint32, QVector<StationWeight>> ReadWeightsOfConfigs(const QVector<qint32>& configIds);
// Deletes the configuration's weights and trip fuel and writes the new ones,
// all or nothing; no trip fuel leaves it without one.
void ReplaceConfigWeights(qint32 configId, const QVector<StationWeight>& weights,
                          std::optional<double> tripFuel);
void AppendConfigWeights(qint32 configId, const QVector<StationWeight>& weights);
// Creates a configuration unless one of the aircraft's names equals it
// (trimmed, without regard to case), which is reported once per equal name.
// The name comes back cut to 100 characters. Answers the new Id, 0 for none.
qint32 AddConfig(QString& name, qint32 aircraftId, const QString& registration, bool& duplicate);
// Whether another of the aircraft's configurations than exceptConfigId has
// the name (trimmed, without regard to case); each one is reported as
// AddConfig reports it. A configuration may keep its own name.
bool NameTakenByAnother(const QString& name, qint32 aircraftId, qint32 exceptConfigId,
                        const QString& registration);
void RenameConfig(qint32 configId, const QString& name);
// Deletes the configuration and its weights, all or nothing.
void DeleteConfig(qint32 configId);
int ConfigCount(qint32 aircraftId);
