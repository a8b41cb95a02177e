// Station and combined limits and the utility envelope: judged, stored,
// converted with the units and deleted with their aircraft.
#include "aircraft/aircraft_limits.h"
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/units.h"
#include "database/aircraft_maintenance.h"
#include "test_folder.h"

#include <QtTest>

namespace {
// The template database file; each case adds its aircraft from it and opens it as the app database
// after those adds.
const QString kWbPath = QStringLiteral("Files/wb.mdb");

// Stations 5 and 6 are the two baggage areas, 4 the fuel.
AircraftLimits Baggage() {
    // Keyed by station number as Loads numbers them: area 1 may hold 100, area 2 may hold 50, and
    // together at most 120. The fuel limit is not here; judged() passes it to JudgeStationLimits
    // separately.
    AircraftLimits limits;
    limits.stationMax = {{5, 100}, {6, 50}};
    limits.combined = {{"Baggage areas 1+2", 120, {5, 6}}};
    return limits;
}

// The same on the fixture aircraft's own rows: 4 and 5 of stations 1 to 5.
AircraftLimits StoredBaggage(qint32 firstStation) {
    // With 1, as for the first aircraft added, the areas are 4 and 5; with 6, as for the second
    // aircraft, whose stations are assumed to follow on as 6 to 10, they are 9 and 10.
    AircraftLimits limits;
    limits.stationMax = {{firstStation + 3, 100}, {firstStation + 4, 50}};
    limits.combined = {{"Baggage areas 1+2", 120, {firstStation + 3, firstStation + 4}}};
    return limits;
}

// Station 2 is loaded but has no limit in Baggage(), so it never appears in a message. The default
// 150 of fuel lies under both capacities judged() passes, 240 lb and 90 kg.
QVector<StationLoad> Loads(double bag1, double bag2, double fuel = 150) {
    return {{2, "Pilot & Passenger", 340}, {4, "Fuel", fuel}, {5, "Baggage Area 1", bag1},
            {6, "Baggage Area 2", bag2}};
}

// The query must name its result column v, as the count(*) AS v queries below do.
double Stored(const QString& sql) { return App().AppDatabase->Select(sql).Double(QStringLiteral("v")); }
} // namespace

class TestLimits : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

private slots:
    // Every case gets its own TestFolder, so no case sees another's database changes or expected
    // prompts.
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void judged_data() {
        QTest::addColumn<double>("bag1");
        QTest::addColumn<double>("bag2");
        QTest::addColumn<double>("fuel");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<qint32>>("marked");
        QTest::newRow("within") << 60.0 << 40.0 << 150.0 << false << QStringList() << QList<qint32>();
        // 70 + 50 is exactly the combined 120, and 50 and 240 are exactly their limits; the empty
        // result shows a weight equal to its limit is not over it.
        QTest::newRow("exactly at every limit") << 70.0 << 50.0 << 240.0 << false << QStringList() << QList<qint32>();
        QTest::newRow("first area alone") << 101.0 << 0.0 << 150.0 << false
                                          << QStringList{"Baggage Area 1: 101 lb, limit 100 lb"} << QList<qint32>{5};
        QTest::newRow("second area alone") << 0.0 << 50.5 << 150.0 << false
                                           << QStringList{"Baggage Area 2: 50.5 lb, limit 50 lb"} << QList<qint32>{6};
        // 90 + 40 = 130 is over the combined 120 while each area is within its own limit, so there
        // is a message but no station is marked: only a station over its own limit is marked.
        QTest::newRow("combined alone") << 90.0 << 40.0 << 150.0 << false
                                        << QStringList{"Baggage areas 1+2: 130 lb, limit 120 lb"} << QList<qint32>();
        QTest::newRow("station and combined") << 130.0 << 20.0 << 150.0 << false
                                              << QStringList{"Baggage Area 1: 130 lb, limit 100 lb",
                                                             "Baggage areas 1+2: 150 lb, limit 120 lb"}
                                              << QList<qint32>{5};
        QTest::newRow("fuel above its capacity") << 0.0 << 0.0 << 240.5 << false
                                                 << QStringList{"Fuel: 240.5 lb, limit 240 lb"} << QList<qint32>{4};
        QTest::newRow("metric") << 45.37 << 0.0 << 80.0 << true << QStringList{"Baggage Area 1: 45.37 kg, limit 45.36 kg"}
                                << QList<qint32>{5};
        // 100 × 0.45359290943564 is 45.359…, and 45.36 is above that, yet no message is expected:
        // the weight counts as over only when it still exceeds the limit at the two decimals the
        // message shows.
        QTest::newRow("metric, at the limit as shown") << 45.36 << 0.0 << 80.0 << true << QStringList()
                                                       << QList<qint32>();
    }
    void judged() {
        QFETCH(double, bag1);
        QFETCH(double, bag2);
        QFETCH(double, fuel);
        QFETCH(bool, metric);
        QFETCH(QStringList, messages);
        QFETCH(QList<qint32>, marked);
        AircraftLimits limits = Baggage();
        if (metric) {
            // 100 lb and 50 lb as the unit switch leaves them.
            limits.stationMax = {{5, 100 * 0.45359290943564}, {6, 50 * 0.45359290943564}};
            limits.combined[0].maxWeight = 120 * 0.45359290943564;
        }
        // Station 4 is the fuel, with its capacity in the unit in use: 240 lb, or 90 kg when
        // metric.
        const ExceededLimits r = JudgeStationLimits(Loads(bag1, bag2, fuel), limits, 4, metric ? 90.0 : 240.0, metric);
        QCOMPARE(r.messages, messages);
        // The marked stations are sorted before comparing, so the result does not depend on the
        // order in which stationsOver hands out its keys.
        QList<qint32> over = r.stationsOver.keys();
        std::sort(over.begin(), over.end());
        QCOMPARE(over, marked);
    }

    // Stored by the aircraft's station rows; deleted with the aircraft; the
    // other aircraft's limits stay.
    void storedAndDeleted() {
        folder_->CopyTemplate();
        const qint32 keep = AddAircraft(kWbPath);
        const qint32 gone = AddAircraft(kWbPath);
        App().AppDatabase = Database::Open(kWbPath);
        const AircraftLimits keptLimits = StoredBaggage(1);
        const AircraftLimits goneLimits = StoredBaggage(6);
        WriteAircraftLimits(keep, keptLimits);
        WriteAircraftLimits(gone, goneLimits);
        QCOMPARE(ReadAircraftLimits(keep), keptLimits);
        QCOMPARE(ReadAircraftLimits(gone), goneLimits);
        // Writing the same limits again must replace the stored rows. The 4 rows are two linked
        // stations for each of the two aircraft.
        WriteAircraftLimits(keep, keptLimits); // replaced, not doubled
        QCOMPARE(Stored("SELECT count(*) AS v FROM tblCombinedStations"), 4.0);
        // Only the aircraft to be deleted gets a utility point, so the count of 0 afterwards shows
        // the delete removed it.
        App().AppDatabase->Execute("INSERT INTO tblUtilityPoints(AcId, InchesAft, Weight) VALUES(?1, 36, 2000)", {gone});
        folder_->prompts.ExpectMessage("Delete N12345 Cessna 172N?", "Weight & Balance ZAL", PromptIcon::Question,
                                       PromptButtons::YesNo, PromptAnswer::Yes, 1);
        // The expected prompt is answered Yes, so the delete goes ahead. Afterwards only the kept
        // aircraft's rows remain: 2 station limits, 1 combined limit and its 2 linked stations.
        QVERIFY(DeleteAircraft(gone, "N12345 Cessna 172N"));
        QCOMPARE(ReadAircraftLimits(keep), keptLimits);
        QCOMPARE(ReadAircraftLimits(gone), AircraftLimits{});
        for (const char* table : {"tblStationLimits", "tblCombinedLimits", "tblCombinedStations", "tblUtilityPoints"})
            QCOMPARE(Stored(QString("SELECT count(*) AS v FROM %1").arg(table)),
                     QString(table) == "tblUtilityPoints" ? 0.0 : QString(table) == "tblCombinedLimits" ? 1.0 : 2.0);
        VERIFY_PROMPTS(*folder_);
    }

    void convertedWithTheUnits() {
        folder_->CopyTemplate();
        const qint32 id = AddAircraft(kWbPath);
        App().AppDatabase = Database::Open(kWbPath);
        WriteAircraftLimits(id, StoredBaggage(1));
        App().AppDatabase->Execute("INSERT INTO tblUtilityPoints(AcId, InchesAft, Weight) VALUES(?1, 36, 2000)", {id});
        ConvertToMetric();
        const AircraftLimits metric = ReadAircraftLimits(id);
        // Key 4 is the first baggage area of StoredBaggage(1); 100 lb becomes 45.359… kg.
        QCOMPARE(metric.stationMax.value(4), 100 * 0.45359290943564);
        QCOMPARE(metric.combined[0].maxWeight, 120 * 0.45359290943564);
        QVector<double> arms, weights;
        ReadUtilityEnvelope(id, arms, weights);
        // 36 in becomes 91.44 cm. Each read ends with a trailing 0 after the real points.
        QCOMPARE(arms, QVector<double>({36 * 2.54, 0}));
        QCOMPARE(weights, QVector<double>({2000 * 0.45359290943564, 0}));
        ConvertToEnglish();
        // Converting back multiplies and divides, so the round trip is compared fuzzily, not
        // exactly.
        QVERIFY(qFuzzyCompare(ReadAircraftLimits(id).stationMax.value(5), 50.0));
        ReadUtilityEnvelope(id, arms, weights);
        QVERIFY(qFuzzyCompare(arms[0], 36.0));
    }

    // The utility points are the whole polyline, ordered by arm; none: empty.
    void utilityEnvelopeRead() {
        folder_->CopyTemplate();
        const qint32 id = AddAircraft(kWbPath);
        App().AppDatabase = Database::Open(kWbPath);
        // Both vectors start out non-empty, so the empty result shows the read clears them when
        // the aircraft has no points.
        QVector<double> arms{1}, weights{1};
        ReadUtilityEnvelope(id, arms, weights);
        QVERIFY(arms.isEmpty() && weights.isEmpty());
        // The points are inserted out of arm order, and the read must return them sorted by arm.
        for (const auto& [arm, weight] : {std::pair{40.5, 2000}, std::pair{35.0, 1600}, std::pair{38.0, 2000}})
            App().AppDatabase->Execute("INSERT INTO tblUtilityPoints(AcId, InchesAft, Weight) VALUES(?1, ?2, ?3)",
                                       {id, arm, weight});
        ReadUtilityEnvelope(id, arms, weights);
        QCOMPARE(arms, QVector<double>({35.0, 38.0, 40.5, 0}));
        QCOMPARE(weights, QVector<double>({1600, 2000, 2000, 0}));
        // 36.5 lies halfway between 35 (1600) and 38 (2000), so the value is interpolated: 1600 +
        // 400 × 1.5 / 3 = 1800.
        QCOMPARE(EnvelopeMaxWeightAt(36.5, arms, weights), 1800.0);
        QCOMPARE(EnvelopeMaxWeightAt(40.5, arms, weights), 0.0); // the aft end is outside, as for the normal one
    }

    void utilityWords_data() {
        QTest::addColumn<bool>("takeOff");
        QTest::addColumn<int>("landing"); // -1: no landing, else 0 or 1
        QTest::addColumn<QString>("words");
        QTest::newRow("take-off within") << true << -1 << "Take-off within the utility category";
        QTest::newRow("take-off outside") << false << -1 << "Take-off outside the utility category";
        QTest::newRow("both within") << true << 1 << "Take-off and landing within the utility category";
        QTest::newRow("both outside") << false << 0 << "Take-off and landing outside the utility category";
        QTest::newRow("lands outside") << true << 0 << "Take-off within, landing outside the utility category";
        QTest::newRow("lands within") << false << 1 << "Take-off outside, landing within the utility category";
    }
    void utilityWords() {
        QFETCH(bool, takeOff);
        QFETCH(int, landing);
        QFETCH(QString, words);
        // A landing of -1 is passed as no value, so only take-off words are expected; 0 or 1 give
        // a landing outside or within.
        QCOMPARE(UtilityCategoryWords(takeOff, landing < 0 ? std::nullopt : std::optional<bool>(landing == 1)), words);
    }
};

QTEST_MAIN(TestLimits)
#include "test_limits.moc"
