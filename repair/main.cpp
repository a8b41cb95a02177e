// The Mendabase executable.
#include "platform/data_folder.h"
#include "repair/frm_mendabase.h"
#include "repair/repair_prompts.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    NameApplication();
    // An installed program starts in the Files folder of the user's own data
    // folder, where Ballastra keeps its databases.
    const QString dataFolder = DataFolderArgument(QCoreApplication::arguments());
    if (!dataFolder.isEmpty()) {
        const QString problem = PrepareDataFolder(
            ShippedFilesFolder(QCoreApplication::applicationDirPath()), dataFolder);
        if (!problem.isEmpty()) {
            qWarning("%s", qPrintable(problem)); // also on the terminal, for a start from a shell
            mendabase::Prompts().Message(problem, QString(), mendabase::Icon::Critical,
                                         mendabase::Buttons::Ok);
            return 1;
        }
        QDir::setCurrent(dataFolder + QStringLiteral("/Files"));
    }
    frmMendabase window;
    window.show();
    return app.exec();
}
