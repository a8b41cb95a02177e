#include "aircraft/aircraft_store.h"

#include "calculator/app_state.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "database/aircraft_digest.h"

namespace {
Database& Db() { return *App().AppDatabase; }

// Stations with a description, in row order; an existing row keeps IsFuel
// unless the new description names fuel. Answers each row's station, 0 for
// a row not stored.
QVector<qint32> SaveWeightArms(qint32 aircraftId, const QVector<StationRow>& rows) {
    QVector<qint32> ids;
    for (const StationRow& row : rows) {
        ids << 0;
        if (TrimSpaces(row.description).isEmpty()) continue;
        FieldValues fields = {{"ACid", aircraftId},
                              {"Description", row.description},
                              {"arm", LeadingNumber(row.arm)}};
        if (row.description.toUpper().contains(QLatin1String("FUEL")))
            fields.push_back({"IsFuel", true});
        const bool stored =
            row.id != 0 && !Db().Select(QStringLiteral("select * from tblArms where ID = ") +
                                        QString::number(row.id))
                                .IsEmpty();
        if (stored) {
            Db().EditRow(QStringLiteral("tblArms"), row.id, fields);
            ids.back() = row.id;
        } else {
            ids.back() = qint32(Db().AppendRow(QStringLiteral("tblArms"), fields));
        }
    }
    return ids;
}
// The sheet's fuel station: the last described row that names fuel, as
// the sheet takes it when the aircraft is put on it.
qint32 FuelStationOf(const QVector<StationRow>& rows, const QVector<qint32>& stationIds) {
    qint32 fuel = 0;
    for (int i = 0; i < rows.size() && i < stationIds.size(); ++i)
        if (stationIds[i] != 0 && rows[i].description.toUpper().contains(QLatin1String("FUEL")))
            fuel = stationIds[i];
    return fuel;
}

// The configurations keep the fuel they hold, not its weight: with a new
// fuel or density, 30 gal stays 30 gal and is weighed again, as the fuel
// box weighs a quantity (rounded as the weight box shows it, the weight
// stored through single precision as every configuration weight is).
void ReweighConfiguredFuel(qint32 aircraftId, qint32 fuelStation, const FuelSpec& before,
                           const FuelSpec& after) {
    const bool metric = App().MetricUnits;
    if (fuelStation == 0 || FuelDensity(before, metric) == FuelDensity(after, metric)) return;
    Recordset rs = Db().Select(
        QStringLiteral("SELECT w.rowid AS Row, w.Weight FROM tblWeights w JOIN tblConfigs c ON "
                       "c.Id = w.ConfigId WHERE c.AcId = ?1 AND w.ArmID = ?2"),
        {aircraftId, fuelStation});
    for (; !rs.Eof(); rs.MoveNext()) {
        const double quantity = FuelQuantity(rs.Double("Weight"), before, metric);
        const float weight = float(FuelWeight(quantity, after, metric));
        Db().Execute(QStringLiteral("UPDATE tblWeights SET Weight = ?1 WHERE rowid = ?2"),
                     {double(weight), rs.Long("Row")});
    }
}
// The MAC and the %MAC limits replace the stored ones; the envelope's
// forms are the envelope editor's and stay as they are.
void SaveMac(qint32 aircraftId, const HandbookForm& mac) {
    const HandbookForm before = ReadHandbookForm(aircraftId);
    HandbookForm form = before;
    form.lemac = mac.lemac;
    form.macLength = mac.macLength;
    form.forwardCgMac = mac.HasMac() ? mac.forwardCgMac : std::nullopt;
    form.aftCgMac = mac.HasMac() ? mac.aftCgMac : std::nullopt;
    if (form != before) WriteHandbookForm(aircraftId, form);
}
} // namespace

qint32 SaveAircraft(const QStringList& txt, const QVector<StationRow>& rows, bool editing,
                    qint32 editId, const std::optional<FlightData>& flight,
                    const std::optional<AircraftLimits>& limitsByRow,
                    const std::optional<HandbookForm>& mac) {
    FieldValues fields = {{"N_number", txt.value(0)}, {"AC_Type", txt.value(1)}};
    const char* numbers[6] = {"MaxRampWeight", "MaxTakeOffWeight", "BasicEmptyWeight", "MinCG",
                              "MaxCg",         "GalsUsableFuel"};
    double figures[6];
    for (int i = 0; i < 6; ++i) figures[i] = LeadingNumber(txt.value(2 + i));
    // The arm derived as the unit switch derives it again, not as its box
    // rounds it for showing.
    if (mac && mac->HasMac()) {
        if (mac->forwardCgMac) figures[3] = ArmOfPercentMac(*mac->forwardCgMac, *mac);
        if (mac->aftCgMac) figures[4] = ArmOfPercentMac(*mac->aftCgMac, *mac);
    }
    for (int i = 0; i < 6; ++i) fields.push_back({QLatin1String(numbers[i]), figures[i]});
    Transaction tx = Db().BeginTransaction();
    qint32 id = editId;
    if (!editing) {
        id = qint32(Db().AppendRow(QStringLiteral("aircraft"), fields));
    } else {
        if (Db().Select(QStringLiteral("Select * from Aircraft where ID = ") +
                        QString::number(editId))
                .IsEmpty())
            return 0;
        Db().EditRow(QStringLiteral("aircraft"), editId, fields);
    }
    const QVector<qint32> stationIds = SaveWeightArms(id, rows);
    if (flight) {
        const FlightData before = ReadFlightData(id);
        if (before != *flight) {
            if (editing)
                ReweighConfiguredFuel(id, FuelStationOf(rows, stationIds), before.fuel,
                                      flight->fuel);
            WriteFlightData(id, *flight);
        }
    }
    if (limitsByRow) {
        const AircraftLimits limits = LimitsOfStations(*limitsByRow, stationIds);
        if (ReadAircraftLimits(id) != limits) WriteAircraftLimits(id, limits);
    }
    if (mac) SaveMac(id, *mac);
    // Saving is also how the pilot accepts figures found changed.
    RenewAircraftDigest(id);
    tx.Commit();
    return id;
}

StoredAircraft ReadAircraftForEdit(qint32 aircraftId) {
    StoredAircraft a;
    const Recordset rs = Db().Select(QStringLiteral("select * from aircraft where ID = ") +
                                     QString::number(aircraftId));
    if (!rs.IsEmpty()) {
        a.exists = true;
        a.txt = {rs.Text("N_number"),
                 rs.Text("AC_Type"),
                 FormatTenth(rs.Double("MaxRampWeight")),
                 FormatTenth(rs.Double("MaxTakeOffWeight")),
                 FormatTenth(rs.Double("BasicEmptyWeight")),
                 FormatGeneral(rs.Double("MinCG")),
                 FormatGeneral(rs.Double("MaxCg")),
                 FormatTenth(rs.Double("GalsUsableFuel"))};
    }
    QVector<qint32> stationIds;
    for (Recordset arms = Db().Select(QStringLiteral("select * from tblARMS where ACid = ") +
                                      QString::number(aircraftId) + QStringLiteral(" ORDER BY ID"));
         !arms.Eof(); arms.MoveNext()) {
        a.stations.push_back(
            {arms.Long("ID"), arms.Text("Description"), FormatTenth(arms.Double("arm"))});
        stationIds << arms.Long("ID");
    }
    a.flight = FlightTextsFromData(ReadFlightData(aircraftId));
    a.limits = LimitTextsFromLimits(ReadAircraftLimits(aircraftId), stationIds);
    a.handbook = ReadHandbookForm(aircraftId);
    return a;
}
