// Ballastra's start-up as its own program runs it (the same application,
// prompter, help viewer and Main), ended the moment the main window has
// painted itself with the aircraft on the sheet: the database is closed as
// Exit closes it, and the process ends.
#include "calculator/frm_main.h"
#include "calculator/startup.h"
#include "database/startup_checks.h"
#include "platform/guarded_application.h"

#include <QEvent>
#include <cstdio>

namespace {
class FirstPaint final : public QObject {
public:
    bool shown = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!shown && event->type() == QEvent::Paint && widget &&
            qobject_cast<frmMain*>(widget->window())) {
            shown = true;
            QCoreApplication::exit(0); // leaves the splash window's loop
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    ProgramServices services;
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    Main();
    CloseAppDatabase();
    if (!firstPaint.shown) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    return 0;
}
