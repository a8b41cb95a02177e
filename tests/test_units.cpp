// Switching units on real databases: the ten statements, the flag file, the
// sheet after a switch, refusals, and a switch killed at random moments.
#include "aircraft_fixture.h"
#include "bench/bench_fleet.h"
#include "calculator/app_state.h"
#include "calculator/metric_convert.h"
#include "calculator/units.h"
#include "configurations/config_store.h"
#include "database/aircraft_digest.h"
#include "database/sha256.h"
#include "exchange/aircraft_file.h"
#include "flight/flight_data.h"
#include "main_window_fixture.h"
#include "platform/prompts.h"
#include "test_folder.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

Q_DECLARE_METATYPE(AircraftFile)

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");
const QString kToMetric = QStringLiteral("Program is now configured for kilograms and centimeters");
const QString kToEnglish = QStringLiteral("Program is now configured for pounds and inches");
const QString kSaveChanges = kSaveChangesText;
// The factors as the statements write them: 15 significant digits.
const double kWeightFactor = 0.45359290943564;

AircraftRecord Plane() {
    AircraftRecord a;
    a.emptyWeight = 1500;
    a.minCg = 39;
    a.fuel = 40;
    return a;
}

// Aircraft whose documents hold what the writer of their bytes must get
// right: signs, decimals, magnitudes, texts to escape, optional parts.
AircraftFile TypedTrainer() {
    AircraftFile a;
    a.registration = "N100BT";
    a.makeModel = "BT-4 Trainer";
    a.maxRampWeight = 2558;
    a.maxTakeOffWeight = 2550;
    a.basicEmptyWeight = 1642.6;
    a.forwardCgLimit = 35.0;
    a.aftCgLimit = 47.3;
    a.usableFuel = 53;
    a.stations = {{"Basic Empty Weight", 39.2, {}}, {"Pilot & Front Passenger", 37, {}},
                  {"Rear Passengers", 73, {}},      {"Fuel", 48, {}},
                  {"Baggage Area 1", 95, 100},      {"Baggage Area 2", 123, 50},
                  {"Engine Oil", -14.5, {}}};
    a.envelope = {{35.0, 1950}, {38.5, 2550}, {47.3, 2550}};
    a.utilityEnvelope = {{35.0, 1642.6}, {35.0, 2000}, {40.5, 2200}, {40.5, 1642.6}};
    a.flight.maxLandingWeight = 2450;
    a.flight.maxZeroFuelWeight = 2300.5;
    a.flight.taxiFuel = 1.2;
    a.flight.fuel = {FuelType::Custom, 5.87};
    a.combinedLimits = {{"Baggage areas 1+2", 120, {4, 5}}};
    a.configurations = {{"Solo, full fuel", {{1, 170.5}, {3, 318}, {4, 70}, {5, 50}}, 20.5},
                        {"Empty", {}, {}}};
    return a;
}

AircraftFile ManyDecimals() {
    AircraftFile a = TypedTrainer();
    a.metric = true;
    a.maxRampWeight = 2558 * 0.45359290943564;
    a.basicEmptyWeight = 0.1 + 0.2;
    a.forwardCgLimit = 1.0 / 3;
    a.aftCgLimit = -2.0 / 3;
    a.usableFuel = 123456789.123456;
    a.stations[1].arm = -0.0;
    a.stations[2].arm = 0.001;
    a.stations[3].arm = 0.000999;
    a.stations[4].arm = 1e-7;
    a.stations[5].arm = 5e-324;
    a.stations[6].arm = 999999999999999.9;
    a.envelope = {{1e15, 1e16 + 2},
                  {1e21, 1e300},
                  {-1e-5, 1152921504606846976.0},
                  {-123.456e-10, 18446744073709551616.0}};
    a.utilityEnvelope = {{-0.5, -1e15}, {-99999999999999.99, 0.009999999999999998}};
    a.flight.fuel = {FuelType::Custom, 6.0 * 0.45359290943564 / 3.7854118};
    a.flight.taxiFuel = 1.2 * 3.7854118;
    a.configurations[0].tripFuel = 20.5 * 3.7854118;
    a.configurations[0].weights[0].weight = 170.5 * 0.45359290943564;
    return a;
}

AircraftFile UnicodeTexts() {
    AircraftFile a = TypedTrainer();
    a.registration = QString::fromUtf8("ÖÆ-ÅØ");
    a.makeModel = QString::fromUtf8("飞机 ✈ 🛩 \"quoted\" back\\slash");
    a.stations[1].description = QString::fromUtf8("Pilote & passager\tavant\n\r\b\f\x01\x1f");
    a.stations[2].description = QString(QChar(0xd800)) + "lone" + QChar(0xdc00);
    a.combinedLimits[0].name = QString::fromUtf8("Soute à bagages «1+2» €");
    a.configurations[0].name = QString::fromUtf8("Ölçüm ğ 👩‍✈️");
    return a;
}

// Many figures of every magnitude and form, weights as their single-
// precision field holds them: many lie exactly half way between two numbers
// of 17 digits, which the marks round as Qt does.
AircraftFile RandomFigures() {
    std::mt19937_64 random(7);
    auto figure = [&random](int i) {
        switch (i % 4) {
        case 0:
            return double(qint64(random() % 100000000) - 50000000) / 10000.0 * 0.45359290943564;
        case 1:
            return std::ldexp(double(random() % (1ull << 20)), -int(random() % 40));
        case 2:
            return std::ldexp(double(random() >> 11) / double(1ull << 53),
                              int(random() % 80) - 20) *
                   (random() % 2 ? 1 : -1);
        default:
            return double(qint64(random() % 2000000000000000ll) - 1000000000000000ll);
        }
    };
    AircraftFile a = TypedTrainer();
    a.metric = true;
    for (int s = 0; s < a.stations.size(); ++s) a.stations[s].arm = figure(s);
    for (int c = 0; c < 300; ++c) {
        FileConfiguration config{QStringLiteral("Configuration %1").arg(c), {}, figure(c)};
        for (int s = 1; s <= 6; ++s)
            config.weights.push_back({s, double(float(figure(c * 7 + s)))});
        a.configurations.push_back(config);
    }
    return a;
}

// A handbook that prints a moment envelope and states the CG in %MAC:
// LEMAC 517 in, MAC 1189 in, the CG limits typed as 10 and 30 % MAC.
AircraftFile MomentHandbook() {
    AircraftFile a = TypedTrainer();
    a.handbook = {true, true, 517, 1189, 10, 30};
    a.forwardCgLimit = ArmOfPercentMac(10, a.handbook); // 635.9 in
    a.aftCgLimit = ArmOfPercentMac(30, a.handbook);     // 873.7 in
    a.stations[0].arm = 700;
    // moment/1000 as a handbook prints it; the arm is derived from it.
    a.envelope = {{ArmOfMoment(1250.5, 1950), 1950, 1250.5},
                  {ArmOfMoment(1700, 2300), 2300, 1700},
                  {ArmOfMoment(2200.25, 2550), 2550, 2200.25}};
    a.utilityEnvelope = {{700, 2000}, {ArmOfMoment(1300, 1700), 1700, 1300}};
    a.configurations = {{"Solo", {{1, 170.5}}, {}}};
    return a;
}

AircraftFile Bare() {
    AircraftFile a;
    a.registration = "N1";
    a.stations = {{"Basic Empty Weight", 85, {}}};
    return a;
}

double Stored(const QString& sql) {
    return App().AppDatabase->Select(sql).Double(QStringLiteral("v"));
}

// Answers every question with its first button; the child of the kill test
// runs without anyone to answer.
class AnswerAll final : public Prompter {
public:
    PromptAnswer Message(const MessageRequest& r) override {
        return r.buttons == PromptButtons::YesNo || r.buttons == PromptButtons::YesNoCancel
                   ? PromptAnswer::No
                   : PromptAnswer::Ok;
    }
    QString Input(const InputRequest&) override { return {}; }
    QString OpenFile(const FileOpenRequest&) override { return {}; }
    QString SaveFile(const FileSaveRequest&) override { return {}; }
};

// The child: starts Ballastra in the folder, makes the conversion of the
// table stall at its first row (a trigger of its own connection that counts
// for minutes), then switches to the other system, until it is killed.
int RunSwitchingChild(int argc, char** argv, const QString& folder, const QString& stallAt) {
    QApplication app(argc, argv);
    QDir::setCurrent(folder);
    AnswerAll answers;
    SetPrompter(&answers);
    frmMain* w = StartBallastra();
    if (!w) return 2;
    App().AppDatabase->Execute(
        QStringLiteral("CREATE TEMP TRIGGER stall BEFORE UPDATE ON main.%1 BEGIN "
                       "SELECT count(*) FROM aircraft a, aircraft b, aircraft c, "
                       "aircraft d, aircraft e, aircraft f; END")
            .arg(stallAt));
    std::fputs("switching\n", stdout);
    std::fflush(stdout);
    w->findChild<QAction*>(App().MetricUnits ? "mnuEnglish" : "mnuMetric")->trigger();
    return 3; // the switch was to stall until the kill
}
} // namespace

class TestUnits : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    frmMain* Start(const QVector<std::pair<QString, QVector<StationWeight>>>& configs,
                   bool metric = false) {
        folder_->CopyTemplate();
        {
            auto db = Database::Open(kWbPath);
            const qint32 id = AddAircraft(*db, Plane());
            for (const auto& [name, weights] : configs) {
                const qint64 c = db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", name}});
                for (const StationWeight& w : weights)
                    db->AppendRow("tblWeights",
                                  {{"ConfigId", c}, {"ArmID", w.armId}, {"Weight", w.weight}});
            }
        }
        if (metric) folder_->WriteFile("Files/Metric.ini", "");
        return StartBallastra();
    }
    QAction* Action(frmMain* w, const char* name) { return w->findChild<QAction*>(name); }
    void ExpectChanged(const QString& text) {
        folder_->prompts.ExpectMessage(text, "Units Changed", PromptIcon::Information,
                                       PromptButtons::Ok);
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void statementsInTheirOrder() {
        const QStringList metric = UnitConversionStatements(true);
        QCOMPARE(metric.size(), 10);
        QCOMPARE(
            metric[0],
            QString("update aircraft set BasicEmptyWeight = BasicEmptyWeight * 0.45359290943564"));
        QCOMPARE(metric[3], QString("update aircraft set MinCG = MinCG * 2.54"));
        QCOMPARE(metric[5],
                 QString("update aircraft set GalsUsableFuel = GalsUsableFuel * 3.7854118"));
        QCOMPARE(metric[8], QString("update tblARMS set ARM = ARM * 2.54"));
        QCOMPARE(metric[9], QString("update tblWeights set Weight = Weight * 0.45359290943564"));
        QCOMPARE(UnitConversionStatements(false)[6],
                 QString("update Points set InchesAft = InchesAft / 2.54"));
        // A density is a weight per quantity.
        QCOMPARE(
            FlightConversionStatements(true),
            QStringList(
                {"UPDATE tblFlightData SET MaxLandingWeight = MaxLandingWeight * 0.45359290943564",
                 "UPDATE tblFlightData SET MaxZeroFuelWeight = MaxZeroFuelWeight * "
                 "0.45359290943564",
                 "UPDATE tblFlightData SET TaxiFuel = TaxiFuel * 3.7854118",
                 "UPDATE tblFlightData SET FuelDensity = FuelDensity * 0.45359290943564 / "
                 "3.7854118",
                 "UPDATE tblTripFuel SET TripFuel = TripFuel * 3.7854118"}));
        QCOMPARE(FlightConversionStatements(false)[3],
                 QString("UPDATE tblFlightData SET FuelDensity = FuelDensity / 0.45359290943564 * "
                         "3.7854118"));
    }

    // There and back: the stored values, the flag, the menus, the captions,
    // and the configuration on the sheet with its fuel box.
    void switchingConvertsEveryStoredValue() {
        frmMain* w = Start({{"A", {{2, 100}}}, {"B", {{2, 170}, {5, 120}}}});
        QVERIFY(w);
        Control<QComboBox>(w, "cboConfigs")->setCurrentIndex(1);
        ExpectChanged(kToMetric);
        Action(w, "mnuMetric")->trigger();
        QVERIFY(App().MetricUnits);
        QVERIFY(QFile::exists("Files/Metric.ini"));
        QVERIFY(Action(w, "mnuMetric")->isChecked() && !Action(w, "mnuEnglish")->isChecked());
        QCOMPARE(Stored("SELECT BasicEmptyWeight AS v FROM aircraft"),
                 1500 * kWeightFactor);                                               // 680.389…
        QCOMPARE(Stored("SELECT MinCG AS v FROM aircraft"), 39 * 2.54);               // 99.06
        QCOMPARE(Stored("SELECT GalsUsableFuel AS v FROM aircraft"), 40 * 3.7854118); // 151.416472
        QCOMPARE(Stored("SELECT Weight AS v FROM Points ORDER BY ID LIMIT 1"),
                 1950 * kWeightFactor);
        QCOMPARE(Stored("SELECT Arm AS v FROM tblArms WHERE Id = 5"), 48 * 2.54);
        QCOMPARE(Control<QComboBox>(w, "cboConfigs")->currentText(), QString("B"));
        QCOMPARE(WeightBox(w, 2)->text(), QString("77.1")); // 170 lb
        QCOMPARE(WeightBox(w, 5)->text(), QString("54.4")); // 120 lb of fuel
        QCOMPARE(Control<QLineEdit>(w, "txtFuel")->text(),
                 QString("76")); // 54.4 kg of fuel is 75.7 L, shown whole
        QCOMPARE(SheetLabel(w, "lblW")->text(), QString(" Weight (kg)"));
        QCOMPARE(App().RestoreConfigIndex, 0);
        QVERIFY(!w->Loading);

        ExpectChanged(kToEnglish);
        Action(w, "mnuEnglish")->trigger();
        QVERIFY(!QFile::exists("Files/Metric.ini"));
        QVERIFY(qFuzzyCompare(Stored("SELECT BasicEmptyWeight AS v FROM aircraft"), 1500.0));
        QVERIFY(qFuzzyCompare(Stored("SELECT MinCG AS v FROM aircraft"), 39.0));
        QVERIFY(qFuzzyCompare(Stored("SELECT GalsUsableFuel AS v FROM aircraft"), 40.0));
        QCOMPARE(WeightBox(w, 2)->text(), QString("170"));
        QCOMPARE(SheetLabel(w, "lblW")->text(), QString(" Weight (lbs)"));
        VERIFY_PROMPTS(*folder_);
    }

    // The sample trainer with every figure a pilot types (flight data,
    // station and combined limits, a utility envelope, a configuration with
    // its trip fuel), switched to metric and back twice: the aircraft file
    // written afterwards is the one written before, figure for figure, and
    // a take-off at exactly the maximum weight is within it.
    void twoRoundTripsGiveBackWhatWasTyped() {
        folder_->CopyTemplate();
        AircraftFile typed;
        typed.registration = "N100BT";
        typed.makeModel = "BT-4 Trainer";
        typed.maxRampWeight = 2558;
        typed.maxTakeOffWeight = 2550;
        typed.basicEmptyWeight = 1642.6;
        typed.forwardCgLimit = 35.0;
        typed.aftCgLimit = 47.3;
        typed.usableFuel = 53;
        typed.stations = {{"Basic Empty Weight", 39.2, {}}, {"Pilot & Front Passenger", 37, {}},
                          {"Rear Passengers", 73, {}},      {"Fuel", 48, {}},
                          {"Baggage Area 1", 95, 100},      {"Baggage Area 2", 123, 50},
                          {"Engine Oil", -14.5, {}}};
        typed.envelope = {{35.0, 1950}, {38.5, 2550}, {47.3, 2550}};
        typed.utilityEnvelope = {{35.0, 1642.6}, {35.0, 2000}, {40.5, 2200}, {40.5, 1642.6}};
        typed.flight.maxLandingWeight = 2450;
        typed.flight.maxZeroFuelWeight = 2300.5;
        typed.flight.taxiFuel = 1.2;
        typed.flight.fuel = {FuelType::Custom, 5.87};
        typed.combinedLimits = {{"Baggage areas 1+2", 120, {4, 5}}};
        typed.configurations = {
            {"Solo, full fuel", {{1, 170.5}, {3, 318}, {4, 70}, {5, 50}}, 20.5}};
        App().AppDatabase = Database::Open(kWbPath);
        const qint32 id = StoreAircraftFile(typed);
        App().AppDatabase.reset();
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const std::optional<AircraftFile> before = ReadAircraftFile(id);
        QVERIFY(before);
        QCOMPARE(before->maxTakeOffWeight, 2550.0);
        for (int trip = 0; trip < 2; ++trip) {
            ExpectChanged(kToMetric);
            Action(w, "mnuMetric")->trigger();
            ExpectChanged(kToEnglish);
            Action(w, "mnuEnglish")->trigger();
        }
        // A take-off of 2550.0 lb exactly, at 45.99 in (2557 lb on the ramp,
        // less 1.2 gal of taxi fuel at 5.87 lb/gal, 7.0 lb, at 48 in): within
        // the weight and the envelope.
        WeightBox(w, 5)->clear();
        WeightBox(w, 6)->clear();
        Retype(WeightBox(w, 2), "340");
        Retype(WeightBox(w, 3), "522.7");
        Retype(WeightBox(w, 4), "51.7");
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("2557.00 "));
        QCOMPARE(SheetLabel(w, "lblPhaseWeight(2)")->text(), QString("2550.0"));
        QCOMPARE(SheetLabel(w, "lblPhaseCG(2)")->text(), QString("45.99"));
        QVERIFY(!SheetLabel(w, "lblWarning")->isVisible());
        QVERIFY(!SheetLabel(w, "lblCG")->isVisible());
        QCOMPARE(SheetLabel(w, "lblPhaseVerdict(2)")->text(),
                 QString("Within max take-off weight and envelope"));
        const std::optional<AircraftFile> after = ReadAircraftFile(id);
        QVERIFY(after);
        QCOMPARE(QString::fromUtf8(AircraftFileJson(*after)).split('\n'),
                 QString::fromUtf8(AircraftFileJson(*before)).split('\n'));
        QVERIFY(*after == *before);
        QCOMPARE(Stored("SELECT MaxTakeOffWeight AS v FROM aircraft"), 2550.0);
        QCOMPARE(Stored("SELECT MaxCG AS v FROM aircraft"), 47.3);
        QCOMPARE(Stored("SELECT MaxWeight AS v FROM tblCombinedLimits"), 120.0);
        QCOMPARE(Stored("SELECT MaxLandingWeight AS v FROM tblFlightData"), 2450.0);
        VERIFY_PROMPTS(*folder_);
    }

    // A moment envelope and CG limits typed in %MAC, switched to metric and
    // back twice: the typed moments and percentages come back exactly, and
    // every arm is derived from them again, to the bit.
    void typedMomentsAndPercentagesComeBackFromRoundTrips() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open(kWbPath);
        const qint32 id = StoreAircraftFile(MomentHandbook());
        App().AppDatabase.reset();
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const std::optional<AircraftFile> before = ReadAircraftFile(id);
        QVERIFY(before && *before == MomentHandbook());
        ExpectChanged(kToMetric);
        Action(w, "mnuMetric")->trigger();
        // 1700 lb-in/1000 is 1700 × 0.45359290943564 × 2.54 kg-cm/1000; the
        // arm of that point is derived in centimetres from the converted figures.
        const double momentFactor = kWeightFactor * 2.54;
        QCOMPARE(Stored("SELECT Moment AS v FROM tblPointMoments ORDER BY Moment LIMIT 1 OFFSET 1"),
                 1700 * momentFactor);
        QCOMPARE(Stored("SELECT p.InchesAft AS v FROM Points p JOIN tblPointMoments m ON "
                        "m.PointId = p.ID ORDER BY m.Moment LIMIT 1 OFFSET 1"),
                 ArmOfMoment(Stored("SELECT Moment AS v FROM tblPointMoments ORDER BY Moment "
                                    "LIMIT 1 OFFSET 1"),
                             Stored("SELECT p.Weight AS v FROM Points p JOIN tblPointMoments m "
                                    "ON m.PointId = p.ID ORDER BY m.Moment LIMIT 1 OFFSET 1")));
        QCOMPARE(Stored("SELECT Lemac AS v FROM tblHandbookForm"), 517 * 2.54);
        QCOMPARE(Stored("SELECT ForwardCgMac AS v FROM tblHandbookForm"), 10.0);
        QCOMPARE(Stored("SELECT MinCG AS v FROM aircraft"),
                 517 * 2.54 + 10 * (1189 * 2.54) / 100.0);
        ExpectChanged(kToEnglish);
        Action(w, "mnuEnglish")->trigger();
        ExpectChanged(kToMetric);
        Action(w, "mnuMetric")->trigger();
        ExpectChanged(kToEnglish);
        Action(w, "mnuEnglish")->trigger();
        const std::optional<AircraftFile> after = ReadAircraftFile(id);
        QVERIFY(after);
        QCOMPARE(QString::fromUtf8(AircraftFileJson(*after)).split('\n'),
                 QString::fromUtf8(AircraftFileJson(*before)).split('\n'));
        QVERIFY(*after == *before);
        // 2300 lb at 1700 moment/1000: 739.1304347826087 in, as the first store had it.
        QCOMPARE(after->envelope[1].arm, 1700 * 1000.0 / 2300);
        QCOMPARE(Stored("SELECT MinCG AS v FROM aircraft"), 517 + 10 * 1189 / 100.0);
        QVERIFY(DigestMatches(id));
        VERIFY_PROMPTS(*folder_);
    }

    void choosingTheCheckedSystemAsksAndChangesNothing() {
        frmMain* w = Start({{"A", {{2, 100}}}});
        QVERIFY(w);
        Retype(WeightBox(w, 2), "150");
        folder_->prompts.ExpectMessage(kSaveChanges, "Save Changes?", PromptIcon::Question,
                                       PromptButtons::YesNoCancel, PromptAnswer::No);
        Action(w, "mnuEnglish")->trigger();
        QVERIFY(Action(w, "mnuEnglish")->isChecked());
        QVERIFY(!App().MetricUnits);
        QCOMPARE(Stored("SELECT BasicEmptyWeight AS v FROM aircraft"), 1500.0);
        QCOMPARE(WeightBox(w, 2)->text(), QString("150"));
        // Cancel stops before anything else.
        folder_->prompts.ExpectMessage(kSaveChanges, "Save Changes?", PromptIcon::Question,
                                       PromptButtons::YesNoCancel, PromptAnswer::Cancel);
        Action(w, "mnuMetric")->trigger();
        QVERIFY(!App().MetricUnits && !Action(w, "mnuMetric")->isChecked());
        VERIFY_PROMPTS(*folder_);
    }

    void aircraftWithoutConfigurations() {
        frmMain* w = Start({});
        QVERIFY(w);
        TypeInto(WeightBox(w, 2), "170");
        const QString total = SheetLabel(w, "txtWeight")->text();
        folder_->prompts.ExpectMessage(kSaveChanges, "Save Changes?", PromptIcon::Question,
                                       PromptButtons::YesNoCancel, PromptAnswer::No);
        ExpectChanged(kToMetric);
        Action(w, "mnuMetric")->trigger();
        QCOMPARE(WeightBox(w, 1)->text(), QString("680.4"));
        QCOMPARE(SheetLabel(w, "lblArm(1)")->text(), QString("99.3 ")); // 39.1 in
        QCOMPARE(WeightBox(w, 2)->text(), QString("170"));
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), total);
        VERIFY_PROMPTS(*folder_);
    }

    void aFlagThatCannotBeWrittenRefusesTheSwitch() {
        frmMain* w = Start({});
        QVERIFY(w);
        QDir().mkpath("Files/Metric.ini/locked"); // a folder where the flag file goes
        QFile probe(QDir::current().filePath("Files/Metric.ini"));
        QVERIFY(!probe.open(QIODevice::WriteOnly | QIODevice::Truncate));
        folder_->prompts.ExpectMessage(
            "The units were not changed: Files/Metric.ini could not be written (" +
                probe.errorString() + ").",
            "Units Not Changed", PromptIcon::Exclamation, PromptButtons::Ok);
        Action(w, "mnuMetric")->trigger();
        QVERIFY(!App().MetricUnits && !Action(w, "mnuMetric")->isChecked() &&
                Action(w, "mnuEnglish")->isChecked());
        QCOMPARE(Stored("SELECT BasicEmptyWeight AS v FROM aircraft"), 1500.0);
        VERIFY_PROMPTS(*folder_);
    }

    // A statement that fails half-way: nothing is converted and the flag is back.
    void aFailedConversionLeavesEverythingAsItWas() {
        frmMain* w = Start({{"A", {{2, 100}}}});
        QVERIFY(w);
        App().AppDatabase->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON tblWeights "
                                   "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
        folder_->prompts.ExpectMessage(
            "The units were not changed; the database keeps its values.\r\n\r\ndisk trouble",
            "Units Not Changed", PromptIcon::Exclamation, PromptButtons::Ok);
        Action(w, "mnuMetric")->trigger();
        QVERIFY(!QFile::exists("Files/Metric.ini"));
        QVERIFY(!App().MetricUnits);
        QCOMPARE(Stored("SELECT BasicEmptyWeight AS v FROM aircraft"), 1500.0);
        QCOMPARE(Stored("SELECT Arm AS v FROM tblArms WHERE Id = 1"), 39.1);
        VERIFY_PROMPTS(*folder_);
    }

    // The record in the database wins over a flag left behind by an
    // interrupted switch, and the flag is mended.
    void startUpMendsTheFlag() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open(kWbPath);
        AddAircraft(*App().AppDatabase, Plane());
        ConvertToMetric(); // as if killed before the flag was written
        App().AppDatabase.reset();
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QVERIFY(App().MetricUnits);
        QVERIFY(QFile::exists("Files/Metric.ini"));
        QCOMPARE(SheetLabel(w, "lblW")->text(), QString(" Weight (kg)"));
    }

    // A run started on a database that was never switched records the
    // database's units, so a flag left by a switch killed later (the first
    // switch writes the flag before it converts) cannot relabel the values.
    void aNeverSwitchedDatabaseKeepsItsUnitsWhateverTheFlag() {
        frmMain* w = Start({{"A", {{2, 100}}}});
        QVERIFY(w);
        delete w;
        ResetAppState();
        folder_->WriteFile("Files/Metric.ini", "");
        w = StartBallastra();
        QVERIFY(w);
        QVERIFY(!App().MetricUnits);
        QVERIFY(!QFile::exists("Files/Metric.ini"));
        QVERIFY(Action(w, "mnuEnglish")->isChecked() && !Action(w, "mnuMetric")->isChecked());
        QCOMPARE(SheetLabel(w, "lblW")->text(), QString(" Weight (lbs)"));
        QCOMPARE(WeightBox(w, 1)->text(), QString("1500"));
        QCOMPARE(Stored("SELECT BasicEmptyWeight AS v FROM aircraft"), 1500.0);
        VERIFY_PROMPTS(*folder_);
    }

    // The switch writes each aircraft's document without QJsonDocument; its
    // bytes are QJsonDocument's to the last one, since the digests stored in
    // the pilots' files were made from them.
    void documentBytesAreQJsonDocumentsBytes_data() {
        QTest::addColumn<AircraftFile>("aircraft");
        QTest::newRow("typed trainer with every optional part") << TypedTrainer();
        QTest::newRow("metric, negative figures, many decimals, huge and tiny") << ManyDecimals();
        QTest::newRow("unicode, escaped and unpaired characters") << UnicodeTexts();
        QTest::newRow("one station, nothing optional") << Bare();
        QTest::newRow("moments, MAC and CG limits in %MAC, moment axes") << MomentHandbook();
        QTest::newRow("random figures of every magnitude") << RandomFigures();
        AircraftFile notFinite = Bare();
        notFinite.maxTakeOffWeight = std::numeric_limits<double>::infinity();
        notFinite.aftCgLimit = -std::numeric_limits<double>::infinity();
        notFinite.usableFuel = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("figures that are not finite") << notFinite;
    }
    void documentBytesAreQJsonDocumentsBytes() {
        QFETCH(AircraftFile, aircraft);
        QCOMPARE(QString::fromUtf8(AircraftFileBytes(aircraft)).split('\n'),
                 QString::fromUtf8(AircraftFileJson(aircraft)).split('\n'));
        QCOMPARE(AircraftFileBytes(aircraft), AircraftFileJson(aircraft));
    }

    // The digests are hashed with the processor's instructions where it has
    // them, else by the plain rounds: both give Qt's digest, whatever the
    // length of the last block.
    void sha256IsQtsSha256_data() {
        QTest::addColumn<int>("length");
        for (int length : {0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 1000, 48123, 1000000})
            QTest::newRow(qPrintable(QString("%1 bytes").arg(length))) << length;
    }
    void sha256IsQtsSha256() {
        QFETCH(int, length);
        std::mt19937_64 random(length);
        QByteArray bytes(length, Qt::Uninitialized);
        for (char& c : bytes) c = char(random());
        const QByteArray qts = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        QCOMPARE(Sha256(bytes).toHex(), qts);
        QCOMPARE(PortableSha256(bytes).toHex(), qts);
    }

    // Numbers across every magnitude and form, as QJsonDocument writes them.
    void numbersAreWrittenAsQJsonDocumentWritesThem() {
        std::mt19937_64 random(36);
        QJsonArray numbers;
        QVector<double> values;
        for (int i = 0; i < 20000; ++i) {
            const int kind = i % 4;
            double v = 0;
            if (kind == 0) { // a figure typed with up to four decimals, converted or not
                v = double(qint64(random() % 100000000) - 50000000) / 10000.0;
                if (i % 8 == 0) v *= 0.45359290943564;
            } else if (kind == 1) { // any double of a magnitude between 1e-9 and 1e18
                v = std::ldexp(double(random() >> 11) / double(1ull << 53),
                               int(random() % 90) - 30);
                if (random() % 2) v = -v;
            } else if (kind == 2) { // whole numbers near the edges of the plain form
                v = double(qint64(random() % 2000000000000000ll) - 1000000000000000ll);
            } else { // any bit pattern that is a finite number
                const quint64 bits = random();
                std::memcpy(&v, &bits, sizeof v);
                if (!std::isfinite(v)) v = 1.5;
            }
            values << v;
            numbers.append(v);
        }
        // Whole numbers are kept as integers up to 2^53, and written in the
        // shorter form beyond.
        for (double v :
             {1e6, 1e15, 2e15, 9007199254740992.0, 9007199254740994.0, -9007199254740992.0, 1e16,
              1e16 + 2, 1e21, -0.0, 0.0, 5e-324, 0.001, 0.000999}) {
            values << v;
            numbers.append(v);
        }
        const QByteArray qt = QJsonDocument(numbers).toJson(QJsonDocument::Compact);
        QByteArray ours = "[";
        for (int i = 0; i < values.size(); ++i) {
            if (i > 0) ours += ',';
            AppendJsonNumber(ours, values[i]);
        }
        ours += ']';
        const QList<QByteArray> expected = qt.split(','), written = ours.split(',');
        QCOMPARE(written.size(), expected.size());
        for (int i = 0; i < written.size(); ++i)
            QVERIFY2(written[i] == expected[i],
                     qPrintable(QString("%1 written as %2, not %3")
                                    .arg(values[i], 0, 'g', 17)
                                    .arg(QString(written[i]), QString(expected[i]))));
    }

    // Every aircraft read at once is the aircraft read alone, and the
    // digests and marks a switch writes are those of its QJsonDocument form,
    // before and after the switch.
    void switchWritesTheDigestsOfTheDocument() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open(kWbPath);
        QVector<qint32> ids;
        for (const AircraftFile& a :
             {TypedTrainer(), ManyDecimals(), UnicodeTexts(), Bare(), RandomFigures()})
            ids << StoreAircraftFile(a);
        // An aircraft whose combined limit names a station of another.
        App().AppDatabase->Execute(
            "INSERT INTO tblCombinedStations(LimitId, ArmId) SELECT min(Id), "
            "(SELECT max(Id) FROM tblArms) FROM tblCombinedLimits");
        CreateDigestsIfNone();
        auto compare = [&] {
            QVector<qint32> read;
            ReadEveryAircraftFile([&](qint32 id, AircraftFile& a) {
                read << id;
                QVERIFY2(a == *ReadAircraftFile(id), qPrintable(QString("aircraft %1").arg(id)));
            });
            QCOMPARE(read, ids);
            for (qint32 id : ids) {
                const StoredDigest expected = DigestOf(*CanonicalAircraft(id, App().MetricUnits));
                const Recordset stored = App().AppDatabase->Select(
                    "SELECT Digest, Marks FROM tblAircraftDigest WHERE AcId = ?1", {id});
                QCOMPARE(stored.RecordCount(), 1);
                QVERIFY2(stored.Text("Digest") == expected.digest,
                         qPrintable(QString("aircraft %1").arg(id)));
                QVERIFY2(stored.Text("Marks") == expected.marks,
                         qPrintable(QString("aircraft %1").arg(id)));
            }
            QCOMPARE(AircraftWithChangedFigures(), QVector<qint32>());
        };
        compare();
        ConvertToMetric();
        App().MetricUnits = true;
        compare();
        ConvertToEnglish();
        App().MetricUnits = false;
        compare();
    }

    // A switch longer than half a second shows its progress over the window
    // and lets it repaint; it can be neither cancelled nor closed, and the
    // window cannot close under it. A short one shows nothing.
    void switchShowsItsProgress_data() {
        QTest::addColumn<int>("aircraft");
        QTest::addColumn<bool>("shown");
        QTest::newRow("10 aircraft: no dialog") << 10 << false;
        QTest::newRow("1,000 aircraft of 20 configurations: the dialog") << 1000 << true;
    }
    void switchShowsItsProgress() {
        QFETCH(int, aircraft);
        QFETCH(bool, shown);
        WriteFleet(kWbPath, aircraft, 20);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        bool seen = false;
        QString label, title;
        Qt::WindowModality modality = Qt::NonModal;
        QWidget* parent = nullptr;
        qsizetype buttons = -1;
        QVector<int> values;
        bool closed = true, escaped = true, windowPainted = false;
        // Looks at the window while the switch lets it repaint.
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, [&] {
            auto* d = w->findChild<QProgressDialog*>("dlgUnitSwitch");
            if (!d || !d->isVisible()) return;
            if (!seen) {
                seen = true;
                label = d->labelText();
                title = d->windowTitle();
                modality = d->windowModality();
                parent = d->parentWidget();
                buttons = d->findChildren<QPushButton*>().size();
                closed = w->close();
                QTest::keyClick(d, Qt::Key_Escape);
                escaped = !d->isVisible();
                w->update();
            }
            if (values.isEmpty() || values.last() != d->value()) values << d->value();
        });
        struct PaintWatch : QObject {
            QWidget* window;
            bool* painted;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint && o->isWidgetType() &&
                    static_cast<QWidget*>(o)->window() == window &&
                    QApplication::activeModalWidget())
                    *painted = true;
                return false;
            }
        } paints;
        paints.window = w;
        paints.painted = &windowPainted;
        qApp->installEventFilter(&paints);
        look.start();
        ExpectChanged(kToMetric);
        Action(w, "mnuMetric")->trigger();
        look.stop();
        qApp->removeEventFilter(&paints);

        QCOMPARE(seen, shown);
        if (shown) {
            QCOMPARE(label, QString("Converting the database to metric units..."));
            QCOMPARE(title, kAppTitle);
            QCOMPARE(modality, Qt::WindowModal);
            QCOMPARE(parent, static_cast<QWidget*>(w));
            QCOMPARE(buttons, qsizetype(0));
            QVERIFY(!closed);
            QVERIFY(!escaped);
            QVERIFY(windowPainted);
            QVERIFY2(values.size() >= 2, qPrintable(QString("values seen: %1").arg(values.size())));
            QVERIFY(std::is_sorted(values.begin(), values.end()));
        }
        QVERIFY(w->findChild<QProgressDialog*>("dlgUnitSwitch") == nullptr); // gone with the switch
        QVERIFY(w->isVisible());
        QVERIFY(App().MetricUnits);
        QCOMPARE(SheetLabel(w, "lblW")->text(), QString(" Weight (kg)"));
        QCOMPARE(Stored("SELECT Weight AS v FROM tblWeights ORDER BY rowid LIMIT 1"),
                 3300 * kWeightFactor);
        QCOMPARE(Stored("SELECT count(*) AS v FROM tblWeights WHERE Weight = (SELECT Weight FROM "
                        "tblWeights "
                        "ORDER BY rowid LIMIT 1 OFFSET 1)"),
                 double(aircraft * 20 * 18));
        QVERIFY(
            qFuzzyCompare(Stored("SELECT max(TripFuel) AS v FROM tblTripFuel"), 10 * 3.7854118));
        QCOMPARE(AircraftWithChangedFigures(), QVector<qint32>());
        VERIFY_PROMPTS(*folder_);
    }

    // A child process is killed in the middle of a switch: the flag already
    // says the new system, the database still records the old one. The next
    // start rolls the conversion back, and the values and the flag agree.
    void killedInTheMiddleOfASwitch_data() {
        QTest::addColumn<bool>("fromMetric");
        QTest::addColumn<QString>("stallAt");
        QTest::newRow("first switch, at the first statement") << false << "aircraft";
        QTest::newRow("first switch, at the last statement") << false << "tblWeights";
        QTest::newRow("back to English, at the first statement") << true << "aircraft";
        QTest::newRow("back to English, at the envelope") << true << "Points";
        QTest::newRow("first switch, at the trip fuel") << false << "tblTripFuel";
        QTest::newRow("back to English, at the flight data") << true << "tblFlightData";
    }
    void killedInTheMiddleOfASwitch() {
        QFETCH(bool, fromMetric);
        QFETCH(QString, stallAt);
        folder_->CopyTemplate();
        {
            auto db = Database::Open(kWbPath);
            for (int i = 0; i < 40; ++i) {
                const qint32 id = AddAircraft(*db, Plane());
                const qint64 c = db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", "Solo"}});
                db->AppendRow("tblWeights", {{"ConfigId", c}, {"ArmID", 2}, {"Weight", 170}});
                db->AppendRow("tblFlightData", {{"AcId", id},
                                                {"MaxLandingWeight", 2400},
                                                {"TaxiFuel", 2},
                                                {"FuelType", "Custom"},
                                                {"FuelDensity", 6.7}});
                db->AppendRow("tblTripFuel", {{"ConfigId", c}, {"TripFuel", 25}});
            }
        }
        if (fromMetric) {
            App().AppDatabase = Database::Open(kWbPath);
            ConvertToMetric();
            App().AppDatabase.reset();
            folder_->WriteFile("Files/Metric.ini", "");
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--switch-child", folder_->Path(), stallAt});
        QVERIFY(child.waitForReadyRead(60000));
        QCOMPARE(child.readLine(), QByteArray("switching\n"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("Files/Metric.ini") != fromMetric, 60000);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        App().AppDatabase = Database::Open(kWbPath); // rolls back the unfinished switch
        QCOMPARE(RecordedUnitSystem(),
                 std::optional<bool>(fromMetric)); // killed between flag and commit
        const bool metric = ReconcileUnitSystem(QFile::exists("Files/Metric.ini"));
        QCOMPARE(metric, fromMetric);
        QCOMPARE(QFile::exists("Files/Metric.ini"), fromMetric);
        // The digests written at the child's start still match every aircraft.
        App().MetricUnits = metric;
        QCOMPARE(
            App()
                .AppDatabase->Select("SELECT count(*) AS n FROM tblAircraftDigest WHERE AcId <> 0")
                .Long("n"),
            40);
        QCOMPARE(AircraftWithChangedFigures(), QVector<qint32>());
        const double emptyWeight = Stored("SELECT min(BasicEmptyWeight) AS v FROM aircraft");
        const double heaviest = Stored("SELECT max(BasicEmptyWeight) AS v FROM aircraft");
        QVERIFY(qFuzzyCompare(emptyWeight, heaviest)); // no aircraft half-converted
        QVERIFY2(qFuzzyCompare(emptyWeight, fromMetric ? 1500 * kWeightFactor : 1500.0),
                 qPrintable(QString("%1 with the flag saying %2").arg(emptyWeight).arg(metric)));
        QVERIFY(qFuzzyCompare(Stored("SELECT max(Weight) AS v FROM tblWeights"),
                              fromMetric ? 170 * kWeightFactor : 170.0));
        // The flight data and the trip fuel are in the same system as the rest.
        const double litres = 3.7854118;
        for (const auto& [sql, english, metricValue] :
             {std::tuple{"SELECT %1(MaxLandingWeight) AS v FROM tblFlightData", 2400.0,
                         2400 * kWeightFactor},
              std::tuple{"SELECT %1(TaxiFuel) AS v FROM tblFlightData", 2.0, 2 * litres},
              std::tuple{"SELECT %1(FuelDensity) AS v FROM tblFlightData", 6.7,
                         6.7 * kWeightFactor / litres},
              std::tuple{"SELECT %1(TripFuel) AS v FROM tblTripFuel", 25.0, 25 * litres}})
            for (const char* f : {"min", "max"})
                QVERIFY2(
                    qFuzzyCompare(Stored(QString(sql).arg(f)), fromMetric ? metricValue : english),
                    qPrintable(QString(sql).arg(f)));
    }
};

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--switch-child")
        return RunSwitchingChild(argc, argv, argv[2], argv[3]);
    QApplication app(argc, argv);
    TestUnits tests;
    return QTest::qExec(&tests, argc, argv);
}
#include "test_units.moc"
