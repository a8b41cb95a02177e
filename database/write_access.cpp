/*
 * Probes the folder by creating a temporary file in it, which QTemporaryFile removes when the
 * probe leaves scope, and then tests the file's own writable flag.
 */
#include "database/write_access.h"

#include "platform/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

QString DatabaseWriteProblem(const QString& databasePath) {
    // An empty path has nothing to probe and reports no problem.
    if (databasePath.isEmpty()) return {};
    const QFileInfo file(ResolvePath(databasePath));
    QTemporaryFile probe(file.absolutePath() + QStringLiteral("/write-test-XXXXXX.tmp"));
    if (!probe.open())
        return QStringLiteral("the folder '%1' cannot be written to")
            .arg(QDir::toNativeSeparators(file.absolutePath()));
    if (!file.isWritable())
        return QStringLiteral("the database file '%1' is read-only")
            .arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    return {};
}
