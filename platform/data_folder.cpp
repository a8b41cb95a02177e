#include "platform/data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace {
// Also on the terminal, for a start from a shell.
QString Problem(const QString& folder, const QString& cause) {
    const QString text =
        QStringLiteral("The data folder %1 cannot be prepared: %2.").arg(folder, cause);
    qWarning("%s", qPrintable(text));
    return text;
}
} // namespace

QString PrepareDataFolder(const QString& shippedFiles, const QString& folder) {
    const QString files = folder + QStringLiteral("/Files");
    if (!QDir().mkpath(files)) return Problem(folder, QStringLiteral("it cannot be created"));
    if (!QFileInfo(files).isWritable())
        return Problem(folder, QStringLiteral("it cannot be written"));
    if (!QFileInfo(shippedFiles).isDir())
        return Problem(folder,
                       QStringLiteral("the shipped files in %1 are missing").arg(shippedFiles));
    QDirIterator shipped(shippedFiles, QDir::Files, QDirIterator::Subdirectories);
    while (shipped.hasNext()) {
        const QString source = shipped.next();
        const QString target =
            files + QLatin1Char('/') + QDir(shippedFiles).relativeFilePath(source);
        if (QFileInfo::exists(target)) continue;
        QDir().mkpath(QFileInfo(target).path());
        QFile copy(source);
        if (!copy.copy(target))
            return Problem(folder, QStringLiteral("%1 cannot be copied there (%2)")
                                       .arg(QFileInfo(source).fileName(), copy.errorString()));
        // Installed files are read-only; the user's copies are the user's.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
    return {};
}

QString DataFolderArgument(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--data-folder"));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

QString InstalledShippedFiles(const QString& programFolder) {
    return QDir::cleanPath(programFolder + QStringLiteral("/../../share/ballastra/Files"));
}
