// The main window's part in checking the stored figures of the aircraft it
// puts on the sheet.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "database/aircraft_digest.h"
#include "platform/prompts.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

void frmMain::CheckStoredFigures() {
    const qint32 id = App().CurrentAircraftId;
    const DigestFinding finding =
        id == 0 ? DigestFinding{} : CheckAircraftDigest(id, App().MetricUnits);
    unverifiedLine_ = finding.sound ? QString() : UnverifiedLine(finding.registration);
    lblUnverified_->setText(unverifiedLine_);
    lblUnverified_->setVisible(!finding.sound);
    PlaceLimitLines();
    // Told once a run; the line stays until the figures are accepted.
    if (finding.sound || App().FiguresToldChanged.contains(id)) return;
    App().FiguresToldChanged.insert(id);
    MsgBox(DigestMessage(finding), PromptIcon::Exclamation, PromptButtons::Ok,
           QStringLiteral("Stored Data Changed"));
}

// Once the background check has found the file sound: every other aircraft
// is compared too, a few at a time between the pilot's keys, and those
// whose figures changed are named in one message.
void frmMain::CheckAllStoredFigures() {
    if (!App().AppDatabase) return;
    figuresToCheck_.clear();
    for (Recordset rs = App().AppDatabase->Select(QStringLiteral("SELECT ID FROM aircraft ORDER "
                                                                 "BY ID"));
         !rs.Eof(); rs.MoveNext())
        figuresToCheck_ << rs.Long(QStringLiteral("ID"));
    changedFigures_.clear();
    QTimer::singleShot(0, this, &frmMain::CheckNextStoredFigures);
}

void frmMain::CheckNextStoredFigures() {
    if (!App().AppDatabase || closingDown_) return;
    // A unit switch lets the window repaint inside its transaction; the
    // comparison goes on once the figures and their digests are converted.
    if (switchingUnits_) {
        QTimer::singleShot(kSwitchWaitMs, this, &frmMain::CheckNextStoredFigures);
        return;
    }
    QElapsedTimer turn;
    turn.start();
    try {
        while (!figuresToCheck_.isEmpty() && turn.elapsed() < kFigureCheckTurnMs) {
            const qint32 id = figuresToCheck_.takeFirst();
            // The sheet's aircraft was compared when it was put there.
            if (id == sheetAircraftId_ || App().FiguresToldChanged.contains(id)) continue;
            const DigestFinding finding = CheckAircraftDigest(id, App().MetricUnits);
            if (!finding.sound) changedFigures_ << finding;
        }
    } catch (const DbError&) {
        return; // a damaged file is told by the check that meets it
    }
    if (!figuresToCheck_.isEmpty()) {
        QTimer::singleShot(0, this, &frmMain::CheckNextStoredFigures);
        return;
    }
    if (changedFigures_.isEmpty()) return;
    for (const DigestFinding& f : changedFigures_) App().FiguresToldChanged.insert(f.aircraftId);
    MsgBox(QStringLiteral("The stored data of these aircraft changed outside Ballastra:\r\n") +
               ChangedAircraftLines(changedFigures_).join(QStringLiteral("\r\n")) +
               QStringLiteral("\r\n\r\nCheck each against the handbook; load it, then Edit "
                              "Aircraft Data then Save accepts it."),
           PromptIcon::Exclamation, PromptButtons::Ok, QStringLiteral("Stored Data Changed"));
    changedFigures_.clear();
}
