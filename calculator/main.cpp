// The Ballastra executable.
#include "calculator/startup.h"
#include "database/db_engine.h"
#include "platform/guarded_application.h"
#include "platform/qt_prompts.h"

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ballastra"));
    QtPrompter prompter;
    SetPrompter(&prompter);
    try {
        Main();
    } catch (const DbError& e) {
        ShowUnhandledError(e.Description(), e.Number());
        return 1;
    }
    return app.exec();
}
