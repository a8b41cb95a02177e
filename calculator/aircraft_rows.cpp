/*
 * Reads every table holding an aircraft's data into one AircraftRows, and keeps it in a
 * ReadOnceScope registered in App().RowsReadOnce so that readers elsewhere can ask Of,
 * OfConfiguration or KeepsDigests instead of querying. Each kept answer carries a Stamp of the
 * connection's serial and change count; a written row or another database changes the stamp, and
 * the next Of reads again. Only the outermost scope registers itself. ReadAircraftRows calls
 * readers that consult the scope themselves, so the reading_ flag makes Current return null while
 * it runs and sends them to the database.
 */
#include "calculator/aircraft_rows.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"

#include <algorithm>

bool AircraftRows::HasConfiguration(qint32 configId) const {
    return std::any_of(configs.begin(), configs.end(),
                       [configId](const ConfigEntry& c) { return c.id == configId; });
}

AircraftRows ReadAircraftRows(qint32 aircraftId) {
    Database& db = *App().AppDatabase;
    AircraftRows a;
    a.id = aircraftId;
    a.row = db.Select(QStringLiteral("SELECT * FROM aircraft WHERE ID = ?1"), {aircraftId});
    if (!a.Exists()) return a; // a vanished aircraft: none of its rows either
    // The station Id is the row id: stored order.
    a.stations = db.Select(QStringLiteral("SELECT * FROM tblArms WHERE AcId = ?1 ORDER BY Id"),
                           {aircraftId});
    QVector<qint32> stationIds;
    for (Recordset s = a.stations; !s.Eof(); s.MoveNext())
        stationIds << s.Long(QStringLiteral("Id"));
    a.limits = ReadAircraftLimits(aircraftId, stationIds);
    a.envelope = ReadEnvelopePoints(aircraftId);
    ReadUtilityEnvelope(aircraftId, a.utilityArms, a.utilityWeights, &a.utilityIds);
    a.flight = ReadFlightData(aircraftId);
    a.handbook = ReadHandbookForm(aircraftId);
    QVector<qint32> pointIds;
    for (Recordset p = a.envelope; !p.Eof(); p.MoveNext()) pointIds << p.Long(QStringLiteral("ID"));
    // Needs both the envelope point IDs and the utility IDs, so it must come after the envelope
    // and utility reads above.
    a.moments = ReadMomentsOfPoints(pointIds, a.utilityIds);
    a.configs = ListConfigs(aircraftId);
    QVector<qint32> configIds;
    for (const ConfigEntry& c : a.configs) configIds << c.id;
    a.weights = ReadWeightsOfConfigs(configIds);
    a.tripFuel = ReadTripFuelOfConfigs(configIds);
    return a;
}

// outer_ is true only when no scope is registered yet; an inner scope neither registers nor, in
// its destructor, clears the outer one's pointer.
ReadOnceScope::ReadOnceScope() : outer_(App().RowsReadOnce == nullptr) {
    if (outer_) App().RowsReadOnce = this;
}

ReadOnceScope::~ReadOnceScope() {
    if (outer_) App().RowsReadOnce = nullptr;
}

ReadOnceScope::Stamp ReadOnceScope::Now() {
    const Database& db = *App().AppDatabase;
    return {db.Serial(), db.ChangeCount()};
}

ReadOnceScope* ReadOnceScope::Current() {
    ReadOnceScope* scope = App().RowsReadOnce;
    // Null also when no database is open, so the callers' Now() always has a connection to ask.
    return scope && !scope->reading_ && App().AppDatabase ? scope : nullptr;
}

const AircraftRows* ReadOnceScope::Of(qint32 aircraftId) {
    ReadOnceScope* scope = Current();
    if (!scope) return nullptr;
    const Stamp now = Now();
    // Only one aircraft is held: asking for aircraft 5 after aircraft 3 drops 3's rows and reads
    // 5's.
    if (!scope->read_ || scope->read_->id != aircraftId || scope->readAt_ != now) {
        scope->read_.reset();
        // The reads below answer for themselves.
        scope->reading_ = true;
        try {
            scope->read_ = ReadAircraftRows(aircraftId);
        } catch (...) {
            scope->reading_ = false;
            throw;
        }
        scope->reading_ = false;
        // The stamp is the one taken before the reads, so a write made during them makes the next
        // call read again.
        scope->readAt_ = now;
    }
    return &*scope->read_;
}

const AircraftRows* ReadOnceScope::OfConfiguration(qint32 configId) {
    const ReadOnceScope* scope = Current();
    // Never reads: it answers only from rows Of has already kept under the current stamp.
    if (!scope || !scope->read_ || scope->readAt_ != Now() ||
        !scope->read_->HasConfiguration(configId))
        return nullptr;
    return &*scope->read_;
}

std::optional<bool> ReadOnceScope::KeepsDigests() {
    const ReadOnceScope* scope = Current();
    // A noted answer holds only under the stamp it was noted at; any write since means the caller
    // must read the file itself.
    if (!scope || scope->keepsDigestsAt_ != Now()) return std::nullopt;
    return scope->keepsDigests_;
}

void ReadOnceScope::NoteKeepsDigests(bool keeps) {
    ReadOnceScope* scope = Current();
    if (!scope) return;
    scope->keepsDigests_ = keeps;
    scope->keepsDigestsAt_ = Now();
}
