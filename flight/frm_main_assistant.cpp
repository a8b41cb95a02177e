// The loading assistant over the sheet: what it reads of the sheet and of
// the aircraft's data, and how its answer is typed onto the sheet.
#include "calculator/frm_main.h"

#include "aircraft/aircraft_limits.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/number_text.h"
#include "flight/flight_data.h"
#include "flight/frm_assistant.h"

#include <QLabel>
#include <QLineEdit>

namespace {
template <class T> T* Named(const frmMain& w, const QString& name) { return w.findChild<T*>(name); }

QString Text(const frmMain& w, const QString& name) {
    if (const auto* label = Named<QLabel>(w, name)) return label->text();
    if (const auto* box = Named<QLineEdit>(w, name)) return box->text();
    return {};
}

QString Indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The loading as the sheet shows it, with the aircraft's flight data and
// limits from the database.
AssistantInput ReadSheetForAssistant(const frmMain& w) {
    const AppState& s = App();
    AssistantInput in;
    in.aircraftLoaded = s.CurrentAircraftId != 0;
    in.metric = s.MetricUnits;
    for (int i = 1; i <= kSheetRows; ++i) {
        in.rows.push_back({Text(w, Indexed("lblDesc", i)), Text(w, Indexed("lblWeight", i)),
                           Text(w, Indexed("lblArm", i)), Text(w, Indexed("lblMoment", i))});
        const QLabel* arm = Named<QLabel>(w, Indexed("lblArm", i));
        in.stationIds << qint32(arm ? LeadingNumber(arm->property("Tag").toString()) : 0);
    }
    in.fuelRow = w.FuelRow != 0 ? w.FuelRow : w.FindFuelRow();
    in.maxRampWeight = LeadingNumber(Text(w, QStringLiteral("Label(2)")));
    in.maxTakeOffWeight = LeadingNumber(Text(w, QStringLiteral("Label(3)")));
    in.usableFuel = LeadingNumber(Text(w, QStringLiteral("Label(4)")));
    in.envelopeArms = s.EnvelopeArms;
    in.envelopeWeights = s.EnvelopeWeights;
    in.graphMinArm = s.GraphMinArm;
    in.graphMaxArm = s.GraphMaxArm;
    if (!in.aircraftLoaded) return in;
    const FlightData flight = ReadFlightData(s.CurrentAircraftId);
    in.fuel = flight.fuel;
    in.taxiFuel = flight.taxiFuel;
    in.maxLandingWeight = flight.maxLandingWeight;
    in.maxZeroFuelWeight = flight.maxZeroFuelWeight;
    if (const auto* trip = Named<QLineEdit>(w, QStringLiteral("txtTripFuel"));
        trip && !trip->text().trimmed().isEmpty())
        in.tripFuel = LeadingNumber(trip->text());
    in.limits = ReadAircraftLimits(s.CurrentAircraftId);
    ReadUtilityEnvelope(s.CurrentAircraftId, in.utilityArms, in.utilityWeights);
    in.handbook = ReadHandbookForm(s.CurrentAircraftId);
    return in;
}

// As if typed: each box's change recalculates the sheet, and the weights
// count as changed for the save-first question (the fuel box marks that
// itself).
void PutAnswerOnSheet(frmMain& w, const AssistantAnswer& answer) {
    if (answer.fuelText) {
        if (auto* fuel = Named<QLineEdit>(w, QStringLiteral("txtFuel")))
            fuel->setText(*answer.fuelText);
        return;
    }
    for (const auto& [row, text] : answer.weightTexts)
        if (auto* box = Named<QLineEdit>(w, Indexed("lblWeight", row))) {
            box->setText(text);
            w.WeightsChanged = true;
        }
}
} // namespace

void frmMain::mnuAssistant_Click() {
    frmAssistant assistant([this] { return ReadSheetForAssistant(*this); },
                           [this](const AssistantAnswer& a) { PutAnswerOnSheet(*this, a); }, this);
    assistant.exec();
}
