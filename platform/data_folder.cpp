#include "platform/data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kDataFolderOption = QStringLiteral("--data-folder");

// What ships in a Files folder. A run folder's Files folder also holds its
// own database, lock file and unit setting, which are never copied.
const char* const kShippedFiles[] = {"blank.mdb", "Demo.txt", "arm_desc.txt"};
const char* const kShippedFolders[] = {"help"};

QString Problem(const QString& folder, const QString& cause) {
    return QStringLiteral("The data folder %1 cannot be prepared: %2.").arg(folder, cause);
}

// Copies source to target unless target exists; empty, or the cause.
QString CopyMissing(const QString& source, const QString& target) {
    if (QFileInfo::exists(target)) return {};
    QDir().mkpath(QFileInfo(target).path());
    QFile copy(source);
    if (!copy.copy(target))
        return QStringLiteral("%1 cannot be copied there (%2)")
            .arg(QFileInfo(source).fileName(), copy.errorString());
    // Installed files are read-only; the user's copies are the user's.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return {};
}

QString CopyShipped(const QString& shippedFiles, const QString& files) {
    const QDir shipped(shippedFiles);
    QStringList sources;
    for (const char* name : kShippedFiles)
        if (QFileInfo(shipped.filePath(QLatin1String(name))).isFile())
            sources << shipped.filePath(QLatin1String(name));
    for (const char* name : kShippedFolders)
        for (QDirIterator it(shipped.filePath(QLatin1String(name)), QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            sources << it.next();
    for (const QString& source : sources) {
        const QString cause =
            CopyMissing(source, files + QLatin1Char('/') + shipped.relativeFilePath(source));
        if (!cause.isEmpty()) return cause;
    }
    return {};
}
} // namespace

QString PrepareDataFolder(const QString& shippedFiles, const QString& folder) {
    const QString files = folder + QStringLiteral("/Files");
    if (!QDir().mkpath(files)) return Problem(folder, QStringLiteral("it cannot be created"));
    if (!QFileInfo(files).isWritable())
        return Problem(folder, QStringLiteral("it cannot be written"));
    if (shippedFiles.isEmpty()) return {};
    const QString cause = CopyShipped(shippedFiles, files);
    return cause.isEmpty() ? QString() : Problem(folder, cause);
}

QString DataFolderArgument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == kDataFolderOption)
            return i + 1 < arguments.size() ? arguments[i + 1] : QString();
        if (arguments[i].startsWith(kDataFolderOption + QLatin1Char('=')))
            return arguments[i].mid(kDataFolderOption.size() + 1);
    }
    return {};
}

QString ShippedFilesFolder(const QString& programFolder) {
    for (const QString& candidate :
         {programFolder + QStringLiteral("/Files"),
          programFolder + QStringLiteral("/../../share/ballastra/Files")}) {
        const QString folder = QDir::cleanPath(candidate);
        if (QFileInfo(folder + QStringLiteral("/blank.mdb")).isFile()) return folder;
    }
    return {};
}
