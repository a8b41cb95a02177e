// The main window's print command: the printer check, the report font and
// the preview with the page drawn.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "printing/frm_preview_print.h"
#include "printing/page_size.h"
#include "printing/printer_probe.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {
// What the flight table starts from, named on the page for an aircraft with
// flight data or a sheet with trip fuel; the page of any other aircraft stays
// as it was, whatever configuration is on the sheet.
void NameFlightBasis(ReportPage& page, const FlightData& flight, std::optional<double> tripFuel,
                     const QString& configuration) {
    if (!flight.HasAny() && !tripFuel) return;
    const QString unit = page.metric ? QStringLiteral(" L") : QStringLiteral(" gal");
    page.configuration = TrimSpaces(configuration);
    if (flight.taxiFuel) page.taxiFuel = FormatGeneral(RoundHalfEven(*flight.taxiFuel, 2)) + unit;
    if (tripFuel) page.tripFuel = FormatGeneral(*tripFuel) + unit;
}
} // namespace

void frmMain::CheckPrinter() {
    App().PrinterAvailable = DefaultPrinterAnswers(1000);
    if (!App().PrinterAvailable)
        MsgBox(QStringLiteral("Printer is not available"), PromptIcon::Information);
}

// The report's face and size: the application's font at 10 points, as a
// printer offers no font of its own here.
void frmMain::InitializeFont() {
    if (!App().PrinterAvailable) return;
    reportFont_.name = QFont().family();
    reportFont_.size = 10;
}

ReportPage frmMain::SheetForReport() const {
    ReportPage page;
    page.caption = windowTitle();
    page.date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (int i = 1; i < 20; ++i) {
        page.descriptions << lblDesc_[i]->text();
        page.weights << lblWeight_[i]->text();
        page.arms << lblArm_[i]->text();
        page.moments << lblMoment_[i]->text();
    }
    page.totalWeight = txtWeight_->text();
    page.totalArm = txtArm_->text();
    page.totalMoment = txtMoment_->text();
    page.cgMac = lblCgMac_->isHidden() ? QString() : lblCgMac_->text();
    page.fuelBox = txtFuel_->text();
    page.metric = App().MetricUnits;
    page.weightWarning = !lblWarning_->isHidden();
    page.cgWarning = !lblCG_->isHidden();
    if (App().CurrentAircraftId != 0) {
        for (int p = 0; p < kFlightPhases; ++p) {
            const PhaseResult& r = flight_.phases[p];
            page.flight.push_back({PhaseName(FlightPhase(p)), PhaseWeightText(r), PhaseCgText(r),
                                   PhaseVerdictText(r), PhaseFailed(r),
                                   PhaseCgMacText(r, handbook_)});
        }
        page.flightMessages = flight_.Messages();
        NameFlightBasis(page, flightData_, TripFuelTyped(), LoadedConfigName());
        page.track = TrackOf(flight_);
        page.limitMessages = limitMessages_;
        page.utilityWords = utilityWords_;
        page.unverified = unverifiedLine_;
    }
    return page;
}

// Without a printer the preview still opens, so that the page can be saved
// as a PDF; its print commands are then disabled.
void frmMain::mnuPrint_Click() {
    const QString title = windowTitle();
    setWindowTitle(QStringLiteral("Checking Printer Status............"));
    repaint();
    CheckPrinter();
    setWindowTitle(title);
    InitializeFont();
    if (App().CurrentAircraftId == 0) return;
    // The preview prints and saves the page: its figures wait for the check.
    if (!AwaitDatabaseCheck(QStringLiteral("printed"))) return;
    frmPreviewPrint preview(*this, SheetForReport(), reportFont_,
                            ReportPageTwips(App().PrinterAvailable), App().PrinterAvailable);
    preview.DrawPage();
    preview.exec();
}

// The printer is probed as the print command probes it, since the page's
// paper and font follow it; only its message is left out.
QString frmMain::SavePagePdf(const QString& path) {
    App().PrinterAvailable = DefaultPrinterAnswers(1000);
    InitializeFont();
    frmPreviewPrint preview(*this, SheetForReport(), reportFont_,
                            ReportPageTwips(App().PrinterAvailable), App().PrinterAvailable);
    preview.DrawPage();
    return preview.SavePdf(path);
}
