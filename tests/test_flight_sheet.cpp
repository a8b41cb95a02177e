// The flight table on the loading sheet: zero fuel, ramp, take-off and
// landing from the typed loading, the aircraft's fuel, the trip fuel box
// and its storage with configurations, typed with real key events.
#include "aircraft_fixture.h"
#include "calculator/aircraft_sheet.h"
#include "calculator/app_state.h"
#include "calculator/number_text.h"
#include "database/aircraft_digest.h"
#include "main_window_fixture.h"
#include "printing/print_report.h"
#include "test_folder.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <optional>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");
const QString kCaption = QStringLiteral("N12345 Cessna 172N");

struct FlightRow {
    std::optional<double> maxLanding, maxZeroFuel, taxiFuel;
    QString fuelType = QStringLiteral("Avgas");
    std::optional<double> density;
};

QVariant Nullable(std::optional<double> v) { return v ? QVariant(*v) : QVariant(); }

void AddFlightData(Database& db, qint32 aircraftId, const FlightRow& f) {
    db.AppendRow("tblFlightData", {{"AcId", aircraftId},
                                   {"MaxLandingWeight", Nullable(f.maxLanding)},
                                   {"MaxZeroFuelWeight", Nullable(f.maxZeroFuel)},
                                   {"TaxiFuel", Nullable(f.taxiFuel)},
                                   {"FuelType", f.fuelType},
                                   {"FuelDensity", Nullable(f.density)}});
}

qint32 AddConfigRow(Database& db, qint32 aircraftId, const QString& name,
                    const QVector<std::pair<qint32, double>>& weights,
                    std::optional<double> tripFuel = std::nullopt) {
    const qint32 id = qint32(db.AppendRow("tblConfigs", {{"AcId", aircraftId}, {"Desc", name}}));
    for (const auto& [armId, weight] : weights)
        db.AppendRow("tblWeights", {{"ConfigId", id}, {"ArmID", armId}, {"Weight", weight}});
    if (tripFuel) db.AppendRow("tblTripFuel", {{"ConfigId", id}, {"TripFuel", *tripFuel}});
    return id;
}

// Every stored trip fuel as "config: quantity".
QStringList StoredTripFuel() {
    QStringList rows;
    for (Recordset rs = App().AppDatabase->Select("SELECT * FROM tblTripFuel ORDER BY ConfigId");
         !rs.Eof(); rs.MoveNext())
        rows << QStringLiteral("%1: %2").arg(rs.Long("ConfigId")).arg(rs.Double("TripFuel"));
    return rows;
}

// An aircraft whose envelope has a sloped aft edge, steep then gentle, and
// whose fuel sits forward: as fuel burns the CG moves aft, so a landing can
// leave the envelope while the zero-fuel point, lighter, stays inside.
AircraftRecord FlightTestAircraft() {
    AircraftRecord a;
    a.maxRamp = 2457;
    a.maxTakeOff = 2450;
    a.emptyWeight = 1500;
    a.minCg = 35;
    a.maxCg = 48;
    a.fuel = 60;
    a.stations = {{"Basic Empty Weight", 40},
                  {"Pilot & Passenger", 37},
                  {"Nose Baggage", 20},
                  {"Rear Baggage", 95},
                  {"Fuel", 36}};
    a.points = {{35, 1950}, {38.5, 2500}, {45, 2500}, {46, 2200}, {48, 2000}};
    return a;
}

QString Cell(const QWidget* w, const char* name, int phase) {
    return SheetLabel(w, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(phase))->text();
}

bool IsRed(const QLabel* label) {
    return label->palette().color(label->foregroundRole()) == QColor(Qt::red);
}
} // namespace

class TestFlightSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    frmMain* Start(const AircraftRecord& plane, const std::optional<FlightRow>& flight,
                   const QVector<std::pair<QString, QVector<std::pair<qint32, double>>>>& configs = {},
                   bool metric = false) {
        folder_->CopyTemplate();
        auto db = Database::Open(kWbPath);
        const qint32 id = AddAircraft(*db, plane);
        if (flight) AddFlightData(*db, id, *flight);
        for (const auto& [name, weights] : configs) AddConfigRow(*db, id, name, weights);
        db.reset();
        if (metric) folder_->WriteFile("Files/metric.ini", "");
        return StartBallastra();
    }
    // The same aircraft in pounds and inches or in kilograms and
    // centimetres, with a nose ballast forward of the envelope, taxi fuel
    // when given, and a utility envelope equal to the normal one.
    frmMain* StartAtTheLimits(bool metric, double taxi) {
        AircraftRecord a;
        if (metric) {
            a.maxRamp = 1114.5;
            a.maxTakeOff = 1111.3;
            a.emptyWeight = 680;
            a.minCg = 88.9;
            a.maxCg = 120.1;
            a.fuel = 151;
            a.stations = {{"Basic Empty Weight", 99.3}, {"Pilot & Passenger", 94},
                          {"Rear Passengers", 185.4},   {"Baggage", 241.3},
                          {"Fuel", 121.9},              {"Nose Ballast", -50.8}};
            a.points = {{88.9, 884.5}, {97.8, 1111.3}, {120.1, 1111.3}};
        } else {
            a.stations << std::pair<QString, double>{"Nose Ballast", -20};
        }
        folder_->CopyTemplate();
        auto db = Database::Open(kWbPath);
        const qint32 id = AddAircraft(*db, a);
        FlightRow flight;
        if (taxi > 0) flight.taxiFuel = taxi;
        AddFlightData(*db, id, flight);
        // The utility envelope has no end points of its own: its last arm is
        // its aft end.
        QVector<std::pair<double, double>> utility = a.points;
        utility.prepend({a.minCg, a.emptyWeight});
        for (const auto& [arm, weight] : utility)
            db->Execute("INSERT INTO tblUtilityPoints(AcId, InchesAft, Weight) VALUES(?1, ?2, ?3)",
                        {id, arm, weight});
        db.reset();
        if (metric) folder_->WriteFile("Files/metric.ini", "");
        return StartBallastra();
    }
    static QLineEdit* Fuel(frmMain* w) { return Control<QLineEdit>(w, "txtFuel"); }
    static QLineEdit* Trip(frmMain* w) { return Control<QLineEdit>(w, "txtTripFuel"); }
    static QComboBox* List(frmMain* w) { return Control<QComboBox>(w, "cboConfigs"); }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    // A published fuel-burn example: 4,037 lb at 67.8 in take off, 25.7 gal
    // (154.2 lb) burn at 68.0 in, landing 3,882.8 lb at 67.79 in.
    void publishedBurnExampleLands() {
        AircraftRecord a;
        a.maxRamp = 4110;
        a.maxTakeOff = 4100;
        a.emptyWeight = 3557;
        a.minCg = 60;
        a.maxCg = 75;
        a.fuel = 50;
        a.stations = {{"Basic Empty Weight", 67.8}, {"Pilot", 67.6}, {"Fuel", 68.0}};
        a.points = {{60, 3000}, {65, 4100}, {75, 4100}};
        frmMain* w = Start(a, std::nullopt);
        Retype(WeightBox(w, 2), "240");
        Retype(Fuel(w), "40");
        TypeInto(Trip(w), "25.7");
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("4037.00 "));
        QCOMPARE(SheetLabel(w, "txtArm")->text(), QString("67.80 "));
        const QStringList phases{"Zero fuel", "Ramp", "Take-off", "Landing"};
        const QStringList weights{"3797.0", "4037.0", "4037.0", "3882.8"};
        const QStringList cgs{"67.79", "67.80", "67.80", "67.79"};
        const QStringList verdicts{"Within envelope", "Within max ramp weight",
                                   "Within max take-off weight and envelope", "Within envelope"};
        for (int p = 0; p < 4; ++p) {
            QCOMPARE(Cell(w, "lblPhase", p), " " + phases[p]);
            QCOMPARE(Cell(w, "lblPhaseWeight", p), weights[p]);
            QCOMPARE(Cell(w, "lblPhaseCG", p), cgs[p]);
            QCOMPARE(Cell(w, "lblPhaseVerdict", p), verdicts[p]);
        }
        QVERIFY(!SheetLabel(w, "lblFlightMessages")->isVisible());
        // The travel line the graph and the printed page draw.
        const FlightTrack track = w->ShownFlightTrack();
        QVERIFY(track.shown);
        QCOMPARE(track.takeOffWeight, 4037.0);
        QCOMPARE(track.landingWeight, 3882.8);
        const ReportPage page = w->SheetForReport();
        QCOMPARE(page.flight.size(), 4);
        QCOMPARE(page.flight[3].phase, QString("Landing"));
        QCOMPARE(page.flight[3].weight, QString("3882.8"));
        QCOMPARE(page.flight[3].cg, QString("67.79"));
        QVERIFY(page.flightMessages.isEmpty());
        QVERIFY(page.track.shown);
        VERIFY_PROMPTS(*folder_);
    }

    // One aircraft; each loading fails one limit alone. The taxi fuel is
    // the row's: a ramp weight that fails alone needs the taxi fuel to take
    // the take-off under its limit, and a take-off weight that fails alone
    // needs the opposite.
    void eachLimitFailsAlone_data() {
        QTest::addColumn<QStringList>("weights"); // pilot, nose baggage, rear baggage
        QTest::addColumn<QString>("fuel");        // gallons
        QTest::addColumn<double>("taxi");         // gallons
        QTest::addColumn<QString>("trip");        // gallons
        QTest::addColumn<int>("failed");          // the phase out of limits
        QTest::addColumn<QString>("message");
        QTest::newRow("ramp weight")
            << QStringList{"100", "200", "300"} << "60" << 3.0 << "30" << int(FlightPhase::Ramp)
            << "Ramp weight 2460.0 lb is above the maximum ramp weight of 2457 lb";
        QTest::newRow("take-off weight")
            << QStringList{"120", "200", "275"} << "60" << 0.0 << "30" << int(FlightPhase::TakeOff)
            << "Take-off weight 2455.0 lb is above the maximum take-off weight of 2450 lb";
        // 1950 + 2.350211 in × 157.14 lb/in on the envelope's forward edge.
        QTest::newRow("take-off CG")
            << QStringList{"400", "200", ""} << "45" << 0.0 << "20" << int(FlightPhase::TakeOff)
            << "Take-off weight 2370.0 lb at CG 37.35 in is above the envelope's 2319.3 lb at "
               "that CG";
        QTest::newRow("landing weight")
            << QStringList{"180", "150", "200"} << "60" << 0.0 << "5" << int(FlightPhase::Landing)
            << "Landing weight 2360.0 lb is above the maximum landing weight of 2300 lb";
        // Take-off 2408 lb at 45.27 in (2419.3 allowed); 20 gal burnt at 36 in
        // move it aft to 45.76 in, where 2272.0 lb are allowed.
        QTest::newRow("landing CG aft after burn")
            << QStringList{"220", "100", "300"} << "50" << 2.0 << "20" << int(FlightPhase::Landing)
            << "Landing weight 2288.0 lb at CG 45.76 in is above the envelope's 2272.0 lb at that "
               "CG";
        QTest::newRow("zero-fuel weight")
            << QStringList{"300", "200", "250"} << "10" << 0.0 << "10"
            << int(FlightPhase::ZeroFuel)
            << "Zero-fuel weight 2250.0 lb is above the maximum zero-fuel weight of 2200 lb";
        QTest::newRow("zero-fuel CG")
            << QStringList{"", "", "275"} << "40" << 0.0 << "5" << int(FlightPhase::ZeroFuel)
            << "Zero-fuel CG 48.52 in is not forward of the envelope's aft limit of 48.00 in";
    }
    void eachLimitFailsAlone() {
        QFETCH(QStringList, weights);
        QFETCH(QString, fuel);
        QFETCH(double, taxi);
        QFETCH(QString, trip);
        QFETCH(int, failed);
        QFETCH(QString, message);
        FlightRow flight;
        flight.maxLanding = 2300;
        flight.maxZeroFuel = 2200;
        if (taxi > 0) flight.taxiFuel = taxi;
        frmMain* w = Start(FlightTestAircraft(), flight);
        for (int i = 0; i < 3; ++i)
            if (!weights[i].isEmpty()) Retype(WeightBox(w, i + 2), weights[i]);
        Retype(Fuel(w), fuel);
        Retype(Trip(w), trip);
        QCOMPARE(w->Flight().Messages(), QStringList{message});
        QCOMPARE(SheetLabel(w, "lblFlightMessages")->text(), message);
        QCOMPARE(SheetLabel(w, "lblFlightMessages")->toolTip(), message); // all, if they overflow
        QVERIFY(SheetLabel(w, "lblFlightMessages")->isVisible());
        for (int p = 0; p < kFlightPhases; ++p) {
            const QLabel* verdict = SheetLabel(w, QStringLiteral("lblPhaseVerdict(%1)").arg(p));
            QVERIFY2(!verdict->text().isEmpty(), qPrintable(QString::number(p)));
            QCOMPARE(verdict->text() == "Out of limits", p == failed);
            QCOMPARE(IsRed(verdict), p == failed);
        }
        VERIFY_PROMPTS(*folder_);
    }

    // Input that gives no figure is said in words, never shown as one.
    void badInputIsSaidInWords_data() {
        QTest::addColumn<double>("taxi");
        QTest::addColumn<QString>("fuelWeight"); // typed in the fuel station's own box
        QTest::addColumn<QString>("trip");
        QTest::addColumn<QString>("landing"); // the landing row's verdict
        QTest::addColumn<QString>("message");
        QTest::newRow("trip fuel above fuel on board after taxi")
            << 2.0 << "120" << "19" << "Trip fuel above fuel on board"
            << "Trip fuel of 19 gal is more than the 18.0 gal on board after taxi";
        QTest::newRow("taxi fuel above fuel on board")
            << 2.0 << "6" << "1" << "Taxi fuel above fuel on board"
            << "Taxi fuel of 2 gal is more than the 1.0 gal on board";
        QTest::newRow("negative trip fuel")
            << 0.0 << "120" << "-5" << "Trip fuel below zero" << "Trip fuel of -5 gal is below zero";
        QTest::newRow("fuel weight above the usable capacity")
            << 0.0 << "300" << "" << "No trip fuel"
            << "Fuel on board 50.0 gal is above the usable capacity of 40 gal";
    }
    void badInputIsSaidInWords() {
        QFETCH(double, taxi);
        QFETCH(QString, fuelWeight);
        QFETCH(QString, trip);
        QFETCH(QString, landing);
        QFETCH(QString, message);
        FlightRow flight;
        if (taxi > 0) flight.taxiFuel = taxi;
        frmMain* w = Start({}, flight);
        Retype(WeightBox(w, 2), "170");
        Retype(WeightBox(w, 5), fuelWeight);
        if (!trip.isEmpty()) TypeInto(Trip(w), trip);
        QCOMPARE(Cell(w, "lblPhaseVerdict", int(FlightPhase::Landing)), landing);
        QCOMPARE(Cell(w, "lblPhaseWeight", int(FlightPhase::Landing)), QString());
        QVERIFY(w->Flight().Messages().contains(message));
        QVERIFY(SheetLabel(w, "lblFlightMessages")->text().split('\n').contains(message));
        VERIFY_PROMPTS(*folder_);
    }

    // Totals beyond any double show "overflow" on the sheet; the table shows
    // no figure made of them.
    void overflowingTotalsGiveNoFigures() {
        frmMain* w = Start({}, std::nullopt);
        Retype(Fuel(w), "30");
        TypeInto(Trip(w), "10");
        TypeInto(WeightBox(w, 2), "1e308");
        TypeInto(WeightBox(w, 3), "1e308");
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("overflow "));
        for (int p = 0; p < kFlightPhases; ++p) {
            QCOMPARE(Cell(w, "lblPhaseWeight", p), QString());
            QCOMPARE(Cell(w, "lblPhaseCG", p), QString());
            QCOMPARE(Cell(w, "lblPhaseVerdict", p), QString("Total too large"));
        }
        QCOMPARE(SheetLabel(w, "lblFlightMessages")->text(),
                 QString("The sheet's totals are too large to compute the flight"));
        QVERIFY(!w->ShownFlightTrack().shown);
        VERIFY_PROMPTS(*folder_);
    }

    void tripFuelBoxReadsItsLeadingNumber() {
        frmMain* w = Start({}, std::nullopt);
        Retype(Fuel(w), "30");
        TypeInto(Trip(w), "10 gal");
        QCOMPARE(Trip(w)->toolTip(), QString("Read as 10"));
        QVERIFY(Trip(w)->palette().color(QPalette::Text) == QColor(Qt::red));
        QCOMPARE(Cell(w, "lblPhaseWeight", int(FlightPhase::Landing)),
                 QString::number(LeadingNumber(SheetLabel(w, "txtWeight")->text()) - 60, 'f', 1));
        VERIFY_PROMPTS(*folder_);
    }

    void noFuelStationDisablesTripFuel() {
        AircraftRecord a;
        a.stations = {{"Basic Empty Weight", 39.1}, {"Pilot & Passenger", 37}, {"Baggage", 95}};
        frmMain* w = Start(a, std::nullopt);
        QVERIFY(!Trip(w)->isEnabled());
        QCOMPARE(Trip(w)->toolTip(), QString("This aircraft has no fuel station."));
        QCOMPARE(Cell(w, "lblPhaseVerdict", int(FlightPhase::Landing)), QString("No fuel station"));

        // The next aircraft on the sheet has one.
        AircraftRecord b;
        b.registration = "N2";
        AddAircraft(*App().AppDatabase, b);
        RenewAircraftDigest(2); // stored as the program stores an aircraft
        App().CurrentAircraftId = 2;
        w->FreshStart();
        QVERIFY(Trip(w)->isEnabled());
        QCOMPARE(Trip(w)->toolTip(), QString());
        VERIFY_PROMPTS(*folder_);
    }

    // The fuel box weighs the aircraft's fuel, both ways; with Avgas the
    // figures are the sheet's 6 lb a gallon.
    void fuelWeighsAsTheAircraftsFuel_data() {
        QTest::addColumn<QString>("fuelType");
        QTest::addColumn<double>("density");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("typedWeight"); // typed in the fuel station's box
        QTest::addColumn<QString>("itsQuantity");
        QTest::newRow("Avgas, 40 gal is 240 lb") << "Avgas" << 0.0 << false << "40" << "240" << "201" << "34";
        QTest::newRow("Jet A, 40 gal is 268 lb") << "Jet A" << 0.0 << false << "40" << "268" << "201" << "30";
        // 100 L = 26.4172 gal × 6.7 lb = 176.995 lb = 80.28 kg.
        QTest::newRow("Jet A, 100 L is 80.28 kg") << "Jet A" << 0.0 << true << "100" << "80.28" << "80.28" << "100";
        QTest::newRow("0.8 kg/L, 100 L is 80 kg") << "Custom" << 0.8 << true << "100" << "80" << "40" << "50";
    }
    void fuelWeighsAsTheAircraftsFuel() {
        QFETCH(QString, fuelType);
        QFETCH(double, density);
        QFETCH(bool, metric);
        QFETCH(QString, quantity);
        QFETCH(QString, weight);
        QFETCH(QString, typedWeight);
        QFETCH(QString, itsQuantity);
        FlightRow flight;
        flight.fuelType = fuelType;
        if (density > 0) flight.density = density;
        AircraftRecord a;
        a.fuel = metric ? 150 : 40;
        frmMain* w = Start(a, flight, {}, metric);
        Retype(Fuel(w), quantity);
        QCOMPARE(WeightBox(w, 5)->text(), weight);
        Retype(WeightBox(w, 5), typedWeight);
        QCOMPARE(Fuel(w)->text(), itsQuantity);
        VERIFY_PROMPTS(*folder_);
    }

    void loadedConfigurationShowsJetAQuantity() {
        FlightRow flight;
        flight.fuelType = "Jet A";
        frmMain* w = Start({}, flight, {{"Full", {{5, 268}}}});
        QCOMPARE(WeightBox(w, 5)->text(), QString("268"));
        QCOMPARE(Fuel(w)->text(), QString("40"));
        Retype(Fuel(w), "10");
        QCOMPARE(WeightBox(w, 5)->text(), QString("67"));
        Control<QPushButton>(w, "cmdFullFuel")->click();
        QCOMPARE(WeightBox(w, 5)->text(), QString("268"));
        VERIFY_PROMPTS(*folder_);
    }

    // Loadings at each limit of the envelope and the take-off weight, one
    // hundredth either side, where the exact CG and the CG shown lie on two
    // sides of the limit. Every verdict on the judged point (the two
    // warnings, the take-off row, the page, the utility words) is the one
    // the sheet gives the figures it shows: a CG shown as 35.00 is at the
    // forward limit, one shown as 47.30 is at the aft end and outside. With
    // taxi fuel the point is the take-off, whose CG the ramp's may not share
    // (35.04 on the ramp, 34.99 at take-off). Figures in the row names are
    // as the sheet shows them; the exact CG follows "exact".
    void oneVerdictForOnePoint_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("boxes"); // "row=weight"
        QTest::addColumn<double>("taxi");       // gallons or litres
        QTest::addColumn<QString>("point");     // take-off weight and CG as shown
        QTest::addColumn<bool>("overweight");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("roundTrips"); // to metric and back before the loading
        // Each loading in pounds also after two round trips to metric: the
        // limits are the figures typed, and judged as before.
        auto lb = [](const char* name, const QStringList& boxes, double taxi, const char* point,
                     bool overweight, bool outside) {
            for (int trips : {0, 2})
                QTest::newRow(qPrintable(QString::fromLatin1(name) +
                                         (trips ? ", after two round trips" : "")))
                    << false << boxes << taxi << QString::fromLatin1(point) << overweight
                    << outside << trips;
        };
        // English: 1500 lb at 39.1 in; pilot 37 in, rear 73 in, baggage
        // 95 in, fuel 48 in, nose ballast -20 in; envelope 35.0 to 47.3 in,
        // 2450 lb.
        lb("lb: forward limit 35.00 (exact 34.997)",
            QStringList{"2=170", "6=118.1"}, 0.0, "1788.1 35.00", false, false);
        lb("lb: 34.99, a hundredth forward",
            QStringList{"2=170", "6=118.2"}, 0.0, "1788.2 34.99", false, true);
        lb("lb: aft limit 47.30 (exact 47.296)",
            QStringList{"2=170", "4=294.4"}, 0.0, "1964.4 47.30", false, true);
        lb("lb: 47.29, a hundredth inside",
            QStringList{"2=170", "4=294"}, 0.0, "1964.0 47.29", false, false);
        lb("lb: max take-off weight 2450.00",
            QStringList{"2=340", "3=610"}, 0.0, "2450.0 47.25", false, false);
        lb("lb: 2450.01, a hundredth above",
            QStringList{"2=340.01", "3=610"}, 0.0, "2450.0 47.25", true, true);
        // 1.2 gal of taxi fuel is 7.2 lb at 48 in.
        lb("lb taxi: forward limit 35.00 (exact 34.999), ramp 35.05",
            QStringList{"2=170", "6=130.5", "5=60"}, 1.2, "1853.3 35.00", false, false);
        lb("lb taxi: 34.99, ramp 35.04 inside",
            QStringList{"2=170", "6=130.7", "5=60"}, 1.2, "1853.5 34.99", false, true);
        lb("lb taxi: aft limit 47.30 (exact 47.295)",
            QStringList{"2=170", "4=293.6", "5=60"}, 1.2, "2016.4 47.30", false, true);
        lb("lb taxi: 47.29, ramp 47.30 outside",
            QStringList{"2=170", "4=293.5", "5=60"}, 1.2, "2016.3 47.29", false, false);
        lb("lb taxi: max take-off weight 2450.00, ramp 2457.20",
            QStringList{"2=340", "3=557.2", "5=60"}, 1.2, "2450.0 46.71", false, false);
        lb("lb taxi: 2450.01, a hundredth above",
            QStringList{"2=340", "3=557.21", "5=60"}, 1.2, "2450.0 46.71", true, true);
        // Metric: 680 kg at 99.3 cm; pilot 94 cm, rear 185.4 cm, baggage
        // 241.3 cm, fuel 121.9 cm, nose ballast -50.8 cm; envelope 88.9 to
        // 120.1 cm, 1111.3 kg. 4.5 L of taxi fuel is 3.24 kg.
        QTest::newRow("kg: forward limit 88.90 (exact 88.899)")
            << true << QStringList{"2=77", "6=53.44"} << 0.0 << "810.4 88.90" << false << false << 0;
        QTest::newRow("kg: 88.89, a hundredth forward")
            << true << QStringList{"2=77", "6=53.47"} << 0.0 << "810.5 88.89" << false << true << 0;
        QTest::newRow("kg: aft limit 120.10 (exact 120.096)")
            << true << QStringList{"2=77", "4=133.25"} << 0.0 << "890.3 120.10" << false << true << 0;
        QTest::newRow("kg: 120.09, a hundredth inside")
            << true << QStringList{"2=77", "4=133.18"} << 0.0 << "890.2 120.09" << false << false << 0;
        QTest::newRow("kg: max take-off weight 1111.30")
            << true << QStringList{"2=154.2", "3=277.1"} << 0.0 << "1111.3 120.03" << false << false << 0;
        QTest::newRow("kg: 1111.31, a hundredth above")
            << true << QStringList{"2=154.21", "3=277.1"} << 0.0 << "1111.3 120.03" << true << true << 0;
        QTest::newRow("kg taxi: forward limit 88.90 (exact 88.900), ramp 89.03")
            << true << QStringList{"2=77", "6=59.1", "5=27.22"} << 4.5 << "840.1 88.90" << false
            << false << 0;
        QTest::newRow("kg taxi: 88.89, ramp 89.02 inside")
            << true << QStringList{"2=77", "6=59.13", "5=27.22"} << 4.5 << "840.1 88.89" << false
            << true << 0;
        QTest::newRow("kg taxi: aft limit 120.10 (exact 120.095)")
            << true << QStringList{"2=77", "4=132.89", "5=27.22"} << 4.5 << "913.9 120.10" << false
            << true << 0;
        QTest::newRow("kg taxi: 120.09, a hundredth inside")
            << true << QStringList{"2=77", "4=132.82", "5=27.22"} << 4.5 << "913.8 120.09" << false
            << false << 0;
    }
    void oneVerdictForOnePoint() {
        QFETCH(bool, metric);
        QFETCH(QStringList, boxes);
        QFETCH(double, taxi);
        QFETCH(QString, point);
        QFETCH(bool, overweight);
        QFETCH(bool, outside);
        QFETCH(int, roundTrips);
        frmMain* w = StartAtTheLimits(metric, taxi);
        for (int trip = 0; trip < roundTrips; ++trip)
            for (const char* units : {"mnuMetric", "mnuEnglish"}) {
                folder_->prompts.ExpectMessage(
                    units == QString("mnuMetric")
                        ? "Program is now configured for kilograms and centimeters"
                        : "Program is now configured for pounds and inches",
                    "Units Changed", PromptIcon::Information, PromptButtons::Ok);
                w->findChild<QAction*>(units)->trigger();
            }
        for (const QString& box : boxes)
            Retype(WeightBox(w, box.section('=', 0, 0).toInt()), box.section('=', 1));
        const int takeOff = int(FlightPhase::TakeOff);
        QCOMPARE(Cell(w, "lblPhaseWeight", takeOff) + " " + Cell(w, "lblPhaseCG", takeOff), point);
        if (taxi == 0) // the sheet's own point
            QCOMPARE(SheetLabel(w, "txtArm")->text(), point.section(' ', 1) + " ");
        QCOMPARE(SheetLabel(w, "lblWarning")->isVisible(), overweight);
        QCOMPARE(SheetLabel(w, "lblCG")->isVisible(), outside);
        const QString within = QStringLiteral("Within max take-off weight and envelope");
        QCOMPARE(Cell(w, "lblPhaseVerdict", takeOff), outside ? QString("Out of limits") : within);
        if (taxi == 0) { // no fuel: zero fuel is the same point, without a weight limit
            QCOMPARE(Cell(w, "lblPhaseCG", int(FlightPhase::ZeroFuel)), point.section(' ', 1));
            QCOMPARE(Cell(w, "lblPhaseVerdict", int(FlightPhase::ZeroFuel)),
                     outside ? QString("Out of limits") : QString("Within envelope"));
        }
        QCOMPARE(SheetLabel(w, "lblUtility")->text(),
                 outside ? QString("Take-off outside the utility category")
                         : QString("Take-off within the utility category"));
        const ReportPage page = w->SheetForReport();
        QCOMPARE(page.weightWarning, overweight);
        QCOMPARE(page.cgWarning, outside);
        QCOMPARE(page.flight[takeOff].verdict, Cell(w, "lblPhaseVerdict", takeOff));
        QCOMPARE(page.flight[takeOff].failed, outside);
        QCOMPARE(page.utilityWords, SheetLabel(w, "lblUtility")->text());
        VERIFY_PROMPTS(*folder_);
    }

    // The sheet divides its moment by the weight typed, not by the weight
    // it shows: 60553.54 / 1600.044 is 37.8449, shown 37.84, where the shown
    // 1600.04 lb would give 37.8450. The take-off row without taxi fuel is
    // the sheet's point: 37.84, inside an aft limit of 37.85.
    void rowWithoutTaxiFuelIsTheSheetsPoint() {
        AircraftRecord a;
        a.maxRamp = 2000;
        a.maxTakeOff = 2000;
        a.emptyWeight = 1500;
        a.minCg = 30;
        a.maxCg = 37.85;
        a.stations = {{"Basic Empty Weight", 35}, {"Cargo", 80.5}};
        a.points = {{30, 2000}, {37.85, 2000}};
        frmMain* w = Start(a, std::nullopt);
        Retype(WeightBox(w, 2), "100.044");
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("1600.04 "));
        QCOMPARE(SheetLabel(w, "txtArm")->text(), QString("37.84 "));
        QVERIFY(!SheetLabel(w, "lblCG")->isVisible());
        const int takeOff = int(FlightPhase::TakeOff);
        QCOMPARE(Cell(w, "lblPhaseCG", takeOff), QString("37.84"));
        QCOMPARE(Cell(w, "lblPhaseVerdict", takeOff),
                 QString("Within max take-off weight and envelope"));
        QCOMPARE(Cell(w, "lblPhaseCG", int(FlightPhase::Ramp)), QString("37.84"));
        VERIFY_PROMPTS(*folder_);
    }

    // With taxi fuel the two warnings judge the take-off: 2455 lb on the
    // ramp less 12 lb of taxi fuel is 2443 lb, under the 2450 lb limit.
    void taxiFuelTakeOffIsJudged_data() {
        QTest::addColumn<double>("taxi");
        QTest::addColumn<bool>("weightWarning");
        QTest::newRow("2 gal taxi fuel: take-off within") << 2.0 << false;
        QTest::newRow("no taxi fuel: the sheet's totals") << 0.0 << true;
    }
    void taxiFuelTakeOffIsJudged() {
        QFETCH(double, taxi);
        QFETCH(bool, weightWarning);
        FlightRow flight;
        if (taxi > 0) flight.taxiFuel = taxi;
        AircraftRecord a;
        a.points = {{35.0, 1950}, {38.5, 2460}, {47.3, 2460}};
        frmMain* w = Start(a, flight);
        Retype(WeightBox(w, 2), "340");
        Retype(WeightBox(w, 3), "300");
        Retype(WeightBox(w, 4), "75");
        Retype(Fuel(w), "40");
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("2455.00 "));
        QCOMPARE(SheetLabel(w, "lblWarning")->isVisible(), weightWarning);
        QVERIFY(!SheetLabel(w, "lblCG")->isVisible());
        // Past the envelope's 2460 lb on the take-off too: both warnings.
        Retype(WeightBox(w, 4), "95");
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("2475.00 "));
        QVERIFY(SheetLabel(w, "lblWarning")->isVisible());
        QVERIFY(SheetLabel(w, "lblCG")->isVisible());
        VERIFY_PROMPTS(*folder_);
    }

    void tripFuelIsSavedWithTheConfiguration() {
        frmMain* w = Start({}, std::nullopt, {{"Alpha", {{2, 170}, {5, 180}}}, {"Beta", {{2, 100}}}});
        QCOMPARE(List(w)->currentText(), QString("Alpha"));
        QCOMPARE(Trip(w)->text(), QString()); // saved before trip fuel existed
        QVERIFY(!w->WeightsChanged);
        TypeInto(Trip(w), "12.5");
        QVERIFY(w->WeightsChanged);
        folder_->prompts.ExpectMessage("Configuration Saved", kCaption + " - Alpha",
                                       PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveConfig")->trigger();
        QCOMPARE(StoredTripFuel(), QStringList{"1: 12.5"});
        QVERIFY(!w->WeightsChanged);

        List(w)->setCurrentIndex(1); // Beta has none
        QCOMPARE(Trip(w)->text(), QString());
        QVERIFY(!w->WeightsChanged);
        List(w)->setCurrentIndex(0);
        QCOMPARE(Trip(w)->text(), QString("12.5"));
        QCOMPARE(Cell(w, "lblPhaseWeight", int(FlightPhase::Landing)), QString("1775.0"));

        // Emptied and saved: no row is left.
        Retype(Trip(w), "");
        folder_->prompts.ExpectMessage("Configuration Saved", kCaption + " - Alpha",
                                       PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveConfig")->trigger();
        QCOMPARE(StoredTripFuel(), QStringList());
        VERIFY_PROMPTS(*folder_);
    }

    void saveAsNewStoresTypedTripFuelOnly_data() {
        QTest::addColumn<QString>("trip");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("typed") << "7" << QStringList{"2: 7"};
        QTest::newRow("empty box: no row") << "" << QStringList{};
    }
    void saveAsNewStoresTypedTripFuelOnly() {
        QFETCH(QString, trip);
        QFETCH(QStringList, stored);
        frmMain* w = Start({}, std::nullopt, {{"Alpha", {{2, 170}}}});
        Retype(Fuel(w), "20");
        Retype(Trip(w), trip);
        folder_->prompts.ExpectInput(
            "Enter name of NEW configuration\r\n\r\nYou should use a descriptive name like:\r\n"
            "2 Adults, Full Fuel, 100 lbs luggage\r\n(100 characters maximum length)\r\n",
            "Save New Confirations for N12345", "Copy");
        folder_->prompts.ExpectMessage("New configuration has been saved", kCaption + " - Copy",
                                       PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        QCOMPARE(StoredTripFuel(), stored);
        QCOMPARE(List(w)->currentText(), QString("Copy"));
        QCOMPARE(Trip(w)->text(), trip);
        VERIFY_PROMPTS(*folder_);
    }

    // A changed trip fuel asks before the configuration is replaced, and Yes
    // saves it with the weights.
    void tripFuelChangeAsksToSave() {
        frmMain* w = Start({}, std::nullopt, {{"Alpha", {{2, 170}, {5, 180}}}, {"Beta", {}}});
        TypeInto(Trip(w), "9");
        QVERIFY(w->WeightsChanged);
        folder_->prompts.ExpectMessage(kSaveChangesText, "Save Changes?", PromptIcon::Question,
                                       PromptButtons::YesNoCancel, PromptAnswer::Yes);
        folder_->prompts.ExpectMessage("Configuration Saved", kCaption + " - Alpha",
                                       PromptIcon::Information, PromptButtons::Ok);
        List(w)->setCurrentIndex(1);
        QCOMPARE(StoredTripFuel(), QStringList{"1: 9"});
        QCOMPARE(Trip(w)->text(), QString());
        VERIFY_PROMPTS(*folder_);
    }

    // A file from before trip fuel existed: the upgrade adds the tables, the
    // sheet shows as before with an empty box, and trip fuel then saves.
    void olderFileGetsTripFuelAfterUpgrade() {
        folder_->CopyTemplate();
        {
            auto db = Database::Open(kWbPath);
            const qint32 id = AddAircraft(*db);
            AddConfigRow(*db, id, "Alpha", {{2, 170}, {5, 120}});
            db->Execute("DROP TABLE tblTripFuel");
            db->Execute("DROP TABLE tblFlightData");
        }
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QCOMPARE(WeightBox(w, 2)->text(), QString("170"));
        QCOMPARE(Fuel(w)->text(), QString("20"));
        QCOMPARE(Trip(w)->text(), QString());
        TypeInto(Trip(w), "5");
        folder_->prompts.ExpectMessage("Configuration Saved", kCaption + " - Alpha",
                                       PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveConfig")->trigger();
        QCOMPARE(StoredTripFuel(), QStringList{"1: 5"});
        VERIFY_PROMPTS(*folder_);
    }

    void clearedSheetEmptiesTheTable() {
        frmMain* w = Start({}, std::nullopt);
        Retype(Fuel(w), "30");
        TypeInto(Trip(w), "50");
        QVERIFY(SheetLabel(w, "lblFlightMessages")->isVisible());
        QVERIFY(!Cell(w, "lblPhaseWeight", 1).isEmpty());
        w->ClearAll();
        for (int p = 0; p < kFlightPhases; ++p) {
            QCOMPARE(Cell(w, "lblPhaseWeight", p), QString());
            QCOMPARE(Cell(w, "lblPhaseCG", p), QString());
            QCOMPARE(Cell(w, "lblPhaseVerdict", p), QString());
        }
        QVERIFY(!SheetLabel(w, "lblFlightMessages")->isVisible());
        QCOMPARE(Trip(w)->text(), QString());
        QVERIFY(!Trip(w)->isEnabled());
        VERIFY_PROMPTS(*folder_);
    }

    void captionsFollowTheUnits_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << false
                                 << QStringList{"&Trip Fuel (gal):", " Weight (lbs)",
                                                " CG (inches)"};
        QTest::newRow("metric") << true
                                << QStringList{"&Trip Fuel (L):", " Weight (kg)", " CG (cm)"};
    }
    void captionsFollowTheUnits() {
        QFETCH(bool, metric);
        QFETCH(QStringList, captions);
        frmMain* w = Start({}, std::nullopt, {}, metric);
        QCOMPARE((QStringList{SheetLabel(w, "lblTripFuel")->text(),
                              SheetLabel(w, "lblFlightHeader(1)")->text(),
                              SheetLabel(w, "lblFlightHeader(2)")->text()}),
                 captions);
        QCOMPARE(SheetLabel(w, "lblFlightHeader(0)")->text(), QString(" Phase"));
        QCOMPARE(SheetLabel(w, "lblFlightHeader(3)")->text(), QString(" Verdict"));
        VERIFY_PROMPTS(*folder_);
    }
};

QTEST_MAIN(TestFlightSheet)
#include "test_flight_sheet.moc"
