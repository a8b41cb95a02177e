// The sheet's station and combined limits and its utility category: a box
// above its station's limit is marked, and two lines say in words which
// limits are exceeded and whether the loading is within the utility
// category. An aircraft without these data shows neither line and marks
// no box.
#include "calculator/frm_main.h"

#include "calculator/aircraft_sheet.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "flight/flight_phases.h"
#include "flight/fuel_density.h"

#include <QLabel>
#include <QLineEdit>

namespace {
QString LimitTip(double limit, bool metric) {
    return QStringLiteral("Limit: %1 %2")
        .arg(FormatGeneral(RoundHalfEven(limit, 2)),
             metric ? QStringLiteral("kg") : QStringLiteral("lb"));
}
} // namespace

void frmMain::ClearLimits() {
    limits_ = {};
    limitMessages_.clear();
    utilityWords_.clear();
    boxesMarked_ = false;
    for (int i = 1; i < 20; ++i) {
        if (lblWeight_[i]->property(kLimitTip).toString().isEmpty()) continue;
        lblWeight_[i]->setProperty(kLimitTip, QString());
        ShowBoxTip(lblWeight_[i]);
        SetWeightBoxColour(i, lblWeight_[i]->hasFocus());
    }
    ShowLine(lblLimits_, QString());
    ShowLine(lblUtility_, QString());
    PlaceLimitLines();
}

// The tag is read again only after it was set (the sheet's event filter
// forgets the row's station then): a dynamic property costs a search of the
// label's properties by name, and every key judges every station.
const frmMain::RowStation& frmMain::StationOfRow(int row) const {
    RowStation& station = rowStations_[row];
    const QString description = lblDesc_[row]->text();
    if (station.read && description == station.description) return station;
    const QString tag = lblArm_[row]->property("Tag").toString();
    station.read = true;
    station.description = description;
    station.id = qint32(LeadingNumber(tag));
    station.described = HasDescription(row);
    station.name = StationName(description, IsFuelDescription(description));
    return station;
}

qint32 frmMain::StationIdOfRow(int row) const { return StationOfRow(row).id; }

QVector<StationLoad> frmMain::SheetStationLoads() const {
    QVector<StationLoad> loads;
    for (int i = 1; i < 20; ++i) {
        const RowStation& station = StationOfRow(i);
        if (!station.described || station.id == 0) continue;
        loads.push_back({station.id, station.name, LeadingNumber(lblWeight_[i]->text())});
    }
    return loads;
}

// The fuel station's limit, its usable capacity weighed at the aircraft's
// density, is named on the limit lines only for an aircraft that has limits
// of its own; every aircraft's fuel box is marked when the fuel it holds is
// above the usable capacity, as the flight messages say.
void frmMain::CheckStationLimits() {
    const bool metric = App().MetricUnits;
    const double usable = LeadingNumber(Label_[4]->text());
    const bool fuelOver = App().CurrentAircraftId != 0 && FuelRow != 0 &&
                          IsAboveCapacity(FuelQuantity(LeadingNumber(lblWeight_[FuelRow]->text()),
                                                       flightData_.fuel, metric),
                                          usable);
    // Nothing to judge and nothing shown: the check runs at every key.
    if (!limits_.HasAny() && !boxesMarked_ && lblLimits_->isHidden() && !fuelOver) return;
    ExceededLimits exceeded;
    const qint32 fuelStation = FuelRow != 0 ? StationIdOfRow(FuelRow) : 0;
    std::optional<double> fuelLimit;
    if (fuelStation != 0 && usable > 0) fuelLimit = FuelWeight(usable, flightData_.fuel, metric);
    // The flight was computed from the sheet as it stands just before this
    // check, with the stations' loads read wherever there are limits.
    if (App().CurrentAircraftId != 0 && limits_.HasAny())
        exceeded =
            JudgeStationLimits(flightLoading_.stations, limits_, fuelStation, fuelLimit, metric);
    if (fuelOver && fuelStation != 0 && fuelLimit)
        exceeded.stationsOver.insert(fuelStation, *fuelLimit);
    // The boxes are looked at only where one is or was marked: the check
    // runs at every key.
    const bool marking = !exceeded.stationsOver.isEmpty() || boxesMarked_;
    boxesMarked_ = !exceeded.stationsOver.isEmpty();
    for (int i = 1; marking && i < 20; ++i) {
        const qint32 id = StationIdOfRow(i);
        const QString tip = id != 0 && exceeded.stationsOver.contains(id)
                                ? LimitTip(exceeded.stationsOver.value(id), App().MetricUnits)
                                : QString();
        if (lblWeight_[i]->property(kLimitTip).toString() == tip) continue;
        lblWeight_[i]->setProperty(kLimitTip, tip);
        ShowBoxTip(lblWeight_[i]);
        SetWeightBoxColour(i, lblWeight_[i]->hasFocus());
    }
    limitMessages_ = exceeded.messages;
    if (ShowLine(lblLimits_, limitMessages_.join(QLatin1Char('\n')))) PlaceLimitLines();
}

// The take-off as the warnings judge it; the landing when the flight table
// has one.
void frmMain::CheckUtilityCategory(double takeOffCg, double takeOffWeight) {
    const AppState& s = App();
    if (s.UtilityArms.isEmpty() && lblUtility_->isHidden()) return;
    utilityWords_.clear();
    bool outside = false;
    if (s.CurrentAircraftId != 0 && !s.UtilityArms.isEmpty()) {
        const bool takeOff =
            WithinEnvelope(takeOffCg, takeOffWeight, s.UtilityArms, s.UtilityWeights);
        std::optional<bool> landing;
        const FlightTrack track = TrackOf(flight_);
        if (track.shown)
            landing = WithinEnvelope(track.landingCg, track.landingWeight, s.UtilityArms,
                                     s.UtilityWeights);
        utilityWords_ = UtilityCategoryWords(takeOff, landing);
        outside = !takeOff || (landing && !*landing);
    }
    ShowInRed(lblUtility_, outside);
    if (ShowLine(lblUtility_, utilityWords_)) PlaceLimitLines();
}
