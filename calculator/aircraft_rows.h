#pragma once
// An aircraft's stored rows, read together: its row, its stations, its
// envelope and utility envelope, its flight data, its limits and its
// configurations with their weights and trip fuel.
//
// Putting an aircraft on the sheet reads each of these from several places
// (the sheet, the configuration list, the envelope, the digest of its
// stored figures). While a ReadOnceScope lives, those reads are answered
// from one read of the whole aircraft, made at the first of them and kept
// until a row is written through the connection; without one, each place
// reads for itself.
#include "aircraft/aircraft_limits.h"
#include "calculator/handbook_form.h"
#include "configurations/config_store.h"
#include "database/db_engine.h"
#include "flight/flight_data.h"

#include <QHash>
#include <QVector>
#include <optional>

struct AircraftRows {
    qint32 id = 0;
    Recordset row;      // every field of the aircraft's row; empty: none is stored
    Recordset stations; // every field of its stations, in stored order
    Recordset envelope; // its envelope points, by arm, then weight
    // The utility envelope as ReadUtilityEnvelope gives it.
    QVector<double> utilityArms, utilityWeights;
    QVector<qint32> utilityIds; // the utility points' IDs, in the same order
    FlightData flight;
    AircraftLimits limits;
    HandbookForm handbook;
    PointMoments moments;
    QVector<ConfigEntry> configs;                  // as ListConfigs lists them
    QHash<qint32, QVector<StationWeight>> weights; // by configuration, in stored order
    QHash<qint32, std::optional<double>> tripFuel; // by configuration, its first row
    bool Exists() const { return !row.IsEmpty(); }
    bool HasConfiguration(qint32 configId) const;
};

// Reads all of the aircraft's rows, each table once; only the row when the
// aircraft is not stored.
AircraftRows ReadAircraftRows(qint32 aircraftId);

class ReadOnceScope {
public:
    // A scope inside another leaves the rows to the outer one.
    ReadOnceScope();
    ~ReadOnceScope();
    ReadOnceScope(const ReadOnceScope&) = delete;
    ReadOnceScope& operator=(const ReadOnceScope&) = delete;

    // The aircraft's rows, read now unless they were read since the last
    // write; null outside a scope, and while the rows are being read.
    static const AircraftRows* Of(qint32 aircraftId);
    // The stored aircraft whose rows hold the configuration, when they were
    // read and nothing was written since; null otherwise.
    static const AircraftRows* OfConfiguration(qint32 configId);
    // Whether the file keeps digests, as last read in the scope with
    // nothing written since; nothing when it must be read.
    static std::optional<bool> KeepsDigests();
    static void NoteKeepsDigests(bool keeps);

private:
    // The connection and its count of written rows: what was read under the
    // same stamp is still what is stored.
    struct Stamp {
        quint64 database = 0;
        qint64 changes = -1;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp Now();
    static ReadOnceScope* Current();

    bool outer_ = false;
    bool reading_ = false;
    std::optional<AircraftRows> read_;
    Stamp readAt_;
    std::optional<bool> keepsDigests_;
    Stamp keepsDigestsAt_;
};
