// Station and combined limits and the utility category on the loading
// sheet and its printed page, typed with real key events; and an aircraft
// without them, whose sheet shows nothing of them.
#include "aircraft/aircraft_limits.h"
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "flight/flight_phases.h"
#include "printing/print_report.h"
#include "graph/frm_edit_graph.h"
#include "graph/graph_canvas.h"
#include "graph/graph_geometry.h"
#include "graph/graph_rendering.h"
#include "main_window_fixture.h"
#include "platform/twips.h"
#include "test_folder.h"

#include <QAction>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");
const QColor kMarked(255, 190, 190);

// Rows 2 to 6: the pilot, the rear passengers, the two baggage areas and
// the fuel (40 gal, 240 lb of avgas).
AircraftRecord Plane() {
    AircraftRecord a;
    a.stations = {{"Basic Empty Weight", 39.1}, {"Pilot & Passenger", 37},
                  {"Rear Passengers", 73},      {"Baggage Area 1", 95},
                  {"Baggage Area 2", 123},      {"Fuel", 48}};
    return a;
}
constexpr int kBag1Row = 4, kBag2Row = 5, kFuelRow = 6;

// The stations' rows, in sheet order.
QVector<qint32> StationIds(Database& db, qint32 aircraftId) {
    QVector<qint32> ids;
    for (Recordset rs = db.Select("SELECT ID FROM tblArms WHERE AcId = ?1 ORDER BY ID", {aircraftId});
         !rs.Eof(); rs.MoveNext())
        ids << rs.Long("ID");
    return ids;
}

// Baggage Area 1 up to 100 lb, Baggage Area 2 up to 50 lb, both up to 120 lb.
void AddBaggageLimits(Database& db, qint32 aircraftId) {
    const QVector<qint32> ids = StationIds(db, aircraftId);
    const qint32 bag1 = ids[kBag1Row - 1], bag2 = ids[kBag2Row - 1];
    db.AppendRow("tblStationLimits", {{"ArmId", bag1}, {"MaxWeight", 100}});
    db.AppendRow("tblStationLimits", {{"ArmId", bag2}, {"MaxWeight", 50}});
    const qint64 combined = db.AppendRow(
        "tblCombinedLimits", {{"AcId", aircraftId}, {"Name", "Baggage areas 1+2"}, {"MaxWeight", 120}});
    for (qint32 station : {bag1, bag2})
        db.AppendRow("tblCombinedStations", {{"LimitId", combined}, {"ArmId", station}});
}

// Inside the normal envelope's forward part only: up to 2200 lb from 35 to
// 41 in, the aft end outside.
void AddUtilityPoints(Database& db, qint32 aircraftId) {
    for (const auto& [arm, weight] : {std::pair{35.0, 1950.0}, {38.5, 2200.0}, {41.0, 2200.0}})
        db.AppendRow("tblUtilityPoints", {{"AcId", aircraftId}, {"InchesAft", arm}, {"Weight", weight}});
}

bool Shown(const QWidget* w, const char* name) { return SheetLabel(w, name)->isVisible(); }

// The right edge of the sheet's graph: its label room.
double GraphRightTwips(frmMain* w) {
    w->DrawGrid();
    return CurrentGraphPicture().right;
}

QColor Background(const QLineEdit* box) { return box->palette().color(QPalette::Base); }
QColor TextColour(const QLabel* label) { return label->palette().color(label->foregroundRole()); }

// The page as text with the font's ligatures ("ff" in "Take-off") as letters.
QString PdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}
} // namespace

class TestLimitsSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    // With the baggage limits, the utility envelope, both or neither.
    frmMain* Start(bool limits, bool utility, const QVector<std::pair<int, double>>& config = {}) {
        folder_->CopyTemplate();
        auto db = Database::Open(kWbPath);
        const qint32 id = AddAircraft(*db, Plane());
        if (limits) AddBaggageLimits(*db, id);
        if (utility) AddUtilityPoints(*db, id);
        if (!config.isEmpty()) {
            const QVector<qint32> ids = StationIds(*db, id);
            const qint64 c = db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", "Baggage"}});
            for (const auto& [row, weight] : config)
                db->AppendRow("tblWeights", {{"ConfigId", c}, {"ArmID", ids[row - 1]}, {"Weight", weight}});
        }
        db.reset();
        return StartBallastra();
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    // Each limit alone, both at once, and a weight exactly at its limit;
    // the line's words, the marked boxes and their tips.
    void exceededLimits_data() {
        QTest::addColumn<QString>("bag1");
        QTest::addColumn<QString>("bag2");
        QTest::addColumn<QString>("fuel"); // the fuel row's weight box
        QTest::addColumn<QString>("line"); // empty: not shown
        QTest::addColumn<QList<int>>("marked");
        QTest::newRow("within") << "60" << "40" << "150" << "" << QList<int>();
        QTest::newRow("exactly at every limit") << "70" << "50" << "240" << "" << QList<int>();
        QTest::newRow("a station alone")
            << "110" << "" << "150" << "Baggage Area 1: 110 lb, limit 100 lb" << QList<int>{kBag1Row};
        QTest::newRow("combined alone, each station within")
            << "90" << "40" << "150" << "Baggage areas 1+2: 130 lb, limit 120 lb" << QList<int>();
        QTest::newRow("a station and the combined limit")
            << "130" << "20" << "150"
            << "Baggage Area 1: 130 lb, limit 100 lb\nBaggage areas 1+2: 150 lb, limit 120 lb"
            << QList<int>{kBag1Row};
        QTest::newRow("both stations and the combined limit")
            << "101" << "50.5" << "150"
            << "Baggage Area 1: 101 lb, limit 100 lb\nBaggage Area 2: 50.5 lb, limit 50 lb\n"
               "Baggage areas 1+2: 151.5 lb, limit 120 lb"
            << QList<int>{kBag1Row, kBag2Row};
        // Judged as shown, to two decimals.
        QTest::newRow("above the limit only beyond what is shown")
            << "100.004" << "" << "150" << "" << QList<int>();
        QTest::newRow("fuel above its usable capacity")
            << "" << "" << "250" << "Fuel: 250 lb, limit 240 lb" << QList<int>{kFuelRow};
    }
    void exceededLimits() {
        QFETCH(QString, bag1);
        QFETCH(QString, bag2);
        QFETCH(QString, fuel);
        QFETCH(QString, line);
        QFETCH(QList<int>, marked);
        frmMain* w = Start(true, false);
        QVERIFY(w);
        Retype(WeightBox(w, 2), "170");
        Retype(WeightBox(w, kBag1Row), bag1);
        Retype(WeightBox(w, kBag2Row), bag2);
        Retype(WeightBox(w, kFuelRow), fuel);
        WeightBox(w, 2)->setFocus(); // the boxes judged show their colours unfocused
        QApplication::processEvents();
        QLabel* limits = SheetLabel(w, "lblLimits");
        QCOMPARE(Shown(w, "lblLimits"), !line.isEmpty());
        QCOMPARE(limits->text(), line);
        if (!line.isEmpty()) {
            // Every line whole, in the column of reasons right of the graph's
            // drawing, the flight messages below them.
            const int lines = int(line.count('\n')) + 1;
            QVERIFY(limits->height() >= lines * limits->fontMetrics().lineSpacing());
            QVERIFY(limits->mapTo(w->Canvas()->parentWidget(), QPoint(0, 0)).x() * 15 >
                    GraphRightTwips(w));
            QVERIFY(SheetLabel(w, "lblFlightMessages")->y() > limits->geometry().bottom());
            QVERIFY(limits->geometry().bottom() < w->Canvas()->height());
        }
        const QHash<int, QString> tips{{kBag1Row, "Limit: 100 lb"}, {kBag2Row, "Limit: 50 lb"},
                                       {kFuelRow, "Limit: 240 lb"}};
        for (int row : {kBag1Row, kBag2Row, kFuelRow}) {
            const bool over = marked.contains(row);
            QCOMPARE(WeightBox(w, row)->toolTip(), over ? tips[row] : QString());
            QCOMPARE(Background(WeightBox(w, row)), over ? kMarked : QColor(Qt::white));
        }
        // The Part's own warnings are not about these limits.
        QVERIFY(!Shown(w, "lblWarning") && !Shown(w, "lblCG"));
        QCOMPARE(w->SheetForReport().limitMessages,
                 line.isEmpty() ? QStringList() : line.split('\n'));
        QVERIFY(!Shown(w, "lblUtility"));
        // No phase the exceeded limit applies to says "Within": the baggage
        // flies in every phase, the fuel is gone at zero fuel.
        const bool fuelOnly = marked == QList<int>{kFuelRow};
        const QStringList within{"Within envelope", "Within max ramp weight",
                                 "Within max take-off weight and envelope"};
        for (int p = 0; p < 3; ++p) {
            const bool out = !line.isEmpty() && !(fuelOnly && p == int(FlightPhase::ZeroFuel));
            QCOMPARE(SheetLabel(w, QStringLiteral("lblPhaseVerdict(%1)").arg(p))->text(),
                     out ? QString("Out of limits") : within[p]);
            QCOMPARE(w->SheetForReport().flight[p].failed, out);
        }
        VERIFY_PROMPTS(*folder_);
    }

    // A fuel weight typed in its own box above the usable capacity marks the
    // box on every aircraft, as the flight messages name it.
    // Two aircraft with the same stations, each with its own limit on the
    // first baggage area: the sheet judges each row by the station the
    // aircraft on it has there, though the rows' descriptions stay the same.
    void limitsAreTheStationsOfTheAircraftShown() {
        folder_->CopyTemplate();
        auto db = Database::Open(kWbPath);
        const qint32 first = AddAircraft(*db, Plane());
        AddBaggageLimits(*db, first);
        AircraftRecord other = Plane();
        other.registration = "N777AB";
        const qint32 second = AddAircraft(*db, other);
        db->AppendRow("tblStationLimits",
                      {{"ArmId", StationIds(*db, second)[kBag1Row - 1]}, {"MaxWeight", 60}});
        db.reset();
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QCOMPARE(App().CurrentAircraftId, first);
        Retype(WeightBox(w, kBag1Row), "80");
        QCOMPARE(SheetLabel(w, "lblLimits")->text(), QString());
        App().CurrentAircraftId = second;
        w->LoadPlane();
        const QString description = SheetLabel(w, "lblDesc(4)")->text();
        Retype(WeightBox(w, kBag1Row), "80");
        QCOMPARE(SheetLabel(w, "lblLimits")->text(), QString("Baggage Area 1: 80 lb, limit 60 lb"));
        App().CurrentAircraftId = first;
        w->LoadPlane();
        QCOMPARE(SheetLabel(w, "lblDesc(4)")->text(), description);
        Retype(WeightBox(w, kBag1Row), "110");
        QCOMPARE(SheetLabel(w, "lblLimits")->text(),
                 QString("Baggage Area 1: 110 lb, limit 100 lb"));
    }

    void fuelAboveCapacityIsMarkedOnEveryAircraft() {
        frmMain* w = Start(false, false);
        QVERIFY(w);
        Retype(WeightBox(w, kFuelRow), "300");
        WeightBox(w, 2)->setFocus();
        QApplication::processEvents();
        QCOMPARE(Control<QLineEdit>(w, "txtFuel")->text(), QString("50"));
        QCOMPARE(WeightBox(w, kFuelRow)->toolTip(), QString("Limit: 240 lb"));
        QCOMPARE(Background(WeightBox(w, kFuelRow)), kMarked);
        QCOMPARE(SheetLabel(w, "lblFlightMessages")->text(),
                 QString("Fuel on board 50.0 gal is above the usable capacity of 40 gal"));
        QCOMPARE(SheetLabel(w, "lblPhaseVerdict(1)")->text(), QString("Out of limits"));
        QCOMPARE(SheetLabel(w, "lblPhaseVerdict(0)")->text(), QString("Within envelope"));
        QVERIFY(!Shown(w, "lblLimits"));
        Retype(WeightBox(w, kFuelRow), "240");
        WeightBox(w, 2)->setFocus();
        QApplication::processEvents();
        QCOMPARE(WeightBox(w, kFuelRow)->toolTip(), QString());
        QCOMPARE(Background(WeightBox(w, kFuelRow)), QColor(Qt::white));
        QCOMPARE(SheetLabel(w, "lblPhaseVerdict(1)")->text(), QString("Within max ramp weight"));
        VERIFY_PROMPTS(*folder_);
    }

    // At its limit in pounds, a station is at its limit in kilograms: the
    // box shows 22.7 kg and its limit, 22.68 kg, is judged and shown as
    // precisely, 22.7 kg. The combined sum of the boxes shown to a tenth
    // is said at a tenth too.
    void metricLimitsAtTheLimit() {
        frmMain* w = Start(true, false, {{kBag1Row, 70}, {kBag2Row, 50}});
        QVERIFY(w);
        QVERIFY(!Shown(w, "lblLimits"));
        folder_->prompts.ExpectMessage("Program is now configured for kilograms and centimeters",
                                       "Units Changed", PromptIcon::Information, PromptButtons::Ok);
        w->findChild<QAction*>("mnuMetric")->trigger();
        QCOMPARE(WeightBox(w, kBag2Row)->text(), QString("22.7"));
        QCOMPARE(WeightBox(w, kBag1Row)->text(), QString("31.8"));
        QCOMPARE(WeightBox(w, kBag2Row)->toolTip(), QString());
        QCOMPARE(SheetLabel(w, "lblLimits")->text(),
                 QString("Baggage areas 1+2: 54.5 kg, limit 54.4 kg"));
        Retype(WeightBox(w, kBag1Row), "31.7");
        QVERIFY(!Shown(w, "lblLimits"));
        Retype(WeightBox(w, kBag2Row), "22.69");
        QCOMPARE(SheetLabel(w, "lblLimits")->text(),
                 QString("Baggage Area 2: 22.69 kg, limit 22.68 kg"));
        VERIFY_PROMPTS(*folder_);
    }

    // A focused box keeps its focus colour; the mark shows again when the
    // focus leaves, and goes when the weight comes back within its limit.
    // A tip on how the text is read stands above the limit's.
    void markFollowsFocusAndWeight() {
        frmMain* w = Start(true, false);
        QVERIFY(w);
        QLineEdit* bag = WeightBox(w, kBag1Row);
        Retype(bag, "120");
        QCOMPARE(Background(bag), QColor(255, 255, 0));
        QCOMPARE(bag->toolTip(), QString("Limit: 100 lb"));
        WeightBox(w, 2)->setFocus();
        QApplication::processEvents();
        QCOMPARE(Background(bag), kMarked);
        Retype(bag, "12O");
        QCOMPARE(bag->toolTip(), QString("Read as 12")); // within the limit now
        Retype(bag, "120x");
        QCOMPARE(bag->toolTip(), QString("Read as 120\nLimit: 100 lb"));
        Retype(bag, "100");
        WeightBox(w, 2)->setFocus();
        QApplication::processEvents();
        QCOMPARE(bag->toolTip(), QString());
        QCOMPARE(Background(bag), QColor(Qt::white));
        QVERIFY(!Shown(w, "lblLimits"));
        VERIFY_PROMPTS(*folder_);
    }

    // After the unit switch the limits are judged in kilograms: 110 lb in
    // the configuration is 49.9 kg, above 100 lb's 45.36 kg, which beside a
    // weight shown to a tenth is 45.4 kg.
    void judgedInMetricAfterTheUnitSwitch() {
        frmMain* w = Start(true, false, {{kBag1Row, 110}});
        QVERIFY(w);
        Control<QComboBox>(w, "cboConfigs")->setCurrentIndex(0);
        QCOMPARE(SheetLabel(w, "lblLimits")->text(), QString("Baggage Area 1: 110 lb, limit 100 lb"));
        folder_->prompts.ExpectMessage("Program is now configured for kilograms and centimeters",
                                       "Units Changed", PromptIcon::Information, PromptButtons::Ok);
        w->findChild<QAction*>("mnuMetric")->trigger();
        QVERIFY(App().MetricUnits);
        QCOMPARE(WeightBox(w, kBag1Row)->text(), QString("49.9"));
        QCOMPARE(SheetLabel(w, "lblLimits")->text(), QString("Baggage Area 1: 49.9 kg, limit 45.4 kg"));
        QCOMPARE(WeightBox(w, kBag1Row)->toolTip(), QString("Limit: 45.36 kg"));
        Retype(WeightBox(w, kBag1Row), "45.36"); // exactly at the limit as shown
        QVERIFY(!Shown(w, "lblLimits"));
        Retype(WeightBox(w, kBag1Row), "40");
        Retype(WeightBox(w, kBag2Row), "20");
        QCOMPARE(SheetLabel(w, "lblLimits")->text(), QString("Baggage areas 1+2: 60 kg, limit 54.4 kg"));
        VERIFY_PROMPTS(*folder_);
    }

    // The take-off, and the landing once a trip fuel is typed, judged
    // against the utility envelope; red when a point is outside.
    void utilityCategory_data() {
        QTest::addColumn<QString>("rear"); // the rear passengers' weight
        QTest::addColumn<QString>("fuel"); // gallons
        QTest::addColumn<QString>("trip"); // gallons
        QTest::addColumn<QString>("words");
        // 1840 lb at 38.71 in: up to 2200 lb there.
        QTest::newRow("inside both") << "" << "" << "" << "Take-off within the utility category";
        // 2010 lb at 41.61 in: aft of the utility envelope, inside the normal one.
        QTest::newRow("inside the normal envelope only")
            << "170" << "" << "" << "Take-off outside the utility category";
        // 2020 lb at 39.54 in, landing 1870 lb at 38.86 in.
        QTest::newRow("take-off and landing within")
            << "" << "30" << "25" << "Take-off and landing within the utility category";
        // 2180 lb at 41.31 in, landing 1970 lb at 40.59 in as the fuel aft burns.
        QTest::newRow("lands within")
            << "100" << "40" << "35" << "Take-off outside, landing within the utility category";
    }
    void utilityCategory() {
        QFETCH(QString, rear);
        QFETCH(QString, fuel);
        QFETCH(QString, trip);
        QFETCH(QString, words);
        frmMain* w = Start(false, true);
        QVERIFY(w);
        Retype(WeightBox(w, 2), "340");
        Retype(WeightBox(w, 3), rear);
        Retype(Control<QLineEdit>(w, "txtFuel"), fuel);
        TypeInto(Control<QLineEdit>(w, "txtTripFuel"), trip);
        QVERIFY(!Shown(w, "lblCG") && !Shown(w, "lblWarning"));
        QVERIFY(Shown(w, "lblUtility"));
        QCOMPARE(SheetLabel(w, "lblUtility")->text(), words);
        QCOMPARE(TextColour(SheetLabel(w, "lblUtility")),
                 words.contains("outside") ? QColor(Qt::red)
                                           : w->Canvas()->palette().color(QPalette::WindowText));
        QCOMPARE(w->SheetForReport().utilityWords, words);
        QVERIFY(!Shown(w, "lblLimits"));
        VERIFY_PROMPTS(*folder_);
    }

    // The utility line follows the envelope editor opened from the sheet:
    // points set in the utility category show their words once it closes,
    // and Clear All there takes them away again.
    void utilityLineFollowsTheEnvelopeEditor() {
        frmMain* w = Start(false, false);
        QVERIFY(w);
        Retype(WeightBox(w, 2), "340"); // 1840 lb at 38.71 in
        QVERIFY(!Shown(w, "lblUtility"));
        auto edit = [this, w](const std::function<void(frmEditGraph*)>& step) {
            bool sawEditor = false;
            QTimer::singleShot(0, this, [&] {
                auto* e = qobject_cast<frmEditGraph*>(QApplication::activeModalWidget());
                sawEditor = e != nullptr;
                if (!e) return;
                e->findChild<QComboBox*>("cboEnvelope")->setCurrentIndex(1);
                step(e);
                e->findChild<QPushButton*>("cmdExit")->click();
            });
            w->findChild<QPushButton*>("cmdEditGraph")->click();
            return sawEditor;
        };
        QVERIFY(edit([](frmEditGraph* e) {
            for (const auto& [arm, weight] : {std::pair{35.0, 1950.0}, {38.5, 2200.0}, {41.0, 2200.0}})
                QTest::mouseClick(e->Canvas(), Qt::LeftButton, {},
                                  QPoint(TwipsToPixels(ArmToScreenX(arm)), TwipsToPixels(WeightToScreenY(weight))));
        }));
        QVERIFY(Shown(w, "lblUtility"));
        QCOMPARE(SheetLabel(w, "lblUtility")->text(), QString("Take-off within the utility category"));
        QVERIFY(edit([](frmEditGraph* e) { e->findChild<QPushButton*>("cmdClear")->click(); }));
        QVERIFY(!Shown(w, "lblUtility"));
        QCOMPARE(w->SheetForReport().utilityWords, QString());
        VERIFY_PROMPTS(*folder_);
    }

    // The printed page says the same in words, below the warnings: a
    // loading outside the utility category with a limit exceeded, then one
    // inside both envelopes.
    void printedPageSaysTheLimitsAndTheCategory() {
        frmMain* w = Start(true, true);
        QVERIFY(w);
        Retype(WeightBox(w, 2), "170");
        Retype(WeightBox(w, 3), "170");
        Retype(WeightBox(w, kBag1Row), "110");
        QCOMPARE(w->SavePagePdf("outside.pdf"), QString());
        QString text = PdfText("outside.pdf");
        QVERIFY2(text.contains("Baggage Area 1: 110 lb, limit 100 lb"), qPrintable(text));
        QVERIFY2(text.contains("Take-off outside the utility category"), qPrintable(text));
        QVERIFY(text.indexOf("Totals") < text.indexOf("Baggage Area 1: 110 lb"));
        QVERIFY(text.indexOf("Baggage Area 1: 110 lb") < text.indexOf("Take-off outside the utility"));
        QVERIFY(text.indexOf("Take-off outside the utility") < text.indexOf("Phase"));

        Retype(WeightBox(w, 3), "");
        Retype(WeightBox(w, kBag1Row), "");
        QCOMPARE(w->SavePagePdf("within.pdf"), QString());
        text = PdfText("within.pdf");
        QVERIFY2(text.contains("Take-off within the utility category"), qPrintable(text));
        QVERIFY(!text.contains("limit 100 lb"));
        VERIFY_PROMPTS(*folder_);
    }

    // Without limits or utility points nothing of them shows, whatever the
    // weights; only fuel above the usable capacity is marked, as on every
    // aircraft, and named in the flight messages, not on a limit line.
    void anAircraftWithoutThemShowsNothing() {
        frmMain* w = Start(false, false);
        QVERIFY(w);
        Retype(WeightBox(w, kBag1Row), "500");
        Retype(WeightBox(w, kFuelRow), "300");
        WeightBox(w, 2)->setFocus();
        QApplication::processEvents();
        QVERIFY(!Shown(w, "lblLimits") && !Shown(w, "lblUtility"));
        QCOMPARE(WeightBox(w, kBag1Row)->toolTip(), QString());
        QCOMPARE(Background(WeightBox(w, kBag1Row)), QColor(Qt::white));
        QCOMPARE(WeightBox(w, kFuelRow)->toolTip(), QString("Limit: 240 lb"));
        QCOMPARE(Background(WeightBox(w, kFuelRow)), kMarked);
        const ReportPage page = w->SheetForReport();
        QVERIFY(page.limitMessages.isEmpty() && page.utilityWords.isEmpty());
        VERIFY_PROMPTS(*folder_);
    }
};

QTEST_MAIN(TestLimitsSheet)
#include "test_limits_sheet.moc"
