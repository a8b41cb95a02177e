#include "database/startup_checks.h"

#include "calculator/app_state.h"
#include "calculator/shared_helpers.h"
#include "platform/file_names.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <cstdio>

QString FindDatabaseFile() {
    if (FileExists(kDatabaseFile)) return kDatabaseFile;
    if (FileExists(kTemplateFile)) {
        QFile source(ResolvePath(kTemplateFile));
        if (source.copy(ResolvePath(kDatabaseFile))) return kDatabaseFile;
        MsgBox(QStringLiteral("Could not copy '%1' to '%2': %3")
                   .arg(kTemplateFile, kDatabaseFile, source.errorString()),
               PromptIcon::Exclamation);
    }
    const QString workingFolder = QDir::currentPath();
    FileOpenRequest request;
    request.title = QStringLiteral("Find Database File (*.mdb)");
    request.startFolder = ResolvePath(workingFolder + QStringLiteral("/files"));
    const QString chosen = Prompts().OpenFile(request);
    if (QDir::currentPath() != workingFolder) QDir::setCurrent(workingFolder);
    return chosen;
}

void CloseAppDatabase() { App().AppDatabase.reset(); }

namespace {
bool TryOpen(const QString& path, QString* error) {
    try {
        App().AppDatabase = Database::Open(path);
        return true;
    } catch (const DbError& e) {
        if (error) *error = e.Description();
        return false;
    }
}
} // namespace

void OpenAppDatabase() {
    CloseAppDatabase();
    const QString path = ResolvePath(App().DatabasePath);
    QString error;
    if (TryOpen(path, &error)) return;

    MsgBox(error, PromptIcon::Exclamation, PromptButtons::Ok,
           QStringLiteral("Attempting to Repair Database"));
    const QString scratch = ResolvePath(kRepairScratchFile);
    if (FileExists(scratch)) QFile::remove(scratch);
    CloseAppDatabase();
    try {
        CompactDatabase(path, scratch, kRepairCollatingOrder);
    } catch (const DbError&) {
        return; // the damaged file stays as it was; the validity check reports it
    }
    // One atomic step replaces the damaged file with its repaired copy, so
    // there is no moment at which neither exists.
    if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(scratch);
        return;
    }
    TryOpen(path, nullptr);
}

bool TableExists(const QString& table) {
    if (!App().AppDatabase) return false;
    try {
        App().AppDatabase->ProbeTable(table);
        return true;
    } catch (const DbError& e) {
        if (e.Number() != kErrObjectNotFound)
            MsgBox(e.Description(), PromptIcon::Exclamation, PromptButtons::Ok,
                   QString::number(e.Number()));
        return false;
    }
}

bool FieldExists(const QString& field, const QString& table) {
    if (!App().AppDatabase) return false;
    try {
        return App().AppDatabase->FieldExists(table, field);
    } catch (const DbError&) {
        return false;
    }
}

bool IsValidDatabase() {
    return TableExists(QStringLiteral("aircraft")) &&
           FieldExists(QStringLiteral("basicemptyweight"), QStringLiteral("aircraft")) &&
           TableExists(QStringLiteral("Points")) &&
           FieldExists(QStringLiteral("inchesaft"), QStringLiteral("Points"));
}
