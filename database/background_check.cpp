#include "database/background_check.h"

#include "salvage/salvage.h"

#include <QAbstractEventDispatcher>
#include <chrono>
#include <sqlite3.h>

namespace {
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

// Pages copied a step: about a megabyte, a millisecond's work.
constexpr int kPagesAStep = 256;

struct Pace {
    const std::atomic<bool>* stop;
    const std::atomic<bool>* windowBusy;
};

// Waits while the window's thread is at work; true when the check is to stop.
bool WaitForTheWindow(const Pace& pace) {
    while (pace.windowBusy && pace.windowBusy->load() && !pace.stop->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pace.stop->load();
}

// Between steps of the integrity check: nonzero stops it.
int BetweenSteps(void* pace) { return WaitForTheWindow(*static_cast<const Pace*>(pace)); }

QString EngineError(sqlite3* db, int rc) {
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}
} // namespace

QString CheckDatabaseFully(const QString& databasePath, const std::atomic<bool>* stop,
                           const std::atomic<bool>* windowBusy) {
    Pace pace{stop, windowBusy};
    Connection file, memory;
    int rc = OpenConnection(databasePath, SQLITE_OPEN_READONLY, &file.db);
    // A file that cannot be opened (no access, no memory) says nothing of
    // its pages: only damage counts as a finding.
    if (rc != SQLITE_OK) return IsDamageError(rc) ? EngineError(file.db, rc) : QString();
    rc = OpenConnection(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE, &memory.db);
    if (rc != SQLITE_OK) return {}; // no memory for the copy: nothing known
    sqlite3_backup* copy = sqlite3_backup_init(memory.db, "main", file.db, "main");
    rc = copy ? SQLITE_OK : SQLITE_NOMEM;
    while (rc == SQLITE_OK && !WaitForTheWindow(pace)) rc = sqlite3_backup_step(copy, kPagesAStep);
    sqlite3_backup_finish(copy);
    if (*stop) return {};
    if (rc != SQLITE_DONE) return IsDamageError(rc) ? EngineError(file.db, rc) : QString();
    sqlite3_progress_handler(memory.db, 1000, BetweenSteps, &pace);
    sqlite3_stmt* check = nullptr;
    QString problem;
    if (sqlite3_prepare_v2(memory.db, "PRAGMA integrity_check(1)", -1, &check, nullptr) ==
        SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            problem =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
            if (problem == QLatin1String("ok")) problem.clear();
        } else if (IsDamageError(rc)) {
            problem = EngineError(memory.db, rc);
        }
    }
    sqlite3_finalize(check);
    return *stop ? QString() : problem;
}

void BackgroundCheck::Start(const QString& databasePath) {
    if (thread_.joinable()) return;
    // The window's thread is at work from the moment its loop wakes until
    // the loop waits again.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
        connect(
            loop, &QAbstractEventDispatcher::awake, this, [this] { windowBusy_ = true; },
            Qt::DirectConnection);
        connect(
            loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] { windowBusy_ = false; },
            Qt::DirectConnection);
    } else {
        windowBusy_ = false;
    }
    running_ = true;
    thread_ = std::thread([this, databasePath] { Run(databasePath); });
}

BackgroundCheck::~BackgroundCheck() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void BackgroundCheck::Run(const QString& databasePath) {
    const QString problem = CheckDatabaseFully(databasePath, &stop_, &windowBusy_);
    if (!stop_) emit Checked(problem);
    running_ = false;
}
