// The Ballastra executable.
#include "calculator/startup.h"
#include "platform/qt_prompts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ballastra"));
    QtPrompter prompter;
    SetPrompter(&prompter);
    Main();
    return app.exec();
}
