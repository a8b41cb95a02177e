// The sheet's CG in percent of the MAC, for an aircraft whose handbook
// gives one: under the sheet's CG and in the flight table's own column.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/number_text.h"

#include <QLabel>

// The CG as the sheet shows it, so that the percentage is the one a pilot
// works out from the figure on the sheet.
void frmMain::ShowCgMac() {
    // Every key comes here: an aircraft without a MAC costs one test.
    if (!handbook_.HasMac() && lblCgMac_->isHidden()) return;
    const QString text = App().CurrentAircraftId != 0 && !txtArm_->text().isEmpty()
                             ? ShownCgMacText(ShownNumber(txtArm_->text()), handbook_)
                             : QString();
    if (lblCgMac_->text() != text) lblCgMac_->setText(text);
    if (lblCgMac_->isHidden() != text.isEmpty()) lblCgMac_->setVisible(!text.isEmpty());
}

void frmMain::ClearMac() {
    handbook_ = {};
    ShowMacColumn(false);
    ShowCgMac();
}
