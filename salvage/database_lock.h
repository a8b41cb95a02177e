#pragma once
// One program at a time on a database file, and one Ballastra: advisory
// locks on a lock file beside it ("wb.mdb" -> "wb.ldb"). Byte 0 says the file
// is in use: each Ballastra holds it shared for its run, Mendabase takes it
// exclusively before it touches the file. Byte 1 says a Ballastra has the
// file open: Ballastra holds it exclusively. The database file itself is
// never locked here: closing any descriptor of it would drop the engine's
// own locks. Locks belong to the open lock file, so they end with their
// holder's process.
#include <QString>

QString LockFileFor(const QString& databasePath);

class DatabaseLock {
public:
    enum class Holder { None, Ballastra, OtherProgram };

    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Without waiting; false when another holder prevents it (see HeldBy())
    // or the lock file cannot be made (see Error()).
    bool TryAsBallastra(const QString& databasePath);
    bool TryExclusive(const QString& databasePath);
    void Release();
    QString Error() const { return error_; }
    // Who prevented the last attempt.
    Holder HeldBy() const { return heldBy_; }
    bool InUse() const { return heldBy_ != Holder::None; }

    // Whether a Ballastra has the database open, asked without taking or
    // disturbing any lock.
    static bool BallastraHolds(const QString& databasePath);

private:
    bool Open(const QString& databasePath);
    bool Lock(short type, long byte);
    int fd_ = -1;
    QString lockFile_;
    QString error_;
    Holder heldBy_ = Holder::None;
};
