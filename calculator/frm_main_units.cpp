// The units menu: switching the whole database between English and metric
// units, keeping the aircraft and configuration on the sheet.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/units.h"
#include "database/damage_report.h"
#include "salvage/salvage.h"

#include <QAction>
#include <QComboBox>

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
        metric ? ConvertToMetric() : ConvertToEnglish();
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
