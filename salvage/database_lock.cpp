#include "salvage/database_lock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
    if (fd_ >= 0) ::close(fd_); // closing the descriptor drops the lock
    fd_ = -1;
}

bool DatabaseLock::TryShared(const QString& databasePath) { return Take(databasePath, LOCK_SH); }

bool DatabaseLock::TryExclusive(const QString& databasePath) { return Take(databasePath, LOCK_EX); }

bool DatabaseLock::Take(const QString& databasePath, int operation) {
    Release();
    error_.clear();
    inUse_ = false;
    const QString path = LockFileFor(databasePath);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error_ = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::flock(fd, operation | LOCK_NB) != 0) {
        inUse_ = errno == EWOULDBLOCK;
        error_ = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}
