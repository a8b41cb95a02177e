// The loading sheet: putting an aircraft on it, the default aircraft, the
// computation and the envelope check, menu states and click hints.
#include "aircraft/frm_aircraft.h"
#include "aircraft/frm_load_file.h"
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/loading_computation.h"
#include "calculator/number_text.h"
#include "main_window_fixture.h"
#include "test_folder.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstring>

namespace {
// Relative path of the database that the folder's template supplies; StartWith opens it, adds
// aircraft and closes it before the program starts and opens it itself.
const QString kWbPath = QStringLiteral("Files/wb.mdb");
// The exact wording of the message that a click on an item's description, arm or moment must
// raise, with CR LF line breaks; clickHints compares it character for character, so the program's
// text and this one must change together.
const QString kItemHint = QStringLiteral(
    "If you would like to add, delete, or edit an item, select\r\n\r\nAIRCRAFT / EDIT AIRCRAFT DATA\r\n\r\nfrom the pull down menu,\r\n");
// Same as the item hint, but raised by the fuel label and the fuel capacity label.
const QString kFuelHint = QStringLiteral(
    "If you would like to change FUEL CAPACITY, select\r\n\r\nAIRCRAFT / EDIT AIRCRAFT DATA\r\n\r\nfrom the pull down menu,\r\n");

// The text of a sheet label found by its object name through SheetLabel.
QString Text(const QWidget* w, const QString& name) { return SheetLabel(w, name)->text(); }
// Uses isHidden rather than isVisible, so the answer is whether the widget itself was hidden, even
// while its window is not on screen; the name must belong to an existing child, because
// findChild's result is used directly.
bool Shown(const QWidget* w, const QString& name) { return !w->findChild<QWidget*>(name)->isHidden(); }
// The system's own wording of an error, in the locale the tests run under.
QString SystemErrorText(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

// A second aircraft whose envelope lies forward of the first one's: 1700 lb
// at 32 in is inside it and forward of the first aircraft's limit of 35 in.
AircraftRecord Archer() {
    // Fields left unset keep AircraftRecord's defaults; the empty weight of 1400 is both the first
    // row's weight and the floor that the envelope is closed down to.
    AircraftRecord a;
    a.registration = "N200";
    a.type = "Archer";
    a.maxRamp = 2310;
    a.maxTakeOff = 2300;
    a.emptyWeight = 1400;
    a.minCg = 30;
    a.maxCg = 40;
    a.fuel = 50;
    // Every station sits at 32 in, so any loading of this aircraft has its CG at 32 in: 1400 + 300
    // lb typed gives 1700 lb at 32 in.
    a.stations = {{"Basic Empty Weight", 32}, {"Pilot", 32}, {"Fuel", 32}};
    // Loaded as arms {30, 30, 33, 40, 40} and weights {1400, 1800, 2300, 2300, 1400}: the stored
    // points are closed at both ends down to the empty weight.
    a.points = {{30, 1800}, {33, 2300}, {40, 2300}};
    return a;
}

// Presses a button of the modal window of type W as soon as it shows.
template <class W> void PressWhenShown(const QString& button, std::function<void(W*)> before = {}) {
    // A zero timer fires only once the event loop turns, which happens inside the modal window's
    // own loop after the trigger opens it, so this must be scheduled before the trigger.
    QTimer::singleShot(0, [button, before] {
        // If no modal window of type W is active, nothing is pressed, and the case's later checks
        // fail instead.
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window) return;
        // Runs before the press, for example to select a list entry before OK is clicked.
        if (before) before(window);
        // The template keyword is needed because the type of window depends on W.
        window->template findChild<QPushButton*>(button)->click();
    });
}
} // namespace

// Each slot runs in a fresh TestFolder created by init and handed to FinishCase by cleanup; Qt
// calls cleanup after every slot, including one that fails.
class TestLoadingSheet : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    // Adds the aircraft in the given order; defaultAircraft relies on them getting IDs 1, 2 and 3
    // in that order from the template.
    frmMain* StartWith(const QVector<AircraftRecord>& aircraft) {
        folder_->CopyTemplate();
        auto db = Database::Open(kWbPath);
        for (const AircraftRecord& a : aircraft) AddAircraft(*db, a);
        // The handle is released before StartBallastra, so the program opens the database on its
        // own.
        db.reset();
        return StartBallastra();
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    // Worked example: 1500 at 39.1, 340 at 37, 240 at 48.
    void workedExampleTypedIntoTheSheet() {
        // The default aircraft: 1500 lb empty at 39.1 in, row 2 at 37 in and row 5 at 48 in.
        frmMain* w = StartWith({AircraftRecord{}});
        QVERIFY(w);
        TypeInto(WeightBox(w, 2), "340");
        TypeInto(WeightBox(w, 5), "240");
        // 1500 × 39.1 = 58650; moments are shown to two decimals with a trailing blank.
        QCOMPARE(Text(w, "lblMoment(1)"), QString("58650.00 "));
        QCOMPARE(Text(w, "lblMoment(2)"), QString("12580.00 "));
        // Row 3 has no weight typed, so its moment label stays empty rather than showing zero.
        QCOMPARE(Text(w, "lblMoment(3)"), QString());
        // 240 × 48 = 11520.
        QCOMPARE(Text(w, "lblMoment(5)"), QString("11520.00 "));
        QCOMPARE(Text(w, "txtWeight"), QString("2080.00 "));
        QCOMPARE(Text(w, "txtMoment"), QString("82750.00 "));
        // 82750 / 2080 = 39.783…, shown as 39.78.
        QCOMPARE(Text(w, "txtArm"), QString("39.78 "));
        VERIFY_PROMPTS(*folder_);
    }

    void computationEdgeCases_data() {
        // Each row gets the description " Station" and the moment text "old", which is overwritten
        // because the description is present.
        QTest::addColumn<QStringList>("weights"); // rows 1..3, arms 40, 10, 0
        QTest::addColumn<QStringList>("moments");
        QTest::addColumn<QString>("totalWeight");
        QTest::addColumn<QString>("totalMoment");
        QTest::addColumn<QString>("cg"); // "keep" when the CG text stays
        // With a total weight of zero no CG is computed, so cg is empty and the caller keeps its
        // old CG text; zero totals show as ".00 " with no leading zero.
        QTest::newRow("all empty") << QStringList{"", "", ""} << QStringList{"", "", ""} << ".00 " << ".00 " << "keep";
        // Only the leading number of the text is read: "12abc" is 12, and 12 × 40 = 480.
        QTest::newRow("number then letters") << QStringList{"12abc", "", ""} << QStringList{"480.00 ", "", ""} << "12.00 " << "480.00 " << "40.00 ";
        // A negative weight is taken as it stands: 10 × 40 − 5 × 10 = 350 over 5 lb gives a CG of
        // 70.
        QTest::newRow("negative weight") << QStringList{"10", "-5", ""} << QStringList{"400.00 ", "-50.00 ", ""} << "5.00 " << "350.00 " << "70.00 ";
        // At arm 0 the weight counts in the total but no moment is shown: 400 over 20 lb gives a
        // CG of 20.
        QTest::newRow("zero arm counts weight, no moment") << QStringList{"10", "", "10"} << QStringList{"400.00 ", "", ""} << "20.00 " << "400.00 " << "20.00 ";
    }
    void computationEdgeCases() {
        QFETCH(QStringList, weights);
        QFETCH(QStringList, moments);
        QFETCH(QString, totalWeight);
        QFETCH(QString, totalMoment);
        QFETCH(QString, cg);
        // The arm texts carry a trailing blank, as the sheet's arm labels do.
        const QString arms[3] = {"40 ", "10 ", "0 "};
        QVector<SheetRowTexts> rows;
        for (int i = 0; i < 3; ++i) rows.push_back({" Station", weights[i], arms[i], "old"});
        const LoadingTexts out = ComputeLoading(rows);
        QCOMPARE(QStringList(out.moments.begin(), out.moments.end()), moments);
        QCOMPARE(out.totalWeight, totalWeight);
        QCOMPARE(out.totalMoment, totalMoment);
        // value_or maps "no CG computed" to the data's "keep".
        QCOMPARE(out.cg.value_or("keep"), cg);
    }

    // The third row's description is only a blank, so it counts as having none: its moment label
    // keeps "kept", and that text adds no number to the total. The 7 × 1 moment would otherwise
    // make the total 7.02.
    void totalMomentIsTheSumOfShownMoments() {
        // Two moments of 0.005 each show as .01; the total is their sum .02.
        const LoadingTexts out = ComputeLoading({{" A", "0.005", "1 ", ""}, {" B", "0.005", "1 ", ""},
                                                 {" ", "7", "1 ", "kept"}});
        QCOMPARE(out.moments[0], QString(".01 "));
        QCOMPARE(out.totalMoment, QString(".02 "));
        QCOMPARE(out.moments[2], QString("kept")); // no description: moment label untouched
    }

    // The figures kept by a row's texts follow a change of any of them: a
    // sheet computed through the memo after the change is the sheet
    // computed afresh.
    void rowMemoFollowsEachText_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text"); // which of the row's texts changes
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("moment");      // the row's moment afterwards
        QTest::addColumn<QString>("totalMoment"); // before: 450.00
        QTest::addColumn<QString>("cg");          // before: 20.45
        // Starting point: A 10 × 40 = 400, B 5 × 10 = 50, total 450; the weight of 22 also counts
        // the description-less row's 7, so the CG is 450 / 22 = 20.45. Weight 12 gives 480 + 50 =
        // 530 over 24 = 22.08.
        QTest::newRow("weight") << 0 << "weight" << "12" << "480.00 " << "530.00 " << "22.08 ";
        // 41 × 10 = 410; 410 + 50 = 460 over 22 = 20.91.
        QTest::newRow("arm") << 0 << "arm" << "41 " << "410.00 " << "460.00 " << "20.91 ";
        // Once the second row has a description, its 7 × 1 = 7 is computed and counted: 457 / 22 =
        // 20.77.
        QTest::newRow("a description given")
            << 1 << "description" << " C" << "7.00 " << "457.00 " << "20.77 ";
        // Without a description the first row's label keeps "old" and adds nothing, yet its weight
        // still counts: 50 / 22 = 2.27.
        QTest::newRow("the description taken away")
            << 0 << "description" << " " << "old" << "50.00 " << "2.27 ";
        // A description-less row's shown moment text is summed as it stands: 450 + 3 = 453 over 22
        // = 20.59.
        QTest::newRow("the shown moment of a row without description")
            << 1 << "moment" << "3.00 " << "3.00 " << "453.00 " << "20.59 ";
    }
    void rowMemoFollowsEachText() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, moment);
        QFETCH(QString, totalMoment);
        QFETCH(QString, cg);
        QVector<SheetRowTexts> rows{
            {" A", "10", "40 ", "old"}, {" ", "7", "1 ", "kept"}, {" B", "5", "10 ", ""}};
        // The memo keeps figures between calls; the first call below fills it.
        LoadingRowMemo memo;
        const LoadingTexts before = ComputeLoading(rows, &memo);
        QCOMPARE(before.totalMoment, QString("450.00 "));
        QCOMPARE(before.cg.value_or("keep"), QString("20.45 "));
        // A reference, so the assignment through the conditional changes the row inside the
        // vector.
        SheetRowTexts& changed = rows[row];
        (text == "weight" ? changed.weight
         : text == "arm"  ? changed.arm
         : text == "description" ? changed.description
                                 : changed.moment) = value;
        // Computed through the memo filled before the change; the memo must notice whichever text
        // changed.
        const LoadingTexts out = ComputeLoading(rows, &memo);
        QCOMPARE(out.moments[row], moment);
        QCOMPARE(out.totalMoment, totalMoment);
        QCOMPARE(out.cg.value_or("keep"), cg);
        // The same rows computed without a memo; every figure must match the memo's result.
        const LoadingTexts afresh = ComputeLoading(rows);
        QCOMPARE(out.moments, afresh.moments);
        QCOMPARE(out.totalWeight, afresh.totalWeight);
        QCOMPARE(out.totalMoment, afresh.totalMoment);
        QCOMPARE(out.cg, afresh.cg);
    }

    // The envelope table: each case is an aircraft whose stations all sit at
    // the CG arm, so the typed weight gives exactly the CG and weight shown.
    void envelopeCheck_data() {
        // The default aircraft has an empty weight of 1500 and a maximum take-off weight of 2450,
        // so a load of 600 gives 2100 lb.
        QTest::addColumn<double>("cg");
        QTest::addColumn<QString>("load"); // typed on row 2; the empty weight is 1500
        QTest::addColumn<bool>("cgWarning");
        QTest::addColumn<bool>("weightWarning");
        QTest::newRow("36, 2100: above the slope") << 36.0 << "600" << true << false;
        QTest::newRow("36, 2050: under the slope") << 36.0 << "550" << false << false;
        QTest::newRow("40, 2400: flat top") << 40.0 << "900" << false << false;
        // The vertical edge at 35 in joins two points of equal arm and is not used as an interval;
        // 35 in is judged by the rising edge that starts there.
        QTest::newRow("35, 1600: equal-arm interval skipped") << 35.0 << "100" << false << false;
        QTest::newRow("47.3, 2000: right end is outside") << 47.3 << "500" << true << false;
        QTest::newRow("34, 1800: forward of the envelope") << 34.0 << "300" << true << false;
        QTest::newRow("40, 2500: over max take-off and above the envelope") << 40.0 << "1000" << true << true;
        // Exactly 2450 lb is not a weight warning, and the flat top of the envelope counts as
        // inside.
        QTest::newRow("40, 2450.00 equals max take-off") << 40.0 << "950" << false << false;
    }
    void envelopeCheck() {
        QFETCH(double, cg);
        QFETCH(QString, load);
        QFETCH(bool, cgWarning);
        QFETCH(bool, weightWarning);
        AircraftRecord a;
        // Both stations sit at the case's CG, so whatever load is typed, the CG shown is exactly
        // cg.
        a.stations = {{"Basic Empty Weight", cg}, {"Load", cg}};
        frmMain* w = StartWith({a});
        TypeInto(WeightBox(w, 2), load);
        // LeadingNumber reads "36.00 " as 36, so the CG is compared as a number.
        QCOMPARE(LeadingNumber(Text(w, "txtArm")), cg);
        QCOMPARE(Shown(w, "lblCG"), cgWarning);
        QCOMPARE(Shown(w, "lblWarning"), weightWarning);
        // The warning texts are compared exactly, including their padding blanks.
        if (cgWarning) QCOMPARE(Text(w, "lblCG"), QString("  CG is out of limits !!!  "));
        if (weightWarning) QCOMPARE(Text(w, "lblWarning"), QString("Max Take Off Weight Exceeded"));
    }

    // Above the maximum take-off weight the CG is judged all the same, in both
    // directions, and the printed page carries both verdicts.
    void overweightAlsoJudgesTheCg() {
        AircraftRecord a;
        // The rising edge runs from 35 in to 38.5 in, and between 38.5 in and 47.3 in the envelope
        // allows 2600 lb.
        a.points = {{35.0, 1950}, {38.5, 2600}, {47.3, 2600}}; // allows more than the 2450 take-off weight
        // Empty weight 1500 lb at 40 in; rows 2 and 3 sit aft and forward of it.
        a.stations = {{"Basic Empty Weight", 40}, {"Aft", 46}, {"Forward", 30}};
        frmMain* w = StartWith({a});
        auto verdicts = [w] {
            const ReportPage page = w->SheetForReport();
            // Order: the weight label shown, the CG label shown, then the printed page's weight
            // and CG flags.
            return QVector<bool>{Shown(w, "lblWarning"), Shown(w, "lblCG"), page.weightWarning, page.cgWarning};
        };
        QCOMPARE(verdicts(), QVector<bool>({false, false, false, false})); // 1500 at 40
        // Moment 1500 × 40 + 1000 × 46 = 106000; over 2500 lb this gives 42.40 in, under the 2600
        // lb top, so only the weight warning shows.
        Retype(WeightBox(w, 2), "1000"); // 2500 at 42.40: under the envelope's 2600
        QCOMPARE(Text(w, "txtArm"), QString("42.40 "));
        QCOMPARE(verdicts(), QVector<bool>({true, false, true, false}));
        // Moment 106000 + 1000 × 30 = 136000; over 3500 lb this gives 38.86 in, and 3500 lb is
        // above the envelope there.
        Retype(WeightBox(w, 3), "1000"); // 3500 at 38.86: above it
        QCOMPARE(verdicts(), QVector<bool>({true, true, true, true}));
        QCOMPARE(Text(w, "lblWarning"), QString("Max Take Off Weight Exceeded"));
        QCOMPARE(Text(w, "lblCG"), QString("  CG is out of limits !!!  "));
        Retype(WeightBox(w, 3), ""); // back to 2500 at 42.40
        QCOMPARE(verdicts(), QVector<bool>({true, false, true, false}));
        Retype(WeightBox(w, 2), ""); // back under: both hidden
        QCOMPARE(verdicts(), QVector<bool>({false, false, false, false}));
    }

    // However the second aircraft comes onto the sheet, it is drawn and
    // judged with its own envelope.
    void sheetUsesTheEnvelopeOfTheAircraftItShows_data() {
        QTest::addColumn<QString>("flow");
        // A null array means no default file is written. " 2 \r\n" makes start-up show the second
        // aircraft, which the delete and edit flows need to have on the sheet.
        QTest::addColumn<QByteArray>("defaultFile"); // which aircraft start-up shows
        QTest::newRow("Load Stored Aircraft") << "load" << QByteArray();
        QTest::newRow("Delete This Aircraft, No") << "delete no" << QByteArray(" 2 \r\n");
        QTest::newRow("Delete This Aircraft, Yes") << "delete yes" << QByteArray();
        QTest::newRow("Edit Aircraft Data, Cancel") << "edit cancel" << QByteArray(" 2 \r\n");
        QTest::newRow("Edit Aircraft Data, Save") << "edit save" << QByteArray(" 2 \r\n");
    }
    void sheetUsesTheEnvelopeOfTheAircraftItShows() {
        QFETCH(QString, flow);
        QFETCH(QByteArray, defaultFile);
        // isNull separates "no file" from an empty file.
        if (!defaultFile.isNull()) folder_->WriteFile("Files/default.ini", defaultFile);
        frmMain* w = StartWith({AircraftRecord{}, Archer()});
        QVERIFY(w);
        if (flow == "load") {
            // The picker's OK is pressed after the second aircraft's entry has been selected.
            PressWhenShown<frmLoadFile>("cmdOK", [](frmLoadFile* picker) {
                picker->List()->setCurrentItem(picker->List()->findItems("N200 Archer", Qt::MatchExactly).value(0));
            });
            Control<QAction>(w, "mnuLoadAircraft")->trigger();
        } else if (flow.startsWith("delete")) {
            // Answering Yes deletes the first aircraft shown at start-up; answering No keeps the
            // second aircraft, which start-up already showed.
            const bool yes = flow == "delete yes";
            folder_->prompts.ExpectMessage("Delete " + w->windowTitle() + "?", kAppTitle, PromptIcon::Question,
                                           PromptButtons::YesNo, yes ? PromptAnswer::Yes : PromptAnswer::No, 1);
            Control<QAction>(w, "mnuDeleteAircraft")->trigger();
        } else {
            PressWhenShown<frmAircraft>(flow == "edit save" ? "cmdSave" : "cmdCancel");
            Control<QAction>(w, "mnuEditAircraftData")->trigger();
        }
        VERIFY_PROMPTS(*folder_);
        // The title is the registration and the type.
        QCOMPARE(w->windowTitle(), QString("N200 Archer"));
        TypeInto(WeightBox(w, 2), "300");
        // 1400 + 300 = 1700 lb, with every station at 32 in.
        QCOMPARE(Text(w, "txtWeight"), QString("1700.00 "));
        QCOMPARE(Text(w, "txtArm"), QString("32.00 "));
        QCOMPARE(App().EnvelopeArms, QVector<double>({30, 30, 33, 40, 40}));
        QCOMPARE(App().EnvelopeWeights, QVector<double>({1400, 1800, 2300, 2300, 1400}));
        QVERIFY(!Shown(w, "lblCG"));
        QVERIFY(!Shown(w, "lblWarning"));
        QVERIFY(!w->SheetForReport().cgWarning); // nor on the printed page
        // Between (30, 1800) and (33, 2300), the envelope at 32 in allows 1800 + 500 × 2/3 ≈ 2133
        // lb, so 2200 lb is out of the CG limits while still under the 2300 lb maximum take-off
        // weight.
        TypeInto(WeightBox(w, 3), "500"); // 2200 lb at 32 in: above the slope
        QVERIFY(!Shown(w, "lblWarning"));
        QVERIFY(Shown(w, "lblCG"));
    }

    void envelopeIsBuiltFromTheDatabase() {
        folder_->CopyTemplate();
        auto db = Database::Open(kWbPath);
        AircraftRecord a;
        // LoadEnvelope orders the points by arm, as the result below shows.
        a.points = {{47.3, 2450}, {35.0, 1950}, {38.5, 2450}}; // stored out of order
        const qint32 id = AddAircraft(*db, a);
        AircraftRecord bare;
        bare.points = {};
        const qint32 noPoints = AddAircraft(*db, bare);
        // LoadEnvelope and GetBasicEmptyWeight read through App().AppDatabase, so the handle is
        // moved there instead of starting the program.
        App().AppDatabase = std::move(db);

        App().CurrentAircraftId = id;
        LoadEnvelope();
        QCOMPARE(App().EnvelopeArms, QVector<double>({35.0, 35.0, 38.5, 47.3, 47.3}));
        // The polyline is closed at 1500, the empty weight, at both the first and the last arm.
        QCOMPARE(App().EnvelopeWeights, QVector<double>({1500, 1950, 2450, 2450, 1500}));
        QCOMPARE(App().GraphMinArm, 35.0);
        QCOMPARE(App().GraphMaxArm, 47.3);
        QCOMPARE(App().GraphMinWeight, 1500.0);
        QCOMPARE(App().GraphMaxWeight, 2450.0);
        // 47.3 − 35 is not exactly 12.3 in binary floating point, hence the fuzzy compare; the
        // weight range is 2450 − 1500 = 950.
        QVERIFY(qFuzzyCompare(App().GraphArmRange, 12.3));
        QCOMPARE(App().GraphWeightRange, 950.0);

        // With no stored points only two arms remain, equal to the extents left by the previous
        // load.
        App().CurrentAircraftId = noPoints; // a flat line at the empty weight
        LoadEnvelope();
        QCOMPARE(App().EnvelopeArms, QVector<double>({35.0, 47.3}));
        // The flat line allows nothing above the empty weight, so 1501 lb at 40 in is outside.
        QCOMPARE(JudgeEnvelope(40, 1501, 2450, App().EnvelopeArms, App().EnvelopeWeights).cgOutside, true);

        // For an aircraft that does not exist, the envelope becomes two zero points, the graph
        // extents stay as they were, and the empty weight reads as 0.
        App().CurrentAircraftId = 999; // missing: two zero points, extents kept
        LoadEnvelope();
        QCOMPARE(App().EnvelopeArms, QVector<double>({0.0, 0.0}));
        QCOMPARE(App().GraphMinArm, 35.0);
        QCOMPARE(GetBasicEmptyWeight(999), 0.0f);
    }

    void envelopeEdgeCases() {
        // The stored arm of 0 at the fourth point cuts off the rest of the polyline.
        const QVector<double> arms = {35.0, 35.0, 38.5, 0.0, 47.3};
        const QVector<double> weights = {1500, 1950, 2450, 2600, 1500};
        // A stored arm of 0 ends the polyline: nothing beyond 38.5 is inside.
        QCOMPARE(EnvelopeMaxWeightAt(40.0, arms, weights), 0.0);
        // The first arm of an increasing interval is inside.
        QCOMPARE(EnvelopeMaxWeightAt(35.0, arms, weights), 1950.0);
        // At 1950 lb, exactly on the rising edge's first point, the CG is not outside.
        QVERIFY(!JudgeEnvelope(35.0, 1950, 2450, arms, weights).cgOutside);
    }

    void aircraftIsPutOnTheSheet() {
        AircraftRecord a;
        // At one decimal, 1234.25 is shown as 1234.2, and 2457.56 below as 2457.6.
        a.emptyWeight = 1234.25; // an exact half: to even
        a.maxRamp = 2457.56;
        // 38.75 is shown as 38.8: a half rounds to the even digit.
        a.fuel = 38.75;
        a.stations = {{"Basic Empty Weight", 39.15}, {"Front Seats", 37}, {"Main fuel", 48}, {"Aux FUEL tank", 50.25}};
        frmMain* w = StartWith({a});
        QCOMPARE(w->windowTitle(), QString("N12345 Cessna 172N"));
        QCOMPARE(WeightBox(w, 1)->text(), QString("1234.2"));
        QStringList values;
        for (int i = 0; i < 5; ++i) values << Text(w, QStringLiteral("Label(%1)").arg(i));
        // In order: registration, type, maximum ramp weight, maximum take-off weight (left at its
        // 2450 default) and fuel capacity.
        QCOMPARE(values, QStringList({"N12345", "Cessna 172N", "2457.6", "2450", "38.8"}));
        QCOMPARE(Text(w, "lblDesc(2)"), QString(" Front Seats"));
        // Arm labels use one decimal and a trailing blank: 39.15 becomes 39.2, and 50.25 becomes
        // 50.2 by half to even.
        QCOMPARE(Text(w, "lblArm(1)"), QString("39.2 "));
        QCOMPARE(Text(w, "lblArm(4)"), QString("50.2 "));
        QCOMPARE(SheetLabel(w, "lblArm(2)")->property("Tag").toString(), QString("2 "));
        // Both fuel stations carry the unit; the later one is the fuel row.
        QCOMPARE(Text(w, "lblDesc(3)"), QString(" Main fuel (lbs)"));
        // A station counts as fuel whatever the case of "fuel" in its name; each such row gets the
        // unit, and the last one becomes FuelRow.
        QCOMPARE(Text(w, "lblDesc(4)"), QString(" Aux FUEL tank (lbs)"));
        QCOMPARE(w->FuelRow, qint16(4));
        // The fuel box and its label show only because the sheet has a fuel row; ClearAll hides
        // them again.
        QVERIFY(Shown(w, "txtFuel"));
        QVERIFY(Shown(w, "lblFuel"));
        QVERIFY(!w->Loading);
        QVERIFY(!w->WeightsChanged);
        // After loading, the current row is 2, the first row after the empty weight.
        QCOMPARE(w->CurrentRow, qint16(2));
        VERIFY_PROMPTS(*folder_);
    }

    void vanishedAircraftLoadsNothing() {
        frmMain* w = StartWith({AircraftRecord{}});
        // Stations are stored for ID 42, but no aircraft with that ID exists.
        App().AppDatabase->AppendRow("tblArms", {{"AcId", 42}, {"Description", "Orphan"}, {"Arm", 1.0}});
        App().CurrentAircraftId = 42;
        w->FreshStart();
        // FreshStart gives up the missing aircraft, leaving ID 0, an empty sheet and the default
        // title.
        QCOMPARE(App().CurrentAircraftId, 0);
        QVERIFY(Text(w, "lblDesc(1)").isEmpty());
        QCOMPARE(w->windowTitle(), QString("Weight and Balance ZAL"));
    }

    void metricSheetShowsMetricUnits() {
        // An empty Metric.ini is enough to start in kilograms and centimetres.
        folder_->WriteFile("Files/Metric.ini", "");
        frmMain* w = StartWith({AircraftRecord{}});
        QCOMPARE(Text(w, "lblDesc(5)"), QString(" Fuel (kg)"));
        QCOMPARE(Text(w, "lblArm(0)"), QString(" Arm (cm)"));
        QCOMPARE(Text(w, "lblW"), QString(" Weight (kg)"));
        // The & marks the label's keyboard mnemonic.
        QCOMPARE(Text(w, "lblFuel"), QString("&Liters Fuel:"));
    }

    void onlyNineteenStationsFitTheSheet() {
        AircraftRecord a;
        a.stations.clear();
        // Twenty stations at arms 1 to 20, one more than the sheet's 19 rows.
        for (int i = 1; i <= 20; ++i) a.stations.push_back({QStringLiteral("Station %1").arg(i), double(i)});
        frmMain* w = StartWith({a});
        QCOMPARE(Text(w, "lblDesc(19)"), QString(" Station 19"));
        TypeInto(WeightBox(w, 19), "10");
        QCOMPARE(Text(w, "txtWeight"), QString("1510.00 "));
        // The twentieth station gets no row, so nothing can be typed for it.
        QCOMPARE(Text(w, "txtMoment"), QString("1690.00 ")); // 1500 × 1 + 10 × 19; station 20 has no row
    }

    void defaultAircraft_data() {
        QTest::addColumn<QByteArray>("fileContent"); // null: no file
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("fileKept");
        QTest::newRow("no default file: lowest ID") << QByteArray() << 1 << false;
        QTest::newRow("default names the second") << QByteArray(" 2 \r\n") << 2 << true;
        // ID 7 does not exist, so the lowest ID is loaded and the file is removed; in every other
        // fallback the file is kept.
        QTest::newRow("default names a deleted aircraft") << QByteArray(" 7 \r\n") << 1 << false;
        QTest::newRow("empty file") << QByteArray("") << 1 << true;
        QTest::newRow("letters") << QByteArray("abc\r\n") << 1 << true;
        QTest::newRow("blanks and line breaks around") << QByteArray("\r\n   3   \r\n") << 3 << true;
        // Commas, tabs and blanks before the number are skipped, and only the first number, 2, is
        // used.
        QTest::newRow("commas and tabs around") << QByteArray(",\t, 2,3\r\n") << 2 << true;
        // A number followed directly by letters is rejected as a whole, not read as 2.
        QTest::newRow("a number run into letters") << QByteArray("2x 3\r\n") << 1 << true;
        // A number with decimals or an exponent is accepted if its value is whole.
        QTest::newRow("a number with decimals") << QByteArray(" 2.0 ") << 2 << true;
        QTest::newRow("an exponent") << QByteArray("3e0\r\n") << 3 << true;
        QTest::newRow("not a whole number") << QByteArray(" 2.5 \r\n") << 1 << true;
        // 4294967298 is 2^32 + 2; cut to 32 bits it would name ID 2, but it is rejected and the
        // lowest ID is loaded.
        QTest::newRow("beyond any ID") << QByteArray("4294967298\r\n") << 1 << true;
    }
    void defaultAircraft() {
        QFETCH(QByteArray, fileContent);
        QFETCH(int, loaded);
        QFETCH(bool, fileKept);
        if (!fileContent.isNull()) folder_->WriteFile("Files/default.ini", fileContent);
        AircraftRecord a, b, c;
        b.registration = "N2";
        c.registration = "N3";
        frmMain* w = StartWith({a, b, c});
        QCOMPARE(App().CurrentAircraftId, loaded);
        // The registrations follow the IDs 1 to 3, hence loaded − 1 as the index.
        QCOMPARE(Text(w, "Label(0)"), QList<QString>({"N12345", "N2", "N3"})[loaded - 1]);
        QCOMPARE(QFile::exists("Files/default.ini"), fileKept);
        VERIFY_PROMPTS(*folder_);
    }

    void unreadableDefaultFileFallsBackToTheLowestId() {
        // A folder under the file's name makes reading fail without any file content.
        QDir("Files").mkdir("default.ini"); // cannot be read as a file
        AircraftRecord a, b;
        b.registration = "N2";
        StartWith({a, b});
        QCOMPARE(App().CurrentAircraftId, 1);
        // The fallback does not remove the folder.
        QVERIFY(QFileInfo("Files/default.ini").isDir()); // left in place
    }

    void setAsDefaultWritesTheFile() {
        AircraftRecord a, b;
        b.registration = "N2";
        frmMain* w = StartWith({a, b});
        App().CurrentAircraftId = 2;
        w->FreshStart();
        folder_->prompts.ExpectMessage("N2 Cessna 172N will be loaded be default at program startup",
                                       "Default Aircraft Defined", PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuDefault")->trigger();
        // The file is written in the same " n \r\n" form that start-up reads back.
        QCOMPARE(folder_->ReadFile("Files/default.ini"), QByteArray(" 2 \r\n"));
        // The icon is also checked against the last prompt actually seen.
        QCOMPARE(folder_->prompts.SeenPrompts().back().icon, PromptIcon::Information);
        VERIFY_PROMPTS(*folder_);
    }

    void setAsDefaultReportsAFailedWrite() {
        frmMain* w = StartWith({AircraftRecord{}});
        // Made after start-up, so only the write hits the folder.
        QDir("Files").mkdir("default.ini"); // a folder in the file's place
        folder_->prompts.ExpectMessage(
            "The default aircraft could not be saved in Files\\default.ini: " + SystemErrorText(EISDIR),
            kAppTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        Control<QAction>(w, "mnuDefault")->trigger();
        VERIFY_PROMPTS(*folder_);
    }

    void clearAllEmptiesTheSheet() {
        frmMain* w = StartWith({AircraftRecord{}});
        TypeInto(WeightBox(w, 2), "300");
        TypeInto(Control<QLineEdit>(w, "txtFuel"), "10");
        QVERIFY(!Text(w, "lblMoment(2)").isEmpty() && !Text(w, "Label(0)").isEmpty());
        // ClearAll must undo both the aircraft and what was typed in.
        w->ClearAll();
        QCOMPARE(w->windowTitle(), QString("Weight and Balance ZAL"));
        for (int i = 1; i <= 19; ++i) {
            QCOMPARE(WeightBox(w, i)->text(), QString());
            QCOMPARE(Text(w, QStringLiteral("lblDesc(%1)").arg(i)), QString());
            QCOMPARE(Text(w, QStringLiteral("lblArm(%1)").arg(i)), QString());
            QCOMPARE(SheetLabel(w, QStringLiteral("lblArm(%1)").arg(i))->property("Tag").toString(), QString());
            QCOMPARE(Text(w, QStringLiteral("lblMoment(%1)").arg(i)), QString());
        }
        for (int i = 0; i < 5; ++i) QCOMPARE(Text(w, QStringLiteral("Label(%1)").arg(i)), QString());
        for (const char* total : {"txtWeight", "txtArm", "txtMoment"}) QCOMPARE(Text(w, total), QString());
        QCOMPARE(Control<QLineEdit>(w, "txtFuel")->text(), QString());
        QVERIFY(!Shown(w, "txtFuel") && !Shown(w, "lblFuel") && !Shown(w, "lblCG") && !Shown(w, "lblWarning"));
        QCOMPARE(Control<QComboBox>(w, "cboConfigs")->count(), 0);
        // After clearing, the current row is 1, there is no fuel row, and the envelope is two zero
        // points.
        QCOMPARE(w->CurrentRow, qint16(1));
        QCOMPARE(w->FuelRow, qint16(0));
        QVERIFY(!w->WeightsChanged);
        QCOMPARE(App().EnvelopeArms, QVector<double>({0.0, 0.0}));
        QCOMPARE(App().EnvelopeWeights, QVector<double>({0.0, 0.0}));
    }

    // Every entry each state word sets, and nothing else.
    void menuStatusWords_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("entries");
        const QStringList planeEntries = {"mnuConfigDummy", "mnuDeleteAircraft", "mnuEditAircraftData",
                                          "mnuLoadAircraft", "mnuDefault", "mnuEditGraph", "mnuAssistant"};
        const QStringList configEntries = {"mnuSaveConfig", "mnuDeleteConfig", "mnuRenameConfig"};
        // State words are trimmed and compared without regard to case.
        QTest::newRow("NO PLANES, trimmed and in any case") << "  no planes " << false << planeEntries;
        QTest::newRow("PLANES") << "PLANES" << true << planeEntries;
        QTest::newRow("NO CONFIGS") << "NO CONFIGS" << false << configEntries;
        QTest::newRow("HAS CONFIGS") << "has configs" << true << configEntries;
    }
    void menuStatusWords() {
        QFETCH(QString, word);
        QFETCH(bool, enabled);
        QFETCH(QStringList, entries);
        frmMain* w = StartWith({AircraftRecord{}});
        auto* configs = Control<QComboBox>(w, "cboConfigs");
        // The item with data 7 must survive every word except NO CONFIGS.
        configs->addItem("Kept unless NO CONFIGS", 7);
        // Start from the opposite state so that each entry has to change.
        for (QAction* a : w->findChildren<QAction*>()) a->setEnabled(!enabled);
        for (QMenu* m : w->findChildren<QMenu*>()) m->setEnabled(!enabled);
        // PLANES must make the weight boxes editable and NO PLANES must make them read-only, so
        // the box also starts in the opposite state.
        WeightBox(w, 2)->setReadOnly(enabled);
        QMap<QString, bool> before;
        for (QAction* a : w->findChildren<QAction*>())
            if (!a->objectName().isEmpty()) before[a->objectName()] = a->isEnabled();
        w->MenuStatus(word);
        for (const QString& name : entries) {
            // Some entries are menus and others are actions; when no menu has the name, the action
            // is looked up instead.
            QWidget* menu = Control<QMenu>(w, name);
            const bool now = menu ? menu->isEnabled() : Control<QAction>(w, name)->isEnabled();
            QVERIFY2(now == enabled, qPrintable(name));
        }
        for (QAction* a : w->findChildren<QAction*>()) // the others keep their state
            if (!a->objectName().isEmpty() && !entries.contains(a->objectName()))
                QVERIFY2(a->isEnabled() == before[a->objectName()], qPrintable(a->objectName()));
        const bool planeWord = entries.contains("mnuEditGraph");
        if (planeWord) QCOMPARE(WeightBox(w, 2)->isReadOnly(), !enabled);
        // Computed with the same trimming and upper-casing the word was given.
        const bool emptied = word.trimmed().toUpper() == "NO CONFIGS";
        if (emptied)
            QCOMPARE(configs->count(), 0);
        else
            QVERIFY(configs->findText("Kept unless NO CONFIGS") >= 0);
    }

    void unknownStateWordChangesNothing_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("EDIT") << "EDIT";
        QTest::newRow("empty") << "";
        QTest::newRow("PLANE") << "PLANE";
        // Matching is exact apart from the outer blanks: an inner double blank, a singular or a
        // missing letter is not a word.
        QTest::newRow("two blanks inside") << "NO  PLANES";
        QTest::newRow("HAS CONFIG") << "HAS CONFIG";
    }
    void unknownStateWordChangesNothing() {
        QFETCH(QString, word);
        frmMain* w = StartWith({AircraftRecord{}});
        // A mixed state: the aircraft entries off, the configuration entries on.
        w->MenuStatus("NO PLANES");
        w->MenuStatus("HAS CONFIGS");
        Control<QComboBox>(w, "cboConfigs")->addItem("Kept", 7);
        // A snapshot of every action's enabled, checked and visible state, every menu, each weight
        // box's read-only flag and the list of configurations.
        auto state = [w] {
            QStringList lines;
            for (const QAction* a : w->findChildren<QAction*>())
                lines << QStringLiteral("action %1 enabled %2 checked %3 visible %4")
                             .arg(a->objectName()).arg(a->isEnabled()).arg(a->isChecked()).arg(a->isVisible());
            for (const QMenu* m : w->findChildren<QMenu*>())
                lines << QStringLiteral("menu %1 enabled %2").arg(m->objectName()).arg(m->isEnabled());
            for (int i = 1; i <= 19; ++i)
                lines << QStringLiteral("weight %1 read-only %2").arg(i).arg(WeightBox(w, i)->isReadOnly());
            const auto* configs = Control<QComboBox>(w, "cboConfigs");
            for (int i = 0; i < configs->count(); ++i)
                lines << "config " + configs->itemText(i) + " " + configs->itemData(i).toString();
            return lines;
        };
        const QStringList before = state();
        // These confirm that the mixed state was reached, so an unchanged snapshot cannot pass by
        // accident.
        QVERIFY(before.contains("action mnuLoadAircraft enabled 0 checked 0 visible 1"));
        QVERIFY(before.contains("action mnuSaveConfig enabled 1 checked 0 visible 1"));
        // The units entry is checked and is not touched by any state word.
        QVERIFY(before.contains("action mnuEnglish enabled 1 checked 1 visible 1"));
        QVERIFY(before.contains("weight 2 read-only 1"));
        w->MenuStatus(word);
        QCOMPARE(state(), before);
    }

    // Where the sheet's controls stand, in twips (15 to a pixel).
    void controlsStandAtTheirTwips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("twips");
        QTest::newRow("fuel label") << "lblFuel" << QPoint(555, 6870);
        QTest::newRow("fuel box") << "txtFuel" << QPoint(1515, 6825);
        QTest::newRow("full tanks") << "cmdFullFuel" << QPoint(810, 7275);
        QTest::newRow("moment header") << "lblMoment(0)" << QPoint(5265, 780);
        QTest::newRow("edit graph") << "cmdEditGraph" << QPoint(5130, 7020);
    }
    void controlsStandAtTheirTwips() {
        QFETCH(QString, name);
        QFETCH(QPoint, twips);
        frmMain* w = StartWith({AircraftRecord{}});
        // At 15 twips to a pixel, rounded: 555/15 = 37 and 6870/15 = 458.
        QCOMPARE(w->findChild<QWidget*>(name)->pos(), QPoint(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0)));
    }

    // A cell is repainted for the pixel of border a changed neighbour
    // overlaps; whatever part is repainted shows what a whole repaint shows.
    void partOfACellRepaintsAsTheWhole_data() {
        QTest::addColumn<QRect>("part");
        QTest::addColumn<bool>("throughText");
        QTest::newRow("the right border") << QRect(202, 0, 1, 20) << false;
        QTest::newRow("the bottom-right corner") << QRect(202, 19, 1, 1) << false;
        QTest::newRow("the bottom border") << QRect(0, 19, 203, 1) << false;
        QTest::newRow("a column through the text") << QRect(6, 0, 3, 20) << true;
        QTest::newRow("the right border and the text") << QRect(6, 0, 197, 20) << true;
    }
    void partOfACellRepaintsAsTheWhole() {
        QFETCH(QRect, part);
        QFETCH(bool, throughText);
        frmMain* w = StartWith({AircraftRecord{}});
        QLabel* cell = SheetLabel(w, "lblDesc(1)");
        // The cell is 203 by 20 pixels, so its right border is column 202 and its bottom border is
        // row 19.
        QCOMPARE(cell->size(), QSize(203, 20));
        QCOMPARE(cell->text(), QStringLiteral(" Basic Empty Weight"));
        QImage whole(cell->size(), QImage::Format_RGB32);
        whole.fill(Qt::white);
        cell->render(&whole, QPoint(), QRegion(), QWidget::RenderFlags());
        QImage partly(cell->size(), QImage::Format_RGB32);
        partly.fill(Qt::white);
        // Drawing only the part's region at its own offset puts the part's pixels at the same
        // coordinates as in the whole image.
        cell->render(&partly, part.topLeft(), QRegion(part), QWidget::RenderFlags());
        bool textInPart = false;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                QCOMPARE(partly.pixelColor(x, y), whole.pixelColor(x, y));
                // The one-pixel border ring is left out, so a non-white pixel counts as text only
                // inside it.
                const bool inside = x > 0 && y > 0 && x < 202 && y < 19;
                if (inside && whole.pixelColor(x, y) != QColor(Qt::white)) textInPart = true;
            }
        }
        // Confirms that each case really does cross the text, or stays clear of it, as its name
        // says.
        QCOMPARE(textInPart, throughText);
    }

    void clickHints_data() {
        QTest::addColumn<QString>("label");
        // Stored as an int and cast back when clicking.
        QTest::addColumn<int>("button"); // a Qt::MouseButton
        QTest::addColumn<QString>("hint"); // empty: nothing happens
        QTest::newRow("description") << "lblDesc(3)" << int(Qt::LeftButton) << kItemHint;
        QTest::newRow("arm header") << "lblArm(0)" << int(Qt::LeftButton) << kItemHint;
        QTest::newRow("moment") << "lblMoment(7)" << int(Qt::LeftButton) << kItemHint;
        QTest::newRow("fuel label") << "lblFuel" << int(Qt::LeftButton) << kFuelHint;
        QTest::newRow("fuel capacity") << "Label(4)" << int(Qt::LeftButton) << kFuelHint;
        QTest::newRow("max ramp weight") << "Label(2)" << int(Qt::LeftButton) << QString();
        QTest::newRow("weight header") << "lblW" << int(Qt::LeftButton) << QString();
        QTest::newRow("total weight") << "txtWeight" << int(Qt::LeftButton) << QString();
        QTest::newRow("right click on a description") << "lblDesc(3)" << int(Qt::RightButton) << QString();
        QTest::newRow("right click on fuel capacity") << "Label(4)" << int(Qt::RightButton) << QString();
    }
    void clickHints() {
        QFETCH(QString, label);
        QFETCH(int, button);
        QFETCH(QString, hint);
        frmMain* w = StartWith({AircraftRecord{}});
        // No prompt is expected for an empty hint, so VERIFY_PROMPTS fails on any message that
        // does appear.
        if (!hint.isEmpty()) folder_->prompts.ExpectMessage(hint, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        QTest::mouseClick(SheetLabel(w, label), Qt::MouseButton(button));
        VERIFY_PROMPTS(*folder_);
    }
};

// Creates the application object and runs every private slot in order, calling init and cleanup
// around each.
QTEST_MAIN(TestLoadingSheet)
#include "test_loading_sheet.moc"
