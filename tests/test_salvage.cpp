// Damaged databases at start-up: what can be read is salvaged, checked and
// put in place, the damaged file is kept beside it, the loss is reported;
// and the lock file that keeps Mendabase off a database in use.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "configurations/config_store.h"
#include "damaged_files.h"
#include "database/background_check.h"
#include "database/clean_close.h"
#include "database/startup_checks.h"
#include "aircraft/frm_load_file.h"
#include "platform/guarded_application.h"
#include "main_window_fixture.h"
#include "salvage/database_lock.h"
#include "salvage/salvage.h"
#include "test_folder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QRandomGenerator>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using damage::Kind;

namespace {
const QString kRepairTitle = QStringLiteral("Attempting to Repair Database");
const QString kBackup = QStringLiteral("Files/wb-damaged.mdb");
const QString kDamaged = QStringLiteral(
    "The database file 'Files/wb.mdb' is damaged: figures read from it may be missing or wrong.\r\n\r\n"
    "Nothing has been changed. Ballastra repairs the file the next time it starts; or close Ballastra now and "
    "repair it with Mendabase.");

// Answers every prompt with its first button: for runs whose prompts depend
// on where random damage fell.
class AnyPrompt final : public Prompter {
public:
    PromptAnswer Message(const MessageRequest&) override { return PromptAnswer::Ok; }
    QString Input(const InputRequest&) override { return {}; }
    QString OpenFile(const FileOpenRequest&) override { return {}; }
    QString SaveFile(const FileSaveRequest&) override { return {}; }
};

// Every text the sheet shows, by control.
QStringList SheetTexts(const QWidget* w) {
    QStringList texts;
    for (const QLineEdit* box : w->findChildren<QLineEdit*>()) texts << box->objectName() + "=" + box->text();
    for (const QLabel* label : w->findChildren<QLabel*>()) texts << label->objectName() + "=" + label->text();
    return texts << w->windowTitle();
}

// The file as another program would leave it: the change counter moves on,
// so the program reads its pages from the file again.
void BumpChangeCounter(QByteArray& bytes) {
    for (int at : {24, 92}) {
        quint32 n = quint8(bytes[at]) << 24 | quint8(bytes[at + 1]) << 16 | quint8(bytes[at + 2]) << 8 | quint8(bytes[at + 3]);
        ++n;
        for (int i = 0; i < 4; ++i) bytes[at + i] = char(n >> (24 - 8 * i));
    }
}

// Adds a fleet of aircraft in a few statements, each of 18 stations and 10
// configurations of one weight a station: a file of several megabytes.
void AddFleet(const QString& path, int aircraft) {
    const damage::Db d(path);
    const QString numbers =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ";
    d.Exec("BEGIN");
    d.Exec(numbers.arg(aircraft) +
           "INSERT INTO aircraft(N_number, AC_Type, MaxRampWeight, MaxTakeOffWeight, "
           "BasicEmptyWeight, MinCG, MaxCg, GalsUsableFuel) "
           "SELECT 'F' || i, 'Trainer', 2558, 2550, 1642.6, 35, 47.3, 53 FROM n");
    d.Exec(numbers.arg(18) +
           "INSERT INTO tblArms(AcId, IsFuel, Arm, Description) "
           "SELECT a.ID, n.i = 4, 30 + n.i, 'Station ' || n.i || ' of the aircraft' "
           "FROM aircraft a, n WHERE a.N_number LIKE 'F%' ORDER BY a.ID, n.i");
    d.Exec(numbers.arg(10) + "INSERT INTO tblConfigs(AcId, \"Desc\") SELECT a.ID, 'Flight ' || n.i "
                             "FROM aircraft a, n WHERE a.N_number LIKE 'F%' ORDER BY a.ID, n.i");
    d.Exec("INSERT INTO tblWeights(ConfigId, ArmID, Weight) SELECT c.Id, s.Id, 10 + s.Id % 50 "
           "FROM tblConfigs c JOIN tblArms s ON s.AcId = c.AcId JOIN aircraft a ON a.ID = c.AcId "
           "WHERE a.N_number LIKE 'F%' ORDER BY c.Id, s.Id");
    d.Exec("COMMIT");
}

// The child: a Ballastra that runs on the folder's database until it is killed.
int RunBallastraChild(int argc, char** argv, const QString& folder) {
    QApplication app(argc, argv);
    QDir::setCurrent(folder);
    AnyPrompt any;
    SetPrompter(&any);
    if (!StartBallastra()) return 2;
    std::fputs("running\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
} // namespace

class TestSalvage : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    // Files/wb.mdb filled; answers the healthy bytes.
    QByteArray MakeFixture() {
        folder_->CopyTemplate();
        damage::Fill("Files/wb.mdb");
        return damage::Read("Files/wb.mdb");
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void damage_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("lossLines"); // what the start-up reports lost
        QTest::newRow("zeroed page of an empty table") << Kind::EmptyTablePage << QString();
        QTest::newRow("zeroed leaf page of tblWeights") << Kind::WeightsLeafPage << "weights";
        QTest::newRow("bit flip in an interior page") << Kind::InteriorBitFlip << "weights";
        QTest::newRow("truncation") << Kind::Truncation << "several";
        QTest::newRow("damaged header") << Kind::Header << QString();
    }

    // The salvage itself: every readable row, in a file that passes the check,
    // with the loss counted; the source untouched.
    void damage() {
        QFETCH(Kind, kind);
        MakeFixture();
        const auto healthy = damage::RowCounts("Files/wb.mdb");
        QCOMPARE(healthy["tblWeights"], 1800);
        const damage::Damaged damaged = damage::Damage(folder_->Path() + "/Files/wb.mdb", kind);
        damage::Write("Files/wb.mdb", damaged.bytes);
        const SalvageResult result = SalvageDatabase("Files/wb.mdb", "Files/copy.mdb");
        QCOMPARE(damage::Read("Files/wb.mdb"), damaged.bytes);
        QVERIFY2(result.ok == damaged.salvageable, qPrintable(result.error));
        if (!damaged.salvageable) {
            QCOMPARE(result.error, QString("file is not a database"));
            QVERIFY(!QFile::exists("Files/copy.mdb"));
            return;
        }
        QString why;
        QVERIFY2(VerifyDatabase("Files/copy.mdb", &why), qPrintable(why));
        QCOMPARE(damage::RowCounts("Files/copy.mdb"), damaged.kept);
        for (const TableSalvage& t : result.tables) {
            if (!damage::kTables.contains(t.table)) continue;
            QCOMPARE(t.kept, damaged.kept[t.table]);
            if (t.lostExact)
                QCOMPARE(t.lost, healthy[t.table] - t.kept);
            else
                // A table whose whole tree is gone cannot be counted: its loss is
                // unknown (0 as a least number), and told as such.
                QVERIFY2(t.kept < healthy[t.table] && (t.lost >= 1 || t.kept == 0),
                         qPrintable(t.table + QString(" lost %1 kept %2 of %3").arg(t.lost).arg(t.kept).arg(healthy[t.table])));
        }
    }

    // Every row the engine can still read one by one, by its row id, is in
    // the salvaged copy, and the loss reported is what was lost: exactly, or
    // as a least number, never more than the table held, never nothing when
    // rows are gone.
    void salvageKeepsWhatCanBeReadOneByOne_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("deletions"); // the last aircraft's configurations deleted before the damage
        QTest::newRow("zeroed page") << Kind::WeightsLeafPage << false;
        QTest::newRow("zeroed table after deletions") << Kind::ConfigsRootPage << true;
        QTest::newRow("random bytes") << Kind::RandomBytesInLeaf << false;
        QTest::newRow("truncation") << Kind::Truncation << false;
        QTest::newRow("truncation after deletions") << Kind::Truncation << true;
        QTest::newRow("interior bit flip") << Kind::InteriorBitFlip << false;
        QTest::newRow("interior bit flip after deletions") << Kind::InteriorBitFlip << true;
        QTest::newRow("leaf bit flip") << Kind::LeafBitFlip << false;
        QTest::newRow("freelist") << Kind::Freelist << false;
        QTest::newRow("out-of-order row id") << Kind::OutOfOrderRowId << false;
        QTest::newRow("index only") << Kind::IndexKeyBitFlip << false;
    }
    void salvageKeepsWhatCanBeReadOneByOne() {
        QFETCH(Kind, kind);
        QFETCH(bool, deletions);
        MakeFixture();
        if (deletions)
            damage::Db("Files/wb.mdb").Exec("DELETE FROM tblWeights WHERE ConfigId > 60; "
                                            "DELETE FROM tblConfigs WHERE Id > 60; DELETE FROM Points WHERE AcId > 12; "
                                            "DELETE FROM aircraft WHERE ID > 12");
        QVERIFY(QFile::copy("Files/wb.mdb", "Files/healthy.mdb"));
        const damage::Damaged damaged = damage::Damage(folder_->Path() + "/Files/wb.mdb", kind);
        damage::Write("Files/wb.mdb", damaged.bytes);
        const SalvageResult result = SalvageDatabase("Files/wb.mdb", "Files/copy.mdb");
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(damage::Read("Files/wb.mdb"), damaged.bytes);
        damage::Db healthy("Files/healthy.mdb", SQLITE_OPEN_READONLY), broken("Files/wb.mdb", SQLITE_OPEN_READONLY),
            copy("Files/copy.mdb", SQLITE_OPEN_READONLY);
        qint64 missingInAll = 0;
        for (const TableSalvage& t : result.tables) {
            if (!damage::kTables.contains(t.table)) continue;
            const QString all = "SELECT rowid, * FROM \"" + t.table + "\"";
            QMap<QString, QStringList> kept;
            for (const QStringList& row : copy.Rows(all)) kept[row.first()] = row;
            const QList<QStringList> held = healthy.Rows(all);
            qint64 missing = 0;
            for (const QStringList& row : held) {
                const auto one = broken.Rows(all + " WHERE rowid = " + row.first());
                if (one == QList<QStringList>{row})
                    QVERIFY2(kept.value(row.first()) == row, qPrintable(t.table + " row " + row.first()));
                if (kept.value(row.first()) != row) ++missing;
            }
            QCOMPARE(t.kept, qint64(kept.size()));
            QVERIFY2(t.lost <= missing && t.lost <= held.size(), qPrintable(t.table + QString(": %1 reported, %2 missing").arg(t.lost).arg(missing)));
            if (t.lostExact) QCOMPARE(t.lost, missing);
            if (missing > 0) QVERIFY2(t.lost > 0 || !t.lostExact, qPrintable(t.table));
            missingInAll += missing;
        }
        if (kind == Kind::Freelist || kind == Kind::IndexKeyBitFlip || kind == Kind::OutOfOrderRowId)
            QVERIFY(missingInAll <= 1); // a row whose id changed is kept under its new id
    }

    // The same damage at start-up: the repaired file takes the database's
    // place, the damaged one is kept beside it, the loss is reported.
    void startUpRepair_data() { damage_data(); }
    void startUpRepair() {
        QFETCH(Kind, kind);
        QFETCH(QString, lossLines);
        MakeFixture();
        QVERIFY(QFile::copy("Files/wb.mdb", "healthy.mdb"));
        const damage::Damaged damaged = damage::Damage(folder_->Path() + "/Files/wb.mdb", kind);
        damage::Write("Files/wb.mdb", damaged.bytes);
        folder_->WriteFile("Files/temp.mdb", "left over from an earlier run");
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation,
                                       PromptButtons::Ok);
        if (lossLines == "several") {
            // Which tables lose rows depends on where their pages lie.
            const SalvageResult r = SalvageDatabase("Files/wb.mdb", "scratch.mdb");
            lossLines = LossLines(r);
            QVERIFY(lossLines.contains("configuration weight"));
        } else if (!lossLines.isEmpty()) {
            QVERIFY(SalvageDatabase("Files/wb.mdb", "scratch.mdb").ok);
            lossLines = damage::LostWeightsLines("healthy.mdb", "scratch.mdb");
            QVERIFY(lossLines.startsWith("weights of "));
        }
        if (!lossLines.isEmpty())
            folder_->prompts.ExpectMessage("The database was repaired, but what could not be read was lost:\r\n" +
                                               lossLines + "\r\nThe damaged file was kept as '" + kBackup + "'.",
                                           kRepairTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        if (!damaged.salvageable)
            folder_->prompts.ExpectMessage("'Files/wb.mdb' is not a valid database file", "Cannot Continue",
                                           PromptIcon::Critical, PromptButtons::Ok);
        RunMain();
        VERIFY_PROMPTS(*folder_);
        QVERIFY(!QFile::exists("Files/temp.mdb"));
        if (!damaged.salvageable) {
            QCOMPARE(folder_->processEnds, 1);
            QCOMPARE(damage::Read("Files/wb.mdb"), damaged.bytes); // byte for byte
            QVERIFY(!QFile::exists(kBackup));
            return;
        }
        QVERIFY(App().AppDatabase);
        QCOMPARE(damage::Read(kBackup), damaged.bytes);
        CloseAppDatabase();
        QVERIFY(VerifyDatabase("Files/wb.mdb"));
        QCOMPARE(damage::RowCounts("Files/wb.mdb"), damaged.kept);
    }

    // Damage in an index only: the quick check passes it, while some
    // configurations would load without their weights. The start-up check
    // finds it, and the indexes are rebuilt from the tables: nothing is lost.
    void indexDamageIsRebuiltAtStartUp() {
        MakeFixture();
        QVERIFY(QFile::copy("Files/wb.mdb", "Files/healthy.mdb"));
        const damage::Damaged damaged = damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::IndexKeyBitFlip);
        damage::Write("Files/wb.mdb", damaged.bytes);
        qint64 shortConfig = 0; // a configuration whose weights the index no longer finds
        {
            damage::Db d("Files/wb.mdb", SQLITE_OPEN_READONLY);
            for (qint64 c = 1; c <= 100 && shortConfig == 0; ++c)
                if (d.Number(QStringLiteral("SELECT count(*) FROM tblWeights WHERE ConfigId = %1").arg(c)) < 18)
                    shortConfig = c;
        }
        QVERIFY(shortConfig != 0);
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation,
                                       PromptButtons::Ok);
        folder_->prompts.ExpectMessage("Only the database's indexes were damaged; they were rebuilt and nothing "
                                       "was lost.\r\n\r\nThe damaged file was kept as '" +
                                           kBackup + "'.",
                                       kRepairTitle, PromptIcon::Information, PromptButtons::Ok);
        RunMain();
        VERIFY_PROMPTS(*folder_);
        QVERIFY(App().AppDatabase);
        QCOMPARE(damage::Read(kBackup), damaged.bytes);
        QCOMPARE(ReadConfigWeights(qint32(shortConfig)).size(), 18);
        damage::Db repaired("Files/wb.mdb", SQLITE_OPEN_READONLY), healthy("Files/healthy.mdb", SQLITE_OPEN_READONLY);
        for (const QString& t : damage::kTables) {
            const QString all = "SELECT * FROM \"" + t + "\" ORDER BY rowid";
            QCOMPARE(repaired.Rows(all), healthy.Rows(all));
        }
        QCOMPARE(repaired.Rows("PRAGMA integrity_check"), QList<QStringList>({{"ok"}}));
    }

    // A bit flip in a row's indexed value: the check finds the row missing
    // from its index, and rebuilding the index would keep the flipped value.
    // The pilot is told which figures may be wrong, not that nothing was lost.
    void indexedValueBitFlipIsToldAtStartUp() {
        MakeFixture();
        QVERIFY(QFile::copy("Files/wb.mdb", "Files/healthy.mdb"));
        const damage::Damaged damaged =
            damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::IndexedValueBitFlip);
        damage::Write("Files/wb.mdb", damaged.bytes);
        const QString lines = damage::MovedWeightsLines("Files/healthy.mdb", "Files/wb.mdb");
        QVERIFY2(lines.startsWith("weights of "), qPrintable(lines));
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation,
                                       PromptButtons::Ok);
        folder_->prompts.ExpectMessage("The database was repaired, but these figures disagreed with its "
                                       "indexes and may be wrong:\r\n" +
                                           lines + "\r\nThe damaged file was kept as '" + kBackup + "'.",
                                       kRepairTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        RunMain();
        VERIFY_PROMPTS(*folder_);
        QVERIFY(App().AppDatabase);
        QCOMPARE(damage::Read(kBackup), damaged.bytes);
        CloseAppDatabase();
        QVERIFY(VerifyDatabase("Files/wb.mdb"));
        QCOMPARE(damage::RowCounts("Files/wb.mdb"), damaged.kept);
    }

    // The full check behind the window finds damage only: a file it cannot
    // open at all (here, one that is not there) is no finding, so the
    // clean-close record is not voided for it.
    void fullCheckFindsOnlyDamage() {
        const std::atomic<bool> stop{false};
        QCOMPARE(CheckDatabaseFully(folder_->Path() + "/Files/absent.mdb", &stop), QString());
        MakeFixture();
        damage::Write("Files/wb.mdb",
                      damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::EmptyTablePage).bytes);
        QVERIFY(!CheckDatabaseFully("Files/wb.mdb", &stop).isEmpty());
    }

    // The full check goes on only while the window's thread waits: while it
    // is at work the check holds still, and it stops at once when asked to.
    void fullCheckWaitsWhileTheWindowWorks_data() {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("stopWhileWaiting");
        QTest::newRow("sound file") << false << false;
        QTest::newRow("damaged file") << true << false;
        QTest::newRow("stopped while it waits") << true << true;
    }
    void fullCheckWaitsWhileTheWindowWorks() {
        QFETCH(bool, damaged);
        QFETCH(bool, stopWhileWaiting);
        MakeFixture();
        if (damaged)
            damage::Write("Files/wb.mdb",
                          damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::EmptyTablePage).bytes);
        std::atomic<bool> stop{false}, windowBusy{true}, done{false};
        QString finding = QStringLiteral("not checked");
        std::thread check([&] {
            finding = CheckDatabaseFully("Files/wb.mdb", &stop, &windowBusy);
            done = true;
        });
        QTest::qSleep(300);
        const bool doneWhileBusy = done;
        if (stopWhileWaiting) stop = true;
        else windowBusy = false;
        check.join();
        QVERIFY(!doneWhileBusy);
        QCOMPARE(finding.isEmpty(), !damaged || stopWhileWaiting);
    }

    // The full check keeps no more of a file in memory than its cache limit,
    // on a file many times that size: not the connection that reads the
    // file, nor the one that holds the copy it checks, nor the engine as a
    // whole while the check runs; and it still finds damage.
    void fullCheckHoldsNoMoreThanItsCache_data() {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound file") << false;
        QTest::newRow("damaged file") << true;
    }
    void fullCheckHoldsNoMoreThanItsCache() {
        QFETCH(bool, damaged);
        const qint64 limit = qint64(kCheckCacheKiB) * 1024;
        MakeFixture();
        AddFleet("Files/wb.mdb", 4000);
        QVERIFY2(QFileInfo("Files/wb.mdb").size() > 8 * limit,
                 qPrintable(QString::number(QFileInfo("Files/wb.mdb").size())));
        if (damaged)
            damage::Write(
                "Files/wb.mdb",
                damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::EmptyTablePage).bytes);
        const std::atomic<bool> stop{false};
        CheckCacheUse held;
        sqlite3_int64 before = 0, highest = 0;
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &before, &highest, 1);
        const QString finding = CheckDatabaseFully("Files/wb.mdb", &stop, nullptr, &held);
        sqlite3_int64 after = 0;
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &after, &highest, 0);
        QCOMPARE(finding.isEmpty(), !damaged);
        // The engine counts its bookkeeping of each page with the page (about
        // 5 %), and may hold a few pages beyond the limit while they are in use.
        const qint64 most = limit + limit / 10;
        QVERIFY2(held.file > 0 && held.file <= most, qPrintable(QString::number(held.file)));
        QVERIFY2(held.copy > 0 && held.copy <= most, qPrintable(QString::number(held.copy)));
        // Both caches and the engine's own small structures (the schema, the
        // statement), and nothing of the check is left once it has ended.
        QVERIFY2(highest - before <= 2 * most + 1024 * 1024,
                 qPrintable(QString::number(highest - before)));
        QCOMPARE(after, before);
    }

    // A damaged page met while the program runs: the first error is told in
    // plain words and no later one; an aircraft whose weights cannot be read
    // leaves the sheet as it was; and the file is not recorded as closed
    // cleanly, so that the next start checks and repairs it.
    void damageMetWhileRunning() {
        MakeFixture();
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const qint32 shown = App().CurrentAircraftId;
        const QStringList sheet = SheetTexts(w);
        damage::Damaged damaged = damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::WeightsLeafPage);
        BumpChangeCounter(damaged.bytes);
        damage::Write("Files/wb.mdb", damaged.bytes);
        qint32 broken = 0; // an aircraft whose first configuration's weights lie on the damaged page
        {
            damage::Db d("Files/wb.mdb", SQLITE_OPEN_READONLY);
            for (qint32 a = 1; a <= 20 && broken == 0; ++a)
                if (d.Rows(QStringLiteral("SELECT * FROM tblWeights WHERE ConfigId = %1").arg((a - 1) * 5 + 1)).size() < 18)
                    broken = a;
        }
        QVERIFY(broken != 0 && broken != shown);
        int picked = 0;
        auto loadBroken = [&] {
            QMetaObject::invokeMethod(
                w,
                [&] {
                    QTimer::singleShot(0, this, [&] {
                        auto* picker = qobject_cast<frmLoadFile*>(QApplication::activeModalWidget());
                        if (!picker) return;
                        for (int i = 0; i < picker->List()->count(); ++i)
                            if (picker->List()->item(i)->data(Qt::UserRole).toInt() == broken)
                                picker->List()->setCurrentRow(i);
                        ++picked;
                        picker->findChild<QPushButton*>("cmdOK")->click();
                    });
                    w->findChild<QAction*>("mnuLoadAircraft")->trigger();
                },
                Qt::QueuedConnection);
        };
        folder_->prompts.ExpectMessage(kDamaged, "Database Damaged", PromptIcon::Exclamation, PromptButtons::Ok);
        loadBroken();
        QTRY_COMPARE_WITH_TIMEOUT(picked, 1, 30000);
        QCoreApplication::sendPostedEvents();
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(App().CurrentAircraftId, shown);
        QCOMPARE(SheetTexts(w), sheet);
        loadBroken(); // the same again: no second box
        QTRY_COMPARE_WITH_TIMEOUT(picked, 2, 30000);
        QCoreApplication::sendPostedEvents();
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(SheetTexts(w), sheet);
        CloseAppDatabase();
        QVERIFY(!ClosedCleanlyAsIs("Files/wb.mdb"));
        QCOMPARE(damage::Read("Files/wb.mdb"), damaged.bytes);
    }

    // A repair that cannot write its copy for lack of space says so, ends
    // the run, and leaves the file as it was.
    void fullDiskStopsTheRepairAndSaysSo() {
        MakeFixture();
        const QByteArray bytes = damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::WeightsLeafPage).bytes;
        damage::Write("Files/wb.mdb", bytes);
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation,
                                       PromptButtons::Ok);
        folder_->prompts.ExpectMessage("'Files/wb.mdb' is damaged and could not be repaired: there is not enough "
                                       "free disk space for the repaired copy. Nothing has been changed.\r\n\r\n"
                                       "Free some disk space, then start Ballastra again.",
                                       "Cannot Continue", PromptIcon::Critical, PromptButtons::Ok);
        // A full disk, as a limit on the size of any file written.
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        small.rlim_cur = 16 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        RunMain();
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(folder_->processEnds, 1);
        QVERIFY(!App().AppDatabase);
        QCOMPARE(damage::Read("Files/wb.mdb"), bytes);
        QVERIFY(!QFile::exists("Files/temp.mdb"));
        QVERIFY(!QFile::exists(kBackup));
    }

    // A second repair keeps the first damaged file: the next backup is numbered.
    void backupNamesAreNotReused() {
        MakeFixture();
        folder_->WriteFile(kBackup, "an earlier damaged file");
        const damage::Damaged damaged = damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::EmptyTablePage);
        damage::Write("Files/wb.mdb", damaged.bytes);
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation,
                                       PromptButtons::Ok);
        RunMain();
        QCOMPARE(folder_->ReadFile(kBackup), QByteArray("an earlier damaged file"));
        QCOMPARE(damage::Read("Files/wb-damaged-2.mdb"), damaged.bytes);
        VERIFY_PROMPTS(*folder_);
    }

    // Damage at random places: the original stays byte for byte, or a checked
    // repair replaced it and the original is kept as the backup.
    void randomDamageKeepsTheOriginal() {
        const QByteArray healthy = MakeFixture();
        AnyPrompt any;
        SetPrompter(&any);
        QRandomGenerator random(20261216);
        QElapsedTimer clock;
        clock.start();
        int runs = 0, repaired = 0;
        while (clock.elapsed() < 3000) {
            QByteArray bytes = healthy;
            const int at = random.bounded(int(bytes.size()));
            switch (random.bounded(3)) {
            case 0: bytes[at] = char(bytes[at] ^ (1 << random.bounded(8))); break;
            case 1: bytes.replace(at, 64, QByteArray(64, char(random.bounded(256)))); break;
            default: bytes.truncate(at); break;
            }
            QFile::remove(kBackup);
            damage::Write("Files/wb.mdb", bytes);
            App().DatabasePath = "Files/wb.mdb";
            OpenAppDatabase();
            ResetAppState();
            const QByteArray now = damage::Read("Files/wb.mdb");
            QVERIFY(!QFile::exists("Files/temp.mdb"));
            if (QFile::exists(kBackup)) {
                ++repaired;
                QCOMPARE(damage::Read(kBackup), bytes);
                QVERIFY(VerifyDatabase("Files/wb.mdb"));
            } else if (now != bytes) {
                // Untouched, except what the engine itself may write on open.
                QVERIFY2(false, qPrintable(QStringLiteral("changed without a backup, damage at %1").arg(at)));
            }
            ++runs;
        }
        SetPrompter(&folder_->prompts);
        qInfo("%d damaged copies, %d repaired", runs, repaired);
        QVERIFY(runs > 5);
    }

    // Damage of the kinds a file meets (a zeroed page, a cut file, a bit of
    // a page's header or cell pointers flipped) at random places: a started
    // program shows the same sheet as the sound file, or it told the pilot
    // what was lost, or it did not start. Never a silently different sheet.
    void randomDamageNeverChangesTheSheetSilently() {
        const QByteArray healthy = MakeFixture();
        const int pageSize = 4096;
        QStringList sound;
        {
            frmMain* w = StartBallastra();
            QVERIFY(w);
            sound = SheetTexts(w);
            delete w;
            ResetAppState();
            QFile::remove("Files/wb.ldb");
        }
        struct Recording final : Prompter {
            QStringList texts;
            PromptAnswer Message(const MessageRequest& r) override {
                texts << r.title + ": " + r.text;
                return PromptAnswer::Ok;
            }
            QString Input(const InputRequest&) override { return {}; }
            QString OpenFile(const FileOpenRequest&) override { return {}; }
            QString SaveFile(const FileSaveRequest&) override { return {}; }
        } prompts;
        SetPrompter(&prompts);
        QRandomGenerator random(20261217);
        QElapsedTimer clock;
        clock.start();
        int runs = 0, differed = 0;
        while (clock.elapsed() < 3000) {
            QByteArray bytes = healthy;
            const int pages = int(bytes.size() / pageSize);
            const int page = 1 + random.bounded(pages - 1); // the header page stays
            switch (random.bounded(3)) {
            case 0: bytes.replace(page * pageSize, pageSize, QByteArray(pageSize, '\0')); break;
            case 1: bytes.truncate(page * pageSize); break;
            default: {
                const int at = page * pageSize + random.bounded(12 + 2 * 20);
                bytes[at] = char(bytes[at] ^ (1 << random.bounded(8)));
            }
            }
            for (const QString& f : QDir("Files").entryList({"wb-damaged*", "temp.mdb", "wb.ldb"}))
                QFile::remove("Files/" + f);
            damage::Write("Files/wb.mdb", bytes);
            prompts.texts.clear();
            RunMain();
            frmMain* w = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<frmMain*>(top)) w = m;
            if (w && SheetTexts(w) != sound) {
                ++differed;
                const bool told = std::any_of(prompts.texts.begin(), prompts.texts.end(), [](const QString& t) {
                    return t.contains("was lost:") || t.contains("may be wrong:") ||
                           t.startsWith("Database Damaged: ");
                });
                QVERIFY2(told, qPrintable(QString("a different sheet, and the pilot was told only: ") +
                                          prompts.texts.join(" | ")));
            }
            delete w;
            ResetAppState();
            ++runs;
        }
        SetPrompter(&folder_->prompts);
        qInfo("%d damaged copies, %d sheets differed, each with its loss told", runs, differed);
        QVERIFY(runs > 5);
    }

    // A file exactly as a clean close left it opens without the page scan;
    // once it changed in any way, the scan runs again and finds the damage.
    void cleanCloseSkipsTheScanUntilTheFileChanges() {
        MakeFixture();
        App().DatabasePath = "Files/wb.mdb";
        QVERIFY(OpenAppDatabase());
        CloseAppDatabase();
        ResetAppState();
        // Damage that only the scan finds, with the file's size and time kept.
        struct stat before {};
        QCOMPARE(::stat("Files/wb.mdb", &before), 0);
        damage::Write("Files/wb.mdb", damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::EmptyTablePage).bytes);
        const timespec kept[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, "Files/wb.mdb", kept, 0), 0);
        App().DatabasePath = "Files/wb.mdb";
        QVERIFY(OpenAppDatabase());
        QVERIFY(App().AppDatabase);
        QVERIFY(!QFile::exists(kBackup)); // no repair: the scan did not run
        ResetAppState();

        QCOMPARE(::utimensat(AT_FDCWD, "Files/wb.mdb", nullptr, 0), 0); // written since
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation,
                                       PromptButtons::Ok);
        App().DatabasePath = "Files/wb.mdb";
        QVERIFY(OpenAppDatabase());
        QVERIFY(QFile::exists(kBackup));
        VERIFY_PROMPTS(*folder_);
    }

    // A file closed cleanly opens without the full check, which then runs
    // behind the shown window: damage it finds is told once, the file is not
    // changed, and the next start checks and repairs it.
    void backgroundCheckAfterACleanClose_data() {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound file") << false;
        QTest::newRow("index damaged since the clean close") << true;
    }
    void backgroundCheckAfterACleanClose() {
        QFETCH(bool, damaged);
        MakeFixture();
        frmMain* w = StartBallastra();
        QVERIFY(w);
        CloseAppDatabase();
        delete w;
        ResetAppState();
        QVERIFY(ClosedCleanlyAsIs("Files/wb.mdb"));
        if (damaged) {
            // Damage that leaves the file's size and time as they were.
            struct stat before {};
            QCOMPARE(::stat("Files/wb.mdb", &before), 0);
            damage::Write("Files/wb.mdb",
                          damage::Damage(folder_->Path() + "/Files/wb.mdb", Kind::IndexKeyBitFlip).bytes);
            const timespec kept[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, "Files/wb.mdb", kept, 0), 0);
            QVERIFY(ClosedCleanlyAsIs("Files/wb.mdb"));
            folder_->prompts.ExpectMessage(kDamaged, "Database Damaged", PromptIcon::Exclamation, PromptButtons::Ok);
        }
        const QByteArray bytes = damage::Read("Files/wb.mdb");
        w = StartBallastra();
        QVERIFY(w);
        const auto* check = w->findChild<BackgroundCheck*>("backgroundCheck");
        QVERIFY(check);
        QTRY_VERIFY_WITH_TIMEOUT(!check->IsRunning(), 60000);
        QCoreApplication::sendPostedEvents(); // its queued report
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(damage::Read("Files/wb.mdb"), bytes);
        QVERIFY(!QFile::exists(kBackup));
        QCOMPARE(ClosedCleanlyAsIs("Files/wb.mdb"), !damaged); // voided as soon as found
        CloseAppDatabase();
        QCOMPARE(ClosedCleanlyAsIs("Files/wb.mdb"), !damaged);
        if (!damaged) return;

        delete w;
        ResetAppState();
        folder_->prompts.ExpectMessage(RepairNotice("Files/wb.mdb"), kRepairTitle, PromptIcon::Exclamation,
                                       PromptButtons::Ok);
        folder_->prompts.ExpectMessage("Only the database's indexes were damaged; they were rebuilt and nothing "
                                       "was lost.\r\n\r\nThe damaged file was kept as '" +
                                           kBackup + "'.",
                                       kRepairTitle, PromptIcon::Information, PromptButtons::Ok);
        QVERIFY(StartBallastra());
        QCOMPARE(damage::Read(kBackup), bytes);
        VERIFY_PROMPTS(*folder_);
    }

    // A clean close is recorded only for a file checked in full during the
    // run, at its opening or behind the window. A run that ends before its
    // check leaves the last record as it was, which a write since voids.
    void cleanCloseOnlyAfterTheFullCheck_data() {
        QTest::addColumn<bool>("closedCleanlyBefore");
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("checked in full at opening") << false << false << true;
        QTest::newRow("checked behind the window") << true << true << true;
        QTest::newRow("ended before its check") << true << false << false;
    }
    void cleanCloseOnlyAfterTheFullCheck() {
        QFETCH(bool, closedCleanlyBefore);
        QFETCH(bool, window);
        QFETCH(bool, recorded);
        MakeFixture();
        if (closedCleanlyBefore) {
            App().DatabasePath = "Files/wb.mdb";
            QVERIFY(OpenAppDatabase());
            CloseAppDatabase();
            ResetAppState();
            QVERIFY(ClosedCleanlyAsIs("Files/wb.mdb"));
        }
        if (window) {
            frmMain* w = StartBallastra();
            QVERIFY(w);
            const auto* check = w->findChild<BackgroundCheck*>("backgroundCheck");
            QVERIFY(check);
            QTRY_VERIFY_WITH_TIMEOUT(!check->IsRunning(), 60000);
            QCoreApplication::sendPostedEvents(); // its queued report
        } else {
            App().DatabasePath = "Files/wb.mdb";
            QVERIFY(OpenAppDatabase()); // no window: no check behind it
        }
        App().AppDatabase->Execute("UPDATE aircraft SET AC_Type = 'Glider' WHERE ID = 1");
        CloseAppDatabase();
        QCOMPARE(ClosedCleanlyAsIs("Files/wb.mdb"), recorded);
    }

    // Ballastra holds the lock file for its run; a holder of the lock keeps
    // it from starting until the user gives up.
    void lockFileIsHeldForTheRun() {
        MakeFixture();
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QVERIFY(QFile::exists("Files/wb.ldb"));
        DatabaseLock mendabase;
        QVERIFY(!mendabase.TryExclusive("Files/wb.mdb"));
        QVERIFY(mendabase.InUse());
        ResetAppState(); // the run is over: the lock goes with it
        QVERIFY(mendabase.TryExclusive("Files/wb.mdb"));
    }

    // One Ballastra per database: a second one is told where the file is
    // open, and touches neither the database nor the lock file; once the
    // first has ended, Retry starts the run.
    void secondBallastraOnTheSameFile() {
        MakeFixture();
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(QCoreApplication::applicationFilePath(), {"--ballastra-child", folder_->Path()});
        QVERIFY(first.waitForReadyRead(60000));
        QCOMPARE(first.readLine(), QByteArray("running\n"));
        const QByteArray database = damage::Read("Files/wb.mdb"), lockFile = damage::Read("Files/wb.ldb");
        const QString text = "'Files/wb.mdb' is open in another Ballastra window.\r\n\r\n"
                             "Use that window, or close it and choose Retry.";
        folder_->prompts.ExpectMessage(text, "Cannot Continue", PromptIcon::Exclamation, PromptButtons::RetryCancel,
                                       PromptAnswer::Retry);
        folder_->prompts.ExpectMessage(text, "Cannot Continue", PromptIcon::Exclamation, PromptButtons::RetryCancel,
                                       PromptAnswer::Cancel);
        RunMain();
        QCOMPARE(folder_->processEnds, 1);
        QVERIFY(!App().AppDatabase);
        QCOMPARE(damage::Read("Files/wb.mdb"), database);
        QCOMPARE(damage::Read("Files/wb.ldb"), lockFile);
        VERIFY_PROMPTS(*folder_);

        // The user closes the first window while the box is up.
        folder_->prompts.onMessage = [&first] {
            first.kill(); // its lock ends with it
            first.waitForFinished(10000);
        };
        folder_->prompts.ExpectMessage(text, "Cannot Continue", PromptIcon::Exclamation, PromptButtons::RetryCancel,
                                       PromptAnswer::Retry);
        QVERIFY(StartBallastra());
        QCOMPARE(first.state(), QProcess::NotRunning);
        QCOMPARE(folder_->processEnds, 1);
        QVERIFY(App().AppDatabase);
        VERIFY_PROMPTS(*folder_);
    }

    void databaseInUseStopsTheStart() {
        MakeFixture();
        DatabaseLock mendabase;
        QVERIFY(mendabase.TryExclusive("Files/wb.mdb"));
        const QString text = "'Files/wb.mdb' is in use by another program.\r\n\r\n"
                             "Close the other program, then choose Retry.";
        folder_->prompts.ExpectMessage(text, "Cannot Continue", PromptIcon::Exclamation, PromptButtons::RetryCancel,
                                       PromptAnswer::Retry);
        folder_->prompts.ExpectMessage(text, "Cannot Continue", PromptIcon::Exclamation, PromptButtons::RetryCancel,
                                       PromptAnswer::Cancel);
        RunMain();
        QCOMPARE(folder_->processEnds, 1);
        QVERIFY(!App().AppDatabase);
        VERIFY_PROMPTS(*folder_);
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--ballastra-child") return RunBallastraChild(argc, argv, argv[2]);
    GuardedApplication app(argc, argv);
    TestSalvage tests;
    return QTest::qExec(&tests, argc, argv);
}
#include "test_salvage.moc"
