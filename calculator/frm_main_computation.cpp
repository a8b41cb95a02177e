// The sheet's weight-and-balance computation and its envelope check.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/loading_computation.h"
#include "calculator/number_text.h"

#include <QLabel>
#include <QLineEdit>

void frmMain::Recalculate() {
    if (!FormLoaded) return;
    QVector<SheetRowTexts> rows;
    rows.reserve(kSheetRows);
    for (int i = 1; i <= kSheetRows; ++i)
        rows.push_back({lblDesc_[i]->text(), lblWeight_[i]->text(), lblArm_[i]->text(),
                        lblMoment_[i]->text()});
    const LoadingTexts result = ComputeLoading(rows);
    for (int i = 1; i <= kSheetRows; ++i) lblMoment_[i]->setText(result.moments[i - 1]);
    txtWeight_->setText(result.totalWeight);
    txtMoment_->setText(result.totalMoment);
    if (result.cg) txtArm_->setText(*result.cg);
    DrawGrid();
    CheckEnvelope();
    DrawOffScaleArrows();
}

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
    if (verdict.cgOutside) {
        lblCG_->setText(QStringLiteral("  CG is out of limits !!!  "));
        lblCG_->adjustSize();
        lblCG_->show();
    } else {
        lblCG_->hide();
    }
}
