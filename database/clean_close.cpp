#include "database/clean_close.h"

#include "salvage/database_lock.h"

#include <QFile>
#include <sys/stat.h>

namespace {
constexpr int kChangeCounterOffset = 24;

// "clean <size> <mtime ns> <change counter>", or empty when the file cannot be read.
QByteArray CleanRecord(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kChangeCounterOffset)) return {};
    const QByteArray counter = file.read(4);
    if (counter.size() != 4) return {};
    const qint64 mtimeNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return "clean " + QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(mtimeNs) +
           ' ' + counter.toHex() + '\n';
}
} // namespace

bool ClosedCleanlyAsIs(const QString& databasePath) {
    const QByteArray now = CleanRecord(databasePath);
    if (now.isEmpty()) return false;
    QFile record(LockFileFor(databasePath));
    return record.open(QIODevice::ReadOnly) && record.readAll() == now;
}

namespace {
// Written in place: the lock file is locked by this very program.
void WriteRecord(const QString& databasePath, const QByteArray& text) {
    QFile record(LockFileFor(databasePath));
    if (record.open(QIODevice::ReadWrite)) {
        record.resize(0);
        record.write(text);
    }
}
} // namespace

void RecordCleanClose(const QString& databasePath) {
    const QByteArray now = CleanRecord(databasePath);
    if (!now.isEmpty()) WriteRecord(databasePath, now);
}

void VoidCleanClose(const QString& databasePath) {
    if (QFile::exists(LockFileFor(databasePath))) WriteRecord(databasePath, QByteArray());
}
