#include "platform/guarded_application.h"

#include "database/damage_report.h"
#include "database/db_engine.h"
#include "platform/prompts.h"
#include "salvage/salvage.h"

void ShowUnhandledError(const QString& description, int number) {
    // A damaged file is told once, in plain words, however many reads meet it.
    if (IsDamageError(number)) {
        ReportDatabaseDamage();
        return;
    }
    MsgBox(description, PromptIcon::Critical, PromptButtons::Ok,
           QStringLiteral("Error %1").arg(number));
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        ShowUnhandledError(e.Description(), e.Number());
        return true;
    }
}
