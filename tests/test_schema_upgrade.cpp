// Bringing databases of the older layout up to date at start-up.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "database/schema.h"
#include "database/schema_upgrade.h"
#include "main_window_fixture.h"
#include "test_folder.h"

#include <QtTest>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");
const QString kEmpty = QStringLiteral("Your database file is empty\r\nYou should start by entering a new aircraft");

// The older layout: stations with one default weight each in WeightItems,
// the empty weight's arm in the aircraft row. Answers nothing; aircraft 1
// (BEWarm 85.3) has three old stations, aircraft 2 none.
void WriteOldLayout(const QString& path, bool withWeightItems = true) {
    auto db = Database::Create(path);
    // BEWarm is a Single field, so 85.3 is stored in single precision; olderLayoutIsMigrated reads
    // it back from tblArms as 85.30000305175781.
    db->CreateTable({"aircraft",
                     {{"ID", FieldType::Long, 0, true}, {"N_number", FieldType::Text, 8, false},
                      {"AC_Type", FieldType::Text, 50, false}, {"MaxRampWeight", FieldType::Double, 0, false},
                      {"MaxTakeOffWeight", FieldType::Double, 0, false},
                      {"BasicEmptyWeight", FieldType::Double, 0, false}, {"MinCG", FieldType::Double, 0, false},
                      {"MaxCg", FieldType::Double, 0, false}, {"GalsUsableFuel", FieldType::Double, 0, false},
                      {"BEWarm", FieldType::Single, 0, false}}});
    db->CreateTable(PointsTableDef());
    // With withWeightItems false the table is left out of the file altogether, not just left
    // empty, which is what aircraftWithoutOldStations needs.
    if (withWeightItems)
        db->CreateTable({"WeightItems",
                         {{"Acid", FieldType::Long, 0, false}, {"Description", FieldType::Text, 50, false},
                          {"arm", FieldType::Double, 0, false}, {"DefaultWeight", FieldType::Single, 0, false}}});
    // The rows get no explicit ID; the cases expect N1OLD to become aircraft 1 and N2OLD aircraft
    // 2, since the WeightItems rows point at Acid 1 and tblConfigs is checked as AcId 1 then 2.
    for (const auto& [reg, bewArm] : {std::pair{"N1OLD", 85.3}, std::pair{"N2OLD", 40.0}})
        db->AppendRow("aircraft", {{"N_number", reg}, {"AC_Type", "Old Type"}, {"MaxRampWeight", 2450},
                                   {"MaxTakeOffWeight", 2450}, {"BasicEmptyWeight", 1500}, {"MinCG", 35},
                                   {"MaxCg", 47.3}, {"GalsUsableFuel", 40}, {"BEWarm", bewArm}});
    // All three items belong to aircraft 1, so aircraft 2 is migrated with no station at all.
    if (withWeightItems)
        for (const auto& [name, arm, weight] :
             {std::tuple{"Pilot", 37.0, 170.0}, std::tuple{"Fuel", 48.0, 240.0}, std::tuple{"Bags", 95.0, 20.5}})
            db->AppendRow("WeightItems", {{"Acid", 1}, {"Description", name}, {"arm", arm}, {"DefaultWeight", weight}});
}

// Runs sql on App().AppDatabase, which must be open, and joins each row's named fields with '|'.
// For example, fields {"AcId", "Desc"} give "1|Configuration #1", and no rows give an empty list.
QStringList Rows(const QString& sql, const QStringList& fields) {
    QStringList rows;
    for (Recordset rs = App().AppDatabase->Select(sql); !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (const QString& f : fields) values << rs.Field(f).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
} // namespace

// Each case gets a fresh TestFolder in init, and cleanup hands it to FinishCase.
class TestSchemaUpgrade : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    // A file already in the current layout gains no table or index from UpgradeSchema.
    void currentLayoutIsLeftAlone() {
        folder_->CopyTemplate();
        AddAircraft(kWbPath);
        App().AppDatabase = Database::Open(kWbPath);
        const QStringList before = Rows("SELECT name FROM sqlite_master ORDER BY name", {"name"});
        QVERIFY(UpgradeSchema());
        QCOMPARE(Rows("SELECT name FROM sqlite_master ORDER BY name", {"name"}), before);
        // The aircraft added by AddAircraft gets no configuration row from the upgrade.
        QCOMPARE(Rows("SELECT * FROM tblConfigs", {"Id"}), QStringList());
    }

    // A file of the layout before flight data and limits: their tables are
    // added by the upgrade, nothing else changes, and the sheet opens as before.
    void fileWithoutFlightTablesGetsThem() {
        folder_->CopyTemplate();
        AddAircraft(kWbPath);
        {
            // The inner scope ends this handle's life before the file is opened again below.
            auto db = Database::Open(kWbPath);
            for (const char* table : {"tblFlightData", "tblTripFuel", "tblStationLimits", "tblCombinedLimits",
                                      "tblCombinedStations", "tblUtilityPoints"})
                db->Execute(QString("DROP TABLE %1").arg(table));
        }
        App().AppDatabase = Database::Open(kWbPath);
        const QStringList before = Rows("SELECT name FROM sqlite_master ORDER BY name", {"name"});
        // The handle is released so that StartBallastra opens the file itself and runs the upgrade
        // at start-up.
        App().AppDatabase.reset();
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QStringList expected = before;
        // Each added table comes with one index named after the table and a column. The list is
        // sorted to match the ORDER BY name query.
        expected << "tblFlightData" << "tblFlightData_AcId" << "tblTripFuel" << "tblTripFuel_ConfigId"
                 << "tblStationLimits" << "tblStationLimits_ArmId" << "tblCombinedLimits"
                 << "tblCombinedLimits_AcId" << "tblCombinedStations" << "tblCombinedStations_LimitId"
                 << "tblUtilityPoints" << "tblUtilityPoints_AcId";
        expected.sort();
        QCOMPARE(Rows("SELECT name FROM sqlite_master ORDER BY name", {"name"}), expected);
        // The added tables start empty.
        QCOMPARE(Rows("SELECT count(*) AS n FROM tblFlightData", {"n"}), QStringList({"0"}));
        QCOMPARE(w->windowTitle(), QString("N12345 Cessna 172N"));
        QCOMPARE(WeightBox(w, 1)->text(), QString("1500"));
        VERIFY_PROMPTS(*folder_);
    }

    // The older layout with two aircraft, one of them with three old stations.
    void olderLayoutIsMigrated() {
        WriteOldLayout(kWbPath);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        // Each aircraft gets one configuration, even aircraft 2, which has no station.
        QCOMPARE(Rows("SELECT * FROM tblConfigs ORDER BY Id", {"AcId", "Desc"}),
                 QStringList({"1|Configuration #1", "2|Configuration #1"}));
        // Arm 1 is the empty weight taken from BEWarm; the stations follow in WeightItems order as
        // arms 2 to 4.
        QCOMPARE(Rows("SELECT * FROM tblArms ORDER BY Id", {"Id", "AcId", "Description", "Arm"}),
                 QStringList({"1|1|Basic Empty Weight|85.30000305175781", "2|1|Pilot|37", "3|1|Fuel|48",
                              "4|1|Bags|95"}));
        // Only configuration 1, aircraft 1's, gets weights: the DefaultWeight of each station.
        QCOMPARE(Rows("SELECT * FROM tblWeights ORDER BY rowid", {"ConfigId", "ArmID", "Weight"}),
                 QStringList({"1|2|170", "1|3|240", "1|4|20.5"}));
        // The old data stays, and the sheet works: the first aircraft with its configuration.
        QCOMPARE(Rows("SELECT count(*) AS n FROM WeightItems", {"n"}), QStringList({"3"}));
        QCOMPARE(w->windowTitle(), QString("N1OLD Old Type"));
        // Labels follow tblArms order: 1 is the empty weight, so 3 is Fuel, and weight box 2 holds
        // the Pilot's 170.
        QCOMPARE(SheetLabel(w, "lblDesc(3)")->text().trimmed(), QString("Fuel (lbs)"));
        QCOMPARE(WeightBox(w, 2)->text(), QString("170"));
        // 1930.50 is 1500 + 170 + 240 + 20.5, the empty weight plus the three defaults. The label
        // text ends in a space.
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("1930.50 "));
        VERIFY_PROMPTS(*folder_);
    }

    // Only tblWeights missing: the table comes back and no station is doubled.
    void onlyWeightsMissingDoublesNothing() {
        WriteOldLayout(kWbPath);
        {
            // The first upgrade runs here; after tblWeights is dropped, the start below finds
            // tblArms and tblConfigs already present.
            App().AppDatabase = Database::Open(kWbPath);
            QVERIFY(UpgradeSchema());
            App().AppDatabase->Execute("DROP TABLE tblWeights");
            App().AppDatabase.reset();
        }
        // The weights another program dropped are told: the first
        // configuration has none now.
        folder_->prompts.ExpectMessage("The stored data of N1OLD changed outside Ballastra: stations, envelope "
                                       "points, limits or configurations were added or lost.\r\n\r\nCheck it "
                                       "against the handbook; Edit Aircraft Data then Save accepts it.",
                                       "Stored Data Changed", PromptIcon::Exclamation, PromptButtons::Ok);
        QVERIFY(StartBallastra());
        // Still 4 arms and 2 configurations: the stations are not migrated a second time.
        QCOMPARE(Rows("SELECT count(*) AS n FROM tblArms", {"n"}), QStringList({"4"}));
        QCOMPARE(Rows("SELECT count(*) AS n FROM tblConfigs", {"n"}), QStringList({"2"}));
        QVERIFY(App().AppDatabase->TableExists("tblWeights"));
        VERIFY_PROMPTS(*folder_);
    }

    // Aircraft and no WeightItems: they come without stations, with a message.
    void aircraftWithoutOldStations() {
        // The aircraft rows exist but no WeightItems table does.
        WriteOldLayout(kWbPath, false);
        folder_->prompts.ExpectMessage(
            "This database holds aircraft without loading stations.\r\n\r\n"
            "Enter their stations with AIRCRAFT / EDIT AIRCRAFT DATA.",
            "Database Updated", PromptIcon::Information, PromptButtons::Ok);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("N1OLD Old Type"));
        // With no station migrated, the first description label stays blank.
        QCOMPARE(SheetLabel(w, "lblDesc(1)")->text(), QString());
        QCOMPARE(Rows("SELECT count(*) AS n FROM tblConfigs", {"n"}), QStringList({"2"}));
        VERIFY_PROMPTS(*folder_);
    }

    // A table that cannot be created: the message, then a refusal; the file
    // keeps its older layout and the next start tries again.
    void aTableThatCannotBeCreatedLeavesTheOldLayout() {
        WriteOldLayout(kWbPath);
        {
            auto db = Database::Open(kWbPath);
            // A view already named tblWeights makes creating that table fail, and the engine's own
            // text becomes the first message.
            db->Execute("CREATE VIEW tblWeights AS SELECT 1 AS x");
        }
        folder_->prompts.ExpectMessage("view \"tblWeights\" already exists", "Error Creating tblWeights",
                                       PromptIcon::Critical, PromptButtons::Ok);
        folder_->prompts.ExpectMessage("'Files/wb.mdb' could not be brought up to date and was left as it was.",
                                       "Cannot Continue", PromptIcon::Critical, PromptButtons::Ok);
        // StartBallastra returns null and one process end is counted.
        QVERIFY(!StartBallastra());
        QCOMPARE(folder_->processEnds, 1);
        auto db = Database::Open(kWbPath);
        // Neither tblArms nor tblConfigs is left behind: the tables made before the failure are
        // gone too, so the next start begins again from the old layout.
        QVERIFY(!db->TableExists("tblArms"));
        QVERIFY(!db->TableExists("tblConfigs"));
        VERIFY_PROMPTS(*folder_);
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestSchemaUpgrade)
#include "test_schema_upgrade.moc"
