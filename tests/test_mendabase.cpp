// Mendabase on real files in a temporary folder.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "database/schema_upgrade.h"
#include "repair/frm_mendabase.h"
#include "repair/repair_database.h"
#include "repair/repair_prompts.h"
#include "damaged_files.h"
#include "salvage/database_lock.h"
#include "salvage/salvage.h"

#include <QDir>
#include <QProcess>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mendabase;

namespace {
// Every prompt must be expected, in order; what was not answered fails.
class ScriptedPrompts final : public Prompter {
public:
    // One scripted reply: the message text and title that must arrive, and the answer to give, Ok
    // unless set. An expected title of QString() only matches a message that is sent with an empty
    // title.
    struct Expected {
        QString text, title;
        Answer answer = Answer::Ok;
    };
    // Every message is recorded here, expected or not, with its icon and buttons. Message does not
    // compare the icon or buttons, so tests check them through seen.
    struct Seen {
        QString text, title;
        Icon icon;
        Buttons buttons;
    };
    // Consumed front to back, so messages must come in exactly the order they were pushed.
    std::deque<Expected> messages;
    // Paths handed out by OpenFile in order. An empty string scripts a cancelled dialog.
    std::deque<QString> files;
    std::vector<Seen> seen;
    QStringList startFolders;
    QStringList problems;

    // An unexpected message is recorded as a problem and answered Cancel.
    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons) override {
        seen.push_back({text, title, icon, buttons});
        if (messages.empty()) {
            problems << "unexpected message: " + text;
            return Answer::Cancel;
        }
        const Expected e = messages.front();
        messages.pop_front();
        // A mismatch is recorded, but the scripted answer is still returned so the run continues
        // and the rest of the script is still checked.
        if (e.text != text || e.title != title)
            problems << QStringLiteral("expected \"%1\" titled \"%2\", got \"%3\" titled \"%4\"")
                            .arg(e.text, e.title, text, title);
        return e.answer;
    }
    // Records the folder the dialog would start in. If no file is scripted, it returns an empty
    // path, the same as a cancelled dialog.
    QString OpenFile(const QString& startFolder) override {
        startFolders << startFolder;
        if (files.empty()) {
            problems << "unexpected file dialog";
            return {};
        }
        const QString f = files.front();
        files.pop_front();
        return f;
    }
    // Adds every leftover scripted message or file as "unanswered". A script is complete only when
    // this list is empty.
    QStringList Problems() const {
        QStringList all = problems;
        for (const Expected& e : messages) all << "unanswered: " + e.text;
        if (!files.empty()) all << "unanswered file dialog";
        return all;
    }
};

// Other expected messages reuse the tail of this text, from its first "\r\n\r\n" on, after their
// own first lines.
const QString kCompleted = QStringLiteral(
    "Database repair completed.\r\n\r\nBackup copies of your database file were\r\n"
    "created before repair.\r\n(named Backupxxx.mdb)\r\n");

// Works on the file directly through SQLite, with no Ballastra code involved. The file is created
// if it does not exist, several statements separated by ";" run in one call, and errors are
// ignored.
void Sql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Inserts the aircraft N0 … N<rows-1>, one connection per row; the Points table stays empty.
void MakeDatabase(const QString& path, int rows) {
    Sql(path, "CREATE TABLE aircraft(ID INTEGER PRIMARY KEY AUTOINCREMENT, N_number TEXT(8), "
              "BasicEmptyWeight DOUBLE); "
              "CREATE TABLE Points(ID INTEGER PRIMARY KEY AUTOINCREMENT, AcId LONG, InchesAft DOUBLE)");
    for (int i = 0; i < rows; ++i)
        Sql(path, QStringLiteral("INSERT INTO aircraft(N_number) VALUES ('N%1')").arg(i).toUtf8().constData());
}

// Opens the file read-only, so counting never changes a file under test. It returns -1 when the
// file cannot be opened as a database or has no aircraft table.
int RowCount(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM aircraft", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The permission bits of a file, as ls shows them in octal.
int Mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Opening for writing truncates, so an existing file ends up holding exactly these bytes. The
// default is one byte, "x"; an empty array makes an empty file.
void Touch(const QString& path, const QByteArray& bytes = "x") {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// Two aircraft in a copy of the template: the first with a configuration of
// one weight, the second with none, so that a lost page of weights is the
// first one's alone. Started once by Ballastra's upgrade, the file keeps a
// digest of each.
void MakeTwoAircraft(const QString& path, bool startedByBallastra) {
    QVERIFY(QFile::copy(BALLASTRA_BLANK_MDB, path));
    // Makes the copy readable and writable by its owner whatever mode the template carries, so the
    // tests can change it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto db = Database::Open(path);
    const qint32 first = AddAircraft(*db);
    const qint32 config = qint32(db->AppendRow("tblConfigs", {{"AcId", first}, {"Desc", "Solo"}}));
    // OFFSET 1 takes the aircraft's second arm by Id, which the weight below is put on.
    const Recordset pilot = db->Select("SELECT Id FROM tblArms WHERE AcId = ?1 ORDER BY Id LIMIT 1 OFFSET 1", {first});
    db->AppendRow("tblWeights", {{"ConfigId", config}, {"ArmID", pilot.Long("Id")}, {"Weight", 170.5}});
    AircraftRecord second;
    second.registration = "G101BA";
    second.maxTakeOff = 2300.75;
    // Three stations with fractional arms and a fractional take-off weight.
    second.stations = {{"Basic Empty Weight", 40.25}, {"Pilot", 36.5}, {"Main Fuel", 48.125}};
    AddAircraft(*db, second);
    // Without the upgrade, no digests are written. namesEveryAircraftThatChanged uses this to
    // expect no change report.
    if (!startedByBallastra) return;
    // UpgradeSchema works on the application database, so the connection is handed to App for the
    // call.
    const ScopedAppDatabase started(std::move(db));
    QVERIFY(UpgradeSchema());
}

QStringList ListTexts(const frmMendabase& w) {
    const auto* list = w.findChild<QListWidget*>("List1");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

QString Selected(const frmMendabase& w) {
    // An empty string when nothing is selected, including an empty list.
    const auto* item = w.findChild<QListWidget*>("List1")->currentItem();
    return item ? item->text() : QString();
}
} // namespace

// Each case runs in a "work" folder inside a temporary folder. This lets tests keep healthy and
// scratch copies in "..", outside the folder the window lists. Prompts are scripted and checked
// again at cleanup, and requests to end the program are only counted.
class TestMendabase : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_;
    ScriptedPrompts prompts_;
    int ends_ = 0;

    void Click(frmMendabase& w, const char* button) {
        // A click on a button that does not exist would use a null pointer, so the names passed
        // here must be the window's real button names.
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
    }
    void VerifyPrompts() {
        QVERIFY2(prompts_.Problems().isEmpty(), qPrintable(prompts_.Problems().join('\n')));
    }

private slots:
    // The temporary folder is deleted with dir_ in cleanup, so every file a test makes goes with
    // it.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        previous_ = QDir::currentPath();
        QDir(dir_->path()).mkdir("work");
        QDir::setCurrent(dir_->path() + "/work");
        // Assigning a fresh object clears the queues and records left by the previous case.
        prompts_ = ScriptedPrompts();
        SetPrompter(&prompts_);
        ends_ = 0;
        // Counts requests to end the program instead of ending the test process.
        SetEndProgramHandler([this] { ++ends_; });
    }
    void cleanup() {
        // The problems are read before the prompter is detached and the folder is deleted. The
        // QVERIFY2 comes last because a failing check returns at once and would otherwise skip the
        // restoring steps.
        const QStringList problems = prompts_.Problems(); // every prompt expected and answered
        QDir::setCurrent(previous_);
        SetPrompter(nullptr);
        SetEndProgramHandler({});
        dir_.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void windowAndControls() {
        frmMendabase w;
        QCOMPARE(w.windowTitle(), QString("HGL Database Repair Utility"));
        QCOMPARE(w.size(), QSize(379, 296));
        // The window has no close button in its title bar; Exit and Escape are the ways out.
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        const QList<QPair<const char*, QString>> buttons = {
            {"cmdRepair", "&Repair"}, {"cmdHelp", "Help"}, {"cmdExit", "&Exit"}, {"cmdChangeDir", "Change Directory"}};
        for (const auto& [name, caption] : buttons) QCOMPARE(w.findChild<QPushButton*>(name)->text(), caption);
        QVERIFY(w.findChild<QListWidget*>("List1"));
    }

    void listsTheMdbFilesOfTheFolder() {
        // Only regular files ending in .mdb, in any case, are listed, sorted by name. A text file
        // and a folder named like a database are left out.
        Touch("wb.mdb");
        Touch("Other.MDB");
        Touch("notes.txt");
        QDir().mkdir("folder.mdb");
        frmMendabase w;
        QCOMPARE(ListTexts(w), QStringList({"Other.MDB", "wb.mdb"}));
        QCOMPARE(Selected(w), QString("wb.mdb"));
        w.LoadListBox("Other.MDB");
        QCOMPARE(Selected(w), QString("Other.MDB"));
        // A name not in the list falls back to the default selection, wb.mdb, not to the previous
        // one.
        w.LoadListBox("missing.mdb");
        QCOMPARE(Selected(w), QString("wb.mdb"));
    }

    // The database, not the template that sorts before it, is selected when
    // the window opens; a file chosen by name is selected instead.
    void theDatabaseIsSelectedFirst_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("named"); // passed to LoadListBox after the window opened
        QTest::addColumn<QString>("selected");
        QTest::newRow("template and database") << QStringList{"blank.mdb", "wb.mdb"} << QString() << "wb.mdb";
        QTest::newRow("database in capitals") << QStringList{"blank.mdb", "WB.MDB", "zz.mdb"} << QString() << "WB.MDB";
        QTest::newRow("no database: the first entry") << QStringList{"blank.mdb", "fleet.mdb"} << QString() << "blank.mdb";
        QTest::newRow("a named file wins") << QStringList{"blank.mdb", "wb.mdb"} << "blank.mdb" << "blank.mdb";
        QTest::newRow("a missing name: the database") << QStringList{"a.mdb", "wb.mdb"} << "gone.mdb" << "wb.mdb";
        // Only the exact name wb.mdb, in any case, counts as the database. "wb.mdb.mdb" and
        // "old_wb.mdb" do not, so the first entry is selected.
        QTest::newRow("only a similar name") << QStringList{"a.mdb", "wb.mdb.mdb", "old_wb.mdb"} << QString() << "a.mdb";
    }
    void theDatabaseIsSelectedFirst() {
        QFETCH(QStringList, files);
        QFETCH(QString, named);
        QFETCH(QString, selected);
        for (const QString& f : files) Touch(f);
        frmMendabase w;
        if (!named.isEmpty()) w.LoadListBox(named);
        QCOMPARE(Selected(w), selected);
    }

    // Repair pressed as soon as the window opens repairs the database and
    // leaves the template as it was.
    void repairStraightAwayLeavesTheTemplate() {
        // blank.mdb sorts before wb.mdb, so this checks that Repair works on the database selected
        // at open, not on the first entry.
        MakeDatabase("blank.mdb", 0);
        MakeDatabase("wb.mdb", 12);
        const QByteArray blank = Bytes("blank.mdb");
        const QByteArray original = Bytes("wb.mdb");
        prompts_.messages.push_back({kCompleted, QString()});
        frmMendabase w;
        Click(w, "cmdRepair");
        QCOMPARE(Bytes("blank.mdb"), blank);
        // Two backups are made, both identical to the file before repair; no third backup is made.
        QCOMPARE(Bytes("Backup001.mdb"), original);
        QCOMPARE(Bytes("Backup002.mdb"), original);
        QCOMPARE(RowCount("wb.mdb"), 12);
        QVERIFY(!QFile::exists("Backup003.mdb"));
        VerifyPrompts();
    }

    void emptyFolderRepairsNothing() {
        frmMendabase w;
        QVERIFY(ListTexts(w).isEmpty());
        // With nothing listed, Repair does nothing: no file is made and no prompt is shown.
        Click(w, "cmdRepair");
        QVERIFY(QDir().entryList(QDir::Files).isEmpty());
        VerifyPrompts();
    }

    void repairKeepsTwoBackupsOfTheFileBefore() {
        MakeDatabase("wb.mdb", 25);
        // Backup001.mdb is already taken, so the new backups get the next free numbers, 002 and
        // 003, and the old one is kept.
        Touch("Backup001.mdb", "older backup");
        Touch("temp1234.mdb", "left over"); // deleted before the compaction
        const QByteArray original = Bytes("wb.mdb");
        prompts_.messages.push_back({kCompleted, QString()});
        frmMendabase w;
        w.LoadListBox("wb.mdb");
        Click(w, "cmdRepair");
        QCOMPARE(Bytes("Backup001.mdb"), QByteArray("older backup"));
        QCOMPARE(Bytes("Backup002.mdb"), original); // the copy
        QCOMPARE(Bytes("Backup003.mdb"), original); // the file itself
        QVERIFY(!QFile::exists("temp1234.mdb"));
        QCOMPARE(RowCount("wb.mdb"), 25);
        QCOMPARE(prompts_.seen.back().icon, Icon::Information);
        // The list still shows the three files it found at open (wb.mdb, Backup001.mdb,
        // temp1234.mdb), not the files the repair left behind.
        QCOMPARE(ListTexts(w).size(), 3); // not refilled after a repair
        VerifyPrompts();
    }

    // The repaired file and both backups keep the mode the user gave the
    // database, whatever mode the engine makes its copy with.
    void repairKeepsTheFilesMode() {
        MakeDatabase("wb.mdb", 4);
        // An owner-only mode, so the checks can tell it apart from whatever mode a freshly created
        // file would get.
        QCOMPARE(::chmod("wb.mdb", 0600), 0);
        prompts_.messages.push_back({kCompleted, QString()});
        frmMendabase w;
        w.LoadListBox("wb.mdb");
        Click(w, "cmdRepair");
        QCOMPARE(RowCount("wb.mdb"), 4);
        QCOMPARE(Mode("wb.mdb"), 0600);
        QCOMPARE(Mode("Backup001.mdb"), 0600); // the copy
        QCOMPARE(Mode("Backup002.mdb"), 0600); // the file itself
        VerifyPrompts();
    }

    void backupNumbersGrowPastThreeDigits() {
        // Backup001 … Backup999 are all taken. The next name is Backup1000.mdb, with no zero
        // padding beyond three digits.
        for (int n = 1; n <= 999; ++n) Touch(QStringLiteral("Backup%1.mdb").arg(n, 3, 10, QLatin1Char('0')));
        QCOMPARE(NextBackupName(), QString("Backup1000.mdb"));
    }

    void noFreeBackupNameFailsClearly() {
        MakeDatabase("wb.mdb", 3);
        // Creates 32767 empty backup files, taking every number the program tries, so no backup
        // can be named.
        for (int n = 1; n <= 32767; ++n) Touch(QStringLiteral("Backup%1.mdb").arg(n, 3, 10, QLatin1Char('0')), {});
        const QByteArray original = Bytes("wb.mdb");
        const QString full = "No backup name is free: Backup001.mdb to Backup32767.mdb all exist. "
                             "Move some backups out of this folder and try again.";
        // The same text comes twice: first as a warning when the copy fails, then as Error Type 6
        // for the rename. Cancel on the second ends the program, leaving wb.mdb as it was.
        prompts_.messages.push_back({full, QString()});                              // the copy's warning
        prompts_.messages.push_back({full, "Error Type 6", Answer::Cancel});         // the rename's error
        frmMendabase w;
        w.LoadListBox("wb.mdb");
        Click(w, "cmdRepair");
        QCOMPARE(ends_, 1);
        QCOMPARE(Bytes("wb.mdb"), original);
        QCOMPARE(Bytes("Backup32767.mdb"), QByteArray());
        VerifyPrompts();
    }

    void fileThatIsNoDatabaseIsLeftUnchanged() {
        // About 2.3 KB of text, so the file has content but no database header.
        const QByteArray bytes = QByteArray("not a database at all\r\n").repeated(100);
        Touch("wb.mdb", bytes);
        prompts_.messages.push_back({"file is not a database", "Error Type 26", Answer::Cancel});
        frmMendabase w;
        Click(w, "cmdRepair");
        QCOMPARE(ends_, 1);
        QCOMPARE(Bytes("wb.mdb"), bytes);
        // The backup copy is made before the compaction fails, so exactly one backup exists, and
        // the temporary file is gone.
        QCOMPARE(Bytes("Backup001.mdb"), bytes); // the copy made before the compaction
        QVERIFY(!QFile::exists("Backup002.mdb"));
        QVERIFY(!QFile::exists("temp1234.mdb"));
        QCOMPARE(prompts_.seen.back().icon, Icon::Critical);
        QCOMPARE(prompts_.seen.back().buttons, Buttons::RetryCancel);
        VerifyPrompts();
    }

    // A full disk, as a file-size limit: neither the copy nor the compaction
    // can be written, and the original stays as it was.
    void fullDiskLeavesTheFileAsItWas() {
        MakeDatabase("wb.mdb", 3);
        // Adds 200 random blobs of 1000 bytes, about 200 KB, so the file is well beyond the 64 KiB
        // limit set below. Neither the copy nor the compacted file fits.
        Sql("wb.mdb", "CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                      "WHERE i < 200) INSERT INTO filler SELECT randomblob(1000) FROM n;");
        const QByteArray original = Bytes("wb.mdb");
        frmMendabase w;
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        // Exceeding RLIMIT_FSIZE normally raises SIGXFSZ, which kills the process. With the signal
        // ignored, the write fails with EFBIG, and the program reports that error.
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        // 64 × 1024 = 65536 bytes is the largest size any file may be written to while the limit
        // holds.
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        prompts_.messages.push_back({"Failure to write block: " + QString::fromLocal8Bit(std::strerror(EFBIG)), QString()}); // the copy's warning
        prompts_.messages.push_back({"There is not enough free disk space to repair wb.mdb. Nothing has been changed.\r\n"
                                     "Free some disk space, then choose Retry.",
                                     "Error Type 10", Answer::Cancel});
        Click(w, "cmdRepair");
        // The limit and the signal are restored before the checks, because a failing QCOMPARE
        // returns at once and would leave them in place.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
        QCOMPARE(ends_, 1);
        QCOMPARE(Bytes("wb.mdb"), original);
        QVERIFY(!QFile::exists("temp1234.mdb"));
    }

    void readOnlyFolderLeavesTheFileAsItWas() {
        // The superuser can write to a folder whatever its mode, so the refused write could not
        // happen.
        if (geteuid() == 0) QSKIP("folder permissions do not bind the superuser");
        MakeDatabase("wb.mdb", 3);
        const QByteArray original = Bytes("wb.mdb");
        // Read and search permission only: wb.mdb can be read, but no backup or temporary file can
        // be created beside it.
        QFile::setPermissions(".", QFile::ReadOwner | QFile::ExeOwner);
        prompts_.messages.push_back({"Permission denied", QString()});
        prompts_.messages.push_back({"The folder of wb.mdb cannot be written to, so it cannot be repaired. Nothing has "
                                     "been changed.\r\nAllow writing to the folder, then choose Retry.",
                                     "Error Type 14", Answer::Cancel});
        frmMendabase w;
        Click(w, "cmdRepair");
        // Write permission is restored before the checks, so the temporary folder can be deleted
        // even if a check fails.
        QFile::setPermissions(".", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ends_, 1);
        QCOMPARE(Bytes("wb.mdb"), original);
    }

    void retryRunsTheFailingStepAgain() {
        MakeDatabase("wb.mdb", 7);
        // Another program is writing to the file.
        sqlite3* other = nullptr;
        sqlite3_open("wb.mdb", &other);
        // BEGIN IMMEDIATE takes the write lock and the insert stays uncommitted, so the repair's
        // first attempt finds the database locked.
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO aircraft(N_number) VALUES ('busy')", nullptr, nullptr, nullptr);
        ScriptedPrompts::Expected locked{"database is locked", "Error Type 5", Answer::Retry};
        prompts_.messages.push_back(locked);
        prompts_.messages.push_back({kCompleted, QString()});
        frmMendabase w;
        // The other program finishes while the error box is open.
        SetPrompter(nullptr);
        class Finishing final : public Prompter {
        public:
            Finishing(ScriptedPrompts& inner, sqlite3*& other) : inner_(inner), other_(other) {}
            // On the first message, the locking error, the other connection commits and closes
            // before the scripted Retry is returned. The retried step then finds the file free,
            // and later messages pass straight through.
            Answer Message(const QString& t, const QString& ti, Icon i, Buttons b) override {
                if (other_) {
                    sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
                    sqlite3_close(other_);
                    other_ = nullptr;
                }
                return inner_.Message(t, ti, i, b);
            }
            QString OpenFile(const QString& s) override { return inner_.OpenFile(s); }

        private:
            ScriptedPrompts& inner_;
            // A reference to the test's own pointer, so setting it to null here also marks the
            // connection as closed for the test.
            sqlite3*& other_;
        } finishing(prompts_, other);
        SetPrompter(&finishing);
        Click(w, "cmdRepair");
        QCOMPARE(ends_, 0);
        // The 7 rows made at the start plus the other program's committed row: 8.
        QCOMPARE(RowCount("wb.mdb"), 8); // the other program's row is in the repaired file
        // The retry got through to the end: both backups exist and the program did not end.
        QVERIFY(QFile::exists("Backup002.mdb"));
        VerifyPrompts();
    }

    void changeDirectoryToAnotherFolder() {
        const QString other = dir_->path() + "/other";
        QDir().mkdir(other);
        MakeDatabase(other + "/fleet.mdb", 4);
        Touch(other + "/archive.mdb");
        prompts_.files.push_back(other + "/fleet.mdb");
        frmMendabase w;
        Click(w, "cmdChangeDir");
        // The file dialog is asked to start in a "data" folder beside "work" in the temporary
        // folder.
        QCOMPARE(prompts_.startFolders.front(), dir_->path() + "/data");
        // The folder of the chosen file becomes the current folder. The list is refilled from it
        // and the chosen file is selected.
        QCOMPARE(QDir::currentPath(), other);
        QCOMPARE(ListTexts(w), QStringList({"archive.mdb", "fleet.mdb"}));
        QCOMPARE(Selected(w), QString("fleet.mdb"));
        prompts_.messages.push_back({kCompleted, QString()});
        Click(w, "cmdRepair");
        QVERIFY(QFile::exists(other + "/Backup001.mdb"));
        QVERIFY(QFile::exists(other + "/Backup002.mdb"));
        QCOMPARE(RowCount(other + "/fleet.mdb"), 4);
        VerifyPrompts();
    }

    void cancelledChangeDirectory() {
        Touch("b.mdb");
        Touch("a.mdb");
        const QString working = QDir::currentPath();
        frmMendabase w;
        w.LoadListBox("b.mdb");
        // An empty path: the dialog was cancelled.
        prompts_.files.push_back(QString());
        prompts_.messages.push_back({"No folder was chosen.", QString()});
        Click(w, "cmdChangeDir");
        QCOMPARE(QDir::currentPath(), working);
        // The folder stays as it was, but the list is refilled and its first entry is selected,
        // rather than the b.mdb chosen before.
        QCOMPARE(Selected(w), QString("a.mdb")); // refilled, first entry selected
        QCOMPARE(prompts_.seen.size(), std::size_t(1));
        QCOMPARE(prompts_.seen.front().icon, Icon::Critical);
        VerifyPrompts();
    }

    void helpTextEndsLinesInBareCarriageReturns() {
        prompts_.messages.push_back({kMendabaseHelp, "Database Repair Help"});
        frmMendabase w;
        Click(w, "cmdHelp");
        // Lines end in bare carriage returns; no line feeds at all, 10 carriage returns in total.
        const QByteArray bytes = kMendabaseHelp.toLatin1();
        QVERIFY(!bytes.contains('\n'));
        QCOMPARE(bytes.count('\r'), 10);
        QVERIFY(bytes.startsWith("This utility can repair database files that have \rbecome corrupted.  File "));
        QVERIFY(bytes.endsWith("that you would like to\rrepair.  Then click REPAIR.  \r"));
        QVERIFY(bytes.contains("\r\rBefore attempting"));
        QCOMPARE(prompts_.seen.back().icon, Icon::Information);
        VerifyPrompts();
    }

    void exitAndEscapeCloseTheWindow_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Exit button") << false;
        QTest::newRow("Esc in the list") << true;
    }
    void exitAndEscapeCloseTheWindow() {
        QFETCH(bool, escape);
        frmMendabase w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (escape) {
            auto* list = w.findChild<QListWidget*>("List1");
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Escape);
        } else {
            Click(w, "cmdExit");
        }
        QVERIFY(!w.isVisible());
    }

    // Window and message titles stay as written: no program name is added.
    void titlesGetNoProgramName() {
        // NameApplication sets the name that messages without a title of their own show.
        NameApplication();
        // The title of a message without one of its own.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Mendabase"));
        // Qt appends a display name to every window title only when one is
        // set; an unset one follows the application name.
        QCoreApplication::setApplicationName(QStringLiteral("renamed"));
        // Read before NameApplication runs again. It equals the new application name only if
        // NameApplication left the display name unset, so Qt adds no name to window titles.
        const QString followed = QGuiApplication::applicationDisplayName();
        // Restores the name for the tests that follow.
        NameApplication();
        QCOMPARE(followed, QString("renamed"));
    }

    void salvagesWhatIsReadable_data() {
        QTest::addColumn<damage::Kind>("kind");
        // A loss of "weights" means the expected lines come from comparing the healthy copy with a
        // salvaged scratch copy. "several" means they come from LossLines of a salvage run.
        QTest::addColumn<QString>("lossLines");
        QTest::newRow("zeroed page of an empty table") << damage::Kind::EmptyTablePage << QString();
        QTest::newRow("zeroed leaf page of tblWeights") << damage::Kind::WeightsLeafPage << "weights";
        QTest::newRow("bit flip in an interior page") << damage::Kind::InteriorBitFlip << "weights";
        QTest::newRow("truncation") << damage::Kind::Truncation << "several";
        QTest::newRow("damaged header") << damage::Kind::Header << QString();
    }
    // The verified copy replaces the file; both backups hold the damaged
    // file; the completion message names what was lost.
    void salvagesWhatIsReadable() {
        QFETCH(damage::Kind, kind);
        QFETCH(QString, lossLines);
        QVERIFY(QFile::copy(BALLASTRA_BLANK_MDB, "wb.mdb"));
        QFile::setPermissions("wb.mdb", QFile::ReadOwner | QFile::WriteOwner);
        damage::Fill("wb.mdb");
        // The healthy copy is kept in the parent folder, outside the folder being repaired, so the
        // repair does not list it or back it up.
        QVERIFY(QFile::copy("wb.mdb", "../healthy.mdb"));
        const damage::Damaged damaged = damage::Damage("wb.mdb", kind);
        damage::Write("wb.mdb", damaged.bytes);
        if (lossLines == "several") {
            // The scratch copy also lives in "..", so salvaging it here leaves the files under
            // repair untouched.
            lossLines = LossLines(SalvageDatabase("wb.mdb", "../scratch.mdb"));
            QVERIFY(lossLines.contains("configuration weight"));
        } else if (!lossLines.isEmpty()) {
            QVERIFY(SalvageDatabase("wb.mdb", "../scratch.mdb").ok);
            lossLines = damage::LostWeightsLines("../healthy.mdb", "../scratch.mdb");
            QVERIFY(lossLines.startsWith("weights of "));
        }
        // An unsalvageable file expects the Error Type 26 prompt. No loss expects the plain
        // completion. A loss expects the loss lines between the first line of the message and the
        // tail of kCompleted.
        if (!damaged.salvageable)
            prompts_.messages.push_back({"file is not a database", "Error Type 26", Answer::Cancel});
        else if (lossLines.isEmpty())
            prompts_.messages.push_back({kCompleted, QString()});
        else
            prompts_.messages.push_back({"Database repair completed, but rows that could not\r\n"
                                         "be read were lost:\r\n" + lossLines +
                                             kCompleted.mid(kCompleted.indexOf("\r\n\r\n")),
                                         QString()});
        frmMendabase w;
        Click(w, "cmdRepair");
        VerifyPrompts();
        // In every case, the first backup holds the damaged file, so nothing is lost even when the
        // repair fails.
        QCOMPARE(Bytes("Backup001.mdb"), damaged.bytes);
        QVERIFY(!QFile::exists("temp1234.mdb"));
        if (!damaged.salvageable) {
            QCOMPARE(ends_, 1);
            QCOMPARE(Bytes("wb.mdb"), damaged.bytes);
            QVERIFY(!QFile::exists("Backup002.mdb"));
            return;
        }
        QCOMPARE(ends_, 0);
        QCOMPARE(Bytes("Backup002.mdb"), damaged.bytes);
        QVERIFY(VerifyDatabase("wb.mdb"));
        // The repaired file must hold exactly the row counts that the damage leaves readable.
        QCOMPARE(damage::RowCounts("wb.mdb"), damaged.kept);
    }

    // A bit flip in a row's indexed value: the compacted copy keeps the
    // flipped value, so the completion message names what may be wrong.
    void indexedValueBitFlipIsTold() {
        QVERIFY(QFile::copy(BALLASTRA_BLANK_MDB, "wb.mdb"));
        QFile::setPermissions("wb.mdb", QFile::ReadOwner | QFile::WriteOwner);
        damage::Fill("wb.mdb");
        QVERIFY(QFile::copy("wb.mdb", "../healthy.mdb"));
        const damage::Damaged damaged = damage::Damage("wb.mdb", damage::Kind::IndexedValueBitFlip);
        damage::Write("wb.mdb", damaged.bytes);
        // Compares the healthy file with the damaged one, giving the weights whose stored values
        // now differ.
        const QString lines = damage::MovedWeightsLines("../healthy.mdb", "wb.mdb");
        QVERIFY2(lines.startsWith("weights of "), qPrintable(lines));
        prompts_.messages.push_back({"Database repair completed, but these figures disagreed\r\n"
                                     "with the database's indexes and may be wrong:\r\n" +
                                         lines + kCompleted.mid(kCompleted.indexOf("\r\n\r\n")),
                                     QString()});
        frmMendabase w;
        Click(w, "cmdRepair");
        VerifyPrompts();
        QCOMPARE(ends_, 0);
        QCOMPARE(Bytes("Backup002.mdb"), damaged.bytes);
        QVERIFY(VerifyDatabase("wb.mdb"));
        QCOMPARE(damage::RowCounts("wb.mdb"), damaged.kept);
    }

    void namesEveryAircraftThatChanged_data() {
        QTest::addColumn<bool>("startedByBallastra");
        QTest::addColumn<QString>("change"); // made with SQL, as another program would
        QTest::addColumn<bool>("weightsPageLost");
        QTest::addColumn<QString>("message");
        // The part of kCompleted from its first blank line on, appended to each composed message.
        const QString tail = kCompleted.mid(kCompleted.indexOf("\r\n\r\n"));
        const QString block = "The stored data of these aircraft changed; check each against the handbook:\r\n";
        // A take-off weight no aircraft would have, made in SQL so that Ballastra's digests no
        // longer match it.
        const QString takeOff = "UPDATE aircraft SET MaxTakeOffWeight = -12918 WHERE N_number = 'G101BA'";
        QTest::newRow("a page of weights lost and a take-off weight changed")
            << true << takeOff << true
            << "Database repair completed, but rows that could not\r\nbe read were lost:\r\n"
               "weights of 1 configuration of N12345\r\n\r\n" + block +
                   "N12345: stations, envelope points, limits or configurations were added or lost\r\n"
                   "G101BA: Max Take Off Weight reads -12918 lb\r\n" + tail;
        QTest::newRow("a take-off weight changed, nothing lost")
            << true << takeOff << false
            << "Database repair completed, but the stored data of these aircraft changed; check each against "
               "the handbook:\r\nG101BA: Max Take Off Weight reads -12918 lb\r\n" + tail;
        QTest::newRow("an aircraft deleted by another program")
            << true << "DELETE FROM aircraft WHERE N_number = 'G101BA'" << false
            << "Database repair completed, but the stored data of these aircraft changed; check each against "
               "the handbook:\r\nG101BA: the aircraft and all its data are lost\r\n" + tail;
        // With nothing changed, the plain completion message is shown.
        QTest::newRow("nothing changed") << true << QString() << false << kCompleted;
        // Without digests, the changed take-off weight cannot be detected and goes unmentioned.
        QTest::newRow("no digests: never started by this Ballastra") << false << takeOff << false << kCompleted;
    }
    // After the repair the digests name every aircraft whose stored data is
    // no longer what Ballastra stored, in Ballastra's words, beside the rows
    // the repair lost; the figures stay as the repaired file holds them.
    void namesEveryAircraftThatChanged() {
        QFETCH(bool, startedByBallastra);
        QFETCH(QString, change);
        QFETCH(bool, weightsPageLost);
        QFETCH(QString, message);
        MakeTwoAircraft("wb.mdb", startedByBallastra);
        // The change is made directly in SQL, bypassing Ballastra, as another program would.
        if (!change.isEmpty()) damage::Db("wb.mdb").Exec(change);
        // Only N12345 has weights, so losing the weights page is N12345's loss alone. Its digest
        // then reports changed data, beside the loss line.
        if (weightsPageLost)
            damage::Write("wb.mdb", damage::Damage("wb.mdb", damage::Kind::WeightsLeafPage).bytes);
        prompts_.messages.push_back({message, QString()});
        frmMendabase w;
        Click(w, "cmdRepair");
        VerifyPrompts();
        QCOMPARE(ends_, 0);
        QCOMPARE(prompts_.seen.back().icon, Icon::Information);
        QVERIFY(VerifyDatabase("wb.mdb"));
        const damage::Db repaired("wb.mdb", SQLITE_OPEN_READONLY);
        // The single weight row survives unless its page was lost.
        QCOMPARE(repaired.Number("SELECT count(*) FROM tblWeights"), weightsPageLost ? 0 : 1);
        if (change.startsWith("UPDATE"))
            QCOMPARE(repaired.Number("SELECT CAST(MaxTakeOffWeight AS INTEGER) FROM aircraft WHERE N_number = 'G101BA'"), -12918);
        QVERIFY(!App().AppDatabase); // Mendabase opens no database of its own
    }

    // A file whose list of tables is damaged: said so, not blamed on the
    // scratch copy; the file stays as it was.
    void damagedSchemaIsNamedPlainly() {
        QVERIFY(QFile::copy(BALLASTRA_BLANK_MDB, "wb.mdb"));
        QFile::setPermissions("wb.mdb", QFile::ReadOwner | QFile::WriteOwner);
        // The damaged list of tables leaves nothing readable, so the repair ends with Error Type
        // 11, and Cancel ends the program.
        damage::Fill("wb.mdb", 2);
        const damage::Damaged damaged = damage::Damage("wb.mdb", damage::Kind::SchemaText);
        damage::Write("wb.mdb", damaged.bytes);
        prompts_.messages.push_back({"wb.mdb is damaged where it lists its tables, so none of its data can be read "
                                     "and it cannot be repaired. It was left as it was.",
                                     "Error Type 11", Answer::Cancel});
        QVERIFY(!RepairSelectedDatabase("wb.mdb"));
        VerifyPrompts();
        QCOMPARE(ends_, 1);
        QCOMPARE(Bytes("wb.mdb"), damaged.bytes);
        // The file keeps its damaged bytes, and no temporary file is left behind.
        QVERIFY(!QFile::exists("temp1234.mdb"));
    }

    // A running Ballastra holds the database: the repair is refused with
    // Retry/Cancel and the file is not touched. Once that Ballastra is killed,
    // its lock is gone with it and the repair goes through.
    void databaseHeldByARunningBallastra() {
        QDir().mkdir("Files");
        QVERIFY(QFile::copy(BALLASTRA_BLANK_MDB, "Files/wb.mdb"));
        QFile::setPermissions("Files/wb.mdb", QFile::ReadOwner | QFile::WriteOwner);
        damage::Fill("Files/wb.mdb", 2);
        QProcess ballastra;
        // Ballastra runs in the work folder, where it opens Files/wb.mdb.
        ballastra.setWorkingDirectory(QDir::currentPath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets Ballastra start without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        ballastra.setProcessEnvironment(env);
        ballastra.start(BALLASTRA_EXE, {});
        QVERIFY(ballastra.waitForStarted(10000));
        // Asked without taking a lock, which would hold it against Ballastra.
        for (int i = 0; i < 600 && !DatabaseLock::BallastraHolds("Files/wb.mdb"); ++i) QTest::qWait(100);
        QVERIFY(DatabaseLock::BallastraHolds("Files/wb.mdb"));
        // A probe of its own also finds the file in use and cannot take it exclusively.
        DatabaseLock probe;
        QVERIFY(!probe.TryExclusive("Files/wb.mdb"));
        QVERIFY(probe.InUse());
        // Works from inside Files, so the repair is asked for "wb.mdb" by name, as the window
        // would ask for it.
        QDir::setCurrent("Files");
        const QByteArray before = Bytes("wb.mdb");
        prompts_.messages.push_back({"wb.mdb is in use by another program.\r\nClose Ballastra, then choose Retry.",
                                     "Error Type 5", Answer::Cancel});
        QVERIFY(!RepairSelectedDatabase("wb.mdb"));
        QCOMPARE(ends_, 1);
        QCOMPARE(Bytes("wb.mdb"), before);
        // The refused repair makes no backup at all.
        QCOMPARE(QDir().entryList({"Backup*"}), QStringList());
        QCOMPARE(prompts_.seen.back().buttons, Buttons::RetryCancel);

        ballastra.kill(); // no clean exit: the lock file stays behind
        QVERIFY(ballastra.waitForFinished(10000));
        // The lock file outlives the killed process. BallastraHolds must still report the database
        // free, so it does not go by the lock file's existence alone.
        QVERIFY(QFile::exists("wb.ldb"));
        QVERIFY(!DatabaseLock::BallastraHolds("wb.mdb"));
        prompts_.messages.push_back({kCompleted, QString()});
        QVERIFY(RepairSelectedDatabase("wb.mdb"));
        // Still 1: the earlier Cancel was the only request to end the program, and the successful
        // repair adds none.
        QCOMPARE(ends_, 1);
        VerifyPrompts();
    }
};

QTEST_MAIN(TestMendabase)
#include "test_mendabase.moc"
