#include "salvage/file_mode.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CopyPermissionBits(const QString& source, const QString& target) {
    struct stat info {};
    if (::stat(QFile::encodeName(source).constData(), &info) != 0) return false;
    return ::chmod(QFile::encodeName(target).constData(), info.st_mode & 07777) == 0;
}

namespace {
// Every byte of bytes to fd; false with errno set.
bool WriteAll(int fd, const char* bytes, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size_t(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}
} // namespace

QString CopyToNewFile(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return in.errorString();
    const QByteArray name = QFile::encodeName(target);
    // The copy is made beside the target and takes its name only whole, so
    // that a run killed part-way leaves no half a database under it.
    const QByteArray partial = name + ".partial";
    ::unlink(partial.constData()); // what such a run left
    // The kernel takes the umask off 0666, as for any file the user makes
    // (QFile::copy would give the source's mode instead).
    const int fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return qt_error_string(errno);
    QString failure;
    while (failure.isEmpty() && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty())
            failure = in.errorString();
        else if (!WriteAll(fd, chunk.constData(), chunk.size()))
            failure = qt_error_string(errno);
    }
    if (failure.isEmpty() && ::fsync(fd) != 0) failure = qt_error_string(errno);
    if (::close(fd) != 0 && failure.isEmpty()) failure = qt_error_string(errno);
    // A link, unlike a rename, never replaces a target that appeared meanwhile.
    if (failure.isEmpty() && ::link(partial.constData(), name.constData()) != 0)
        failure = qt_error_string(errno);
    ::unlink(partial.constData());
    return failure;
}
