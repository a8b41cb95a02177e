// Putting an aircraft on the sheet, and the default aircraft.
#include "calculator/frm_main.h"

#include "calculator/aircraft_sheet.h"
#include "calculator/app_state.h"
#include "calculator/shared_helpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

// Everything the sheet will show is read before anything on it changes: a
// read that fails (a damaged file) leaves the sheet, and the aircraft it
// shows, as they were.
void frmMain::ReadBeforeChangingSheet() {
    try {
        ReadAllForSheet(App().CurrentAircraftId, App().MetricUnits, App().RestoreConfigIndex);
    } catch (const DbError&) {
        // The caller sets the new id before the read, so a failed read puts back the id of the
        // aircraft the sheet still shows before rethrowing.
        App().CurrentAircraftId = sheetAircraftId_;
        throw;
    }
}

void frmMain::LoadPlane() {
    // The read comes first; if it throws, the exception leaves here before the sheet is touched.
    ReadBeforeChangingSheet();
    PutPlaneOnSheet();
}

void frmMain::PutPlaneOnSheet() {
    AppState& s = App();
    const LoadingScope loading(Loading);
    const AircraftOnSheet plane = ReadAircraftForSheet(s.CurrentAircraftId, s.MetricUnits);
    // The configuration about to load weighs its fuel with the aircraft's.
    flightData_ = plane.exists ? ReadFlightData(s.CurrentAircraftId) : FlightData{};
    // An aircraft that no longer exists brings empty limits and handbook, so no limit, utility or
    // MAC data stays from the aircraft shown before.
    limits_ = plane.exists ? ReadAircraftLimits(s.CurrentAircraftId) : AircraftLimits{};
    handbook_ = plane.exists ? ReadHandbookForm(s.CurrentAircraftId) : HandbookForm{};
    ShowMacColumn(handbook_.HasMac());
    if (!plane.exists) {
        // Id 0 means no aircraft; the limit, utility and MAC checks then show nothing.
        s.CurrentAircraftId = 0;
    } else {
        setWindowTitle(plane.caption);
        lblWeight_[1]->setText(plane.emptyWeight);
        for (int i = 0; i < 5; ++i) Label_[i]->setText(plane.values[i]);
    }
    for (int k = 1; k <= plane.stations.size(); ++k) {
        // Sheet rows start at 1 and the stations at index 0, so station k-1 fills row k.
        const StationOnSheet& st = plane.stations[k - 1];
        lblArm_[k]->setText(st.armCaption);
        lblArm_[k]->setProperty("Tag", st.armTag);
        lblDesc_[k]->setText(st.description);
        if (st.isFuel) {
            txtFuel_->show();
            lblFuel_->show();
            FuelRow = qint16(k);
        }
    }
    EnableTripFuel();
    LoadComboBox();
    WeightsChanged = false;
    // Recorded only after the sheet is filled; ReadBeforeChangingSheet restores this id when a
    // later read fails.
    sheetAircraftId_ = s.CurrentAircraftId;
    CheckStoredFigures();
}

void frmMain::FreshStart() {
    // The read comes before ClearAll, so a failed read leaves the current sheet whole.
    ReadBeforeChangingSheet();
    ClearAll();
    CurrentRow = 2;
    PutPlaneOnSheet();
    SetMenuEnabled("mnuEditAircraftData", true);
    Loading = false;
    Recalculate();
    // Reset after Recalculate so that a freshly loaded aircraft counts as unchanged.
    WeightsChanged = false;
}

void frmMain::GetDefaultFile() {
    AppState& s = App();
    // A missing file, or a stored id of 0, falls back to the first aircraft; if there is none,
    // nothing is loaded.
    if (FileExists(kDefaultAircraftFile)) {
        s.CurrentAircraftId = ReadDefaultPlaneNumber();
        if (s.CurrentAircraftId != 0) {
            FreshStart();
            DrawGrid();
            return;
        }
    }
    const qint32 first = FirstAircraftId();
    if (first != 0) {
        s.CurrentAircraftId = first;
        FreshStart();
        DrawGrid();
    }
}

void frmMain::mnuDefault_Click() {
    if (App().CurrentAircraftId == 0) return;
    QString error;
    if (!WriteDefaultPlaneNumber(App().CurrentAircraftId, &error)) {
        MsgBox(QStringLiteral("The default aircraft could not be saved in %1: %2")
                   .arg(kDefaultAircraftFile, error),
               PromptIcon::Exclamation);
        return;
    }
    MsgBox(windowTitle() + QStringLiteral(" will be loaded be default at program startup"),
           PromptIcon::Information, PromptButtons::Ok, QStringLiteral("Default Aircraft Defined"));
}
