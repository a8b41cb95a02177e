// The CG in percent of the mean aerodynamic chord: its text, and where the
// sheet shows it (beside its CG and in the flight table) for an aircraft
// whose handbook gives a MAC, typed with real key events; an aircraft
// without one shows the sheet as before.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/handbook_form.h"
#include "main_window_fixture.h"
#include "test_folder.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <optional>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");

// A transport-category chord: from 517 in to 1706 in.
constexpr double kLemac = 517, kMacLength = 1189;

HandbookForm Mac(double lemac = kLemac, double length = kMacLength) {
    HandbookForm form;
    form.lemac = lemac;
    form.macLength = length;
    return form;
}

// 1000 lb empty at 700 in, cargo at 748 in: 1000 lb of cargo puts the CG at
// 724 in. Fuel at 600 in, Avgas.
AircraftRecord Freighter() {
    AircraftRecord a;
    a.registration = "N724MC";
    a.type = "Freighter";
    a.maxRamp = 4000;
    a.maxTakeOff = 3900;
    a.emptyWeight = 1000;
    a.minCg = 600;
    a.maxCg = 850;
    a.fuel = 200;
    a.stations = {{"Basic Empty Weight", 700}, {"Cargo", 748}, {"Fuel", 600}};
    a.points = {{600, 1000}, {650, 4000}, {850, 4000}};
    return a;
}

QString Cell(const QWidget* w, const char* name, int index) {
    return SheetLabel(w, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index))->text();
}
} // namespace

Q_DECLARE_METATYPE(HandbookForm)
Q_DECLARE_METATYPE(std::optional<HandbookForm>)

class TestMac : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    // The freighter, with the form's MAC row when it has one, and with taxi
    // fuel when given.
    frmMain* Start(const std::optional<HandbookForm>& form, std::optional<double> taxiFuel = {}) {
        folder_->CopyTemplate();
        auto db = Database::Open(kWbPath);
        const qint32 id = AddAircraft(*db, Freighter());
        if (form)
            db->AppendRow(
                "tblHandbookForm",
                {{"AcId", id},
                 {"MomentEntry", form->momentEntry ? 1 : 0},
                 {"MomentGraph", form->momentGraph ? 1 : 0},
                 {"Lemac", form->lemac ? QVariant(*form->lemac) : QVariant()},
                 {"MacLength", form->macLength ? QVariant(*form->macLength) : QVariant()}});
        if (taxiFuel)
            db->AppendRow("tblFlightData",
                          {{"AcId", id}, {"TaxiFuel", *taxiFuel}, {"FuelType", "Avgas"}});
        db.reset();
        return StartBallastra();
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    // Two decimals, halves away from zero on the figure as it reads.
    void percentText_data() {
        QTest::addColumn<double>("cg");
        QTest::addColumn<double>("lemac");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("text");
        // (724 − 517) ÷ 1189 = 17.4096 %.
        QTest::newRow("724 in on the chord from 517 in to 1706 in")
            << 724.0 << kLemac << kMacLength << "17.41 % MAC";
        QTest::newRow("at the leading edge") << 517.0 << kLemac << kMacLength << "0.00 % MAC";
        QTest::newRow("at the trailing edge") << 1706.0 << kLemac << kMacLength << "100.00 % MAC";
        // −17 ÷ 1189 = −1.4298 %.
        QTest::newRow("forward of the chord") << 500.0 << kLemac << kMacLength << "-1.43 % MAC";
        QTest::newRow("a hair forward shows no sign")
            << 516.99995 << kLemac << kMacLength << "0.00 % MAC";
        // 12.345 % is not exactly a double; it rounds as it reads.
        QTest::newRow("a half rounds away from zero") << 12.345 << 0.0 << 100.0 << "12.35 % MAC";
        QTest::newRow("a negative half too") << -12.345 << 0.0 << 100.0 << "-12.35 % MAC";
        // The same chord and CG in centimetres.
        QTest::newRow("metric") << 724 * 2.54 << kLemac * 2.54 << kMacLength * 2.54
                                << "17.41 % MAC";
    }
    void percentText() {
        QFETCH(double, cg);
        QFETCH(double, lemac);
        QFETCH(double, length);
        QFETCH(QString, text);
        QCOMPARE(ShownCgMacText(cg, Mac(lemac, length)), text);
        QCOMPARE(PercentMacText(PercentMac(cg, Mac(lemac, length))), text);
    }

    // Nothing to show: no MAC, or no figure.
    void noPercentText_data() {
        QTest::addColumn<double>("cg");
        QTest::addColumn<HandbookForm>("form");
        QTest::newRow("no MAC") << 724.0 << HandbookForm{};
        HandbookForm lemacOnly;
        lemacOnly.lemac = kLemac;
        QTest::newRow("a LEMAC alone") << 724.0 << lemacOnly;
        QTest::newRow("a chord of no length") << 724.0 << Mac(kLemac, 0);
        QTest::newRow("an overflowed CG") << std::numeric_limits<double>::infinity() << Mac();
    }
    void noPercentText() {
        QFETCH(double, cg);
        QFETCH(HandbookForm, form);
        QCOMPARE(ShownCgMacText(cg, form), QString());
    }

    // Typed into the real sheet: the CG 724.00 in shows 17.41 % MAC under
    // it; without a MAC (or with only the envelope's forms) the label is
    // hidden and the flight table keeps its four columns where they were.
    void sheetShowsTheCgInPercentOfMac_data() {
        QTest::addColumn<std::optional<HandbookForm>>("form");
        QTest::addColumn<QString>("cgMac"); // empty: hidden
        QTest::addColumn<int>("verdictLeft");
        QTest::newRow("LEMAC 517 in, MAC 1189 in")
            << std::optional<HandbookForm>(Mac()) << "17.41 % MAC" << 443;
        QTest::newRow("no MAC: the sheet as before") << std::optional<HandbookForm>() << "" << 351;
        HandbookForm graphOnly;
        graphOnly.momentGraph = true;
        QTest::newRow("the envelope's forms alone")
            << std::optional<HandbookForm>(graphOnly) << "" << 351;
    }
    void sheetShowsTheCgInPercentOfMac() {
        QFETCH(std::optional<HandbookForm>, form);
        QFETCH(QString, cgMac);
        QFETCH(int, verdictLeft);
        frmMain* w = Start(form);
        QVERIFY(w);
        Retype(WeightBox(w, 2), "1000");
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("2000.00 "));
        QCOMPARE(SheetLabel(w, "txtArm")->text(), QString("724.00 "));
        QLabel* label = SheetLabel(w, "lblCgMac");
        QCOMPARE(label->isVisible(), !cgMac.isEmpty());
        QCOMPARE(label->text(), cgMac);
        // Under the CG, right-aligned with it.
        const QLabel* cg = SheetLabel(w, "txtArm");
        QCOMPARE(label->geometry().right(), cg->geometry().right());
        QCOMPARE(label->y(), cg->geometry().bottom() + 1);
        QCOMPARE(SheetLabel(w, "lblFlightHeader(4)")->isVisible(), !cgMac.isEmpty());
        QCOMPARE(SheetLabel(w, "lblFlightHeader(3)")->x(), verdictLeft);
        QCOMPARE(SheetLabel(w, "lblPhaseVerdict(0)")->x(), verdictLeft + 1);
        for (int p = 0; p < 4; ++p)
            QCOMPARE(SheetLabel(w, QString("lblPhaseCgMac(%1)").arg(p))->isVisible(),
                     !cgMac.isEmpty());
        // It follows the CG at every key: the empty aircraft alone is at
        // 700 in, (700 − 517) ÷ 1189 = 15.39 %.
        Retype(WeightBox(w, 2), "0");
        QCOMPARE(SheetLabel(w, "txtArm")->text(), QString("700.00 "));
        QCOMPARE(label->text(), cgMac.isEmpty() ? QString() : QString("15.39 % MAC"));
        VERIFY_PROMPTS(*folder_);
    }

    // Each phase of the flight in %MAC, from its CG as the table shows it:
    // 100 gal of fuel (600 lb) at 600 in, 10 gal of taxi fuel and 50 gal of
    // trip fuel.
    //   zero fuel 2000 lb, 1448000 in-lb: 724.00 in, 207.00 / 11.89 = 17.41 %
    //   ramp 2600 lb, 1808000 in-lb: 695.38 in, 178.38 / 11.89 = 15.00 %
    //   take-off 2540 lb, 1772000 in-lb: 697.64 in, 180.64 / 11.89 = 15.19 %
    //   landing 2240 lb, 1592000 in-lb: 710.71 in, 193.71 / 11.89 = 16.29 %
    void flightTablePerPhase() {
        frmMain* w = Start(Mac(), 10);
        QVERIFY(w);
        Retype(WeightBox(w, 2), "1000");
        Retype(Control<QLineEdit>(w, "txtFuel"), "100");
        TypeInto(Control<QLineEdit>(w, "txtTripFuel"), "50");
        const QStringList cgs{"724.00", "695.38", "697.64", "710.71"};
        const QStringList percents{"17.41 % MAC", "15.00 % MAC", "15.19 % MAC", "16.29 % MAC"};
        for (int p = 0; p < 4; ++p) {
            QCOMPARE(Cell(w, "lblPhaseCG", p), cgs[p]);
            QCOMPARE(Cell(w, "lblPhaseCgMac", p), percents[p]);
        }
        QCOMPARE(Cell(w, "lblFlightHeader", 4), QString(" % MAC"));
        // The sheet's own CG is the ramp's.
        QCOMPARE(SheetLabel(w, "lblCgMac")->text(), QString("15.00 % MAC"));
        const ReportPage page = w->SheetForReport();
        QCOMPARE(page.cgMac, QString("15.00 % MAC"));
        for (int p = 0; p < 4; ++p) QCOMPARE(page.flight[p].cgMac, percents[p]);
        VERIFY_PROMPTS(*folder_);
    }

    // Another aircraft put on the sheet takes its own: the MAC's cells go
    // with the aircraft that had them.
    void anotherAircraftWithoutMac() {
        folder_->CopyTemplate();
        {
            auto db = Database::Open(kWbPath);
            const qint32 id = AddAircraft(*db, Freighter());
            db->AppendRow("tblHandbookForm", {{"AcId", id},
                                              {"MomentEntry", 0},
                                              {"MomentGraph", 0},
                                              {"Lemac", kLemac},
                                              {"MacLength", kMacLength}});
            AircraftRecord plain = Freighter();
            plain.registration = "N700NM";
            AddAircraft(*db, plain);
        }
        frmMain* w = StartBallastra();
        QVERIFY(w);
        Retype(WeightBox(w, 2), "1000");
        QCOMPARE(SheetLabel(w, "lblCgMac")->text(), QString("17.41 % MAC"));
        App().CurrentAircraftId = 2;
        w->FreshStart();
        Retype(WeightBox(w, 2), "1000");
        QCOMPARE(SheetLabel(w, "txtArm")->text(), QString("724.00 "));
        QVERIFY(!SheetLabel(w, "lblCgMac")->isVisible());
        QVERIFY(!SheetLabel(w, "lblFlightHeader(4)")->isVisible());
        QCOMPARE(SheetLabel(w, "lblFlightHeader(3)")->x(), 351);
        QCOMPARE(w->SheetForReport().cgMac, QString());
        VERIFY_PROMPTS(*folder_);
    }
};

QTEST_MAIN(TestMac)
#include "test_mac.moc"
