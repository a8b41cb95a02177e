#include "database/damage_report.h"

#include "calculator/app_state.h"
#include "database/clean_close.h"
#include "platform/file_names.h"
#include "platform/prompts.h"

void NoteDatabaseDamage() {
    AppState& s = App();
    if (s.DatabaseDamaged || s.DatabasePath.isEmpty()) return;
    s.DatabaseDamaged = true;
    if (s.DatabaseFileLock) VoidCleanClose(ResolvePath(s.DatabasePath));
}

void ReportDatabaseDamage() {
    NoteDatabaseDamage();
    AppState& s = App();
    if (s.DamageReported) return;
    s.DamageReported = true;
    MsgBox(QStringLiteral("The database file '%1' is damaged: figures read from it may be "
                          "missing or wrong.\r\n\r\n"
                          "Nothing has been changed. Ballastra repairs the file the next time it "
                          "starts; or close Ballastra now and repair it with Mendabase.")
               .arg(s.DatabasePath),
           PromptIcon::Exclamation, PromptButtons::Ok, QStringLiteral("Database Damaged"));
}
