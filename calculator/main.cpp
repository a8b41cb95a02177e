// The Ballastra executable.
#include "calculator/startup.h"
#include "database/db_engine.h"
#include "platform/data_folder.h"
#include "platform/guarded_application.h"

#include <QDir>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    ProgramServices services;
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
