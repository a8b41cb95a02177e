#include "calculator/aircraft_sheet.h"

#include "calculator/aircraft_rows.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/loading_computation.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "configurations/config_store.h"
#include "flight/flight_data.h"
#include "platform/file_names.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace {

// What the sheet adds to the fuel row's description.
QString FuelRowUnit(bool metric) {
    return metric ? QStringLiteral(" (kg)") : QStringLiteral(" (lbs)");
}

Recordset AircraftById(const QString& statement, qint32 id) {
    return App().AppDatabase->Select(statement + QString::number(id));
}

// The first run of characters between blanks, line breaks and commas. A
// plain scan: a pattern engine costs start-up time and memory for one line.
QString FirstItem(const QString& text) {
    auto separator = [](QChar c) { return c.isSpace() || c == u','; };
    const auto begin = std::find_if_not(text.begin(), text.end(), separator);
    return QString(begin, std::find_if(begin, text.end(), separator) - begin);
}
} // namespace

bool IsFuelDescription(const QString& description) {
    return description.toUpper().contains(QLatin1String("FUEL"));
}

AircraftOnSheet ReadAircraftForSheet(qint32 aircraftId, bool metric) {
    AircraftOnSheet sheet;
    const AircraftRows* stored = ReadOnceScope::Of(aircraftId);
    const Recordset a =
        stored ? stored->row
               : AircraftById(QStringLiteral("select * from aircraft where ID = "), aircraftId);
    if (a.IsEmpty()) return sheet; // a vanished aircraft: none of its stations either
    sheet.exists = true;
    sheet.caption = a.Text("N_number") + QLatin1Char(' ') + a.Text("AC_Type");
    sheet.emptyWeight = FormatTenth(a.Double("BasicEmptyWeight"));
    sheet.values[0] = a.Text("N_number");
    sheet.values[1] = a.Text("AC_Type");
    sheet.values[2] = FormatTenth(a.Double("MaxRampWeight"));
    sheet.values[3] = FormatTenth(a.Double("MaxTakeOffWeight"));
    sheet.values[4] = FormatTenth(a.Double("GalsUsableFuel"));
    // Stations come in stored order, the basic empty weight first; the sheet
    // has room for nineteen.
    Recordset s =
        stored ? stored->stations
               : AircraftById(QStringLiteral("select * from tblArms where ACid = "), aircraftId);
    for (; !s.Eof() && sheet.stations.size() < kSheetRows; s.MoveNext()) {
        StationOnSheet st;
        st.armCaption = FormatTenth(s.Double("arm")) + QLatin1Char(' ');
        st.armTag = QString::number(s.Long("ID")) + QLatin1Char(' ');
        st.description = QLatin1Char(' ') + s.Text("Description");
        st.isFuel = IsFuelDescription(st.description);
        if (st.isFuel) st.description += FuelRowUnit(metric);
        sheet.stations << st;
    }
    return sheet;
}

QString StationName(const QString& sheetDescription, bool fuelRow) {
    QString name = TrimSpaces(sheetDescription);
    if (fuelRow)
        for (const bool metric : {false, true})
            if (name.endsWith(FuelRowUnit(metric))) name.chop(FuelRowUnit(metric).size());
    return name;
}

void ReadAllForSheet(qint32 aircraftId, bool metric, int configIndex) {
    if (!ReadAircraftForSheet(aircraftId, metric).exists) return;
    ReadFlightData(aircraftId);
    const QVector<ConfigEntry> configs = ListConfigs(aircraftId);
    if (!configs.isEmpty()) {
        const qint32 shown =
            configs[configIndex >= 0 && configIndex < configs.size() ? configIndex : 0].id;
        ReadConfigWeights(shown);
        ReadTripFuel(shown);
    }
    ReadEnvelopePoints(aircraftId);
}

qint32 FirstAircraftId() {
    const Recordset rs =
        App().AppDatabase->Select(QStringLiteral("select * from aircraft Order by ID"));
    return rs.IsEmpty() ? 0 : rs.Long("ID");
}

qint32 ReadDefaultPlaneNumber() {
    const QString path = ResolvePath(kDefaultAircraftFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QString text = QString::fromLatin1(file.read(4096));
    file.close();
    // The first item of the file, a number in any plain form (" 2.0 " is
    // aircraft 2) that names a whole ID; unreadable, empty or not an ID
    // means no default, and the file stays.
    const QString item = FirstItem(text);
    if (!IsPlainNumber(item)) return 0;
    const double number = LeadingNumber(item);
    if (number != std::trunc(number) || number < -2147483648.0 || number > 2147483647.0) return 0;
    const auto id = qint32(number);
    const AircraftRows* stored = ReadOnceScope::Of(id);
    if (stored ? !stored->Exists()
               : AircraftById(QStringLiteral("select * from aircraft Where ID = "), id).IsEmpty()) {
        QFile::remove(path);
        return 0;
    }
    return id;
}

bool WriteDefaultPlaneNumber(qint32 aircraftId, QString* error) {
    QFile file(ResolvePath(kDefaultAircraftFile));
    const QByteArray line = " " + QByteArray::number(aircraftId) + " \r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(line) != line.size() ||
        !file.flush()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

// Read at every key in the fuel box: only the one field is fetched.
double FuelCapacity(qint32 aircraftId) {
    const AircraftRows* stored = ReadOnceScope::Of(aircraftId);
    const Recordset rs =
        stored ? stored->row
               : AircraftById(QStringLiteral("select GalsUsableFuel from Aircraft where ID = "),
                              aircraftId);
    return rs.IsEmpty() ? 0.0 : RoundHalfEven(rs.Double("GalsUsableFuel"), 1);
}

QString FuelWeightText(double quantity, const FuelSpec& fuel, bool metric) {
    return FormatGeneral(FuelWeight(quantity, fuel, metric));
}

QString FuelQuantityText(double weight, const FuelSpec& fuel, bool metric) {
    return FormatWhole(FuelQuantity(weight, fuel, metric));
}
