// The main window's part in the background check of its database.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "database/background_check.h"
#include "database/damage_report.h"
#include "platform/file_names.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

void frmMain::StartBackgroundCheck() {
    if (!App().AppDatabase) return;
    // A file checked in full at start-up has its figures compared at once.
    if (!App().CheckInBackground) {
        CheckAllStoredFigures();
        return;
    }
    App().CheckInBackground = false;
    auto* check = new BackgroundCheck(this);
    check->setObjectName(QStringLiteral("backgroundCheck"));
    connect(check, &BackgroundCheck::Checked, this, &frmMain::BackgroundCheck_Checked,
            Qt::QueuedConnection);
    check->Start(ResolvePath(App().DatabasePath));
}

bool frmMain::ChecksAfterStartUnderWay() const {
    const auto* check = findChild<BackgroundCheck*>(QStringLiteral("backgroundCheck"));
    return (check && !checkEnded_) || !figuresToCheck_.isEmpty();
}

void frmMain::BackgroundCheck_Checked(const QString& problem) {
    // What follows reads the database, which a unit switch under way holds
    // in the middle of its transaction: it is told once the switch has ended.
    if (switchingUnits_) {
        QTimer::singleShot(kSwitchWaitMs, this,
                           [this, problem] { BackgroundCheck_Checked(problem); });
        return;
    }
    checkEnded_ = true;
    checkFinding_ = problem;
    if (problem.isEmpty()) App().CheckedInFull = true;
    if (checkWait_) checkWait_->quit();
    if (!App().AppDatabase) return;
    if (problem.isEmpty()) {
        CheckAllStoredFigures();
        return;
    }
    // A print or export that waited for the check tells the damage itself.
    if (checkWait_)
        NoteDatabaseDamage();
    else
        ReportDatabaseDamage();
}

// The wait lets the window paint and the check go on, which runs only while
// the window's thread is idle; the pilot may stop waiting.
bool frmMain::AwaitDatabaseCheck(const QString& action) {
    if (findChild<BackgroundCheck*>(QStringLiteral("backgroundCheck")) && !checkEnded_) {
        QProgressDialog waiting(
            QStringLiteral("Checking the database before its figures are %1...").arg(action),
            QStringLiteral("Cancel"), 0, 0, this);
        waiting.setObjectName(QStringLiteral("dlgDatabaseCheck"));
        waiting.setWindowTitle(kAppTitle);
        waiting.setWindowModality(Qt::WindowModal);
        QEventLoop loop;
        connect(&waiting, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        checkWait_ = &loop;
        waiting.show();
        loop.exec();
        checkWait_ = nullptr;
        if (waiting.wasCanceled() || !checkEnded_) return false;
    }
    if (checkFinding_.isEmpty()) return true;
    MsgBox(QStringLiteral("The database file '%1' is damaged: figures read from it may be missing "
                          "or wrong, so they are not %2.\r\n\r\n"
                          "Nothing has been changed. Ballastra repairs the file the next time it "
                          "starts; or close Ballastra now and repair it with Mendabase.")
               .arg(App().DatabasePath, action),
           PromptIcon::Exclamation, PromptButtons::Ok, QStringLiteral("Database Damaged"));
    return false;
}
