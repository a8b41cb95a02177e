#include "salvage/database_lock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr long kInUseByte = 0;
constexpr long kBallastraByte = 1;

// Whether another open lock file holds a Ballastra's byte; asks, takes nothing.
bool BallastraByteHeld(int fd) {
    struct flock ballastra {};
    ballastra.l_type = F_WRLCK;
    ballastra.l_whence = SEEK_SET;
    ballastra.l_start = kBallastraByte;
    ballastra.l_len = 1;
    return ::fcntl(fd, F_OFD_GETLK, &ballastra) == 0 && ballastra.l_type != F_UNLCK;
}
} // namespace

QString LockFileFor(const QString& databasePath) {
    const QFileInfo info(databasePath);
    const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString folder = info.path();
    return (folder == QLatin1String(".") && !databasePath.startsWith(QLatin1String("./"))
                ? QString()
                : folder + QLatin1Char('/')) +
           stem + QStringLiteral(".ldb");
}

DatabaseLock::~DatabaseLock() { Release(); }

void DatabaseLock::Release() {
    if (fd_ >= 0) ::close(fd_); // closing the lock file drops its locks
    fd_ = -1;
}

bool DatabaseLock::Open(const QString& databasePath) {
    Release();
    error_.clear();
    heldBy_ = Holder::None;
    lockFile_ = LockFileFor(databasePath);
    fd_ = ::open(QFile::encodeName(lockFile_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    error_ = QStringLiteral("%1: %2").arg(lockFile_, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// Locks of the open file itself (not of the process), so that two holders
// in one process exclude each other as two programs do.
bool DatabaseLock::Lock(short type, long byte) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    if (::fcntl(fd_, F_OFD_SETLK, &range) == 0) return true;
    const int reason = errno;
    error_ = QStringLiteral("%1: %2").arg(lockFile_, QString::fromLocal8Bit(std::strerror(reason)));
    if (reason == EAGAIN || reason == EACCES) {
        // A Ballastra holds byte 1 for its whole run; anything else is
        // another program.
        heldBy_ = BallastraByteHeld(fd_) ? Holder::Ballastra : Holder::OtherProgram;
    }
    Release();
    return false;
}

bool DatabaseLock::BallastraHolds(const QString& databasePath) {
    const int fd =
        ::open(QFile::encodeName(LockFileFor(databasePath)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = BallastraByteHeld(fd);
    ::close(fd);
    return held;
}

bool DatabaseLock::TryAsBallastra(const QString& databasePath) {
    return Open(databasePath) && Lock(F_RDLCK, kInUseByte) && Lock(F_WRLCK, kBallastraByte);
}

bool DatabaseLock::TryExclusive(const QString& databasePath) {
    return Open(databasePath) && Lock(F_WRLCK, kInUseByte);
}
