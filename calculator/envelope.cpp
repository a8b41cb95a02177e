/*
 * Builds the CG envelope in App() from the aircraft row and its Points, along with the utility
 * envelope and the graph's extents, and judges a loading against them. LoadEnvelope fills
 * EnvelopeArms and EnvelopeWeights as MinCG at basic empty weight, then each stored point in arm,
 * then weight order, then MaxCg at basic empty weight. It records an EnvelopeSource, so
 * LoadEnvelopeIfChanged reloads only when the database, its change count, the aircraft or the
 * units differ. Row reads go through ReadOnceScope::Of when a scope is open. Envelope lists are
 * walked until an arm of 0, which marks their end.
 */
#include "calculator/envelope.h"

#include "calculator/aircraft_rows.h"
#include "calculator/app_state.h"
#include "calculator/handbook_form.h"
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "database/schema.h"

#include <algorithm>

namespace {
Recordset AircraftRow(const QString& statement, qint32 id) {
    // Inside a read-once scope the kept row answers, whatever the statement asks for; the
    // statement is used only without a scope.
    if (const AircraftRows* stored = ReadOnceScope::Of(id)) return stored->row;
    return App().AppDatabase->Select(statement + QString::number(id));
}

// The aircraft and the state of the database the envelope would be read from now.
EnvelopeSource CurrentEnvelopeSource() {
    const AppState& s = App();
    // A different database or any written row changes the serial or the change count, so the
    // comparison with EnvelopeReadFrom fails and the envelope is read again.
    return {s.AppDatabase->Serial(), s.AppDatabase->ChangeCount(), s.CurrentAircraftId,
            s.MetricUnits};
}
} // namespace

// Empty lists were read from nothing: the next drawing reads the envelope again.
void ClearEnvelope() {
    // Two points, so index 0 and index 1 exist for the first and last points even when no points
    // are stored (n = 0 closes at index 1).
    App().EnvelopeArms = {0.0, 0.0};
    App().EnvelopeWeights = {0.0, 0.0};
    App().UtilityArms.clear();
    App().UtilityWeights.clear();
    App().EnvelopeReadFrom = {};
    App().GraphMomentAxis = false;
    App().GraphMinMoment = App().GraphMaxMoment = App().GraphMomentRange = 0;
}

namespace {
// The moment extent of a graph drawn with moment/1000 across: every moment
// the arm and weight extents hold (their corners, whatever the signs) and
// every point of both envelopes, so that the chart holds what the arm
// graph holds.
void SetMomentExtents() {
    AppState& s = App();
    QVector<double> moments = {
        MomentOfArm(s.GraphMinArm, s.GraphMinWeight), MomentOfArm(s.GraphMinArm, s.GraphMaxWeight),
        MomentOfArm(s.GraphMaxArm, s.GraphMinWeight), MomentOfArm(s.GraphMaxArm, s.GraphMaxWeight)};
    for (int i = 0; i < s.EnvelopeArms.size() && i < s.EnvelopeWeights.size(); ++i)
        moments << MomentOfArm(s.EnvelopeArms[i], s.EnvelopeWeights[i]);
    // The utility list ends with an arm of 0, which is no point.
    for (int i = 0;
         i < s.UtilityArms.size() && i < s.UtilityWeights.size() && s.UtilityArms[i] != 0; ++i)
        moments << MomentOfArm(s.UtilityArms[i], s.UtilityWeights[i]);
    // moments always holds at least the four corners, so min_element and max_element never return
    // end.
    s.GraphMinMoment = *std::min_element(moments.begin(), moments.end());
    s.GraphMaxMoment = *std::max_element(moments.begin(), moments.end());
    s.GraphMomentRange = s.GraphMaxMoment - s.GraphMinMoment;
}
} // namespace

float GetBasicEmptyWeight(qint32 aircraftId) {
    const Recordset rs =
        AircraftRow(QStringLiteral("Select * from AIRCRAFT where id = "), aircraftId);
    return rs.IsEmpty() ? 0.0f : rs.Single(QStringLiteral("BasicEmptyWeight"));
}

void SetEnvelopeFirstPoint() {
    AppState& s = App();
    const Recordset rs =
        AircraftRow(QStringLiteral("Select * from Aircraft where ID = "), s.CurrentAircraftId);
    if (rs.IsEmpty()) return;
    // Index 0 is the forward limit at basic empty weight; the graph's minimum arm and weight start
    // here, and LoadEnvelope only lowers them.
    s.EnvelopeArms[0] = rs.Double(QStringLiteral("MinCG"));
    s.GraphMinArm = s.EnvelopeArms[0];
    s.EnvelopeWeights[0] = GetBasicEmptyWeight(s.CurrentAircraftId);
    s.GraphMinWeight = s.EnvelopeWeights[0];
}

void SetEnvelopeLastPoint(int k) {
    AppState& s = App();
    const Recordset rs =
        AircraftRow(QStringLiteral("Select * from Aircraft where ID = "), s.CurrentAircraftId);
    if (rs.IsEmpty()) return;
    // k is n + 1, the slot after the last stored point. The graph's maxima come from the row here,
    // and the top of the graph is the maximum take-off weight, not an envelope point.
    s.EnvelopeArms[k] = rs.Double(QStringLiteral("MaxCg"));
    s.GraphMaxArm = s.EnvelopeArms[k];
    s.EnvelopeWeights[k] = rs.Double(QStringLiteral("BasicEmptyWeight"));
    s.GraphMaxWeight = rs.Double(QStringLiteral("MaxTakeOffWeight"));
}

Recordset ReadEnvelopePoints(qint32 aircraftId) {
    // The kept rows of an aircraft that is not stored hold no envelope, because ReadAircraftRows
    // stops after the row, so the query is asked instead.
    if (const AircraftRows* stored = ReadOnceScope::Of(aircraftId); stored && stored->Exists())
        return stored->envelope;
    return App().AppDatabase->Select(QStringLiteral("Select * from Points where AcID = ") +
                                     QString::number(aircraftId) +
                                     QStringLiteral(" Order by InchesAft, Weight"));
}

void LoadEnvelope() {
    AppState& s = App();
    ClearEnvelope();
    SetEnvelopeFirstPoint();
    Recordset points = ReadEnvelopePoints(s.CurrentAircraftId);
    // Example: three stored points resize both lists to 5; they fill indices 1 to 3, and
    // SetEnvelopeLastPoint(4) closes the envelope.
    const int n = points.RecordCount();
    if (n > 0) {
        s.EnvelopeArms.resize(n + 2);
        s.EnvelopeWeights.resize(n + 2);
        for (int k = 1; !points.Eof(); ++k, points.MoveNext()) {
            s.EnvelopeArms[k] = points.Double(QStringLiteral("InchesAft"));
            s.EnvelopeWeights[k] = points.Double(QStringLiteral("Weight"));
            s.GraphMinArm = qMin(s.GraphMinArm, s.EnvelopeArms[k]);
            s.GraphMinWeight = qMin(s.GraphMinWeight, s.EnvelopeWeights[k]);
        }
    }
    SetEnvelopeLastPoint(n + 1);
    // With no aircraft on the sheet, the utility lists stay as ClearEnvelope left them: empty.
    if (s.CurrentAircraftId != 0)
        ReadUtilityEnvelope(s.CurrentAircraftId, s.UtilityArms, s.UtilityWeights);
    s.GraphArmRange = s.GraphMaxArm - s.GraphMinArm;
    s.GraphWeightRange = s.GraphMaxWeight - s.GraphMinWeight;
    // Decided after the arm and weight extents are final, because SetMomentExtents takes their
    // corners.
    s.GraphMomentAxis =
        s.CurrentAircraftId != 0 && ReadHandbookForm(s.CurrentAircraftId).momentGraph;
    if (s.GraphMomentAxis) SetMomentExtents();
    // Stamped last, so any read above that throws leaves the cleared source, and the next drawing
    // tries again.
    s.EnvelopeReadFrom = CurrentEnvelopeSource();
}

void LoadEnvelopeIfChanged() {
    if (CurrentEnvelopeSource() != App().EnvelopeReadFrom) LoadEnvelope();
}

double EnvelopeMaxWeightAt(double x, const QVector<double>& arms, const QVector<double>& weights) {
    // Stops at the zero-arm terminator or the end of the list; segments with a0 >= a1 are skipped.
    // Example: arms {80, 85, 90}, weights {1500, 2000, 2400}, x = 87 falls in 85 to 90, giving 2 *
    // (400 / 5) + 2000 = 2160.
    for (int i = 0; i + 1 < arms.size() && arms[i + 1] != 0; ++i) {
        const double a0 = arms[i];
        const double a1 = arms[i + 1];
        if (a0 < a1 && a0 <= x && x < a1) {
            const double w0 = weights[i];
            const double w1 = weights[i + 1];
            return (x - a0) * ((w1 - w0) / (a1 - a0)) + w0;
        }
    }
    // 0 means that no segment holds the arm; both JudgeEnvelope and WithinEnvelope treat it as
    // outside.
    return 0.0;
}

double EnvelopeAftArm(const QVector<double>& arms) {
    // The last arm before the first 0 found from index 1 on; index 0 is taken even when it is 0.
    double aft = arms.isEmpty() ? 0 : arms[0];
    for (int i = 1; i < arms.size() && arms[i] != 0; ++i) aft = arms[i];
    return aft;
}

EnvelopeVerdict JudgeEnvelope(double cgArm, double totalWeight, double maxTakeOffWeight,
                              const QVector<double>& arms, const QVector<double>& weights) {
    EnvelopeVerdict v;
    v.overweight = totalWeight > maxTakeOffWeight;
    const double limit = EnvelopeMaxWeightAt(cgArm, arms, weights);
    // The CG is outside when no segment covers its arm or when the weight lies above the line at
    // that arm, independently of the take-off weight check.
    v.cgOutside = limit == 0.0 || totalWeight > limit;
    return v;
}

void ReadUtilityEnvelope(qint32 aircraftId, QVector<double>& arms, QVector<double>& weights,
                         QVector<qint32>* ids) {
    // The kept lists were filled by this same function's query path during ReadAircraftRows, so
    // they already carry the 0 terminator.
    if (const AircraftRows* stored = ReadOnceScope::Of(aircraftId); stored && stored->Exists()) {
        arms = stored->utilityArms;
        weights = stored->utilityWeights;
        if (ids) *ids = stored->utilityIds;
        return;
    }
    arms.clear();
    weights.clear();
    if (ids) ids->clear();
    for (Recordset rs = App().AppDatabase->Select(
             QStringLiteral("SELECT ID, InchesAft, Weight FROM tblUtilityPoints WHERE AcId = ?1 "
                            "ORDER BY InchesAft, Weight"),
             {aircraftId});
         !rs.Eof(); rs.MoveNext()) {
        arms << rs.Double(QStringLiteral("InchesAft"));
        weights << rs.Double(QStringLiteral("Weight"));
        if (ids) *ids << rs.Long(QStringLiteral("ID"));
    }
    // No rows leaves both lists empty, without a terminator: empty means that the aircraft has no
    // utility envelope.
    if (arms.isEmpty()) return;
    arms << 0.0;
    weights << 0.0;
}

void CreateUtilityEnvelopeTable() {
    // Created only when missing, so calling it again changes nothing.
    const TableDef def = UtilityPointsTableDef();
    if (!App().AppDatabase->TableExists(def.name)) App().AppDatabase->CreateTable(def);
}

QStringList UtilityEnvelopeConversionStatements(bool toMetric) {
    // To metric multiplies each stored arm and weight by the one-unit factor; back divides by the
    // same factor, written as FormatGeneral text.
    const QString op = toMetric ? QStringLiteral(" * ") : QStringLiteral(" / ");
    return {QStringLiteral("UPDATE tblUtilityPoints SET InchesAft = InchesAft") + op +
                FormatGeneral(InchesToCm(1)),
            QStringLiteral("UPDATE tblUtilityPoints SET Weight = Weight") + op +
                FormatGeneral(PoundsToKg(1))};
}

bool WithinEnvelope(double cgArm, double weight, const QVector<double>& arms,
                    const QVector<double>& weights) {
    const double limit = EnvelopeMaxWeightAt(cgArm, arms, weights);
    // A weight exactly on the line counts as within, the inverse of JudgeEnvelope's CG test.
    return limit != 0.0 && weight <= limit;
}

QString UtilityCategoryWords(bool takeOffWithin, std::optional<bool> landingWithin) {
    const auto word = [](bool within) {
        return within ? QStringLiteral("within") : QStringLiteral("outside");
    };
    // Without a landing verdict only take-off is named; mixed verdicts give, for example,
    // "Take-off within, landing outside the utility category".
    if (!landingWithin)
        return QStringLiteral("Take-off %1 the utility category").arg(word(takeOffWithin));
    if (*landingWithin == takeOffWithin)
        return QStringLiteral("Take-off and landing %1 the utility category")
            .arg(word(takeOffWithin));
    return QStringLiteral("Take-off %1, landing %2 the utility category")
        .arg(word(takeOffWithin), word(*landingWithin));
}
