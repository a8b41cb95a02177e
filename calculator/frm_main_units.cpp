// The units menu: switching the whole database between English and metric
// units, keeping the aircraft and configuration on the sheet.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/units.h"
#include "database/damage_report.h"
#include "salvage/salvage.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QScopedValueRollback>

namespace {
// A switch this long shows its progress.
constexpr int kSwitchShownAfterMs = 500;
// How often a shown switch lets the window repaint.
constexpr int kSwitchRepaintMs = 40;

// The progress of a switch: it cannot be cancelled, closed or escaped, since
// the switch is one transaction that must end whole.
class UnitSwitchDialog final : public QProgressDialog {
public:
    UnitSwitchDialog(bool metric, QWidget* window)
        : QProgressDialog(metric ? QStringLiteral("Converting the database to metric units...")
                                 : QStringLiteral("Converting the database to English units..."),
                          QString(), 0, 1, window) {
        setObjectName(QStringLiteral("dlgUnitSwitch"));
        setWindowTitle(kAppTitle);
        setWindowModality(Qt::WindowModal);
        setCancelButton(nullptr);
        setMinimumDuration(kSwitchShownAfterMs);
        setAutoClose(false);
        setAutoReset(false);
        started_.start();
    }

    // Called by the conversion as it goes: shows the dialog once the switch
    // has taken long enough, then moves the bar and lets the window repaint
    // (the conversion calls it during a long statement too, with the same
    // figures).
    void Advance(int done, int total) {
        if (!isVisible()) {
            if (started_.elapsed() < kSwitchShownAfterMs) return;
            setMaximum(total);
            forceShow();
        } else if (sincePaint_.isValid() && sincePaint_.elapsed() < kSwitchRepaintMs) {
            return;
        }
        if (maximum() != total) setMaximum(total);
        if (value() != done) setValue(done);
        QCoreApplication::processEvents();
        sincePaint_.start();
    }

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override { event->ignore(); }

private:
    QElapsedTimer started_, sincePaint_;
};
} // namespace

void frmMain::mnuMetric_Click() { SwitchUnits(true); }

void frmMain::mnuEnglish_Click() { SwitchUnits(false); }

void frmMain::SwitchUnits(bool metric) {
    // A menu entry checks itself when clicked; the switch decides the checks.
    QAction* wanted = Entry(metric ? "mnuMetric" : "mnuEnglish");
    wanted->setChecked(App().MetricUnits == metric);
    const PromptAnswer save = SaveFirst();
    if (save == PromptAnswer::Cancel) return;
    if (save == PromptAnswer::Yes) SaveConfigChanges();
    App().RestoreConfigIndex = cboConfigs_->currentIndex();
    if (!wanted->isChecked()) {
        const bool switched = metric ? SetMetricUnits() : SetEnglishUnits();
        if (switched) {
            LoadPlane();
            CaptionUnits();
        }
    }
    App().RestoreConfigIndex = 0;
    Loading = false;
}

bool frmMain::SetMetricUnits() {
    if (Entry("mnuMetric")->isChecked()) return false;
    return ChangeUnitSystem(true);
}

bool frmMain::SetEnglishUnits() {
    if (Entry("mnuEnglish")->isChecked()) return false;
    return ChangeUnitSystem(false);
}

// The flag file first, then the stored values in one transaction that also
// records their system. A failure puts the flag back; an interruption between
// the two is mended at the next start from the database's record.
bool frmMain::ChangeUnitSystem(bool metric) {
    QString error;
    if (!WriteMetricFlag(metric, &error)) {
        MsgBox(QStringLiteral("The units were not changed: %1 could not be %2 (%3).")
                   .arg(kMetricFlagFile,
                        metric ? QStringLiteral("written") : QStringLiteral("deleted"), error),
               PromptIcon::Exclamation, PromptButtons::Ok, QStringLiteral("Units Not Changed"));
        return false;
    }
    try {
        // While the dialog lets the window repaint, nothing else may use the
        // database: the pilot's input is held by the dialog, and the work
        // that runs between keys waits for the switch to end.
        const QScopedValueRollback switching(switchingUnits_, true);
        UnitSwitchDialog progress(metric, this);
        const auto advance = [&progress](int done, int total) { progress.Advance(done, total); };
        metric ? ConvertToMetric(advance) : ConvertToEnglish(advance);
    } catch (const DbError& e) {
        WriteMetricFlag(!metric, nullptr);
        const bool damaged = IsDamageError(e.Number());
        if (damaged) ReportDatabaseDamage();
        MsgBox(QStringLiteral("The units were not changed; the database keeps its values.") +
                   (damaged ? QString() : QStringLiteral("\r\n\r\n") + e.Description()),
               PromptIcon::Exclamation, PromptButtons::Ok, QStringLiteral("Units Not Changed"));
        return false;
    }
    App().MetricUnits = metric;
    Entry("mnuMetric")->setChecked(metric);
    Entry("mnuEnglish")->setChecked(!metric);
    MsgBox(metric ? QStringLiteral("Program is now configured for kilograms and centimeters")
                  : QStringLiteral("Program is now configured for pounds and inches"),
           PromptIcon::Information, PromptButtons::Ok, QStringLiteral("Units Changed"));
    return true;
}
