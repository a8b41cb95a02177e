// Start-up: finding, opening, repairing and checking the database, the main
// window's load, and the close sequence.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "calculator/startup.h"
#include "database/clean_close.h"
#include "database/db_engine.h"
#include "database/schema_upgrade.h"
#include "database/startup_checks.h"
#include "main_window_fixture.h"
#include "test_folder.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kCannotContinue = QStringLiteral("Cannot Continue");
const QString kRepairTitle = QStringLiteral("Attempting to Repair Database");
const QString kSaveChanges = kSaveChangesText;
const QString kEmptyDatabase =
    QStringLiteral("Your database file is empty\r\nYou should start by entering a new aircraft");

frmMain* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMain*>(w)) return m;
    return nullptr;
}

QString InvalidMessage(const QString& path) {
    return QStringLiteral("'%1' is not a valid database file").arg(path);
}

void AddAircraft(const QString& dbPath, int count) {
    auto db = Database::Open(dbPath);
    for (int i = 0; i < count; ++i)
        db->AppendRow("aircraft", {{"N_number", QStringLiteral("N%1").arg(i)}, {"AC_Type", "C172"},
                                   {"BasicEmptyWeight", 1500.0 + i}});
}

// The permission bits of a file, as ls shows them in octal.
int Mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

void RunSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The file's tables and indexes as their statements, in stored order.
QStringList Schema(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QStringList statements;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema ORDER BY rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        statements << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return statements;
}

// A database whose free-page list is damaged: it fails its check on opening,
// while compaction, which copies only the tables, repairs it.
QByteArray DamagedFreelist(const QString& path) {
    RunSql(path, "CREATE TABLE scratch(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                 "WHERE i < 40) INSERT INTO scratch SELECT randomblob(1000) FROM n; DROP TABLE scratch;");
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QByteArray bytes = f.readAll();
    bytes[36] = char(0x7f); // total number of free pages: now wrong
    return bytes;
}
// Makes a folder or file take no writes for as long as it lives: a
// read-only bind mount of it over itself where the test runs as the
// superuser (who passes every permission test), else its permissions.
class ReadOnly {
public:
    explicit ReadOnly(const QString& path) : path_(path), permissions_(QFile::permissions(path)) {
        if (geteuid() != 0) {
            ok_ = QFile::setPermissions(path, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser |
                                                               QFile::WriteGroup | QFile::WriteOther));
            return;
        }
        mounted_ = Run({"--bind", path, path});
        ok_ = mounted_ && Run({"-o", "remount,ro,bind", path});
    }
    ~ReadOnly() {
        // Lazily: the database is still open on it until the case ends.
        if (mounted_) QProcess::execute("umount", {"-l", path_});
        else QFile::setPermissions(path_, permissions_);
    }
    bool Ok() const { return ok_; }

private:
    static bool Run(const QStringList& args) { return QProcess::execute("mount", args) == 0; }
    QString path_;
    QFile::Permissions permissions_;
    bool mounted_ = false, ok_ = false;
};

// The statements run on each connection opened while it lives, by the
// tables each names: the engine's trace of every statement it runs, hooked
// into every connection as the connection opens.
class StatementLog {
public:
    StatementLog() {
        Current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Hook));
    }
    ~StatementLog() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Hook));
        Current() = nullptr;
    }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // The statements run before this marker statement on the connection
    // that ran it, counted by each table they name (sqlite_master as
    // sqlite_schema), or by their first word when they name none.
    QMap<QString, int> CountsBefore(const QString& marker) const {
        const QMutexLocker lock(&mutex_);
        QMap<QString, int> counts;
        for (const auto& [connection, statements] : statements_) {
            if (!statements.contains(marker)) continue;
            for (const QString& sql : statements.mid(0, statements.indexOf(marker))) {
                QStringList tables;
                static const QRegularExpression named(
                    QStringLiteral("\\b(?:FROM|JOIN|INTO|UPDATE)\\s+[\\[\"]?(\\w+)"),
                    QRegularExpression::CaseInsensitiveOption);
                for (const QRegularExpressionMatch& m : named.globalMatch(sql))
                    tables << (m.captured(1).compare("sqlite_master", Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("sqlite_schema")
                                   : m.captured(1));
                if (tables.isEmpty()) tables << sql.section(' ', 0, 0).toUpper();
                tables.removeDuplicates();
                for (const QString& t : tables) ++counts[t];
            }
        }
        return counts;
    }

private:
    static StatementLog*& Current() {
        static StatementLog* log = nullptr;
        return log;
    }
    // Each connection gets a number of its own: a connection opened after
    // another closed may take its address.
    static int Hook(sqlite3* db, const char**, const void*) {
        StatementLog* log = Current();
        if (!log) return SQLITE_OK;
        const QMutexLocker lock(&log->mutex_);
        log->connections_.push_back(int(log->connections_.size()));
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Traced, &log->connections_.back());
        return SQLITE_OK;
    }
    static int Traced(unsigned, void* connection, void*, void* text) {
        const char* sql = static_cast<const char*>(text);
        StatementLog* log = Current();
        if (!log || !sql || std::strncmp(sql, "--", 2) == 0) return 0; // a trigger's line
        const QMutexLocker lock(&log->mutex_);
        log->statements_[*static_cast<int*>(connection)] << QString::fromUtf8(sql).simplified();
        return 0;
    }

    mutable QMutex mutex_;
    std::deque<int> connections_; // stays where it is as it grows
    std::map<int, QStringList> statements_;
};

// Runs the work at the first paint of the main window.
class FirstPaintOfMainWindow final : public QObject {
public:
    explicit FirstPaintOfMainWindow(std::function<void()> work) : work_(std::move(work)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (work_ && event->type() == QEvent::Paint && widget &&
            qobject_cast<frmMain*>(widget->window()))
            std::exchange(work_, nullptr)();
        return false;
    }

private:
    std::function<void()> work_;
};

// What a pilot's aircraft has beyond its stations and envelope: flight data,
// a limit on a station and a combined one, a utility envelope, and two
// configurations with their weights and trip fuel.
void AddWhatAPilotsAircraftHas(const QString& path, qint32 id) {
    auto db = Database::Open(path);
    const QVariantList aircraft{id};
    db->Execute("INSERT INTO tblFlightData(AcId, MaxLandingWeight, MaxZeroFuelWeight, TaxiFuel, "
                "FuelType, FuelDensity) VALUES(?1, 2400, 2300, 1, 'Custom', 6)",
                aircraft);
    db->Execute("INSERT INTO tblStationLimits(ArmId, MaxWeight) SELECT Id, 120 FROM tblArms "
                "WHERE AcId = ?1 AND Description = 'Baggage'",
                aircraft);
    const qint64 limit =
        db->AppendRow("tblCombinedLimits", {{"AcId", id}, {"Name", "Cabin"}, {"MaxWeight", 500.0}});
    db->Execute("INSERT INTO tblCombinedStations(LimitId, ArmId) SELECT ?2, Id FROM tblArms "
                "WHERE AcId = ?1 AND Description LIKE '%Passenger%' ORDER BY Id",
                {id, limit});
    db->Execute("INSERT INTO tblUtilityPoints(AcId, InchesAft, Weight) VALUES(?1, 35, 1950), "
                "(?1, 40.5, 2100), (?1, 40.5, 1950)",
                aircraft);
    for (const char* name : {"Solo", "Family"}) {
        const qint64 config = db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", name}});
        db->Execute("INSERT INTO tblWeights(ConfigId, ArmID, Weight) SELECT ?2, Id, 100 FROM "
                    "tblArms WHERE AcId = ?1 AND Description <> 'Basic Empty Weight' ORDER BY Id",
                    {id, config});
        db->AppendRow("tblTripFuel", {{"ConfigId", config}, {"TripFuel", 10.0}});
    }
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void opensExistingDatabaseAndLeavesTemplateAlone() {
        folder_->CopyTemplate("blank.mdb");
        folder_->CopyTemplate("wb.mdb");
        AddAircraft(folder_->Path() + "/Files/wb.mdb", 1);
        const QByteArray blank = folder_->ReadFile("Files/blank.mdb");
        RunMain();
        QVERIFY(MainWindow());
        QCOMPARE(App().DatabasePath, QString("Files/wb.mdb"));
        QCOMPARE(folder_->ReadFile("Files/blank.mdb"), blank);
        QCOMPARE(folder_->processEnds, 0);
        VERIFY_PROMPTS(*folder_);
    }

    void copiesTemplateWhenDatabaseIsMissing() {
        folder_->CopyTemplate("blank.mdb");
        const QByteArray blank = folder_->ReadFile("Files/blank.mdb");
        folder_->prompts.ExpectMessage(kEmptyDatabase, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        RunMain();
        QVERIFY(MainWindow());
        QCOMPARE(App().DatabasePath, QString("Files/wb.mdb"));
        // The copy's only row is the record of its units, written at its first start.
        QCOMPARE(App().AppDatabase->Select("SELECT count(*) AS n FROM tblUnits").Long("n"), 1);
        QCOMPARE(App().AppDatabase->Select("SELECT Metric FROM tblUnits").Long("Metric"), 0);
        QCOMPARE(App().AppDatabase->Select("SELECT count(*) AS n FROM aircraft").Long("n"), 0);
        QCOMPARE(Schema("Files/wb.mdb"), Schema("Files/blank.mdb"));
        QCOMPARE(folder_->ReadFile("Files/blank.mdb"), blank);
        VERIFY_PROMPTS(*folder_);
    }

    // A database made from the template is a new file of the user's: its
    // mode follows the umask, not the template's (an installed template is
    // read-only).
    void templateCopyFollowsTheUmask_data() {
        QTest::addColumn<int>("templateMode");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        QTest::newRow("umask 077") << 0644 << 077 << 0600;
        QTest::newRow("umask 022") << 0640 << 022 << 0644;
        QTest::newRow("a read-only template") << 0444 << 022 << 0644;
    }
    void templateCopyFollowsTheUmask() {
        QFETCH(int, templateMode);
        QFETCH(int, umask);
        QFETCH(int, mode);
        folder_->CopyTemplate("blank.mdb");
        QCOMPARE(::chmod("Files/blank.mdb", mode_t(templateMode)), 0);
        folder_->prompts.ExpectMessage(kEmptyDatabase, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        const mode_t previous = ::umask(mode_t(umask));
        RunMain();
        ::umask(previous);
        QVERIFY(MainWindow());
        QCOMPARE(Mode("Files/wb.mdb"), mode);
        QCOMPARE(Mode("Files/blank.mdb"), templateMode);
        QCOMPARE(Schema("Files/wb.mdb"), Schema("Files/blank.mdb"));
        VERIFY_PROMPTS(*folder_);
    }

    void namesUnderFilesIgnoreCase() {
        QDir(folder_->Path()).rmdir("Files");
        QDir(folder_->Path()).mkdir("files");
        QFile::copy(QStringLiteral(BALLASTRA_BLANK_MDB), folder_->Path() + "/files/WB.MDB");
        QFile::setPermissions(folder_->Path() + "/files/WB.MDB", QFile::ReadOwner | QFile::WriteOwner);
        folder_->prompts.ExpectMessage(kEmptyDatabase, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        RunMain();
        QVERIFY(MainWindow());
        QVERIFY(!QFile::exists(folder_->Path() + "/files/wb.mdb")); // no second copy was made
        VERIFY_PROMPTS(*folder_);
    }

    void cancelledSearchEndsTheRun() {
        const QString working = QDir::currentPath();
        folder_->prompts.ExpectOpenFile("Find Database File (*.mdb)", QString());
        folder_->prompts.onOpenFile = [] { QDir::setCurrent(QDir::tempPath()); }; // the user browses away
        folder_->prompts.ExpectMessage("No Database File Selected", kCannotContinue, PromptIcon::Critical, PromptButtons::Ok);
        RunMain();
        QCOMPARE(folder_->processEnds, 1);
        QVERIFY(!MainWindow());
        QCOMPARE(QDir::currentPath(), working);
        const auto& seen = folder_->prompts.SeenPrompts();
        QCOMPARE(seen.front().startFolder, working + "/Files");
        QCOMPARE(seen.back().icon, PromptIcon::Critical);
        VERIFY_PROMPTS(*folder_);
    }

    void pickedFileIsOpened() {
        const QString picked = folder_->Path() + "/elsewhere.mdb";
        QFile::copy(QStringLiteral(BALLASTRA_BLANK_MDB), picked);
        QFile::setPermissions(picked, QFile::ReadOwner | QFile::WriteOwner);
        AddAircraft(picked, 2);
        folder_->prompts.ExpectOpenFile("Find Database File (*.mdb)", picked);
        RunMain();
        QVERIFY(MainWindow());
        QCOMPARE(App().DatabasePath, picked);
        VERIFY_PROMPTS(*folder_);
    }

    void fileThatIsNoDatabaseIsLeftAsItWas_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("repairTried");
        QTest::newRow("random bytes") << QByteArray::fromHex("0badf00d17").repeated(5000) << true;
        QTest::newRow("text file") << QByteArray("not a database\r\n").repeated(300) << true;
        QTest::newRow("zero length opens empty") << QByteArray() << false;
    }
    void fileThatIsNoDatabaseIsLeftAsItWas() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, repairTried);
        folder_->WriteFile("Files/wb.mdb", bytes);
        if (repairTried)
            folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        folder_->prompts.ExpectMessage(InvalidMessage("Files/wb.mdb"), kCannotContinue, PromptIcon::Critical, PromptButtons::Ok);
        RunMain();
        QCOMPARE(folder_->processEnds, 1);
        QVERIFY(!MainWindow());
        QCOMPARE(folder_->ReadFile("Files/wb.mdb"), bytes);
        QVERIFY(!QFile::exists("Files/temp.mdb"));
        VERIFY_PROMPTS(*folder_);
    }

    // Half the file gone: the tables that can be read are salvaged, the
    // loss is named, and the damaged file is kept beside the database.
    void truncatedDatabaseStartsWithWhatRemains() {
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb", 400);
        QByteArray bytes = folder_->ReadFile("Files/wb.mdb");
        bytes.truncate(bytes.size() / 2);
        folder_->WriteFile("Files/wb.mdb", bytes);
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        folder_->prompts.ExpectMessage("The database was repaired, but what could not be read was lost:\r\n"
                                       "up to 400 aircraft\r\n"
                                       // Empty, but past the cut: how many rows they held is unknown.
                                       "an unknown number of envelope point moments\r\n"
                                       "an unknown number of utility envelope point moments\r\n\r\n"
                                       "The damaged file was kept as 'Files/wb-damaged.mdb'.",
                                       kRepairTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        folder_->prompts.ExpectMessage(kEmptyDatabase, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        RunMain();
        QCOMPARE(folder_->processEnds, 0);
        QVERIFY(MainWindow());
        QCOMPARE(folder_->ReadFile("Files/wb-damaged.mdb"), bytes);
        VERIFY_PROMPTS(*folder_);
    }

    void damagedDatabaseIsRepairedInPlace() {
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb", 3);
        folder_->WriteFile("Files/wb.mdb", DamagedFreelist(folder_->Path() + "/Files/wb.mdb"));
        folder_->WriteFile("Files/temp.mdb", "left over from an earlier run");
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        RunMain();
        QVERIFY(MainWindow());
        QCOMPARE(App().DatabasePath, QString("Files/wb.mdb"));
        QVERIFY(App().AppDatabase);
        QCOMPARE(App().AppDatabase->OpenTable("aircraft").RecordCount(), 3);
        QVERIFY(!QFile::exists("Files/temp.mdb"));
        QCOMPARE(folder_->prompts.SeenPrompts().front().icon, PromptIcon::Exclamation);
        VERIFY_PROMPTS(*folder_);
    }

    // A repaired database keeps the mode the user gave it, and so does the
    // damaged file kept beside it; the engine makes its copy 0644.
    void repairKeepsTheDatabasesMode_data() {
        QTest::addColumn<bool>("salvaged");
        QTest::newRow("compacted") << false;
        QTest::newRow("salvaged") << true;
    }
    void repairKeepsTheDatabasesMode() {
        QFETCH(bool, salvaged);
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb", salvaged ? 400 : 3);
        QByteArray bytes = salvaged ? folder_->ReadFile("Files/wb.mdb")
                                    : DamagedFreelist(folder_->Path() + "/Files/wb.mdb");
        if (salvaged) bytes.truncate(bytes.size() / 2);
        folder_->WriteFile("Files/wb.mdb", bytes);
        QCOMPARE(::chmod("Files/wb.mdb", 0600), 0);
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        if (salvaged) {
            folder_->prompts.ExpectMessage("The database was repaired, but what could not be read was lost:\r\n"
                                           "up to 400 aircraft\r\n"
                                           "an unknown number of envelope point moments\r\n"
                                           "an unknown number of utility envelope point moments\r\n\r\n"
                                           "The damaged file was kept as 'Files/wb-damaged.mdb'.",
                                           kRepairTitle, PromptIcon::Exclamation, PromptButtons::Ok);
            folder_->prompts.ExpectMessage(kEmptyDatabase, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        }
        RunMain();
        QVERIFY(MainWindow());
        QCOMPARE(App().AppDatabase->OpenTable("aircraft").RecordCount(), salvaged ? 0 : 3);
        QCOMPARE(Mode("Files/wb.mdb"), 0600);
        QCOMPARE(Mode("Files/wb-damaged.mdb"), 0600);
        QCOMPARE(folder_->ReadFile("Files/wb-damaged.mdb"), bytes);
        VERIFY_PROMPTS(*folder_);
    }

    void databaseWithoutExpectedTableOrField_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("no Points table") << "DROP TABLE Points";
        QTest::newRow("no aircraft table") << "DROP TABLE aircraft";
        QTest::newRow("no InchesAft field") << "DROP TABLE Points; CREATE TABLE Points(ID INTEGER PRIMARY KEY, AcId LONG)";
    }
    void databaseWithoutExpectedTableOrField() {
        QFETCH(QString, sql);
        folder_->CopyTemplate();
        RunSql("Files/wb.mdb", sql.toUtf8().constData());
        folder_->prompts.ExpectMessage(InvalidMessage("Files/wb.mdb"), kCannotContinue, PromptIcon::Critical, PromptButtons::Ok);
        RunMain();
        QCOMPARE(folder_->processEnds, 1);
        QVERIFY(!MainWindow());
        VERIFY_PROMPTS(*folder_);
    }

    void otherEngineErrorInTableTestIsShownWithItsNumber() {
        folder_->CopyTemplate();
        RunSql("Files/wb.mdb", "DROP TABLE Points; VACUUM; PRAGMA writable_schema = 1; INSERT INTO "
                               "sqlite_master VALUES('table', 'Points', 'Points', 0, "
                               "'CREATE VIRTUAL TABLE Points USING nosuchmodule(x)');");
        folder_->prompts.ExpectMessage("no such module: nosuchmodule", "1", PromptIcon::Exclamation, PromptButtons::Ok);
        folder_->prompts.ExpectMessage(InvalidMessage("Files/wb.mdb"), kCannotContinue, PromptIcon::Critical, PromptButtons::Ok);
        RunMain();
        QCOMPARE(folder_->processEnds, 1);
        QCOMPARE(folder_->prompts.SeenPrompts().front().icon, PromptIcon::Exclamation);
        VERIFY_PROMPTS(*folder_);
    }

    void emptyDatabaseLeavesOnlyAddingEnabled() {
        folder_->CopyTemplate();
        folder_->prompts.ExpectMessage(kEmptyDatabase, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        RunMain();
        frmMain* w = MainWindow();
        QVERIFY(w);
        QCOMPARE(folder_->prompts.SeenPrompts().front().icon, PromptIcon::Information);
        QVERIFY(!w->findChild<QMenu*>("mnuConfigDummy")->isEnabled());
        for (const char* off : {"mnuDeleteAircraft", "mnuEditAircraftData", "mnuLoadAircraft", "mnuDefault", "mnuEditGraph",
                                "mnuAssistant"})
            QVERIFY2(!w->findChild<QAction*>(off)->isEnabled(), off);
        for (const char* on : {"mnuFileNew", "mnuEnglish", "mnuMetric", "mnuPrint", "mnuHelp", "mnuAbout", "mnuQuit2"})
            QVERIFY2(w->findChild<QAction*>(on)->isEnabled(), on);
        QCOMPARE(w->windowTitle(), QString("Weight and Balance Calculator"));
        VERIFY_PROMPTS(*folder_);
    }

    // A database whose folder or file takes no writes: one message at the
    // start says why and where, every command that writes is off and stays
    // off whatever the menu states say, and the file is left as it was.
    // Reading, the assistant, export, printing and help stay on.
    void readOnlyDatabaseTurnsOffWriting_data() {
        QTest::addColumn<QString>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("withoutDigests"); // a file of the version before digests
        for (const bool older : {false, true}) {
            const char* what = older ? ", written before digests" : "";
            QTest::addRow("the folder%s", what) << "Files" << "the folder '%1/Files' cannot be written to" << older;
            QTest::addRow("the file%s", what)
                << "Files/wb.mdb" << "the database file '%1/Files/wb.mdb' is read-only" << older;
        }
    }
    void readOnlyDatabaseTurnsOffWriting() {
        QFETCH(QString, readOnly);
        QFETCH(QString, reason);
        QFETCH(bool, withoutDigests);
        folder_->CopyTemplate();
        AddAircraft(QString("Files/wb.mdb"), AircraftRecord{});
        RunSql("Files/wb.mdb", "INSERT INTO tblConfigs (AcId, [Desc]) VALUES (1, 'Solo')");
        // A file that has been started on before: nothing left to bring up to date.
        App().AppDatabase = Database::Open("Files/wb.mdb");
        QVERIFY(UpgradeSchema());
        App().AppDatabase.reset();
        if (withoutDigests) RunSql("Files/wb.mdb", "DROP TABLE tblAircraftDigest");
        const QByteArray before = Bytes("Files/wb.mdb");
        ReadOnly guard(readOnly);
        if (!guard.Ok()) QSKIP("the folder or file cannot be made read-only here");
        folder_->prompts.ExpectMessage(
            "Changes cannot be saved: " + reason.arg(QDir::currentPath()) +
                ".\r\n\r\nBallastra shows, prints and exports the aircraft in 'Files/wb.mdb', but the commands "
                "that change them are turned off. To save changes, allow writing there, then start Ballastra again.",
            "Changes Cannot Be Saved", PromptIcon::Exclamation, PromptButtons::Ok);
        RunMain();
        frmMain* w = MainWindow();
        QVERIFY(w);
        VERIFY_PROMPTS(*folder_);
        const char* const writing[] = {"mnuEnglish",      "mnuMetric",         "mnuSaveConfig",       "mnuSaveNewConfig",
                                       "mnuDeleteConfig", "mnuRenameConfig",   "mnuFileNew",          "mnuDeleteAircraft",
                                       "mnuEditAircraftData", "mnuEditGraph", "mnuDefault",          "mnuImportAircraft"};
        auto verifyOff = [&] {
            for (const char* off : writing) QVERIFY2(!w->findChild<QAction*>(off)->isEnabled(), off);
            QVERIFY(!w->findChild<QPushButton*>("cmdEditGraph")->isEnabled());
            for (const char* on : {"mnuLoadAircraft", "mnuAssistant", "mnuExportAircraft", "mnuPrint", "mnuHelp",
                                   "mnuAbout", "mnuQuit2"})
                QVERIFY2(w->findChild<QAction*>(on)->isEnabled(), on);
        };
        verifyOff();
        QCOMPARE(w->windowTitle(), QString("N12345 Cessna 172N"));
        // The states that enable them otherwise leave them off.
        w->MenuStatus("PLANES");
        w->MenuStatus("HAS CONFIGS");
        verifyOff();
        // Weights typed are not offered for saving: they cannot be saved.
        TypeInto(WeightBox(w, 2), "170");
        folder_->prompts.ExpectMessage("Exit ZAL?", kAppTitle, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No);
        w->close();
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(Bytes("Files/wb.mdb"), before);
    }

    void unitsFlagFileChecksTheMetricEntry_data() {
        QTest::addColumn<QString>("flagFile");
        QTest::addColumn<bool>("metric");
        QTest::newRow("no flag file") << QString() << false;
        QTest::newRow("flag file in another case") << "Files/METRIC.INI" << true;
    }
    void unitsFlagFileChecksTheMetricEntry() {
        QFETCH(QString, flagFile);
        QFETCH(bool, metric);
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb", 1);
        if (!flagFile.isEmpty()) folder_->WriteFile(flagFile, "");
        RunMain();
        frmMain* w = MainWindow();
        QCOMPARE(App().MetricUnits, metric);
        QCOMPARE(w->findChild<QAction*>("mnuMetric")->isChecked(), metric);
        QCOMPARE(w->findChild<QAction*>("mnuEnglish")->isChecked(), !metric);
        VERIFY_PROMPTS(*folder_);
    }

    // From the start to the sheet's first paint, each table the sheet, its graph
    // and the check of its stored figures read is read once, and whether a
    // table exists is answered from one read of the schema. What is left
    // beside them: the two field checks of the file's validity, the units
    // record (read to choose the units, then to record them when missing),
    // whether the file keeps digests, the upgrade's transaction, and the
    // full check when the file was not closed cleanly.
    void startUpReadsEachTableOnce_data() {
        QTest::addColumn<bool>("closedCleanly");
        QTest::newRow("after a clean close") << true;
        QTest::newRow("after an unclean close") << false;
    }
    void startUpReadsEachTableOnce() {
        QFETCH(bool, closedCleanly);
        const QString path = folder_->CopyTemplate();
        const qint32 id = AddAircraft(path);
        AddWhatAPilotsAircraftHas(path, id);
        folder_->WriteFile("Files/default.ini", " " + QByteArray::number(id) + " \r\n");
        // The first start brings the file up to date and keeps its digests.
        RunMain();
        QVERIFY(MainWindow());
        CloseAppDatabase();
        delete MainWindow();
        ResetAppState();
        if (!closedCleanly) VoidCleanClose(path);
        QCOMPARE(ClosedCleanlyAsIs(path), closedCleanly);

        // The sheet is shown at the main window's first paint.
        const QString marker = "SELECT 'the sheet is shown'";
        const StatementLog log;
        FirstPaintOfMainWindow firstPaint([&] { App().AppDatabase->Select(marker); });
        qApp->installEventFilter(&firstPaint);
        RunMain();
        qApp->removeEventFilter(&firstPaint);
        const frmMain* window = MainWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("N12345 Cessna 172N"));
        QMap<QString, int> expected{{"sqlite_schema", 1},
                                    {"pragma_table_info", 2},
                                    {"tblUnits", 2},
                                    {"BEGIN", 1},
                                    {"COMMIT", 1},
                                    {"tblAircraftDigest", 2},
                                    {"aircraft", 1},
                                    {"tblArms", 1},
                                    {"tblStationLimits", 1},
                                    {"tblCombinedLimits", 1},
                                    {"tblCombinedStations", 1},
                                    {"Points", 1},
                                    {"tblUtilityPoints", 1},
                                    {"tblFlightData", 1},
                                    {"tblHandbookForm", 1},
                                    {"tblPointMoments", 1},
                                    {"tblUtilityPointMoments", 1},
                                    {"tblConfigs", 1},
                                    {"tblWeights", 1},
                                    {"tblTripFuel", 1}};
        // The full check, and after it the list of every aircraft whose
        // stored figures are compared.
        if (!closedCleanly) {
            expected.insert("PRAGMA", 1);
            expected["aircraft"] = 2;
        }
        const QMap<QString, int> counts = log.CountsBefore(marker);
        QStringList seen;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            seen << QString("%1 %2").arg(it.key()).arg(it.value());
        QVERIFY2(counts == expected, qPrintable(seen.join(", ")));
        VERIFY_PROMPTS(*folder_);
    }

    void menusCarryTheirNamesAndCaptions() {
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb", 1);
        RunMain();
        frmMain* w = MainWindow();
        const QList<QPair<QString, QString>> menus = {
            {"mnuUnits", "Units"}, {"mnuConfigDummy", "Configurations"},
            {"mnuAircraftDummy", "&Aircraft"}, {"mnuPrintDummy", "&Printing"}};
        for (const auto& [name, caption] : menus) QCOMPARE(w->findChild<QMenu*>(name)->title(), caption);
        const QList<QPair<QString, QString>> entries = {
            {"mnuEnglish", "English (Pounds, Inches, and Gallons)"},
            {"mnuMetric", "Metric (Kilograms, Centimeters, and Liters)"},
            {"mnuSaveConfig", "Save This Configuration"}, {"mnuSaveNewConfig", "Save As New Configuration"},
            {"mnuDeleteConfig", "Delete Current Configuration"}, {"mnuRenameConfig", "Rename Current Configuration"},
            {"mnuFileNew", "Add New Aircraft"}, {"mnuLoadAircraft", "&Load Stored Aircraft"},
            {"mnuDeleteAircraft", "&Delete This Aircraft"}, {"mnuEditAircraftData", "&Edit Aircraft Data"},
            {"mnuEditGraph", "Edit CG Limits Graph"}, {"mnuAssistant", "Loading &Assistant..."},
            {"mnuDefault", "&Set as Default Aircraft"},
            {"mnuPrint", "Print Hard Copy"}, {"mnuHelp", "&Help"}, {"mnuAbout", "&About"}, {"mnuQuit2", "&Quit"}};
        for (const auto& [name, caption] : entries) QCOMPARE(w->findChild<QAction*>(name)->text(), caption);
        QVERIFY(w->findChild<QAction*>("mnux")->isSeparator());
        QVERIFY(w->findChild<QAction*>("mnux1")->isSeparator());
        // The window is a fixed 12330 × 10350 twips sheet below its menu bar:
        // the 9030 twips of the loading sheet and the flight band below them.
        QCOMPARE(w->findChild<QWidget*>("sheet")->size(), QSize(822, 690));
        VERIFY_PROMPTS(*folder_);
    }

    void closeAsksExitAndNoKeepsTheWindowOpen_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("quit command") << "quit";
        QTest::newRow("escape key") << "escape";
    }
    void closeAsksExitAndNoKeepsTheWindowOpen() {
        QFETCH(QString, how);
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb", 1);
        RunMain();
        frmMain* w = MainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w); // back from the splash window
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto requestClose = [&] {
            if (how == "close") w->close();
            else if (how == "quit") w->findChild<QAction*>("mnuQuit2")->trigger();
            else QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
        };
        // Escape is a key in the focused weight box, which counts as a change.
        const bool asksToSave = how == "escape";
        if (asksToSave) folder_->prompts.ExpectMessage(kSaveChanges, "Save Changes?", PromptIcon::Question, PromptButtons::YesNoCancel, PromptAnswer::No);
        folder_->prompts.ExpectMessage("Exit ZAL?", kAppTitle, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No);
        requestClose();
        QVERIFY(w->isVisible());
        QVERIFY(App().AppDatabase);
        QCOMPARE(folder_->prompts.SeenPrompts().size(), std::size_t(asksToSave ? 2 : 1));
        QCOMPARE(folder_->prompts.SeenPrompts().back().buttons, PromptButtons::YesNo);
        QCOMPARE(folder_->prompts.SeenPrompts().back().icon, PromptIcon::Question);

        if (asksToSave) folder_->prompts.ExpectMessage(kSaveChanges, "Save Changes?", PromptIcon::Question, PromptButtons::YesNoCancel, PromptAnswer::No);
        folder_->prompts.ExpectMessage("Exit ZAL?", kAppTitle, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes);
        QPointer<frmMain> guard(w);
        requestClose();
        QVERIFY(!App().AppDatabase); // CloseDown released the database
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
        VERIFY_PROMPTS(*folder_);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
