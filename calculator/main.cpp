// The Ballastra executable.
#include "calculator/startup.h"
#include "database/db_engine.h"
#include "exchange/command_line.h"
#include "platform/data_folder.h"
#include "platform/guarded_application.h"

#include <QDir>

int main(int argc, char** argv) {
    // The command line shows nothing and needs no display: its platform is
    // chosen before the application object exists.
    const bool commandLine = WantsCommandLine(argc, argv);
    if (commandLine) qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    if (commandLine) return RunCommandLine(QCoreApplication::arguments());
    ProgramServices services;
    // An installed program runs in the user's own data folder.
    const QString dataFolder = DataFolderArgument(QCoreApplication::arguments());
    if (!dataFolder.isEmpty()) {
        const QString problem = PrepareDataFolder(
            ShippedFilesFolder(QCoreApplication::applicationDirPath()), dataFolder);
        if (!problem.isEmpty()) {
            qWarning("%s", qPrintable(problem)); // also on the terminal, for a start from a shell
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
