#include "calculator/units.h"

#include "aircraft/aircraft_limits.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/handbook_form.h"
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "database/aircraft_digest.h"
#include "database/schema.h"
#include "flight/flight_data.h"
#include "platform/file_names.h"

#include <QFile>

namespace {
// A table of this program's own: other programs and older copies of this
// one never look at it.
const QString kUnitsTable = UnitsTableDef().name;

Database& Db() { return *App().AppDatabase; }

void EnsureUnitsTable() {
    if (!Db().TableExists(kUnitsTable)) Db().CreateTable(UnitsTableDef());
}

void WriteRecord(bool metric) {
    EnsureUnitsTable();
    Db().Execute(QStringLiteral("DELETE FROM ") + kUnitsTable);
    Db().AppendRow(kUnitsTable, {{"Metric", metric ? 1 : 0}});
}

// Tells the progress while a statement runs, as well as between them; ends
// the telling however the statements end.
class ProgressWhileRunning {
public:
    explicit ProgressWhileRunning(std::function<void()> tell) {
        if (tell) Db().SetProgressHandler(std::move(tell));
    }
    ~ProgressWhileRunning() { Db().SetProgressHandler({}); }
    ProgressWhileRunning(const ProgressWhileRunning&) = delete;
    ProgressWhileRunning& operator=(const ProgressWhileRunning&) = delete;
};

void Convert(bool toMetric, const UnitSwitchProgress& progress) {
    Transaction tx = Db().BeginTransaction();
    const QStringList statements = UnitSwitchStatements(toMetric);
    // Each aircraft is counted twice: its digest checked, then renewed.
    const int total = int(statements.size()) + (progress ? 2 * StoredAircraftCount() : 0);
    int done = 0;
    const auto step = [&] {
        if (progress) progress(++done, total);
    };
    // Figures found changed stay unverified through the switch.
    const QVector<qint32> unverified = AircraftWithChangedFigures(step);
    CreateFlightTables();
    CreateLimitTables();
    CreateUtilityEnvelopeTable();
    CreateHandbookTables();
    EnsureUnitsTable();
    {
        const ProgressWhileRunning telling(
            progress ? std::function<void()>([&] { progress(done, total); })
                     : std::function<void()>());
        for (const QString& statement : statements) {
            Db().Execute(statement);
            step();
        }
    }
    RenewAllDigests(toMetric, unverified, step);
    tx.Commit();
}
} // namespace

namespace {
// A converted figure within a hair (1e-13 of itself) of a figure of ten
// significant digits is that figure; any other is left as converted.
// Multiplying by a factor and dividing by it again leaves the last bits of a
// double off (2550 lb came back as 2549.999999999999, and a take-off at
// exactly that weight was then judged above it); the hair is far below any
// figure a pilot types and far above what the two operations leave.
QString SnappedFigure(const QString& field) {
    const QString tenDigits = QStringLiteral("CAST(printf('%.9e', %1) AS REAL)").arg(field);
    return QStringLiteral("%1 = CASE WHEN typeof(%1) = 'real' AND abs(%1) < 1e300 AND "
                          "abs(%2 - %1) <= abs(%1) * 1e-13 THEN %2 ELSE %1 END")
        .arg(field, tenDigits);
}
} // namespace

QStringList ConvertedFigureStatements() {
    const struct {
        const char* table;
        QStringList fields;
    } converted[] = {
        {"aircraft",
         {"BasicEmptyWeight", "MaxTakeOffWeight", "MaxRampWeight", "MinCG", "MaxCG",
          "GalsUsableFuel"}},
        {"Points", {"InchesAft", "Weight"}},
        {"tblARMS", {"ARM"}},
        {"tblWeights", {"Weight"}},
        {"tblFlightData", {"MaxLandingWeight", "MaxZeroFuelWeight", "TaxiFuel", "FuelDensity"}},
        {"tblTripFuel", {"TripFuel"}},
        {"tblStationLimits", {"MaxWeight"}},
        {"tblCombinedLimits", {"MaxWeight"}},
        {"tblUtilityPoints", {"InchesAft", "Weight"}},
        {"tblPointMoments", {"Moment"}},
        {"tblUtilityPointMoments", {"Moment"}},
        {"tblHandbookForm", {"Lemac", "MacLength"}}};
    QStringList statements;
    for (const auto& t : converted) {
        QStringList sets;
        for (const QString& field : t.fields) sets << SnappedFigure(field);
        statements << QStringLiteral("UPDATE %1 SET ").arg(QLatin1String(t.table)) +
                          sets.join(QStringLiteral(", "));
    }
    return statements;
}

QStringList UnitConversionStatements(bool toMetric) {
    const QString weight = FormatGeneral(PoundsToKg(1));
    const QString arm = FormatGeneral(InchesToCm(1));
    const QString fuel = FormatGeneral(GallonsToLiters(1));
    const QString op = toMetric ? QStringLiteral(" * ") : QStringLiteral(" / ");
    const struct {
        const char* table;
        const char* field;
        const QString& factor;
    } steps[10] = {{"aircraft", "BasicEmptyWeight", weight},
                   {"aircraft", "MaxTakeOffWeight", weight},
                   {"aircraft", "MaxRampWeight", weight},
                   {"aircraft", "MinCG", arm},
                   {"aircraft", "MaxCG", arm},
                   {"aircraft", "GalsUsableFuel", fuel},
                   {"Points", "InchesAft", arm},
                   {"Points", "Weight", weight},
                   {"tblARMS", "ARM", arm},
                   {"tblWeights", "Weight", weight}};
    QStringList statements;
    for (const auto& s : steps) {
        const QString field = QLatin1String(s.field);
        statements << QStringLiteral("update %1 set %2 = %2").arg(QLatin1String(s.table), field) +
                          op + s.factor;
    }
    return statements;
}

QStringList UnitSwitchStatements(bool toMetric) {
    return UnitConversionStatements(toMetric) + FlightConversionStatements(toMetric) +
           LimitConversionStatements(toMetric) + UtilityEnvelopeConversionStatements(toMetric) +
           HandbookConversionStatements(toMetric) + ConvertedFigureStatements() +
           HandbookDerivationStatements() +
           QStringList{QStringLiteral("DELETE FROM ") + kUnitsTable,
                       QStringLiteral("INSERT INTO %1(Metric) VALUES (%2)")
                           .arg(kUnitsTable)
                           .arg(toMetric ? 1 : 0)};
}

void ConvertToMetric(const UnitSwitchProgress& progress) { Convert(true, progress); }

void ConvertToEnglish(const UnitSwitchProgress& progress) { Convert(false, progress); }

std::optional<bool> RecordedUnitSystem() {
    if (!Db().TableExists(kUnitsTable)) return std::nullopt;
    const Recordset rs = Db().Select(QStringLiteral("SELECT Metric FROM ") + kUnitsTable);
    if (rs.IsEmpty()) return std::nullopt;
    return rs.Long(QStringLiteral("Metric")) != 0;
}

void RecordUnitSystemIfMissing(bool metric) {
    if (!RecordedUnitSystem()) WriteRecord(metric);
}

bool WriteMetricFlag(bool metric, QString* error) {
    QFile flag(ResolvePath(kMetricFlagFile));
    if (metric) {
        if (flag.open(QIODevice::WriteOnly | QIODevice::Truncate)) return true;
    } else {
        if (!flag.exists() || flag.remove()) return true;
    }
    if (error) *error = flag.errorString();
    return false;
}

bool ReconcileUnitSystem(bool flagSaysMetric) {
    std::optional<bool> recorded;
    try {
        recorded = RecordedUnitSystem();
    } catch (const DbError&) {
    }
    if (!recorded) return flagSaysMetric;
    if (*recorded != flagSaysMetric) WriteMetricFlag(*recorded, nullptr);
    return *recorded;
}
