#include "calculator/startup.h"

#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "calculator/frm_splash.h"
#include "calculator/help_topics.h"
#include "database/startup_checks.h"
#include "platform/process_end.h"
#include "platform/prompts.h"

#include <QApplication>

void Main() {
    App().DatabasePath = FindDatabaseFile();
    if (App().DatabasePath.isEmpty()) {
        MsgBox(QStringLiteral("No Database File Selected"), PromptIcon::Critical, PromptButtons::Ok,
               QStringLiteral("Cannot Continue"));
        EndProcess(1);
        return;
    }
    if (!OpenAppDatabase()) return;
    if (!IsValidDatabase()) {
        MsgBox(QStringLiteral("'") + App().DatabasePath +
                   QStringLiteral("' is not a valid database file"),
               PromptIcon::Critical, PromptButtons::Ok, QStringLiteral("Cannot Continue"));
        EndProcess(1);
        return;
    }
    auto* window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->Form_Load()) {
        delete window;
        return;
    }
    window->show();
    window->StartBackgroundCheck();
    frmSplash splash(window);
    splash.exec();
}

ProgramServices::ProgramServices() {
    QApplication::setApplicationName(QStringLiteral("Ballastra"));
    prompter_.SetHelpHandler([](int context) { ShowHelpTopic(QString::number(context)); });
    SetPrompter(&prompter_);
    SetHelpViewer(&help_);
}

ProgramServices::~ProgramServices() {
    SetPrompter(nullptr);
    SetHelpViewer(nullptr);
}
