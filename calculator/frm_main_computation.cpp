// The sheet's weight-and-balance computation and its envelope check.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/loading_computation.h"
#include "calculator/number_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {
// A warning is touched only where what it shows changes: the check runs at
// every key, and each new size or visibility repaints the cells under it.
void ShowWarning(QLabel* label, bool shown, const QString& text) {
    if (shown && (label->isHidden() || label->text() != text)) {
        label->setText(text);
        label->adjustSize();
    }
    if (label->isHidden() == shown) label->setVisible(shown);
}
} // namespace

void frmMain::Recalculate() {
    if (!FormLoaded) return;
    QVector<SheetRowTexts> rows;
    rows.reserve(kSheetRows);
    for (int i = 1; i <= kSheetRows; ++i)
        rows.push_back({lblDesc_[i]->text(), lblWeight_[i]->text(), lblArm_[i]->text(),
                        lblMoment_[i]->text()});
    const LoadingTexts result = ComputeLoading(rows, &loadingRows_);
    for (int i = 1; i <= kSheetRows; ++i) lblMoment_[i]->setText(result.moments[i - 1]);
    txtWeight_->setText(result.totalWeight);
    txtMoment_->setText(result.totalMoment);
    if (result.cg) txtArm_->setText(*result.cg);
    ShowCgMac();
    // The flight's figures come before the graph, which draws their track;
    // the envelope they are judged against is read only when it changed.
    LoadEnvelopeIfChanged();
    ComputeFlightFromSheet();
    ShowFlight();
    // The sheet stays as it is until the end: the checks that follow judge
    // the flight just computed.
    const QScopedValueRollback<bool> judged(flightJudged_, true);
    // The graph's drawing judges the envelope and draws the arrows that
    // follow the verdict: judging again at every key would only repeat it.
    DrawGrid();
}

// The trip fuel moves the landing alone: its row, the verdicts, the messages
// and the travel line. The sheet's totals stand as the last recalculation
// left them, since every other change recalculates the whole sheet.
void frmMain::RecalculateFlight() {
    if (!FormLoaded) return;
    LoadEnvelopeIfChanged();
    ComputeFlightFromSheet();
    ShowFlight();
    const QScopedValueRollback<bool> judged(flightJudged_, true);
    DrawGrid();
}

// Both verdicts are given every time: a warning left from an earlier check
// would be a wrong result. The flight table is judged with them, against the
// envelope as it stands now (the envelope editor checks as it edits). With
// taxi fuel the warnings judge the take-off: the sheet's totals are the
// ramp's, and the take-off limits are not theirs.
void frmMain::CheckEnvelope() {
    const AppState& s = App();
    if (!flightJudged_) {
        ComputeFlightFromSheet();
        ShowFlight();
    }
    double cg = ShownNumber(txtArm_->text());
    double weight = ShownNumber(txtWeight_->text());
    if (const std::optional<JudgedPoint> takeOff = WarningPoint(flightLoading_, flight_)) {
        cg = takeOff->cg;
        weight = takeOff->weight;
    }
    const EnvelopeVerdict verdict = JudgeEnvelope(cg, weight, LeadingNumber(Label_[3]->text()),
                                                  s.EnvelopeArms, s.EnvelopeWeights);
    ShowWarning(lblWarning_, verdict.overweight, QStringLiteral("Max Take Off Weight Exceeded"));
    ShowWarning(lblCG_, verdict.cgOutside, QStringLiteral("  CG is out of limits !!!  "));
    CheckStationLimits();
    CheckUtilityCategory(cg, weight);
}
