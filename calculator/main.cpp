// The Ballastra executable.
#include "calculator/help_topics.h"
#include "calculator/startup.h"
#include "database/db_engine.h"
#include "platform/data_folder.h"
#include "platform/guarded_application.h"
#include "platform/qt_help_viewer.h"
#include "platform/qt_prompts.h"

#include <QDir>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ballastra"));
    QtPrompter prompter;
    prompter.SetHelpHandler([](int context) { ShowHelpTopic(QString::number(context)); });
    SetPrompter(&prompter);
    QtHelpViewer help;
    SetHelpViewer(&help);
    // An installed program runs in the user's own data folder.
    const QString dataFolder = DataFolderArgument(QCoreApplication::arguments());
    if (!dataFolder.isEmpty()) {
        const QString problem = PrepareDataFolder(
            InstalledShippedFiles(QCoreApplication::applicationDirPath()), dataFolder);
        if (!problem.isEmpty()) {
            MsgBox(problem, PromptIcon::Critical, PromptButtons::Ok,
                   QStringLiteral("Cannot Continue"));
            return 1;
        }
        QDir::setCurrent(dataFolder);
    }
    try {
        Main();
    } catch (const DbError& e) {
        ShowUnhandledError(e.Description(), e.Number());
        return 1;
    }
    return app.exec();
}
