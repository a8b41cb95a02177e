// The digest of each aircraft's stored figures: a figure changed inside the
// file is told at the next load, marked on the sheet and the page, refused by
// the command line and named after a repair; every write of the program
// renews the digest, and none accepts a figure found changed but the
// aircraft editor's Save.
#include "aircraft/aircraft_store.h"
#include "aircraft_fixture.h"
#include "damaged_files.h"
#include "calculator/app_state.h"
#include "calculator/units.h"
#include "configurations/config_store.h"
#include "database/aircraft_digest.h"
#include "database/aircraft_maintenance.h"
#include "database/clean_close.h"
#include "database/schema_upgrade.h"
#include "database/startup_checks.h"
#include "exchange/aircraft_file.h"
#include "graph/envelope_points.h"
#include "aircraft/frm_aircraft.h"
#include "main_window_fixture.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");
const QString kTitle = QStringLiteral("Stored Data Changed");
const QString kAccept =
    QStringLiteral(".\r\n\r\nCheck it against the handbook; Edit Aircraft Data then Save accepts it.");

// Two aircraft with a configuration and flight data each, written as another
// program would write them: the first start gives them their digests.
void MakeFixture() {
    auto db = Database::Open(kWbPath);
    AircraftRecord second;
    second.registration = QStringLiteral("G101BA");
    second.maxTakeOff = 2300.75;
    second.stations = {{"Basic Empty Weight", 40.25}, {"Pilot", 36.5}, {"Main Fuel", 48.125}};
    second.points = {{35.5, 1900.25}, {40.75, 2299.5}, {46.5, 2299.5}};
    second.maxCg = 46.875;
    second.fuel = 38.625;
    AircraftRecord first;
    first.emptyWeight = 1510.25;
    for (const AircraftRecord& plane : {first, second}) {
        const qint32 id = AddAircraft(*db, plane);
        const qint32 config = qint32(db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", "Solo"}}));
        const Recordset pilot = db->Select("SELECT Id FROM tblArms WHERE AcId = ?1 ORDER BY Id LIMIT 1 OFFSET 1", {id});
        db->AppendRow("tblWeights", {{"ConfigId", config}, {"ArmID", pilot.Long("Id")}, {"Weight", id == 1 ? 170.5 : 165.25}});
        db->AppendRow("tblFlightData", {{"AcId", id}, {"MaxLandingWeight", plane.maxTakeOff - 50.5}, {"FuelType", "avgas"}});
        if (id == 2) { // the second has a trip fuel, a taxi fuel and a station limit too
            db->AppendRow("tblTripFuel", {{"ConfigId", config}, {"TripFuel", 12.375}});
            db->Execute("UPDATE tblFlightData SET TaxiFuel = 1.125 WHERE AcId = 2");
            db->AppendRow("tblStationLimits", {{"ArmId", pilot.Long("Id")}, {"MaxWeight", 205.125}});
        }
    }
}

// A change made with the sqlite3 shell, as another tool makes it.
void Change(const QString& sql) {
    QProcess shell;
    shell.start("sqlite3", {kWbPath, sql});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.exitCode(), 0);
    QCOMPARE(shell.readAllStandardError(), QByteArray());
}

// Answers every message with OK and keeps what it was shown.
class Recorder final : public Prompter {
public:
    QStringList texts;
    PromptAnswer Message(const MessageRequest& r) override {
        texts << r.text;
        return r.buttons == PromptButtons::YesNo || r.buttons == PromptButtons::YesNoCancel ? PromptAnswer::No
                                                                                            : PromptAnswer::Ok;
    }
    QString Input(const InputRequest&) override { return {}; }
    QString OpenFile(const FileOpenRequest&) override { return {}; }
    QString SaveFile(const FileSaveRequest&) override { return {}; }
};

struct Run {
    int code = -1;
    QString err;
};

Run Ballastra(const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(BALLASTRA_EXE), arguments);
    if (!p.waitForFinished(120000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            // Without the toolkit's own warnings about the environment.
            QString::fromUtf8(p.readAllStandardError()).remove(QRegularExpression("^QStandardPaths:[^\n]*\n"))};
}

// The offset of the only place the file holds this double (stored big-endian).
qint64 OffsetOf(const QByteArray& file, double value) {
    char bytes[8];
    qToBigEndian(value, bytes);
    const QByteArray pattern(bytes, 8);
    const qint64 at = file.indexOf(pattern);
    return at >= 0 && file.indexOf(pattern, at + 1) < 0 ? at : -1;
}
// The child of the kill test: starts Ballastra in the folder, makes the
// writing of a digest stall (a trigger of its own connection that counts
// for minutes), then makes one write, until it is killed: the write's own
// rows are then written and its digest is not.
int RunWritingChild(int argc, char** argv, const QString& folder, const QString& write) {
    QApplication app(argc, argv);
    QDir::setCurrent(folder);
    Recorder answers;
    SetPrompter(&answers);
    if (!StartBallastra()) return 2;
    App().AppDatabase->Execute("CREATE TEMP TRIGGER stall BEFORE INSERT ON main.tblAircraftDigest BEGIN "
                               "SELECT count(*) FROM sqlite_master a, sqlite_master b, sqlite_master c, "
                               "sqlite_master d, sqlite_master e, sqlite_master f, sqlite_master g; END");
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
    if (write == "save configuration") {
        ReplaceConfigWeights(1, {{2, 190.5}}, 12.5);
    } else if (write == "add envelope point") {
        AddEnvelopePoint(1, 36.5, 2200);
    } else if (write == "import over the aircraft") {
        std::optional<AircraftFile> a = ReadAircraftFile(2);
        a->registration = "N12345";
        StoreAircraftFile(*a, 1);
    } else if (write == "save aircraft") {
        const StoredAircraft stored = ReadAircraftForEdit(1);
        QStringList txt = stored.txt;
        txt[3] = "2440";
        SaveAircraft(txt, stored.stations, true, 1);
    } else if (write == "unit switch") {
        ConvertToMetric();
    }
    return 3; // the write was to stall until the kill
}
} // namespace

class TestDigest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;
    frmMain* main_ = nullptr;

    // A run of the program on the folder's database, as the pilot starts it.
    frmMain* Start() {
        main_ = StartBallastra();
        return main_;
    }
    void Stop() {
        CloseAppDatabase();
        delete main_;
        main_ = nullptr;
        ResetAppState();
    }
    // The first run: the database of another program gets its digests silently.
    void FirstRun() {
        folder_->CopyTemplate();
        MakeFixture();
        QVERIFY(Start());
        VERIFY_PROMPTS(*folder_);
        Stop();
    }
    QLabel* Unverified() const { return Control<QLabel>(main_, "lblUnverified"); }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() {
        if (main_) Stop();
        FinishCase(folder_);
    }

    // Each kind of stored figure changed with another SQLite tool: told once
    // at the next load with the figure as it now reads, marked on the sheet
    // and the page until the aircraft editor's Save accepts it.
    void changedFigureIsTold_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("what");
        QTest::newRow("max take-off weight") << "UPDATE aircraft SET MaxTakeOffWeight = 2455 WHERE N_number = 'N12345'"
                                             << "Max Take Off Weight reads 2455 lb";
        QTest::newRow("station arm") << "UPDATE tblArms SET Arm = 38 WHERE Description = 'Pilot & Passenger'"
                                     << "Arm of Pilot & Passenger reads 38 in";
        QTest::newRow("envelope point") << "UPDATE Points SET Weight = 2440 WHERE InchesAft = 38.5"
                                        << "Weight of envelope point 2 reads 2440 lb";
        QTest::newRow("configuration weight") << "UPDATE tblWeights SET Weight = 180 WHERE ConfigId = 1"
                                              << "Weight of Pilot & Passenger in configuration \"Solo\" reads 180 lb";
        QTest::newRow("flight data") << "UPDATE tblFlightData SET MaxLandingWeight = 2420 WHERE AcId = 1"
                                     << "Max Landing Weight reads 2420 lb";
        QTest::newRow("a typed moment added to a point")
            << "INSERT INTO tblPointMoments(PointId, Moment) SELECT ID, 94.3 FROM Points WHERE InchesAft = 38.5"
            << "stations, envelope points, limits or configurations were added or lost; Moment of envelope point 2 "
               "reads 94.3 lb-in/1000";
        QTest::newRow("the MAC added") << "INSERT INTO tblHandbookForm(AcId, MomentEntry, MomentGraph, Lemac, "
                                          "MacLength) VALUES (1, 0, 0, 20, 50)"
                                       << "stations, envelope points, limits or configurations were added or lost; "
                                          "LEMAC reads 20 in; MAC Length reads 50 in";
        QTest::newRow("a station lost") << "DELETE FROM tblArms WHERE Description = 'Baggage'"
                                        << "stations, envelope points, limits or configurations were added or lost; "
                                           "Arm of Fuel reads 48 in; Description of Fuel reads \"Fuel\"";
        QTest::newRow("digest lost") << "DELETE FROM tblAircraftDigest WHERE AcId = 1"
                                     << "its figures do not match their record";
    }
    void changedFigureIsTold() {
        QFETCH(QString, sql);
        QFETCH(QString, what);
        FirstRun();
        Change(sql);
        folder_->prompts.ExpectMessage("The stored data of N12345 changed outside Ballastra: " + what + kAccept, kTitle,
                                       PromptIcon::Exclamation, PromptButtons::Ok);
        QVERIFY(Start());
        VERIFY_PROMPTS(*folder_);
        const QString line = "Figures unverified: the stored data of N12345 changed outside Ballastra. "
                             "Edit Aircraft Data then Save accepts it.";
        QCOMPARE(Unverified()->text(), line);
        QVERIFY(Unverified()->isVisible());
        QCOMPARE(main_->SheetForReport().unverified, line);
        // The printed page says it under its heading, a sentence a line.
        QCOMPARE(main_->SavePagePdf("page.pdf"), QString());
        QProcess text;
        text.start("pdftotext", {"-layout", "page.pdf", "-"});
        QVERIFY(text.waitForFinished(60000));
        // The page's font joins "fi" into one glyph.
        const QStringList lines =
            QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(0xFB01), "fi").split('\n');
        QStringList trimmed;
        for (const QString& l : lines) trimmed << l.trimmed();
        const int heading = trimmed.indexOf("N12345 Cessna 172N");
        QVERIFY(heading >= 0);
        QCOMPARE(trimmed.mid(heading + 2, 2),
                 QStringList({"Figures unverified: the stored data of N12345 changed outside Ballastra.",
                              "Edit Aircraft Data then Save accepts it."}));
        // Loaded again: marked, not told again.
        main_->LoadPlane();
        QVERIFY(Unverified()->isVisible());
        VERIFY_PROMPTS(*folder_);

        // Edit Aircraft Data, then Save as it stands.
        bool saved = false;
        QTimer::singleShot(0, this, [&] {
            if (auto* e = qobject_cast<frmAircraft*>(QApplication::activeModalWidget())) {
                saved = true;
                e->findChild<QPushButton*>("cmdSave")->click();
            }
        });
        Control<QAction>(main_, "mnuEditAircraftData")->trigger();
        QVERIFY(saved);
        VERIFY_PROMPTS(*folder_);
        QVERIFY(Unverified()->isHidden());
        QCOMPARE(main_->SheetForReport().unverified, QString());
        Stop();
        QVERIFY(Start()); // accepted: no word at the next start
        VERIFY_PROMPTS(*folder_);
        QVERIFY(Unverified()->isHidden());
    }

    // The command line writes nothing from figures found changed, and says why.
    void commandLineRefusesChangedFigures() {
        FirstRun();
        QVERIFY(Ballastra({"--export", "N12345", "before.json"}).code == 0);
        Change("UPDATE aircraft SET MaxTakeOffWeight = 3520 WHERE N_number = 'N12345'");
        const QString told = "ballastra: The stored data of N12345 changed outside Ballastra: Max Take Off Weight "
                             "reads 3520 lb.\n\nCheck it against the handbook; Edit Aircraft Data then Save accepts it.";
        const Run exported = Ballastra({"--export", "N12345", "after.json"});
        QCOMPARE(exported.code, 1);
        QCOMPARE(exported.err, told + "\n\nNothing was written.\n");
        QVERIFY(!QFile::exists("after.json"));
        const Run printed = Ballastra({"--pdf", "N12345", "page.pdf"});
        QCOMPARE(printed.code, 1);
        QCOMPARE(printed.err, told + "\nNothing was written.\n");
        QVERIFY(!QFile::exists("page.pdf"));
        // The other aircraft is sound and written as ever.
        QCOMPARE(Ballastra({"--export", "G101BA", "other.json"}).code, 0);
    }

    // Every write of the program leaves every digest matching its aircraft.
    void everyWriteRenewsTheDigest_data() {
        QTest::addColumn<QString>("write");
        for (const char* w : {"save configuration", "add configuration", "rename configuration", "delete configuration",
                              "add envelope point", "move envelope point", "delete envelope point",
                              "replace envelope", "switch to metric and back", "import over the aircraft",
                              "delete aircraft", "save aircraft"})
            QTest::newRow(w) << QString(w);
    }
    void everyWriteRenewsTheDigest() {
        QFETCH(QString, write);
        FirstRun();
        App().DatabasePath = kWbPath;
        QVERIFY(OpenAppDatabase());
        QVERIFY(UpgradeSchema());
        const qint32 id = 1;
        if (write == "save configuration") {
            ReplaceConfigWeights(1, {{2, 190.5}}, 12.5);
        } else if (write == "add configuration") {
            QString name = "Dual";
            bool duplicate = false;
            QVERIFY(AddConfig(name, id, "N12345", duplicate) != 0);
        } else if (write == "rename configuration") {
            RenameConfig(1, "Solo, full fuel");
        } else if (write == "delete configuration") {
            DeleteConfig(1);
        } else if (write == "add envelope point") {
            AddEnvelopePoint(id, 36.5, 2200);
        } else if (write == "move envelope point") {
            QVERIFY(UpdateEnvelopePoint(ListEnvelopePoints(id).first().id, 35.25, 1960));
        } else if (write == "delete envelope point") {
            QVERIFY(DeleteEnvelopePoint(ListEnvelopePoints(id).first().id));
        } else if (write == "replace envelope") {
            ReplaceEnvelopePoints(id, {0, 35, 39, 47}, {0, 1950, 2450, 2450});
        } else if (write == "switch to metric and back") {
            ConvertToMetric();
            App().MetricUnits = true;
            QCOMPARE(CheckAllDigests(true).size(), 0);
            ConvertToEnglish();
            App().MetricUnits = false;
        } else if (write == "import over the aircraft") {
            std::optional<AircraftFile> a = ReadAircraftFile(2);
            QVERIFY(a);
            a->registration = "N12345";
            a->maxTakeOffWeight = 2350;
            StoreAircraftFile(*a, id);
        } else if (write == "delete aircraft") {
            folder_->prompts.ExpectMessage("Delete N12345?", "Weight & Balance ZAL", PromptIcon::Question, PromptButtons::YesNo,
                                           PromptAnswer::Yes, 1);
            QVERIFY(DeleteAircraft(id, "N12345"));
        } else if (write == "save aircraft") {
            const StoredAircraft stored = ReadAircraftForEdit(id);
            QStringList txt = stored.txt;
            txt[3] = "2440";
            QVERIFY(SaveAircraft(txt, stored.stations, true, id) == id);
        }
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(ChangedAircraftLines(CheckAllDigests(false)), QStringList());
        const Recordset counts = App().AppDatabase->Select(
            "SELECT (SELECT count(*) FROM aircraft) AS a, (SELECT count(*) FROM tblAircraftDigest WHERE AcId <> 0) AS d");
        QCOMPARE(counts.Long("d"), counts.Long("a"));
    }

    // A write other than the editor's Save keeps figures found changed
    // unverified: a configuration saved, the units switched there and back.
    void otherWritesDoNotAcceptChangedFigures() {
        FirstRun();
        Change("UPDATE aircraft SET MaxTakeOffWeight = 3520 WHERE N_number = 'N12345'");
        App().DatabasePath = kWbPath;
        QVERIFY(OpenAppDatabase());
        QVERIFY(UpgradeSchema());
        ReplaceConfigWeights(1, {{2, 190.5}}, std::nullopt);
        QVERIFY(!DigestMatches(1));
        ConvertToMetric();
        App().MetricUnits = true;
        ConvertToEnglish();
        App().MetricUnits = false;
        QCOMPARE(AircraftWithChangedFigures(), QVector<qint32>{1});
        QVERIFY(DigestMatches(2));
    }

    // Single bytes flipped inside stored numbers, after a clean close and
    // after an unclean one: every run tells the pilot (at the load, or once
    // the check of the file has run; in the window and on the command line)
    // or shows the figures as they were.
    void byteFlipsAreTold_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("byte"); // from the most significant
        QTest::addColumn<QString>("registration");
        QTest::addColumn<bool>("cleanClose");
        const struct {
            const char* name;
            double value;
            const char* registration;
        } figures[] = {{"max take-off weight", 2300.75, "G101BA"}, {"station arm", 48.125, "G101BA"},
                       {"envelope point", 1900.25, "G101BA"},     {"basic empty weight", 1510.25, "N12345"},
                       {"landing weight", 2250.25, "G101BA"},     {"configuration weight", 170.5, "N12345"},
                       {"trip fuel", 12.375, "G101BA"},           {"taxi fuel", 1.125, "G101BA"},
                       {"station limit", 205.125, "G101BA"},      {"aft CG limit", 46.875, "G101BA"},
                       {"usable fuel", 38.625, "G101BA"}};
        for (const auto& f : figures)
            for (int byte : {1, 4, 7})
                for (bool clean : {true, false})
                    QTest::newRow(qPrintable(QString("%1, byte %2, %3").arg(f.name).arg(byte).arg(clean ? "clean" : "unclean")))
                        << f.value << byte << QString(f.registration) << clean;
    }
    void byteFlipsAreTold() {
        QFETCH(double, value);
        QFETCH(int, byte);
        QFETCH(QString, registration);
        QFETCH(bool, cleanClose);
        FirstRun();
        QCOMPARE(Ballastra({"--export", registration, "before.json"}).code, 0);
        const QByteArray original = folder_->ReadFile("before.json");
        QVERIFY(ClosedCleanlyAsIs(kWbPath));
        if (!cleanClose) VoidCleanClose(kWbPath);
        QFile file(kWbPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        qint64 at = OffsetOf(bytes, value);
        QVERIFY2(at >= 0, "the figure is stored once");
        struct stat before {};
        QCOMPARE(::stat(qPrintable(kWbPath), &before), 0);
        bytes[at + byte] = char(bytes[at + byte] ^ 0x10);
        file.seek(at + byte);
        file.write(bytes.constData() + at + byte, 1);
        file.close();
        // Bit rot leaves the size and time the clean close recorded.
        const timespec kept[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, qPrintable(kWbPath), kept, 0), 0);

        // A flip below the precision a field keeps changes no figure: the
        // file written is then the one written before it.
        const Run exported = Ballastra({"--export", registration, "after.json"});
        const bool changed = exported.code != 0;
        if (changed) {
            QCOMPARE(exported.code, 1);
            QVERIFY2(exported.err.contains("The stored data of " + registration + " changed outside Ballastra"),
                     qPrintable(exported.err));
            QVERIFY(!QFile::exists("after.json"));
        } else {
            QCOMPARE(folder_->ReadFile("after.json"), original);
        }
        // The command line checked the file in full and closed it cleanly.
        if (!cleanClose) VoidCleanClose(kWbPath);

        Recorder recorder;
        SetPrompter(&recorder);
        QVERIFY(Start());
        const auto told = [&] {
            const QString all = recorder.texts.join("\n");
            return all.contains(registration + ": ") || all.contains("The stored data of " + registration);
        };
        if (changed) {
            QTRY_VERIFY_WITH_TIMEOUT(told(), 20000);
        } else {
            QTest::qWait(1000); // the check of the file and of every aircraft
            QCOMPARE(recorder.texts, QStringList());
        }
        SetPrompter(&folder_->prompts);
    }

    // A child process is killed in each kind of write just as it writes the
    // digest, its other rows written: the next start finds the write rolled
    // back and every digest matching.
    void killedWhileWritingADigest_data() {
        QTest::addColumn<QString>("write");
        for (const char* w :
             {"save configuration", "add envelope point", "import over the aircraft", "save aircraft", "unit switch"})
            QTest::newRow(w) << QString(w);
    }
    void killedWhileWritingADigest() {
        QFETCH(QString, write);
        FirstRun();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--writing-child", folder_->Path(), write});
        QVERIFY(child.waitForReadyRead(60000));
        QCOMPARE(child.readLine(), QByteArray("writing\n"));
        // The write is under way once its journal exists; the stall holds it there.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kWbPath + "-journal"), 30000);
        QTest::qWait(500);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QVERIFY(Start()); // rolls back the unfinished write; no word
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(AircraftWithChangedFigures(), QVector<qint32>());
        QCOMPARE(App().AppDatabase->Select("SELECT MaxTakeOffWeight FROM aircraft WHERE ID = 1").Double("MaxTakeOffWeight"),
                 2450.0);
        QCOMPARE(App().AppDatabase->Select("SELECT count(*) AS n FROM Points WHERE AcId = 1").Long("n"), 3);
        QCOMPARE(App().AppDatabase->Select("SELECT Weight FROM tblWeights WHERE ConfigId = 1").Double("Weight"), 170.5);
        QVERIFY(!App().MetricUnits);
        Stop();
    }

    // Damage over two aircraft: a page of weights lost, and a take-off weight
    // changed without the engine noticing. The repair's report names both,
    // with the figure as it now reads.
    void repairNamesEveryChangedAircraft() {
        FirstRun();
        Change("UPDATE tblWeights SET Weight = 394 WHERE ConfigId = 1");
        Change("UPDATE aircraft SET MaxTakeOffWeight = -12918 WHERE N_number = 'G101BA'");
        damage::Write(kWbPath, damage::Damage(folder_->Path() + "/" + kWbPath, damage::Kind::WeightsLeafPage).bytes);
        VoidCleanClose(kWbPath);
        Recorder recorder;
        SetPrompter(&recorder);
        QVERIFY(Start());
        SetPrompter(&folder_->prompts);
        const QString all = recorder.texts.join("\n");
        const QString rows = "stations, envelope points, limits or configurations were added or lost";
        // Told in the repair's report, not again at the load or after the check.
        QTest::qWait(1000);
        QVERIFY2(!recorder.texts.join("\n").contains("changed outside Ballastra"), qPrintable(all));
        QVERIFY2(all.contains("The stored data of these aircraft changed; check each against the handbook:\r\n"
                              "N12345: " + rows + "\r\n"
                              "G101BA: " + rows + "; Max Take Off Weight reads -12918 lb\r\n"),
                 qPrintable(all));
    }
};

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--writing-child")
        return RunWritingChild(argc, argv, argv[2], argv[3]);
    QApplication app(argc, argv);
    TestDigest tests;
    return QTest::qExec(&tests, argc, argv);
}
#include "test_digest.moc"
