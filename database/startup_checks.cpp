#include "database/startup_checks.h"

#include "calculator/app_state.h"
#include "calculator/shared_helpers.h"
#include "database/aircraft_digest.h"
#include "database/clean_close.h"
#include "database/damage_report.h"
#include "platform/file_names.h"
#include "platform/process_end.h"
#include "platform/prompts.h"
#include "salvage/database_lock.h"
#include "salvage/file_mode.h"
#include "salvage/salvage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <unistd.h>

QString FindDatabaseFile() {
    if (FileExists(kDatabaseFile)) return kDatabaseFile;
    if (FileExists(kTemplateFile)) {
        const QString failure =
            CopyToNewFile(ResolvePath(kTemplateFile), ResolvePath(kDatabaseFile));
        if (failure.isEmpty()) return kDatabaseFile;
        MsgBox(QStringLiteral("Could not copy '%1' to '%2': %3")
                   .arg(kTemplateFile, kDatabaseFile, failure),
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

// A database we had open and close here is recorded as closed cleanly when
// it passed the full check during the run and no damage was met in it. A run
// that ended before its check leaves the last record as it was: it still
// holds for the file as that close left it, and a write since voids it.
void CloseAppDatabase() {
    if (!App().AppDatabase) return;
    App().AppDatabase.reset();
    if (!App().DatabaseFileLock) return;
    const QString path = ResolvePath(App().DatabasePath);
    if (App().DatabaseDamaged)
        VoidCleanClose(path);
    else if (App().CheckedInFull)
        RecordCleanClose(path);
}

namespace {
// A file closed cleanly opens with the schema read alone, its full check
// left to the background, unless the caller checks every file in full.
bool TryOpen(const QString& path, std::optional<DbError>* error = nullptr,
             bool trustCleanClose = true) {
    try {
        const bool cleanlyClosed = trustCleanClose && ClosedCleanlyAsIs(path);
        App().AppDatabase =
            Database::Open(path, cleanlyClosed ? Database::Scan::SchemaOnly : Database::Scan::Full);
        App().CheckInBackground = cleanlyClosed;
        App().CheckedInFull = !cleanlyClosed;
        App().AppDatabase->SetDamageHandler(NoteDatabaseDamage);
        return true;
    } catch (const DbError& e) {
        if (error) *error = e;
        return false;
    }
}

// What the pilot reads before the repair: plain words first, then the engine's.
QString RepairNotice(const DbError& e) {
    const QString shown = App().DatabasePath;
    return IsDamageError(e.Number())
               ? QStringLiteral(
                     "'%1' is damaged. Ballastra will now repair it and keep the damaged "
                     "file beside it.\r\n\r\nThe database engine found: %2")
                     .arg(shown, e.Description())
               : QStringLiteral("'%1' could not be opened. Ballastra will now try to repair it and "
                                "keep the original beside it.\r\n\r\nThe database engine said: %2")
                     .arg(shown, e.Description());
}

// A repair that could not be made for want of space or of a folder that
// can be written: said plainly, and the run ends.
bool ReportFolderProblem(const QString& path) {
    const FolderTrouble trouble = CheckFolderForCopy(path);
    if (trouble == FolderTrouble::None) return false;
    const bool space = trouble == FolderTrouble::NoSpace;
    const QString problem =
        space ? QStringLiteral("there is not enough free disk space for the repaired copy")
              : QStringLiteral("the folder '%1' cannot be written to")
                    .arg(QFileInfo(App().DatabasePath).path());
    MsgBox(QStringLiteral("'%1' is damaged and could not be repaired: %2. Nothing has been "
                          "changed.\r\n\r\n%3, then start Ballastra again.")
               .arg(App().DatabasePath, problem,
                    space ? QStringLiteral("Free some disk space")
                          : QStringLiteral("Allow writing to that folder")),
           PromptIcon::Critical, PromptButtons::Ok, QStringLiteral("Cannot Continue"));
    EndProcess(1);
    return true;
}

// Holds the database's lock file for the whole run, so that neither
// Mendabase nor a second Ballastra changes the file under us. False when the
// user gave up.
bool HoldDatabaseLock(const QString& path) {
    auto lock = std::make_unique<DatabaseLock>();
    while (!lock->TryAsBallastra(path)) {
        // A lock file that cannot be made (a read-only folder) locks nothing.
        if (!lock->InUse()) return true;
        const QString text =
            lock->HeldBy() == DatabaseLock::Holder::Ballastra
                ? QStringLiteral("'%1' is open in another Ballastra window.\r\n\r\n"
                                 "Use that window, or close it and choose Retry.")
                : QStringLiteral("'%1' is in use by another program.\r\n\r\n"
                                 "Close the other program, then choose Retry.");
        if (MsgBox(text.arg(App().DatabasePath), PromptIcon::Exclamation,
                   PromptButtons::RetryCancel,
                   QStringLiteral("Cannot Continue")) != PromptAnswer::Retry)
            return false;
    }
    App().DatabaseFileLock = std::move(lock);
    return true;
}

// Beside the damaged file: "wb-damaged.mdb", then "wb-damaged-2.mdb", ...
QString DamagedBackupName(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (int n = 1;; ++n) {
        const QString name = stem + (n == 1 ? QStringLiteral("-damaged.mdb")
                                            : QStringLiteral("-damaged-%1.mdb").arg(n));
        if (!QFileInfo::exists(name)) return name;
    }
}

enum class Repair { None, Indexes, Compacted, Salvaged };

// Makes a verified repaired copy of path at scratch: with the indexes
// rebuilt when the damage lies there alone, else compacted when the engine
// can, else every row that can still be read. None when no copy passes the
// check; no scratch file is left then.
Repair MakeRepairedCopy(const QString& path, const QString& scratch, SalvageResult* salvage) {
    if (RebuildIndexes(path, scratch)) {
        if (VerifyDatabase(scratch)) return Repair::Indexes;
        QFile::remove(scratch);
    }
    try {
        CompactDatabase(path, scratch, kRepairCollatingOrder);
        if (VerifyDatabase(scratch)) return Repair::Compacted;
        QFile::remove(scratch);
    } catch (const DbError&) {
    }
    *salvage = SalvageDatabase(path, scratch);
    if (salvage->ok && VerifyDatabase(scratch)) return Repair::Salvaged;
    QFile::remove(scratch);
    return Repair::None;
}

// Keeps the damaged file under its backup name, then lets the repaired copy
// take its name in one step, with the original's mode (the engine makes the
// copy with its own). False leaves the original as it was.
bool ReplaceWithRepairedCopy(const QString& path, const QString& scratch, const QString& backup) {
    if (!CopyPermissionBits(path, scratch)) return false;
    const QByteArray original = QFile::encodeName(path), kept = QFile::encodeName(backup);
    if (::link(original.constData(), kept.constData()) != 0 && !QFile::copy(path, backup))
        return false;
    if (std::rename(QFile::encodeName(scratch).constData(), original.constData()) == 0) return true;
    QFile::remove(backup);
    return false;
}

// The database's full path with its lock held; empty when the run ended.
QString LockForOpening() {
    CloseAppDatabase();
    const QString path = ResolvePath(App().DatabasePath);
    if (HoldDatabaseLock(path)) return path;
    EndProcess(1);
    return {};
}
} // namespace

bool OpenAppDatabase() {
    const QString path = LockForOpening();
    if (path.isEmpty()) return false;
    std::optional<DbError> error;
    if (TryOpen(path, &error)) return true;

    MsgBox(RepairNotice(*error), PromptIcon::Exclamation, PromptButtons::Ok,
           QStringLiteral("Attempting to Repair Database"));
    // The scratch copy sits beside the database, so that it takes the
    // database's name by a rename within one file system.
    const QString scratch = QFileInfo(path).path() + QStringLiteral("/temp.mdb");
    if (FileExists(scratch)) QFile::remove(scratch);
    CloseAppDatabase();
    // Every repair keeps the tables' values: where a value disagrees with its
    // index, either may be the damaged one.
    const QStringList doubtful = DisagreeingRows(path);
    SalvageResult salvage;
    const Repair repair = MakeRepairedCopy(path, scratch, &salvage);
    // Else the validity check reports a file that no repair could read.
    if (repair == Repair::None) return !ReportFolderProblem(path);
    const QString backup = DamagedBackupName(path);
    if (!ReplaceWithRepairedCopy(path, scratch, backup)) {
        QFile::remove(scratch);
        return !ReportFolderProblem(path);
    }
    TryOpen(path);
    // The digests tell every aircraft whose data the repair changed, where
    // the loss and the indexes do not.
    QStringList changed;
    try {
        if (App().AppDatabase) {
            const QVector<DigestFinding> findings = FindingsAfterRepair();
            changed = ChangedAircraftLines(findings);
            // Named here, they are marked on the sheet but not told again.
            for (const DigestFinding& f : findings) App().FiguresToldChanged.insert(f.aircraftId);
        }
    } catch (const DbError&) {
    }
    if (repair == Repair::Indexes && doubtful.isEmpty() && changed.isEmpty()) {
        MsgBox(QStringLiteral("Only the database's indexes were damaged; they were rebuilt and "
                              "nothing was lost.\r\n\r\nThe damaged file was kept as '%1'.")
                   .arg(backup),
               PromptIcon::Information, PromptButtons::Ok,
               QStringLiteral("Attempting to Repair Database"));
        return true;
    }
    QString told;
    if (salvage.AnyLost())
        told = QStringLiteral("The database was repaired, but what could not be read was "
                              "lost:\r\n") +
               LossLines(salvage);
    if (!doubtful.isEmpty())
        told += (told.isEmpty() ? QStringLiteral("The database was repaired, but these")
                                : QStringLiteral("\r\nThese")) +
                QStringLiteral(" figures disagreed with its indexes and may be wrong:\r\n") +
                doubtful.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!changed.isEmpty())
        told += (told.isEmpty() ? QStringLiteral("The database was repaired, but the")
                                : QStringLiteral("\r\nThe")) +
                QStringLiteral(" stored data of these aircraft changed; check each against the "
                               "handbook:\r\n") +
                changed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!told.isEmpty())
        MsgBox(told + QStringLiteral("\r\nThe damaged file was kept as '%1'.").arg(backup),
               PromptIcon::Exclamation, PromptButtons::Ok,
               QStringLiteral("Attempting to Repair Database"));
    return true;
}

bool OpenAppDatabaseCheckedInFull(std::optional<DbError>* failure) {
    const QString path = LockForOpening();
    if (path.isEmpty()) return false;
    if (TryOpen(path, failure, false)) return true;
    // Not known sound: the next start checks it in full, whatever it was.
    if (App().DatabaseFileLock) VoidCleanClose(path);
    return false;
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
