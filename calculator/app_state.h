#pragma once
// The process-wide state of a Ballastra run: one instance, reached through
// App(). The main window's own state lives in frmMain.
#include "database/db_engine.h"
#include "salvage/database_lock.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <memory>

class DrawingSurface;
class ReadOnceScope;

// What the envelope in memory was read from.
struct EnvelopeSource {
    quint64 database = 0;
    qint64 changes = -1;
    qint32 aircraftId = 0;
    bool metric = false;
    friend bool operator==(const EnvelopeSource&, const EnvelopeSource&) = default;
};

struct AppState {
    std::unique_ptr<Database> AppDatabase; // the one open database
    QString DatabasePath;
    std::unique_ptr<DatabaseLock> DatabaseFileLock; // held for the whole run
    bool CheckInBackground = false; // opened without the full check: closed cleanly last time
    bool CheckedInFull = false;     // every page passed the full check this run
    bool DatabaseDamaged = false;   // damage was met: no clean close is recorded
    bool DamageReported = false;    // the pilot has been told, once
    // Aircraft whose stored figures the pilot was told had changed, once a run
    // (by a repair's report, at the load or after the check of the file).
    QSet<qint32> FiguresToldChanged;
    // Why no change can be saved (a read-only folder or file); empty: they
    // can. The commands that write are off for the whole run then.
    QString WriteProblem;
    qint32 CurrentAircraftId = 0; // 0: no aircraft on the sheet
    bool MetricUnits = false;     // kg, cm, L when true; lb, in, gal when false
    qint32 RestoreConfigIndex = 0;

    // The CG envelope as (arm, weight) points, index 0 up.
    QVector<double> EnvelopeArms;
    QVector<double> EnvelopeWeights;
    EnvelopeSource EnvelopeReadFrom;
    // The scope in which an aircraft's rows are read once (the start-up).
    ReadOnceScope* RowsReadOnce = nullptr;
    // The utility-category envelope, read with the envelope: empty when the
    // aircraft has none, else ending with an arm of 0.
    QVector<double> UtilityArms;
    QVector<double> UtilityWeights;

    // Extents of the envelope graph.
    double GraphMinArm = 0, GraphMaxArm = 0, GraphMinWeight = 0, GraphMaxWeight = 0;
    double GraphArmRange = 0, GraphWeightRange = 0;
    // The graph drawn as the handbook's chart is: moment/1000 across, over
    // this extent. The envelope's check stays on arms whatever the axis.
    bool GraphMomentAxis = false;
    double GraphMinMoment = 0, GraphMaxMoment = 0, GraphMomentRange = 0;

    // Where the graph is drawn, in twips (32 bits: a tall screen's layout
    // does not fit 16).
    DrawingSurface* GraphSurface = nullptr;
    qint32 GraphLeft = 0, GraphTop = 0, GraphWidth = 0, GraphHeight = 0;
    bool GraphEditMode = false;

    QVector<double> RestoreArms, RestoreWeights; // the envelope editor's undo copy
    bool PrinterAvailable = false;
};

AppState& App();
// Back to the state before start-up; closes the database if one is open.
void ResetAppState();

// Makes a database the open one for a scope and puts back the one that was
// open before: for the core's readers, which read App().AppDatabase, on a
// file that is not the program's own (Mendabase's repaired copy).
class ScopedAppDatabase {
public:
    explicit ScopedAppDatabase(std::unique_ptr<Database> db);
    ~ScopedAppDatabase();
    ScopedAppDatabase(const ScopedAppDatabase&) = delete;
    ScopedAppDatabase& operator=(const ScopedAppDatabase&) = delete;

private:
    std::unique_ptr<Database> previous_;
};
