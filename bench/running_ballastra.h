#pragma once
// Ballastra as a pilot runs it, inside a benchmark: a run folder with a
// fleet, and the program started in it (splash window and all), its checks
// after the start ended, and closed cleanly.
#include "bench_fleet.h"
#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "calculator/startup.h"
#include "database/startup_checks.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Answers every message with OK and every file question with its answer.
class BenchPrompter final : public Prompter {
public:
    PromptAnswer Message(const MessageRequest&) override { return PromptAnswer::Ok; }
    QString Input(const InputRequest&) override { return {}; }
    QString OpenFile(const FileOpenRequest&) override { return {}; }
    QString SaveFile(const FileSaveRequest&) override { return saveAs; }
    QString saveAs;
};

// A run folder with a fleet; the sheet shows the aircraft in the middle of it.
class FleetFolder {
public:
    // momentHandbooks: every aircraft with a moment envelope, the moment graph and a MAC.
    FleetFolder(int aircraft, int configurations, bool momentHandbooks = false) {
        QDir(dir_.path()).mkdir("Files");
        WriteFleet(dir_.filePath("Files/wb.mdb"), aircraft, configurations);
        if (momentHandbooks) WriteMomentHandbooks(dir_.filePath("Files/wb.mdb"));
        WriteDefaultAircraft(dir_.filePath("Files"), (aircraft + 1) / 2);
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Ballastra started in a run folder as a pilot starts it, and closed cleanly.
class RunningBallastra {
public:
    explicit RunningBallastra(const FleetFolder& folder) : RunningBallastra(folder.Path()) {}
    // A run folder that holds a fleet already.
    explicit RunningBallastra(const QString& folder) {
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder);
        SetPrompter(&prompter);
        // The splash window waits for a key; a pilot presses one at once.
        QTimer::singleShot(0, [] {
            if (QWidget* splash = QApplication::activeModalWidget()) splash->close();
        });
        Main();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMain*>(w)) window = m;
        if (window) {
            QApplication::setActiveWindow(window);
            if (!QTest::qWaitForWindowActive(window)) window = nullptr;
        }
        // What is measured is the sheet as the pilot finds it once the start
        // is over: the checks after it take turns with the window's keys
        // while they last.
        if (window && !WaitForTheChecks()) window = nullptr;
    }
    ~RunningBallastra() {
        frmMain* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMain*>(w)) shown = m;
        delete shown;
        CloseAppDatabase();
        ResetAppState();
        SetPrompter(nullptr);
        QDir::setCurrent(previous_);
    }
    RunningBallastra(const RunningBallastra&) = delete;
    RunningBallastra& operator=(const RunningBallastra&) = delete;

    frmMain* window = nullptr;
    BenchPrompter prompter;

private:
    // The checks go on while the window waits for the pilot, as its event
    // loop does here; QTest's waits sleep and would hold them back.
    // False when they were still under way after twenty minutes.
    bool WaitForTheChecks() {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
            if (!window->ChecksAfterStartUnderWay()) loop.quit();
        });
        poll.start(20);
        QTimer::singleShot(20 * 60 * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        return !window->ChecksAfterStartUnderWay();
    }

    QString previous_;
};
