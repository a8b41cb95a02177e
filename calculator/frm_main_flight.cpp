// The sheet's flight table: zero fuel, ramp, take-off and landing, computed
// from the totals as shown and the aircraft's flight data at every
// recalculation, without reading the database.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/number_text.h"

#include <QLabel>
#include <QLineEdit>

namespace {
const QString kNoFuelStationTip = QStringLiteral("This aircraft has no fuel station.");

} // namespace

// The red is put in the label's palette once, as its bright text; a key
// that turns the text red or back switches the role the text is drawn in,
// which costs a repaint, where a new palette at every change would cost a
// palette's spreading through the widget as well.
void ShowInRed(QLabel* label, bool red) {
    if (label->palette().color(QPalette::BrightText) != QColor(Qt::red)) {
        QPalette p = label->palette();
        p.setColor(QPalette::BrightText, Qt::red);
        label->setPalette(p);
    }
    const QPalette::ColorRole role = red ? QPalette::BrightText : QPalette::WindowText;
    if (label->foregroundRole() == role) return;
    label->setForegroundRole(role);
    label->update();
}

// Touched only where what it shows changes: the sheet is judged at every key.
bool ShowLine(QLabel* label, const QString& text) {
    const bool changed = label->text() != text;
    if (changed) {
        label->setText(text);
        label->setToolTip(text);
    }
    if (label->isHidden() != text.isEmpty()) label->setVisible(!text.isEmpty());
    return changed;
}

void frmMain::CaptionFlightUnits() {
    const bool metric = App().MetricUnits;
    // Alt+T reaches the box from anywhere on the sheet.
    lblTripFuel_->setText(metric ? QStringLiteral("&Trip Fuel (L):")
                                 : QStringLiteral("&Trip Fuel (gal):"));
    lblFlightHeader_[1]->setText(metric ? QStringLiteral(" Weight (kg)")
                                        : QStringLiteral(" Weight (lbs)"));
    lblFlightHeader_[2]->setText(metric ? QStringLiteral(" CG (cm)")
                                        : QStringLiteral(" CG (inches)"));
}

// The trip fuel is typed only where there is fuel to burn.
void frmMain::EnableTripFuel() {
    const bool hasFuel = FuelRow != 0;
    txtTripFuel_->setEnabled(hasFuel);
    if (!hasFuel)
        txtTripFuel_->setToolTip(kNoFuelStationTip);
    else if (txtTripFuel_->toolTip() == kNoFuelStationTip)
        txtTripFuel_->setToolTip(QString());
}

void frmMain::ShowTripFuel(std::optional<double> quantity) {
    txtTripFuel_->setText(quantity ? FormatGeneral(RoundHalfEven(*quantity, 2)) : QString());
}

std::optional<double> frmMain::TripFuelTyped() const {
    const QString text = txtTripFuel_->text();
    if (text.trimmed().isEmpty()) return std::nullopt;
    return LeadingNumber(text);
}

void frmMain::ClearFlight() {
    txtTripFuel_->clear();
    txtTripFuel_->setEnabled(false);
    txtTripFuel_->setToolTip(QString());
    flightData_ = {};
    flightLoading_ = {};
    flight_ = {};
    ShowFlight();
}

void frmMain::ComputeFlightFromSheet() {
    const AppState& s = App();
    if (s.CurrentAircraftId == 0) {
        flightLoading_ = {};
        flight_ = {};
        return;
    }
    FlightLoading& in = flightLoading_;
    in.rampWeight = ShownNumber(txtWeight_->text());
    in.rampMoment = ShownNumber(txtMoment_->text());
    in.shownCg = ShownNumber(txtArm_->text());
    in.hasFuelStation = FuelRow != 0;
    in.fuelWeight = in.hasFuelStation ? LeadingNumber(lblWeight_[FuelRow]->text()) : 0;
    in.fuelArm = in.hasFuelStation ? LeadingNumber(lblArm_[FuelRow]->text()) : 0;
    in.taxiFuel = flightData_.taxiFuel;
    in.tripFuel = TripFuelTyped();
    in.fuel = flightData_.fuel;
    in.metric = s.MetricUnits;
    in.fuelStationId = in.hasFuelStation ? StationIdOfRow(FuelRow) : 0;
    // The stations are read only where there are limits to judge them by:
    // this runs at every key.
    in.stations = limits_.HasAny() ? SheetStationLoads() : QVector<StationLoad>();

    // The sheet's limits as it shows them, as the envelope check reads them.
    FlightLimits limits;
    limits.maxRampWeight = LeadingNumber(Label_[2]->text());
    limits.maxTakeOffWeight = LeadingNumber(Label_[3]->text());
    limits.maxLandingWeight = flightData_.maxLandingWeight;
    limits.maxZeroFuelWeight = flightData_.maxZeroFuelWeight;
    limits.usableFuel = LeadingNumber(Label_[4]->text());
    limits.envelopeArms = s.EnvelopeArms;
    limits.envelopeWeights = s.EnvelopeWeights;
    limits.stationLimits = limits_;
    flight_ = ComputeFlight(in, limits);
}

void frmMain::ShowFlight() {
    const bool shown = App().CurrentAircraftId != 0;
    for (int p = 0; p < kFlightPhases; ++p) {
        const PhaseResult& r = flight_.phases[p];
        lblPhaseWeight_[p]->setText(shown ? PhaseWeightText(r) : QString());
        lblPhaseCG_[p]->setText(shown ? PhaseCgText(r) : QString());
        lblPhaseVerdict_[p]->setText(shown ? PhaseVerdictText(r) : QString());
        if (!lblPhaseCgMac_[p]->isHidden())
            lblPhaseCgMac_[p]->setText(shown ? PhaseCgMacText(r, handbook_) : QString());
        ShowInRed(lblPhaseVerdict_[p], shown && PhaseFailed(r));
    }
    ShowLine(lblFlightMessages_,
             shown ? flight_.Messages().join(QLatin1Char('\n')) : QString()); // all, in its tip
}

FlightTrack frmMain::ShownFlightTrack() const { return TrackOf(flight_); }
