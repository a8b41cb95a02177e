// Putting an aircraft on the sheet, the default aircraft, and the sheet's
// computation with its envelope check.
#include "calculator/frm_main.h"

#include "calculator/aircraft_sheet.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/loading_computation.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "graph/graph_canvas.h"
#include "graph/graph_geometry.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <QAction>
#include <QLabel>
#include <QLineEdit>

void frmMain::LoadPlane() {
    AppState& s = App();
    // Loading stays true when this returns; FreshStart clears it only after the whole sheet is
    // filled, so the texts set here are not treated as typed edits.
    Loading = true;
    const AircraftOnSheet plane = ReadAircraftForSheet(s.CurrentAircraftId, s.MetricUnits);
    if (!plane.exists) {
        s.CurrentAircraftId = 0;
    } else {
        setWindowTitle(plane.caption);
        lblWeight_[1]->setText(plane.emptyWeight);
        for (int i = 0; i < 5; ++i) Label_[i]->setText(plane.values[i]);
    }
    // Stations fill the sheet from row 1 up. When several stations are fuel, FuelRow ends on the
    // last of them.
    for (int k = 1; k <= plane.stations.size(); ++k) {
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
    // The sheet is freshly read, so it counts as unchanged and nothing is waiting to be saved.
    LoadComboBox();
    WeightsChanged = false;
}

void frmMain::FreshStart() {
    ClearAll();
    // Row 1 holds the empty weight, so the cursor starts on the first row that can be loaded.
    CurrentRow = 2;
    LoadPlane();
    Entry("mnuEditAircraftData")->setEnabled(true);
    Loading = false;
    // Loading is cleared before this recalculation, so the sheet's computation runs on the
    // finished sheet.
    Recalculate();
    WeightsChanged = false;
}

void frmMain::GetDefaultFile() {
    AppState& s = App();
    // The number stored in the default file wins unless it is 0. Otherwise the first aircraft is
    // loaded, and with no aircraft at all nothing is loaded.
    if (FileExists(kDefaultAircraftFile)) {
        s.CurrentAircraftId = ReadDefaultPlaneNumber();
        if (s.CurrentAircraftId != 0) {
            FreshStart();
            // Recalculate returns before drawing while FormLoaded is false, so the graph is drawn
            // here as well.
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
    // With no aircraft on the sheet there is nothing to save as the default.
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

void frmMain::Recalculate() {
    if (!FormLoaded) return;
    QVector<SheetRowTexts> rows;
    rows.reserve(kSheetRows);
    // Index 0 of each column is its header, so the sheet's rows are 1 to kSheetRows.
    for (int i = 1; i <= kSheetRows; ++i)
        rows.push_back({lblDesc_[i]->text(), lblWeight_[i]->text(), lblArm_[i]->text(),
                        lblMoment_[i]->text()});
    const LoadingTexts result = ComputeLoading(rows);
    for (int i = 1; i <= kSheetRows; ++i) lblMoment_[i]->setText(result.moments[i - 1]);
    txtWeight_->setText(result.totalWeight);
    txtMoment_->setText(result.totalMoment);
    // With no CG in the result, the arm box keeps the text it last showed.
    if (result.cg) txtArm_->setText(*result.cg);
    // The arrows come after the grid, because DrawGrid clears the surface and would erase them.
    DrawGrid();
    CheckEnvelope();
    DrawOffScaleArrows();
}

void frmMain::DrawGrid() {
    PainterSurface& surface = canvas_->Surface();
    surface.Clear();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QLabel* momentHeader = lblMoment_[0];
    // The graph's place comes from the moment column header's position and the screen size. Both
    // are converted from pixels to twips.
    UseGraphRect(MainWindowLayout(PixelsToTwips(momentHeader->x()),
                                  PixelsToTwips(momentHeader->width()),
                                  PixelsToTwips(momentHeader->y()), PixelsToTwips(screen.width()),
                                  PixelsToTwips(screen.height())));
    // The shared surface points at this canvas before the graph is drawn.
    App().GraphSurface = &surface;
    DrawCGGraph(*this);
    canvas_->update();
}

void frmMain::DrawOffScaleArrows() {
    ::DrawOffScaleArrows(*this);
    canvas_->update();
}

double frmMain::ShownCgArm() const { return LeadingNumber(txtArm_->text()); }

double frmMain::ShownTotalWeight() const { return LeadingNumber(txtWeight_->text()); }

Rgb frmMain::LabelTextColour() const {
    return ToRgb(lbl_[0]->palette().color(QPalette::WindowText));
}

Rgb frmMain::MarkerBackground() const { return ToRgb(lblCG_->palette().color(QPalette::Window)); }

void frmMain::CheckEnvelope() {
    const AppState& s = App();
    const EnvelopeVerdict verdict =
        JudgeEnvelope(LeadingNumber(txtArm_->text()), LeadingNumber(txtWeight_->text()),
                      LeadingNumber(Label_[3]->text()), s.EnvelopeArms, s.EnvelopeWeights);
    if (verdict.overweight) {
        lblWarning_->setText(QStringLiteral("Max Take Off Weight Exceeded"));
        lblWarning_->adjustSize();
        lblWarning_->show();
        return; // the CG warning keeps the state of the previous check
    }
    lblWarning_->hide();
    // The CG warning is judged only when the weight is within its limit.
    if (verdict.cgOutside) {
        lblCG_->setText(QStringLiteral("  CG is out of limits !!!  "));
        lblCG_->adjustSize();
        lblCG_->show();
    } else {
        lblCG_->hide();
    }
}

void frmMain::cmdEditGraph_Click() {
    if (App().CurrentAircraftId == 0) return;
    // The envelope editor is not part of this build yet; redraw as after it closes.
    DrawGrid();
}
