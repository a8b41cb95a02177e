#pragma once
// The full check of a database that Ballastra closed cleanly last time. Such
// a file is opened without it, so that the start does not grow with the
// file; it is checked all the same once the main window shows, on a
// read-only connection of its own off the window's thread. The check never
// writes and never uses the window's connection. It gives way to the window:
// it goes on only while the window's thread waits for the pilot, so that a
// key typed while it runs costs what it costs without it.
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <thread>

class BackgroundCheck final : public QObject {
    Q_OBJECT
public:
    explicit BackgroundCheck(QObject* parent = nullptr) : QObject(parent) {}
    // Starts checking the file; connect Checked first.
    void Start(const QString& databasePath);
    // Stops a check under way and waits for its thread.
    ~BackgroundCheck() override;
    BackgroundCheck(const BackgroundCheck&) = delete;
    BackgroundCheck& operator=(const BackgroundCheck&) = delete;

    bool IsRunning() const { return running_; }

signals:
    // Emitted once from the check's thread (connect it queued): empty when
    // the file is sound, else the engine's finding.
    void Checked(const QString& problem);

private:
    void Run(const QString& databasePath);

    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> windowBusy_{true};
    std::thread thread_;
};

// The most of its file's pages each connection of the check keeps in
// memory, in KiB. No connection of the check maps its file into memory.
constexpr int kCheckCacheKiB = 2048;

// What the check's connections held in their page caches, in bytes, at the
// most: the one reading the file, and the one holding the copy checked.
struct CheckCacheUse {
    qint64 file = 0;
    qint64 copy = 0;
};

// The engine's finding on the file, or empty when it is sound: the pages
// are copied a few at a time, each step under a brief read lock (a write
// between steps starts the copy again), into a private temporary file of
// the engine's that does not outlive the check, then checked there in
// full, so that the program's own writes never wait for the check. Each
// connection keeps at most kCheckCacheKiB of pages in memory, so the
// check's memory does not grow with the file. Between its steps the check
// waits while *windowBusy is set (null: it never waits). Gives up (empty)
// as soon as *stop is set. With cacheUse, notes what its caches held at
// the most.
QString CheckDatabaseFully(const QString& databasePath, const std::atomic<bool>* stop,
                           const std::atomic<bool>* windowBusy = nullptr,
                           CheckCacheUse* cacheUse = nullptr);
