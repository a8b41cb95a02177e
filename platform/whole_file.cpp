#include "platform/whole_file.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString NotRegularFileReason(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return QStringLiteral("it is a folder");
    if (S_ISFIFO(info.st_mode)) return QStringLiteral("it is a named pipe");
    if (S_ISSOCK(info.st_mode)) return QStringLiteral("it is a socket");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return QStringLiteral("it is a device");
    return QStringLiteral("it is not a regular file");
}

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    const QString refused = NotRegularFileReason(path);
    if (!refused.isEmpty()) return refused;
    // Unbuffered, so that each write reaches the system and a short one is
    // seen here: QSaveFile::commit() takes a flush that wrote only part of
    // its buffer for success. A short write is followed by another, whose
    // failure carries the system's reason (no space, quota, I/O error).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) return file.errorString();
        done += written;
    }
    // Some file systems (network ones, quotas) report a failed write only
    // when the data is forced out.
    if (::fsync(file.handle()) != 0) return qt_error_string(errno);
    if (!file.commit()) return file.errorString();
    return {};
}
