// The main window's part in the background check of its database.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "database/background_check.h"
#include "database/damage_report.h"
#include "platform/file_names.h"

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

void frmMain::BackgroundCheck_Checked(const QString& problem) {
    if (!App().AppDatabase) return;
    if (!problem.isEmpty())
        ReportDatabaseDamage();
    else
        CheckAllStoredFigures();
}
