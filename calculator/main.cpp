// The Ballastra executable.
#include "calculator/help_topics.h"
#include "calculator/startup.h"
#include "database/db_engine.h"
#include "platform/guarded_application.h"
#include "platform/qt_help_viewer.h"
#include "platform/qt_prompts.h"

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ballastra"));
    QtPrompter prompter;
    prompter.SetHelpHandler([](int context) { ShowHelpTopic(QString::number(context)); });
    SetPrompter(&prompter);
    QtHelpViewer help;
    SetHelpViewer(&help);
    try {
        Main();
    } catch (const DbError& e) {
        ShowUnhandledError(e.Description(), e.Number());
        return 1;
    }
    return app.exec();
}
