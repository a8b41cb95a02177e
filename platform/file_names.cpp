#include "platform/file_names.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString MatchInFolder(const QString& folder, const QString& name) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return name;
}
} // namespace

QString ResolvePath(const QString& path) {
    // Only the program's own relative names ("Files\\default.ini") use "\\" as a
    // separator; in a full path from the file dialog it is part of a name.
    const bool absolute = path.startsWith(QLatin1Char('/'));
    QString normal = path;
    if (!absolute) normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = normal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        QString name = part;
        const QString candidate = resolved + part;
        if (part != QLatin1String(".") && part != QLatin1String("..") &&
            !QFileInfo::exists(candidate))
            name = MatchInFolder(resolved, part);
        resolved += name + QLatin1Char('/');
    }
    if (!resolved.isEmpty() && resolved != QLatin1String("/")) resolved.chop(1);
    return resolved;
}
