// Ballastra's start-up as its own program runs it (the same application,
// prompter, help viewer and Main), left running until the check of the
// database behind the main window has reported and the window has taken its
// report. It then prints the process's peak resident memory and its
// resident memory at that moment, in KiB ("<peak> <kept>"), closes the
// database as Exit closes it, and ends. A start that checked the file in
// full before the window showed has no check behind it: the probe then
// prints nothing and ends with status 3.
#include "calculator/frm_main.h"
#include "calculator/startup.h"
#include "database/background_check.h"
#include "database/startup_checks.h"
#include "platform/guarded_application.h"

#include <QEvent>
#include <QFile>
#include <cstdio>

namespace {
constexpr int kNoBackgroundCheck = 3;

// A figure of /proc/self/status in KiB ("VmHWM", "VmRSS"); 0 when absent.
long StatusKiB(const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Waits for the window's first paint, then for the check behind it.
class CheckWatcher final : public QObject {
public:
    int status = 1;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!watching_ && event->type() == QEvent::Paint && widget)
            if (auto* window = qobject_cast<frmMain*>(widget->window())) Watch(window);
        return false;
    }

private:
    void Watch(frmMain* window) {
        watching_ = true;
        const auto* check = window->findChild<BackgroundCheck*>(QStringLiteral("backgroundCheck"));
        if (!check) {
            End(kNoBackgroundCheck);
            return;
        }
        // Connected after the window's own connection, so the window has
        // taken the report when this runs.
        connect(check, &BackgroundCheck::Checked, this, &CheckWatcher::Report,
                Qt::QueuedConnection);
        // A check that ended before the connection: its report to the
        // window is posted, and is taken here.
        if (!check->IsRunning()) {
            QCoreApplication::sendPostedEvents();
            Report();
        }
    }

    void Report() {
        if (reported_) return;
        reported_ = true;
        std::printf("%ld %ld\n", StatusKiB("VmHWM"), StatusKiB("VmRSS"));
        std::fflush(stdout);
        End(0);
    }

    void End(int code) {
        status = code;
        QCoreApplication::exit(0); // leaves the splash window's loop
    }

    bool watching_ = false;
    bool reported_ = false;
};
} // namespace

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    ProgramServices services;
    CheckWatcher watcher;
    app.installEventFilter(&watcher);
    Main();
    CloseAppDatabase();
    if (watcher.status == 1) std::fprintf(stderr, "the check behind the window did not report\n");
    return watcher.status;
}
