#pragma once
// One program at a time on a database file: an advisory lock on a lock file
// beside it ("wb.mdb" -> "wb.ldb"). Ballastra holds it shared for its run;
// Mendabase takes it exclusively before it touches the file. The database
// file itself is never locked here: closing any descriptor of it would drop
// the engine's own locks. The lock ends with its holder's process.
#include <QString>

QString LockFileFor(const QString& databasePath);

class DatabaseLock {
public:
    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Without waiting; false when another holder prevents it (or the lock
    // file cannot be made, see Error()).
    bool TryShared(const QString& databasePath);
    bool TryExclusive(const QString& databasePath);
    void Release();
    QString Error() const { return error_; }
    // The last failure was another holder (not a lock file that could not be made).
    bool InUse() const { return inUse_; }

private:
    bool Take(const QString& databasePath, int operation);
    int fd_ = -1;
    QString error_;
    bool inUse_ = false;
};
