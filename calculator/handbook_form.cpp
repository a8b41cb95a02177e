#include "calculator/handbook_form.h"

#include "calculator/aircraft_rows.h"
#include "calculator/app_state.h"
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "database/schema.h"

#include <QRegularExpression>

#include <cmath>

namespace {
Database& Db() { return *App().AppDatabase; }

const QString kFormTable = QStringLiteral("tblHandbookForm");
const QString kMomentsTable = QStringLiteral("tblPointMoments");
const QString kUtilityMomentsTable = QStringLiteral("tblUtilityPointMoments");

// Each table is one of two fixed names, never anything typed.
const QString& MomentsTable(bool utility) { return utility ? kUtilityMomentsTable : kMomentsTable; }
QString PointsTable(bool utility) {
    return utility ? QStringLiteral("tblUtilityPoints") : QStringLiteral("Points");
}
} // namespace

HandbookForm ReadHandbookForm(qint32 aircraftId) {
    if (const AircraftRows* stored = ReadOnceScope::Of(aircraftId); stored && stored->Exists())
        return stored->handbook;
    HandbookForm form;
    if (!Db().TableExists(kFormTable)) return form;
    const Recordset rs =
        Db().Select(QStringLiteral("SELECT * FROM tblHandbookForm WHERE AcId = ?1"), {aircraftId});
    if (rs.IsEmpty()) return form;
    form.momentEntry = rs.Long(QStringLiteral("MomentEntry")) != 0;
    form.momentGraph = rs.Long(QStringLiteral("MomentGraph")) != 0;
    form.lemac = OptionalNumber(rs, QStringLiteral("Lemac"));
    form.macLength = OptionalNumber(rs, QStringLiteral("MacLength"));
    form.forwardCgMac = OptionalNumber(rs, QStringLiteral("ForwardCgMac"));
    form.aftCgMac = OptionalNumber(rs, QStringLiteral("AftCgMac"));
    return form;
}

void WriteHandbookForm(qint32 aircraftId, const HandbookForm& form) {
    DeleteHandbookForm(aircraftId);
    if (!form.HasAny()) return;
    CreateHandbookTables();
    Db().AppendRow(kFormTable, {{"AcId", aircraftId},
                                {"MomentEntry", form.momentEntry ? 1 : 0},
                                {"MomentGraph", form.momentGraph ? 1 : 0},
                                {"Lemac", Nullable(form.lemac)},
                                {"MacLength", Nullable(form.macLength)},
                                {"ForwardCgMac", Nullable(form.forwardCgMac)},
                                {"AftCgMac", Nullable(form.aftCgMac)}});
}

void DeleteHandbookForm(qint32 aircraftId) {
    if (!Db().TableExists(kFormTable)) return;
    Db().Execute(QStringLiteral("DELETE FROM tblHandbookForm WHERE AcId = ?1"), {aircraftId});
}

PointMoments ReadPointMoments(qint32 aircraftId) {
    if (const AircraftRows* stored = ReadOnceScope::Of(aircraftId); stored && stored->Exists())
        return stored->moments;
    PointMoments moments;
    // One read for both envelopes: an aircraft without moments costs one statement.
    QStringList parts;
    for (const bool utility : {false, true}) {
        if (!Db().TableExists(MomentsTable(utility))) continue;
        parts << QStringLiteral("SELECT %1 AS Utility, m.PointId AS PointId, m.Moment AS Moment "
                                "FROM %2 m JOIN %3 p ON p.ID = m.PointId WHERE p.AcId = ?1")
                     .arg(utility ? 1 : 0)
                     .arg(MomentsTable(utility), PointsTable(utility));
    }
    if (parts.isEmpty()) return moments;
    for (Recordset rs = Db().Select(parts.join(QStringLiteral(" UNION ALL ")), {aircraftId});
         !rs.Eof(); rs.MoveNext()) {
        const QVariant moment = rs.Field(QStringLiteral("Moment"));
        if (moment.isNull()) continue;
        (rs.Long(QStringLiteral("Utility")) != 0 ? moments.utility : moments.normal)
            .insert(rs.Long(QStringLiteral("PointId")), moment.toDouble());
    }
    return moments;
}

PointMoments ReadMomentsOfPoints(const QVector<qint32>& normalIds,
                                 const QVector<qint32>& utilityIds) {
    PointMoments moments;
    QStringList parts;
    for (const bool utility : {false, true}) {
        const QVector<qint32>& ids = utility ? utilityIds : normalIds;
        if (ids.isEmpty() || !Db().TableExists(MomentsTable(utility))) continue;
        parts << QStringLiteral("SELECT %1 AS Utility, PointId, Moment FROM %2 WHERE PointId IN "
                                "(%3)")
                     .arg(utility ? 1 : 0)
                     .arg(MomentsTable(utility), IdList(ids));
    }
    if (parts.isEmpty()) return moments;
    for (Recordset rs = Db().Select(parts.join(QStringLiteral(" UNION ALL "))); !rs.Eof();
         rs.MoveNext()) {
        const QVariant moment = rs.Field(QStringLiteral("Moment"));
        if (moment.isNull()) continue;
        (rs.Long(QStringLiteral("Utility")) != 0 ? moments.utility : moments.normal)
            .insert(rs.Long(QStringLiteral("PointId")), moment.toDouble());
    }
    return moments;
}

void WritePointMoment(bool utility, qint32 pointId, std::optional<double> moment) {
    if (!moment && !Db().TableExists(MomentsTable(utility))) return;
    CreateHandbookTables();
    Db().Execute(QStringLiteral("DELETE FROM %1 WHERE PointId = ?1").arg(MomentsTable(utility)),
                 {pointId});
    if (moment) Db().AppendRow(MomentsTable(utility), {{"PointId", pointId}, {"Moment", *moment}});
}

void DeletePointMoments(bool utility, qint32 aircraftId) {
    if (!Db().TableExists(MomentsTable(utility))) return;
    Db().Execute(QStringLiteral("DELETE FROM %1 WHERE PointId IN (SELECT ID FROM %2 WHERE AcId "
                                "= ?1)")
                     .arg(MomentsTable(utility), PointsTable(utility)),
                 {aircraftId});
}

double ArmOfMoment(double moment, double weight) { return moment * 1000.0 / weight; }

double MomentOfArm(double arm, double weight) { return arm * weight / 1000.0; }

QString DerivedArmText(double arm, std::initializer_list<double> limits) {
    const double shown = RoundHalfAway(arm, 2);
    for (const double limit : limits)
        if (shown == limit && arm != limit) return FormatGeneral(arm);
    return FormatGeneral(shown);
}

double PercentMac(double arm, const HandbookForm& form) {
    return (arm - *form.lemac) / *form.macLength * 100.0;
}

double ArmOfPercentMac(double percent, const HandbookForm& form) {
    return *form.lemac + percent * *form.macLength / 100.0;
}

QString PercentMacText(double percent) {
    // Rounded on the decimal form: 12.345 is the half it looks like. Adding
    // zero turns a rounded -0 into 0, which prints without its sign.
    const double rounded = RoundHalfAway(percent, 2) + 0.0;
    return QString::number(rounded, 'f', 2) + QStringLiteral(" % MAC");
}

QString ShownCgMacText(double shownCg, const HandbookForm& form) {
    if (!form.HasMac() || !std::isfinite(shownCg)) return {};
    const double percent = PercentMac(shownCg, form);
    if (!std::isfinite(percent)) return {};
    return PercentMacText(percent);
}

std::optional<double> ParsePercentMac(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([-+]?(?:\d+\.?\d*|\.\d+))\s*(?:%\s*(?:MAC)?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toDouble();
}

void CreateHandbookTables() {
    for (const TableDef& def :
         {HandbookFormTableDef(), PointMomentsTableDef(), UtilityPointMomentsTableDef()})
        if (!Db().TableExists(def.name)) Db().CreateTable(def);
}

QStringList HandbookConversionStatements(bool toMetric) {
    const QString arm = FormatGeneral(InchesToCm(1));
    const QString moment = FormatGeneral(PoundsToKg(1)) + QStringLiteral(" * ") + arm;
    const QString op = toMetric ? QStringLiteral(" * ") : QStringLiteral(" / ");
    // A moment takes both factors: its weight's and its arm's.
    return {QStringLiteral("UPDATE tblPointMoments SET Moment = Moment") + op + QLatin1Char('(') +
                moment + QLatin1Char(')'),
            QStringLiteral("UPDATE tblUtilityPointMoments SET Moment = Moment") + op +
                QLatin1Char('(') + moment + QLatin1Char(')'),
            QStringLiteral("UPDATE tblHandbookForm SET Lemac = Lemac") + op + arm +
                QStringLiteral(", MacLength = MacLength") + op + arm};
}

QStringList HandbookDerivationStatements() {
    // The same operations, in the same order, as ArmOfMoment and ArmOfPercentMac.
    QStringList statements;
    for (const bool utility : {false, true})
        statements << QStringLiteral("UPDATE %2 SET InchesAft = (SELECT m.Moment * 1000.0 / "
                                     "%2.Weight FROM %1 m WHERE m.PointId = %2.ID) WHERE ID IN "
                                     "(SELECT PointId FROM %1) AND Weight <> 0")
                          .arg(MomentsTable(utility), PointsTable(utility));
    for (const auto& [field, typed] :
         {std::pair{"MinCG", "ForwardCgMac"}, std::pair{"MaxCg", "AftCgMac"}})
        statements << QStringLiteral(
                          "UPDATE aircraft SET %1 = (SELECT h.Lemac + h.%2 * "
                          "h.MacLength / 100.0 FROM tblHandbookForm h WHERE h.AcId = "
                          "aircraft.ID) WHERE ID IN (SELECT AcId FROM tblHandbookForm "
                          "WHERE %2 IS NOT NULL AND Lemac IS NOT NULL AND MacLength > 0)")
                          .arg(QLatin1String(field), QLatin1String(typed));
    return statements;
}
