#include "database/background_check.h"

#include "salvage/salvage.h"

#include <QAbstractEventDispatcher>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>

namespace {
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { Close(); }
    void Close() {
        sqlite3_close_v2(db);
        db = nullptr;
    }
};

// Pages copied a step: about a megabyte, a millisecond's work.
constexpr int kPagesAStep = 256;

struct Pace {
    const std::atomic<bool>* stop;
    const std::atomic<bool>* windowBusy;
    sqlite3* copy;
    CheckCacheUse* cacheUse;
};

// Notes what the connection's page cache holds now, when it is watched.
void NoteCacheUse(sqlite3* db, qint64* most) {
    if (!db || !most) return;
    int now = 0, highest = 0;
    if (sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &now, &highest, 0) == SQLITE_OK)
        *most = std::max<qint64>(*most, now);
}

// Waits while the window's thread is at work; true when the check is to stop.
bool WaitForTheWindow(const Pace& pace) {
    while (pace.windowBusy && pace.windowBusy->load() && !pace.stop->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pace.stop->load();
}

// Between steps of the integrity check: nonzero stops it.
int BetweenSteps(void* p) {
    const Pace& pace = *static_cast<const Pace*>(p);
    if (pace.cacheUse) NoteCacheUse(pace.copy, &pace.cacheUse->copy);
    return WaitForTheWindow(pace);
}

QString EngineError(sqlite3* db, int rc) {
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// The pages of the file are each read once, for the copy: a larger cache of
// them would serve nothing.
constexpr int kFileCacheKiB = 256;
static_assert(kFileCacheKiB <= kCheckCacheKiB);

// Bounds the pages the connection keeps in memory and maps none of its file.
int BoundMemory(sqlite3* db, int cacheKiB) {
    const QByteArray pragmas =
        "PRAGMA cache_size = -" + QByteArray::number(cacheKiB) + "; PRAGMA mmap_size = 0";
    return sqlite3_exec(db, pragmas.constData(), nullptr, nullptr, nullptr);
}

// The copy: a database with no file name is a private temporary file of
// the engine's, unlinked as soon as it is created, so that nothing of it
// outlives the check. Only the pages its cache cannot hold are written to
// it: the copy of a small file never reaches the disk. It keeps no journal:
// a copy that fails is thrown away.
int OpenCopy(sqlite3** db) {
    int rc = OpenConnection(QString(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
    if (rc == SQLITE_OK) rc = BoundMemory(*db, kCheckCacheKiB);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(*db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr,
                          nullptr, nullptr);
    return rc;
}
} // namespace

QString CheckDatabaseFully(const QString& databasePath, const std::atomic<bool>* stop,
                           const std::atomic<bool>* windowBusy, CheckCacheUse* cacheUse) {
    Connection file, copy;
    int rc = OpenConnection(databasePath, SQLITE_OPEN_READONLY, &file.db);
    if (rc == SQLITE_OK) rc = BoundMemory(file.db, kFileCacheKiB);
    // A file that cannot be opened (no access, no memory) says nothing of
    // its pages: only damage counts as a finding.
    if (rc != SQLITE_OK) return IsDamageError(rc) ? EngineError(file.db, rc) : QString();
    if (OpenCopy(&copy.db) != SQLITE_OK) return {}; // no room for the copy: nothing known
    Pace pace{stop, windowBusy, copy.db, cacheUse};
    sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", file.db, "main");
    rc = backup ? SQLITE_OK : SQLITE_NOMEM;
    while (rc == SQLITE_OK && !WaitForTheWindow(pace)) {
        rc = sqlite3_backup_step(backup, kPagesAStep);
        if (cacheUse) {
            NoteCacheUse(file.db, &cacheUse->file);
            NoteCacheUse(copy.db, &cacheUse->copy);
        }
    }
    sqlite3_backup_finish(backup);
    if (*stop) return {};
    if (rc != SQLITE_DONE) return IsDamageError(rc) ? EngineError(file.db, rc) : QString();
    file.Close(); // the copy is all the check reads from now on
    sqlite3_progress_handler(copy.db, 1000, BetweenSteps, &pace);
    sqlite3_stmt* check = nullptr;
    QString problem;
    if (sqlite3_prepare_v2(copy.db, "PRAGMA integrity_check(1)", -1, &check, nullptr) ==
        SQLITE_OK) {
        rc = sqlite3_step(check);
        if (cacheUse) NoteCacheUse(copy.db, &cacheUse->copy);
        if (rc == SQLITE_ROW) {
            problem =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
            if (problem == QLatin1String("ok")) problem.clear();
        } else if (IsDamageError(rc)) {
            problem = EngineError(copy.db, rc);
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
