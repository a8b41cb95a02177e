// Fuel density, the flight phases' figures and verdicts, and the stored
// flight data: written, converted with the units, deleted with their rows.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/units.h"
#include "configurations/config_store.h"
#include "database/aircraft_maintenance.h"
#include "flight/flight_data.h"
#include "flight/flight_phases.h"
#include "test_folder.h"

#include <QtTest>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");
// Columns read back from tblFlightData by storedRows; their order sets the order of the '|'-joined
// values that Rows returns, so an unset field shows as an empty slot, as in
// "id|2400||1.5|Custom|6.2".
const QStringList kFlightFields = {"AcId", "MaxLandingWeight", "MaxZeroFuelWeight", "TaxiFuel", "FuelType",
                                   "FuelDensity"};

// The sheet's envelope of the fixture aircraft, (MinCG, empty weight), the
// three points, (MaxCG, empty weight), with room above the maximum take-off
// weight so that weight limits fail alone.
FlightLimits Limits() {
    FlightLimits l;
    // Ramp limit 2457 sits 7 lb above take-off limit 2450, so a ramp weight of 2456 passes the
    // ramp check while a half-gallon taxi (3 lb) still leaves 2453 over take-off.
    l.maxRampWeight = 2457;
    l.maxTakeOffWeight = 2450;
    // Usable fuel in gallons; fuelAboveCapacity loads 270 lb, which is 45 gal at 6 lb/gal and so
    // over this 40.
    l.usableFuel = 40;
    // Along the forward edge from (35, 1950) to (38.5, 2500) the weight rises 550 / 3.5 ≈ 157.14
    // lb per inch, so at CG 37 the envelope allows 1950 + 2 × 157.14 = 2264.3 lb, the figure in
    // the limits messages.
    l.envelopeArms = {35.0, 35.0, 38.5, 47.3, 47.3};
    l.envelopeWeights = {1500, 1950, 2500, 2500, 1500};
    return l;
}

// Builds a ramp loading from a total weight and moment (callers pass weight × CG), with a fuel
// station holding fuelWeight; taxi and trip fuel are left at their defaults for each test to set.
FlightLoading Loading(double weight, double moment, double fuelWeight) {
    FlightLoading in;
    in.rampWeight = weight;
    in.rampMoment = moment;
    in.hasFuelStation = true;
    in.fuelWeight = fuelWeight;
    // Arm 48 lies aft of every CG used with it here, so each burn moves the CG forward.
    in.fuelArm = 48;
    return in;
}

// Runs sql on App().AppDatabase and returns one string per row, each holding the named fields'
// values joined by '|'; no rows gives an empty list, so the database must already be open.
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

class TestFlight : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

private slots:
    // Each test function gets a fresh TestFolder, and cleanup hands it to FinishCase afterwards.
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    // Named fuel types pass density 0, so the weight must come from the type alone: Jet A 40 gal
    // gives 268 lb (6.7 lb/gal), 100 L gives 80.28 kg (0.8028 kg/L); Custom rows use the given
    // density, e.g. 0.8 × 55.5 L = 44.4 kg.
    void fuelWeight_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("density");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("weight");
        // Avgas gives the sheet's figures at 6 lb per US gallon.
        QTest::newRow("avgas 40 gal") << int(FuelType::Avgas) << 0.0 << false << 40.0 << 240.0;
        QTest::newRow("avgas 12.5 gal") << int(FuelType::Avgas) << 0.0 << false << 12.5 << 75.0;
        QTest::newRow("avgas 100 L") << int(FuelType::Avgas) << 0.0 << true << 100.0 << 71.9;
        QTest::newRow("jet A 40 gal") << int(FuelType::JetA) << 0.0 << false << 40.0 << 268.0;
        QTest::newRow("jet A 100 L") << int(FuelType::JetA) << 0.0 << true << 100.0 << 80.28;
        QTest::newRow("custom 7.1 lb/gal") << int(FuelType::Custom) << 7.1 << false << 20.0 << 142.0;
        QTest::newRow("custom 0.8 kg/L") << int(FuelType::Custom) << 0.8 << true << 55.5 << 44.4;
    }
    void fuelWeight() {
        QFETCH(int, type);
        QFETCH(double, density);
        QFETCH(bool, metric);
        QFETCH(double, quantity);
        QFETCH(double, weight);
        const FuelSpec fuel{FuelType(type), density};
        // QCOMPARE on doubles is a fuzzy compare, so the exact products above must come out within
        // that tolerance.
        QCOMPARE(FuelWeight(quantity, fuel, metric), weight);
        // The inverse must take the weight back to the same quantity within 0.01.
        QVERIFY(qAbs(FuelQuantity(weight, fuel, metric) - quantity) < 0.01);
    }

    void densityUnits() {
        // A default FuelSpec gives 6 lb/gal in English units; metric, that is 6 × 0.45359290943564
        // / 3.7854118 ≈ 0.71896 kg/L, shown as 0.7190.
        QCOMPARE(QString::number(FuelDensity({}, true), 'f', 4), QString("0.7190"));
        QCOMPARE(FuelDensity({}, false), 6.0);
        QCOMPARE(QString::number(FuelDensity({FuelType::JetA, 0}, true), 'f', 4), QString("0.8028"));
        QCOMPARE(QString::number(MinimumDensity(false), 'f', 2), QString("4.17"));
        QCOMPARE(QString::number(MaximumDensity(false), 'f', 2), QString("8.35"));
        // Metric and back must agree to 1e-12, so the two conversions use matching factors.
        QVERIFY(qAbs(DensityToEnglish(DensityToMetric(6.7)) - 6.7) < 1e-12);
    }

    // A published fuel-burn example: 4,037 lb at 67.8 in, 25.7 gal burned
    // (154.2 lb) at 68.0 in lands at 3,882.8 lb, CG 67.79 in.
    void publishedBurnExample() {
        // The fuel station's 400 lb only sets the zero-fuel weight, 4037 − 400 = 3637; the arm is
        // moved to 68.0 to match the example, and with no taxi fuel take-off equals ramp.
        FlightLoading in = Loading(4037, 4037 * 67.8, 400);
        in.fuelArm = 68.0;
        in.tripFuel = 25.7;
        // Empty limits: figures are still computed, but no phase is judged.
        const FlightResult r = ComputeFlight(in, {});
        const PhaseResult& landing = r[FlightPhase::Landing];
        QCOMPARE(PhaseWeightText(landing), QString("3882.8"));
        QCOMPARE(PhaseCgText(landing), QString("67.79"));
        QCOMPARE(PhaseWeightText(r[FlightPhase::TakeOff]), QString("4037.0"));
        QCOMPARE(PhaseWeightText(r[FlightPhase::ZeroFuel]), QString("3637.0"));
        // No limits at all: nothing is said to have passed.
        QCOMPARE(PhaseVerdictText(landing), QString("No limits set"));
        QCOMPARE(r.Messages(), QStringList());
    }

    // Each limit fails alone, with its words; the limits the aircraft has
    // are named where they held.
    void limits_data() {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("cg");
        QTest::addColumn<double>("fuelWeight");
        QTest::addColumn<double>("taxi");
        QTest::addColumn<double>("trip");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("verdicts"); // zero fuel, ramp, take-off, landing
        const QString within = "Within envelope";
        QTest::newRow("inside everything") << 2300.0 << 42.0 << 120.0 << 1.0 << 10.0 << QStringList()
            << QStringList{"Within max zero-fuel weight and envelope", "Within max ramp weight",
                           "Within max take-off weight and envelope", "Within max landing weight and envelope"};
        QTest::newRow("ramp weight") << 2460.0 << 42.0 << 240.0 << 2.0 << 10.0
            << QStringList{"Ramp weight 2460.0 lb is above the maximum ramp weight of 2457 lb"}
            << QStringList{"Within max zero-fuel weight and envelope", "Out of limits",
                           "Within max take-off weight and envelope", "Within max landing weight and envelope"};
        QTest::newRow("take-off weight") << 2456.0 << 42.0 << 240.0 << 0.5 << 10.0
            << QStringList{"Take-off weight 2453.0 lb is above the maximum take-off weight of 2450 lb"}
            << QStringList{"Within max zero-fuel weight and envelope", "Within max ramp weight", "Out of limits",
                           "Within max landing weight and envelope"};
        // No taxi fuel, so take-off stays 2440 and within 2450, while 1 gal of trip (6 lb) lands
        // at 2434, over 2400.
        QTest::newRow("landing weight") << 2440.0 << 42.0 << 240.0 << 0.0 << 1.0
            << QStringList{"Landing weight 2434.0 lb is above the maximum landing weight of 2400 lb"}
            << QStringList{"Within max zero-fuel weight and envelope", "Within max ramp weight",
                           "Within max take-off weight and envelope", "Out of limits"};
        // With no trip fuel the landing is at exactly 2400, which counts as within the 2400 limit;
        // only 2400 − 120 = 2280 zero-fuel fails.
        QTest::newRow("zero-fuel weight") << 2400.0 << 42.0 << 120.0 << 0.0 << 0.0
            << QStringList{"Zero-fuel weight 2280.0 lb is above the maximum zero-fuel weight of 2250 lb"}
            << QStringList{"Out of limits", "Within max ramp weight", "Within max take-off weight and envelope",
                           "Within max landing weight and envelope"};
        // Fuel aft of the CG: burning it moves the CG forward, out of the front.
        QTest::newRow("landing CG forward after burn") << 1950.0 << 35.3 << 120.0 << 0.0 << 20.0
            << QStringList{"Landing CG 34.47 in is forward of the envelope's forward limit of 35.00 in",
                           "Zero-fuel CG 34.47 in is forward of the envelope's forward limit of 35.00 in"}
            << QStringList{"Out of limits", "Within max ramp weight", "Within max take-off weight and envelope",
                           "Out of limits"};
        // With no taxi or trip fuel, take-off and landing are both 2300 at 37; zero-fuel is 2240
        // lb with moment 85100 − 60 × 48 = 82220, CG 36.71, where the forward edge allows 2218.7.
        QTest::newRow("take-off CG above the envelope's weight") << 2300.0 << 37.0 << 60.0 << 0.0 << 0.0
            << QStringList{"Take-off weight 2300.0 lb at CG 37.00 in is above the envelope's 2264.3 lb at that CG",
                           "Landing weight 2300.0 lb at CG 37.00 in is above the envelope's 2264.3 lb at that CG",
                           "Zero-fuel weight 2240.0 lb at CG 36.71 in is above the envelope's 2218.7 lb at that CG"}
            << QStringList{"Out of limits", "Within max ramp weight", "Out of limits", "Out of limits"};
    }
    void limits() {
        QFETCH(double, weight);
        QFETCH(double, cg);
        QFETCH(double, fuelWeight);
        QFETCH(double, taxi);
        QFETCH(double, trip);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, verdicts);
        FlightLimits limits = Limits();
        limits.maxLandingWeight = 2400;
        limits.maxZeroFuelWeight = 2250;
        FlightLoading in = Loading(weight, weight * cg, fuelWeight);
        // Taxi fuel is assigned only when positive, so the zero rows keep the loading's default
        // rather than an explicit 0.
        if (taxi > 0) in.taxiFuel = taxi;
        in.tripFuel = trip;
        const FlightResult r = ComputeFlight(in, limits);
        // Both lists are sorted before comparing, so the test does not fix the order messages come
        // out in; on failure the actual messages are printed.
        QStringList sorted = r.Messages(), expected = messages;
        sorted.sort();
        expected.sort();
        QVERIFY2(sorted == expected, qPrintable(sorted.join("\n")));
        QStringList shown;
        // r.phases is walked in its own order, which the verdicts column gives as zero fuel, ramp,
        // take-off, landing.
        for (const PhaseResult& p : r.phases) shown << PhaseVerdictText(p);
        QCOMPARE(shown, verdicts);
    }

    // A limit converted by the unit switch is judged as shown: 2400 lb is
    // 1088.62 kg, and a landing at 1088.62 kg is at it, not above it.
    void limitJudgedAsShownAfterASwitch() {
        FlightLimits limits;
        // The landing limit is the 2400 lb limit multiplied into kilograms by the same factor the
        // unit switch uses.
        limits.maxLandingWeight = 2400 * 0.45359290943564;
        FlightLoading in = Loading(1100, 1100 * 100, 50);
        in.metric = true;
        // Trip fuel is entered in litres here: dividing 11.38 kg by 0.7190 kg/L gives the litres
        // that burn about 11.38 kg from 1100.
        in.tripFuel = 11.38 / 0.7190;
        FlightResult r = ComputeFlight(in, limits);
        QCOMPARE(PhaseWeightText(r[FlightPhase::Landing]), QString("1088.6"));
        QCOMPARE(r.Messages(), QStringList());
        // An 11 kg burn lands at 1089.0 kg, plainly above the limit, so exactly one landing
        // message is expected.
        in.tripFuel = 11.0 / 0.7190;
        r = ComputeFlight(in, limits);
        QCOMPARE(r.Messages(), QStringList{"Landing weight 1089.0 kg is above the maximum landing weight of 1088.62 kg"});
    }

    // Fuel that is not there gives words and no figures.
    void fuelThatIsNotThere_data() {
        QTest::addColumn<bool>("fuelStation");
        QTest::addColumn<double>("taxi");
        QTest::addColumn<double>("trip");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("takeOff");
        QTest::addColumn<QString>("landing");
        QTest::newRow("taxi above fuel on board") << true << 30.0 << 1.0
            << "Taxi fuel of 30 gal is more than the 20.0 gal on board" << "Taxi fuel above fuel on board"
            << "Taxi fuel above fuel on board";
        // After 2 gal of taxi 18 gal remain, so an 18.5 gal trip fails the landing only; take-off
        // is still judged normally.
        QTest::newRow("trip above fuel after taxi") << true << 2.0 << 18.5
            << "Trip fuel of 18.5 gal is more than the 18.0 gal on board after taxi" << "Within max take-off weight and envelope"
            << "Trip fuel above fuel on board";
        // Without a fuel station even a small taxi figure cannot be taken off, and both later
        // phases report that instead of a verdict.
        QTest::newRow("no fuel station") << false << 2.0 << 5.0
            << "Taxi fuel of 2 gal cannot be taken off: the aircraft has no fuel station" << "No fuel station"
            << "No fuel station";
    }
    void fuelThatIsNotThere() {
        QFETCH(bool, fuelStation);
        QFETCH(double, taxi);
        QFETCH(double, trip);
        QFETCH(QString, message);
        QFETCH(QString, takeOff);
        QFETCH(QString, landing);
        FlightLoading in = Loading(2200, 2200 * 40, 120);
        in.hasFuelStation = fuelStation;
        in.taxiFuel = taxi;
        in.tripFuel = trip;
        const FlightResult r = ComputeFlight(in, Limits());
        QCOMPARE(r.Messages(), QStringList{message});
        QCOMPARE(PhaseVerdictText(r[FlightPhase::TakeOff]), takeOff);
        QCOMPARE(PhaseVerdictText(r[FlightPhase::Landing]), landing);
        QCOMPARE(PhaseWeightText(r[FlightPhase::Landing]), QString());
        QVERIFY(!TrackOf(r).shown);
    }

    void fuelAboveCapacity() {
        // 270 lb at 6 lb/gal is 45 gal; the capacity message is given while the ramp weight is
        // still shown.
        const FlightResult r = ComputeFlight(Loading(2200, 2200 * 40, 270), Limits());
        QCOMPARE(r.Messages(), QStringList{"Fuel on board 45.0 gal is above the usable capacity of 40 gal"});
        QCOMPARE(PhaseWeightText(r[FlightPhase::Ramp]), QString("2200.0"));
    }

    // The sheet's warnings judge the take-off only when the aircraft has taxi fuel.
    void warningsJudgeTheTakeOffWithTaxiFuel() {
        FlightLoading in = Loading(2400, 2400 * 40, 120);
        // Without taxi fuel WarningPoint yields nothing, even for a loading that is otherwise
        // complete.
        QVERIFY(!WarningPoint(in, ComputeFlight(in, Limits())));
        in.taxiFuel = 2;
        const auto point = WarningPoint(in, ComputeFlight(in, Limits()));
        QVERIFY(point);
        // 2400 − 2 gal × 6 lb = 2388, the take-off weight after taxi.
        QCOMPARE(point->weight, 2388.0);
        // 95424 / 2388 = 39.9598..., judged as the sheet shows it.
        QCOMPARE(QString::number(point->cg, 'f', 4), QString("39.9600"));
    }

    void trackFromTakeOffToLanding() {
        FlightLoading in = Loading(2400, 2400 * 40, 120);
        // With no trip fuel there is no landing to reach, so the track is not shown.
        QVERIFY(!TrackOf(ComputeFlight(in, Limits())).shown);
        in.tripFuel = 10;
        const FlightTrack t = TrackOf(ComputeFlight(in, Limits()));
        QVERIFY(t.shown && t.zeroFuelShown);
        QCOMPARE(t.takeOffWeight, 2400.0);
        // 10 gal × 6 lb = 60 lb burned from 2400 gives 2340; zero-fuel is 2400 − 120 = 2280.
        QCOMPARE(t.landingWeight, 2340.0);
        QCOMPARE(t.zeroFuelWeight, 2280.0);
        // (2400 × 40 − 60 × 48) / 2340 = 39.7949, as the table shows it.
        QCOMPARE(QString::number(t.landingCg, 'f', 4), QString("39.7900"));
    }

    // Stored per aircraft and configuration; defaults leave no row.
    void storedRows() {
        // The template copy gives AddAircraft and Database::Open the same file at kWbPath; Rows
        // reads through App().AppDatabase, so it is opened only after the aircraft is added.
        folder_->CopyTemplate();
        const qint32 id = AddAircraft(kWbPath);
        App().AppDatabase = Database::Open(kWbPath);
        // All-default flight data must write no row at all.
        WriteFlightData(id, FlightData{});
        QCOMPARE(Rows("SELECT * FROM tblFlightData", kFlightFields), QStringList());
        FlightData data;
        data.maxLandingWeight = 2400;
        data.taxiFuel = 1.5;
        data.fuel = {FuelType::Custom, 6.2};
        WriteFlightData(id, data);
        // The unset zero-fuel weight is stored empty, the fuel type as the text "Custom" and its
        // density as 6.2.
        QCOMPARE(Rows("SELECT * FROM tblFlightData", kFlightFields), QStringList{QString("%1|2400||1.5|Custom|6.2").arg(id)});
        QCOMPARE(ReadFlightData(id), data);
        // An aircraft with no row reads back as default flight data.
        QCOMPARE(ReadFlightData(id + 1), FlightData{});
        // Config 7 has no tblConfigs row here; a second write replaces the first, and nullopt
        // removes the row.
        WriteTripFuel(7, 12.5);
        WriteTripFuel(7, 13);
        QCOMPARE(ReadTripFuel(7), std::optional<double>(13));
        WriteTripFuel(7, std::nullopt);
        QCOMPARE(Rows("SELECT * FROM tblTripFuel", {"ConfigId"}), QStringList());
    }

    // Deleting an aircraft or a configuration takes their flight rows with them.
    void deletedWithTheirRows() {
        folder_->CopyTemplate();
        const qint32 keep = AddAircraft(kWbPath);
        const qint32 gone = AddAircraft(kWbPath);
        App().AppDatabase = Database::Open(kWbPath);
        Database& db = *App().AppDatabase;
        // AppendRow returns the new row's id, used as the configuration id.
        const qint32 keptConfig = qint32(db.AppendRow("tblConfigs", {{"AcId", keep}, {"Desc", "A"}}));
        const qint32 deletedConfig = qint32(db.AppendRow("tblConfigs", {{"AcId", keep}, {"Desc", "B"}}));
        const qint32 goneConfig = qint32(db.AppendRow("tblConfigs", {{"AcId", gone}, {"Desc", "C"}}));
        FlightData data;
        data.maxZeroFuelWeight = 2200;
        for (qint32 id : {keep, gone}) WriteFlightData(id, data);
        // Each configuration gets a distinct trip fuel, 10 + its id.
        for (qint32 c : {keptConfig, deletedConfig, goneConfig}) WriteTripFuel(c, 10 + c);
        DeleteConfig(deletedConfig);
        // Deleting the aircraft asks once for confirmation, answered Yes; VERIFY_PROMPTS checks it
        // was asked.
        folder_->prompts.ExpectMessage("Delete N12345 Cessna 172N?", "Weight & Balance ZAL", PromptIcon::Question,
                                       PromptButtons::YesNo, PromptAnswer::Yes, 1);
        QVERIFY(DeleteAircraft(gone, "N12345 Cessna 172N"));
        // Only the kept aircraft's flight row survives, and of the trip rows only keptConfig's,
        // since DeleteConfig took deletedConfig's and DeleteAircraft took goneConfig's.
        QCOMPARE(Rows("SELECT AcId FROM tblFlightData", {"AcId"}), QStringList{QString::number(keep)});
        QCOMPARE(Rows("SELECT ConfigId FROM tblTripFuel", {"ConfigId"}), QStringList{QString::number(keptConfig)});
        VERIFY_PROMPTS(*folder_);
    }

    // The switch converts the flight data with everything else, and back.
    void convertedWithTheUnits() {
        folder_->CopyTemplate();
        const qint32 id = AddAircraft(kWbPath);
        App().AppDatabase = Database::Open(kWbPath);
        FlightData data;
        data.maxLandingWeight = 2400;
        data.maxZeroFuelWeight = 2250;
        data.taxiFuel = 2;
        data.fuel = {FuelType::Custom, 6.7};
        WriteFlightData(id, data);
        // Trip fuel is stored per configuration id, and the switch converts it along with the
        // aircraft's flight data.
        WriteTripFuel(1, 25.7);
        ConvertToMetric();
        const FlightData metric = ReadFlightData(id);
        QCOMPARE(*metric.maxLandingWeight, 2400 * 0.45359290943564);
        QCOMPARE(*metric.maxZeroFuelWeight, 2250 * 0.45359290943564);
        QCOMPARE(*metric.taxiFuel, 2 * 3.7854118);
        // 6.7 lb/gal converts to about 0.80284 kg/L.
        QCOMPARE(QString::number(metric.fuel.customDensity, 'f', 4), QString("0.8028"));
        QCOMPARE(*ReadTripFuel(1), 25.7 * 3.7854118);
        ConvertToEnglish();
        const FlightData back = ReadFlightData(id);
        // Back to the very figures typed, not to within a rounding.
        QVERIFY(back.maxLandingWeight && back.maxZeroFuelWeight && back.taxiFuel);
        // Printing with 17 significant digits shows any leftover rounding, so these checks demand
        // the exact typed values.
        QCOMPARE(QString::number(*back.maxLandingWeight, 'g', 17), QString("2400"));
        QCOMPARE(QString::number(*back.maxZeroFuelWeight, 'g', 17), QString("2250"));
        QCOMPARE(QString::number(*back.taxiFuel, 'g', 17), QString("2"));
        QCOMPARE(QString::number(back.fuel.customDensity, 'g', 17), QString::number(6.7, 'g', 17));
        QCOMPARE(QString::number(*ReadTripFuel(1), 'g', 17), QString::number(25.7, 'g', 17));
    }
};

// QTEST_MAIN builds the application object and runs every private slot, with init and cleanup
// around each test function.
QTEST_MAIN(TestFlight)
#include "test_flight.moc"
