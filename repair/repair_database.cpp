#include "repair/repair_database.h"

#include "database/aircraft_digest.h"
#include "repair/repair_prompts.h"
#include "salvage/database_lock.h"
#include "salvage/file_mode.h"
#include "salvage/salvage.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

namespace mendabase {
namespace {
constexpr int kMaxBackupNumber = 32767;

// Both backups hold the file as it was before the repair: the copy, and the
// file itself under its backup name.
const QString kCompleted =
    QStringLiteral("Database repair completed.\r\n\r\nBackup copies of your database file were\r\n"
                   "created before repair.\r\n(named Backupxxx.mdb)\r\n");

RepairError FileError(const QString& what) {
    const int number = errno;
    return {number,
            QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(number)))};
}

RepairError EngineError(sqlite3* db, int rc) {
    return {rc & 0xff, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

void Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw EngineError(db, rc);
}

QByteArray Native(const QString& name) { return QFile::encodeName(name); }

// Runs one step until it succeeds, the user cancels (the program ends) or
// Retry is chosen again.
bool RunStep(const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return true;
        } catch (const RepairError& error) {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
            if (!RepairErrorPromptSaysRetry(error)) {
                EndProgram();
                return false;
            }
        }
    }
}
} // namespace

bool FileExists(const QString& name) { return QFileInfo::exists(name); }

QString NextBackupName() {
    for (int n = 1; n <= kMaxBackupNumber; ++n) {
        const QString name = QStringLiteral("Backup%1.mdb").arg(n, 3, 10, QLatin1Char('0'));
        if (!FileExists(name)) return name;
    }
    throw RepairError{
        6, QStringLiteral("No backup name is free: Backup001.mdb to Backup32767.mdb all exist. "
                          "Move some backups out of this folder and try again.")};
}

void MakeBackupCopy(const QString& name) {
    QString description;
    try {
        QFile file(name);
        if (file.copy(NextBackupName())) return;
        description = file.errorString();
    } catch (const RepairError& e) {
        description = e.description;
    }
    Prompts().Message(description, QString(), Icon::Exclamation, Buttons::Ok);
}

void CompactDatabase(const QString& source, const QString& target) {
    sqlite3* db = nullptr;
    int rc = OpenConnection(source, SQLITE_OPEN_READWRITE, &db);
    const bool targetExisted = FileExists(target);
    try {
        if (rc != SQLITE_OK) throw EngineError(db, rc);
        // Hold the file exclusively while it is copied: a program that has it
        // in use makes this fail instead of changing it under the copy.
        Exec(db, "PRAGMA locking_mode = EXCLUSIVE");
        Exec(db, "BEGIN EXCLUSIVE");
        Exec(db, "COMMIT");
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &st, nullptr);
        if (rc != SQLITE_OK) throw EngineError(db, rc);
        const QByteArray path = Native(target);
        sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw EngineError(db, rc);
    } catch (const RepairError&) {
        sqlite3_close_v2(db);
        if (!targetExisted) QFile::remove(target);
        throw;
    }
    sqlite3_close_v2(db);
}

bool RepairErrorPromptSaysRetry(const RepairError& error) {
    return Prompts().Message(error.description, QStringLiteral("Error Type %1").arg(error.number),
                             Icon::Critical, Buttons::RetryCancel) == Answer::Retry;
}

QString CompletionMessage(const SalvageResult& salvage, const QStringList& changedAircraft) {
    if (!salvage.AnyLost() && salvage.doubtful.isEmpty() && changedAircraft.isEmpty())
        return kCompleted;
    QString told;
    if (salvage.AnyLost())
        told = QStringLiteral("Database repair completed, but rows that could not\r\n"
                              "be read were lost:\r\n") +
               LossLines(salvage);
    if (!salvage.doubtful.isEmpty())
        told += (told.isEmpty() ? QStringLiteral("Database repair completed, but these figures ")
                                : QStringLiteral("\r\nThese figures ")) +
                QStringLiteral("disagreed\r\nwith the database's indexes and may be wrong:\r\n") +
                salvage.doubtful.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // In Ballastra's words after its own repair.
    if (!changedAircraft.isEmpty())
        told += (told.isEmpty() ? QStringLiteral("Database repair completed, but the")
                                : QStringLiteral("\r\nThe")) +
                QStringLiteral(" stored data of these aircraft changed; check each against the "
                               "handbook:\r\n") +
                changedAircraft.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return told + kCompleted.mid(kCompleted.indexOf(QStringLiteral("\r\n\r\n")));
}

void HoldExclusively(DatabaseLock& lock, const QString& name) {
    if (lock.TryExclusive(name)) return;
    if (lock.InUse())
        throw RepairError{SQLITE_BUSY,
                          QStringLiteral("%1 is in use by another program.\r\nClose Ballastra, "
                                         "then choose Retry.")
                              .arg(name)};
    throw RepairError{SQLITE_CANTOPEN, lock.Error()};
}

namespace {
QString SchemaDamagedText(const QString& name) {
    return QStringLiteral("%1 is damaged where it lists its tables, so none of its data can be "
                          "read and it cannot be repaired. It was left as it was.")
        .arg(name);
}

// A step that failed because the copy could not be written, said plainly.
RepairError Plainly(const RepairError& error, const QString& name) {
    switch (CheckFolderForCopy(name)) {
    case FolderTrouble::NoSpace:
        return {error.number,
                QStringLiteral("There is not enough free disk space to repair %1. Nothing has "
                               "been changed.\r\nFree some disk space, then choose Retry.")
                    .arg(name)};
    case FolderTrouble::CannotWrite:
        return {error.number,
                QStringLiteral("The folder of %1 cannot be written to, so it cannot be repaired. "
                               "Nothing has been changed.\r\nAllow writing to the folder, then "
                               "choose Retry.")
                    .arg(name)};
    case FolderTrouble::None:
        break;
    }
    return error;
}
} // namespace

SalvageResult RepairInPlace(const QString& name, const QString& target) {
    SalvageResult result = SalvageDatabase(name, target);
    if (!result.ok)
        throw RepairError{SQLITE_CORRUPT,
                          result.schemaDamaged ? SchemaDamagedText(name) : result.error};
    return result;
}

SalvageResult CompactOrSalvage(const QString& name, const QString& target) {
    // Both the compaction and the salvage keep the tables' values: where a
    // value disagrees with its index, either may be the damaged one.
    const QStringList doubtful = DisagreeingRows(name);
    RepairError compaction{SQLITE_CORRUPT, QString()};
    try {
        // Qualified: the core has a compaction of the same name.
        mendabase::CompactDatabase(name, target);
        if (VerifyDatabase(target)) {
            SalvageResult compacted; // every row, nothing lost
            compacted.ok = true;
            compacted.doubtful = doubtful;
            return compacted;
        }
        QFile::remove(target);
    } catch (const RepairError& error) {
        if (!IsDamageError(error.number)) throw Plainly(error, name);
        compaction = error;
    }
    SalvageResult salvage;
    try {
        salvage = RepairInPlace(name, target);
    } catch (const RepairError& error) {
        // Nothing could be read: the compaction's own error says why, unless
        // the file's list of tables is damaged (the engine then names the copy).
        if (error.description == SchemaDamagedText(name)) throw;
        if (!compaction.description.isEmpty()) throw compaction;
        throw Plainly(error, name);
    }
    QString why;
    if (!VerifyDatabase(target, &why)) {
        QFile::remove(target);
        throw RepairError{SQLITE_CORRUPT,
                          QStringLiteral("The repaired copy of %1 failed its check (%2); "
                                         "the file was left as it was.")
                              .arg(name, why)};
    }
    salvage.doubtful = doubtful;
    return salvage;
}

QStringList AircraftChangedInRepairedFile(const QString& name) {
    try {
        return AircraftChangedInFile(name);
    } catch (const DbError&) {
        // Not a database of Ballastra's layout: it has no digests to compare.
        return {};
    }
}

bool RepairSelectedDatabase(const QString& name) {
    if (name.isEmpty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DatabaseLock lock;
    SalvageResult salvage;
    const bool done =
        // Another program that has the file open would lose its writes.
        RunStep([&] { HoldExclusively(lock, name); }) && RunStep([] {
            if (FileExists(kScratchFile) && !QFile::remove(kScratchFile))
                throw FileError(QStringLiteral("Cannot delete %1").arg(kScratchFile));
        }) &&
        RunStep([&] { MakeBackupCopy(name); }) &&
        RunStep([&] { salvage = CompactOrSalvage(name, kScratchFile); }) &&
        // The repaired file keeps the mode the user gave the original.
        RunStep([&] {
            if (!CopyPermissionBits(name, kScratchFile))
                throw FileError(
                    QStringLiteral("Cannot give %1 the permissions of %2").arg(kScratchFile, name));
        }) &&
        // The file keeps its name until the verified copy takes it over: it
        // gains its backup name as a second name first where the file system
        // allows, then the copy replaces it in one step.
        RunStep([&] {
            const QString backup = NextBackupName();
            if (::link(Native(name).constData(), Native(backup).constData()) == 0) return;
            if (!QFile::rename(name, backup))
                throw FileError(QStringLiteral("Cannot rename %1 to %2").arg(name, backup));
        }) &&
        RunStep([&] {
            if (::rename(Native(kScratchFile).constData(), Native(name).constData()) != 0)
                throw FileError(QStringLiteral("Cannot rename %1 to %2").arg(kScratchFile, name));
        });
    // The digests name every aircraft whose data the repair changed, where
    // the rows lost and the indexes do not.
    const QStringList changed = done ? AircraftChangedInRepairedFile(name) : QStringList();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (done)
        Prompts().Message(CompletionMessage(salvage, changed), QString(), Icon::Information,
                          Buttons::Ok);
    return done;
}

} // namespace mendabase
