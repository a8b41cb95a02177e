// Typing weights and fuel on the loading sheet, with real key events.
#include "aircraft_fixture.h"
#include "calculator/aircraft_sheet.h"
#include "calculator/app_state.h"
#include "main_window_fixture.h"
#include "recording_help.h"
#include "test_folder.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

class TestWeightEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    frmMain* Start(const AircraftRecord& plane = {}, bool metric = false) {
        folder_->CopyTemplate();
        AddAircraft(QStringLiteral("Files/wb.mdb"), plane);
        if (metric) folder_->WriteFile("Files/metric.ini", "");
        return StartBallastra();
    }

    // The fuel station on row 3, not the last row.
    static AircraftRecord FuelOnRowThree() {
        AircraftRecord a;
        a.stations = {{"Basic Empty Weight", 39.1}, {"Pilot", 37}, {"Fuel", 48}, {"Baggage", 95}};
        a.fuel = 200;
        return a;
    }

    static QLineEdit* Focused() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void fuelQuantityGivesFuelWeight_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<double>("capacity");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("weight");
        QTest::newRow("40 gal is 240 lb") << false << 40.0 << "40" << "240";
        QTest::newRow("12.5 gal is 75 lb") << false << 40.0 << "12.5" << "75";
        QTest::newRow("100 L is 71.9 kg") << true << 150.0 << "100" << "71.9";
        QTest::newRow("0 empties the weight box") << false << 40.0 << "0" << "";
        QTest::newRow("empty box empties the weight box") << false << 40.0 << "" << "";
        QTest::newRow("negative is accepted") << false << 40.0 << "-10" << "-60";
        QTest::newRow("letters count as their number") << false << 40.0 << "20 gal" << "120";
    }
    void fuelQuantityGivesFuelWeight() {
        QFETCH(bool, metric);
        QFETCH(double, capacity);
        QFETCH(QString, typed);
        QFETCH(QString, weight);
        AircraftRecord a;
        a.fuel = capacity;
        frmMain* w = Start(a, metric);
        auto* fuel = Control<QLineEdit>(w, "txtFuel");
        Retype(fuel, "5"); // something to replace
        Retype(fuel, typed);
        QCOMPARE(WeightBox(w, 5)->text(), weight);
        QVERIFY(w->WeightsChanged);
        VERIFY_PROMPTS(*folder_);
    }

    // The message names the capacity, and the box goes back to the quantity
    // that the fuel weight was computed from.
    void fuelOverCapacityIsRefused_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<double>("capacity");
        QTest::addColumn<QString>("accepted"); // typed first, within the capacity
        QTest::addColumn<QString>("weight");   // its fuel weight
        QTest::addColumn<QString>("more");     // typed next: over the capacity
        QTest::addColumn<QString>("message");
        QTest::newRow("40 gal, then 45") << false << 40.0 << "4" << "24" << "5" << "Fuel Capacity Exceeded (40 gal)";
        QTest::newRow("53 gal, then 60") << false << 53.0 << "6" << "36" << "0" << "Fuel Capacity Exceeded (53 gal)";
        QTest::newRow("38.5 gal, then 38.51") << false << 38.5 << "38.5" << "231" << "1" << "Fuel Capacity Exceeded (38.5 gal)";
        QTest::newRow("150 L, then 1000") << true << 150.0 << "100" << "71.9" << "0" << "Fuel Capacity Exceeded (150 L)";
    }
    void fuelOverCapacityIsRefused() {
        QFETCH(bool, metric);
        QFETCH(double, capacity);
        QFETCH(QString, accepted);
        QFETCH(QString, weight);
        QFETCH(QString, more);
        QFETCH(QString, message);
        AircraftRecord a;
        a.fuel = capacity;
        frmMain* w = Start(a, metric);
        auto* fuel = Control<QLineEdit>(w, "txtFuel");
        TypeInto(fuel, accepted);
        QCOMPARE(WeightBox(w, 5)->text(), weight);
        const QString total = SheetLabel(w, "txtWeight")->text();
        folder_->prompts.ExpectMessage(message, kAppTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        QTest::keyClicks(fuel, more);
        QCOMPARE(fuel->text(), accepted); // the box and the weight agree
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(fuel->selectedText(), accepted); // selected for correction
        QCOMPARE(WeightBox(w, 5)->text(), weight);
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), total);
        QTest::keyClicks(fuel, "1"); // typing replaces it
        QCOMPARE(WeightBox(w, 5)->text(), FuelWeightText(1, FuelSpec{}, metric));
    }

    // A fuel weight typed in its own box shows in the fuel box as its whole
    // quantity, as a loaded configuration shows it; a later refusal of the
    // fuel box goes back to that quantity.
    void fuelWeightTypedShowsItsQuantity_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("100 lb is 17 gal") << false << "100" << "17";
        QTest::newRow("240 lb is 40 gal") << false << "240" << "40";
        QTest::newRow("71.9 kg is 100 L") << true << "71.9" << "100";
    }
    void fuelWeightTypedShowsItsQuantity() {
        QFETCH(bool, metric);
        QFETCH(QString, weight);
        QFETCH(QString, quantity);
        AircraftRecord a;
        a.fuel = metric ? 150.0 : 40.0;
        frmMain* w = Start(a, metric);
        auto* fuel = Control<QLineEdit>(w, "txtFuel");
        TypeInto(fuel, "6");
        Retype(WeightBox(w, 5), weight);
        QCOMPARE(fuel->text(), quantity);
        QCOMPARE(WeightBox(w, 5)->text(), weight); // the typed weight is kept as typed
        folder_->prompts.ExpectMessage(metric ? "Fuel Capacity Exceeded (150 L)" : "Fuel Capacity Exceeded (40 gal)",
                                       kAppTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        fuel->setFocus();
        fuel->end(false);
        QTest::keyClick(fuel, Qt::Key_0); // ten times the quantity: over the capacity
        QCOMPARE(fuel->text(), quantity);
        QCOMPARE(WeightBox(w, 5)->text(), weight);
        VERIFY_PROMPTS(*folder_);
    }

    void fullTanksFillsTheCapacity() {
        AircraftRecord a;
        a.fuel = 38.5;
        frmMain* w = Start(a);
        QTest::mouseClick(Control<QPushButton>(w, "cmdFullFuel"), Qt::LeftButton);
        QCOMPARE(Control<QLineEdit>(w, "txtFuel")->text(), QString("38.5"));
        QCOMPARE(WeightBox(w, 5)->text(), QString("231"));
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("1731.00 "));
        VERIFY_PROMPTS(*folder_);
    }

    void enterAndArrowsMoveBetweenStationRows() {
        frmMain* w = Start(); // stations on rows 1 to 5
        TypeInto(WeightBox(w, 2), "170");
        QCOMPARE(Focused(), WeightBox(w, 2));
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("1670.00 "));
        const std::vector<std::pair<Qt::Key, int>> moves = {
            {Qt::Key_Down, 3}, {Qt::Key_Return, 4}, {Qt::Key_Enter, 5},
            {Qt::Key_Down, 5}, // last station row: stays
            {Qt::Key_Up, 4},   {Qt::Key_Up, 3}, {Qt::Key_Up, 2},
            {Qt::Key_Up, 2}}; // never onto row 1
        for (const auto& [key, row] : moves) {
            QTest::keyClick(Focused(), key);
            QCOMPARE(Focused(), WeightBox(w, row));
            QCOMPARE(w->CurrentRow, qint16(row));
        }
        QCOMPARE(WeightBox(w, 2)->text(), QString("170")); // Enter put no character anywhere
    }

    // Enter, Up and Down in the fuel box go to the fuel station's weight box;
    // other keys type into the fuel box.
    void fuelBoxKeys_data() {
        QTest::addColumn<int>("key"); // a Qt::Key
        QTest::addColumn<bool>("toFuelWeight");
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Up") << int(Qt::Key_Up) << true;
        QTest::newRow("Down") << int(Qt::Key_Down) << true;
        QTest::newRow("a digit stays") << int(Qt::Key_7) << false;
        QTest::newRow("Left stays") << int(Qt::Key_Left) << false;
    }
    void fuelBoxKeys() {
        QFETCH(int, key);
        QFETCH(bool, toFuelWeight);
        AircraftRecord a;
        a.stations = {{"Basic Empty Weight", 39.1}, {"Pilot", 37}, {"Fuel", 48}, {"Baggage", 95}};
        a.fuel = 200;
        frmMain* w = Start(a); // the fuel station is row 3, not the last row
        auto* fuel = Control<QLineEdit>(w, "txtFuel");
        TypeInto(fuel, "10");
        QCOMPARE(WeightBox(w, 3)->text(), QString("60"));
        QTest::keyClick(fuel, Qt::Key(key));
        QCOMPARE(Focused(), toFuelWeight ? WeightBox(w, 3) : fuel);
        QCOMPARE(fuel->text(), key == Qt::Key_7 ? QString("107") : QString("10"));
        QCOMPARE(WeightBox(w, 3)->text(), key == Qt::Key_7 ? QString("642") : QString("60"));
        QCOMPARE(w->CurrentRow, qint16(2)); // the rows' own position is not moved
        if (toFuelWeight) QCOMPARE(WeightBox(w, 3)->selectedText(), QString("60"));
    }

    // The trip fuel box, below the fuel box, follows it under Tab; from it
    // Up and Shift+Tab go back to the fuel box, and Enter, Down and Tab on to
    // the fuel station's weight box, as the fuel box's own keys lead there.
    // Alt+T, its caption's access key, reaches it from anywhere.
    void tripFuelBoxKeys_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key"); // a Qt::Key
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        QTest::newRow("Tab in the fuel box") << "txtFuel" << int(Qt::Key_Tab) << 0 << "txtTripFuel";
        QTest::newRow("Shift+Tab in the fuel box stays")
            << "txtFuel" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "txtFuel";
        QTest::newRow("Shift+Tab in the trip fuel box")
            << "txtTripFuel" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "txtFuel";
        QTest::newRow("Up in the trip fuel box")
            << "txtTripFuel" << int(Qt::Key_Up) << 0 << "txtFuel";
        QTest::newRow("Down in the trip fuel box")
            << "txtTripFuel" << int(Qt::Key_Down) << 0 << "lblWeight(3)";
        QTest::newRow("Enter in the trip fuel box")
            << "txtTripFuel" << int(Qt::Key_Return) << 0 << "lblWeight(3)";
        QTest::newRow("Tab in the trip fuel box")
            << "txtTripFuel" << int(Qt::Key_Tab) << 0 << "lblWeight(3)";
        QTest::newRow("Alt+T in a weight box")
            << "lblWeight(2)" << int(Qt::Key_T) << int(Qt::AltModifier) << "txtTripFuel";
    }
    void tripFuelBoxKeys() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        frmMain* w = Start(FuelOnRowThree());
        QCOMPARE(SheetLabel(w, "lblTripFuel")->text(), QString("&Trip Fuel (gal):"));
        TypeInto(Control<QLineEdit>(w, "txtFuel"), "10");
        TypeInto(Control<QLineEdit>(w, "txtTripFuel"), "4");
        auto* start = Control<QLineEdit>(w, from);
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(Focused());
        QCOMPARE(Focused()->objectName(), to);
        // Nothing was typed anywhere on the way.
        QCOMPARE(Control<QLineEdit>(w, "txtFuel")->text(), QString("10"));
        QCOMPARE(Control<QLineEdit>(w, "txtTripFuel")->text(), QString("4"));
        QCOMPARE(WeightBox(w, 3)->text(), QString("60"));
        QCOMPARE(WeightBox(w, 2)->text(), QString());
        VERIFY_PROMPTS(*folder_);
    }

    // F1 anywhere on the sheet opens the sheet's topic, the menu's Help; it
    // types nothing, so the weights are not marked as changed.
    void f1OpensTheSheetsTopic_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in a weight box") << "lblWeight(2)";
        QTest::newRow("in the fuel box") << "txtFuel";
        QTest::newRow("in the trip fuel box") << "txtTripFuel";
    }
    void f1OpensTheSheetsTopic() {
        QFETCH(QString, focus);
        frmMain* w = Start(FuelOnRowThree());
        QDir().mkpath("Files/help");
        RecordingHelp help;
        auto* box = Control<QLineEdit>(w, focus);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(help.topics, QStringList({"100.html"}));
        QCOMPARE(Focused(), box);
        QVERIFY(!w->WeightsChanged);
        VERIFY_PROMPTS(*folder_);
    }

    // A box whose text is not a plain number counts as its leading number,
    // and says so: red text and a tip with the number read.
    void boxNotHoldingAPlainNumberIsMarked_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tip"); // empty: not marked
        QTest::addColumn<QString>("total");
        QTest::newRow("letter O for a zero") << "lblWeight(2)" << "17O" << "Read as 17" << "1517.00 ";
        QTest::newRow("decimal comma") << "lblWeight(2)" << "1,5" << "Read as 1" << "1501.00 ";
        QTest::newRow("letters") << "lblWeight(2)" << "abc" << "Read as 0" << "1500.00 ";
        QTest::newRow("blank inside") << "lblWeight(2)" << "1 7" << "Read as 17" << "1517.00 ";
        QTest::newRow("too large to read") << "lblWeight(2)" << "1e999" << "Read as 0" << "1500.00 ";
        QTest::newRow("a sign alone") << "lblWeight(2)" << "-" << "Read as 0" << "1500.00 ";
        QTest::newRow("plain number") << "lblWeight(2)" << "170" << "" << "1670.00 ";
        QTest::newRow("decimals and a sign") << "lblWeight(2)" << "-12.5" << "" << "1487.50 ";
        QTest::newRow("a point first") << "lblWeight(2)" << ".5" << "" << "1500.50 ";
        QTest::newRow("exponent") << "lblWeight(2)" << "1.7e2" << "" << "1670.00 ";
        QTest::newRow("blanks around") << "lblWeight(2)" << "  170  " << "" << "1670.00 ";
        QTest::newRow("empty") << "lblWeight(2)" << "" << "" << "1500.00 ";
        QTest::newRow("fuel with a unit") << "txtFuel" << "20 gal" << "Read as 20" << "1620.00 ";
        QTest::newRow("fuel plain") << "txtFuel" << "20" << "" << "1620.00 ";
    }
    void boxNotHoldingAPlainNumberIsMarked() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, tip);
        QFETCH(QString, total);
        frmMain* w = Start();
        auto* edit = Control<QLineEdit>(w, box);
        const QColor plainText = WeightBox(w, 3)->palette().color(QPalette::Text);
        QVERIFY(plainText != QColor(Qt::red));
        TypeInto(edit, "9x"); // marked first, so that a plain number has to clear it
        QCOMPARE(edit->toolTip(), QString("Read as 9"));
        Retype(edit, typed);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), total);
        QCOMPARE(edit->toolTip(), tip);
        QCOMPARE(edit->palette().color(QPalette::Text), tip.isEmpty() ? plainText : QColor(Qt::red));
        // The mark outlasts the focus colours.
        QTest::mouseClick(WeightBox(w, 4), Qt::LeftButton);
        QCOMPARE(edit->palette().color(QPalette::Text), tip.isEmpty() ? plainText : QColor(Qt::red));
        QCOMPARE(WeightBox(w, 1)->toolTip(), QString()); // the basic empty weight is plain
    }

    // Tab and Shift+Tab are discarded: the focus stays and nothing is typed.
    void tabKeysAreDiscarded() {
        frmMain* w = Start();
        TypeInto(WeightBox(w, 3), "80");
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), WeightBox(w, 3));
        QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused(), WeightBox(w, 3));
        QCOMPARE(WeightBox(w, 3)->text(), QString("80"));
    }

    void focusNeverRestsOnRowOneOrAnEmptyRow() {
        frmMain* w = Start();
        // The boxes the focus passes through look as they did: no caret is
        // left blinking in a box that does not have the focus.
        const auto looks = [w](int row) {
            QImage image(WeightBox(w, row)->size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            WeightBox(w, row)->render(&image);
            return image;
        };
        const QImage rowOne = looks(1), rowNine = looks(9), rowSix = looks(6);
        QTest::mouseClick(WeightBox(w, 1), Qt::LeftButton);
        QCOMPARE(Focused(), WeightBox(w, 2));
        QCOMPARE(looks(1), rowOne);
        QTest::mouseClick(WeightBox(w, 9), Qt::LeftButton); // no station: up to row 5
        QCOMPARE(Focused(), WeightBox(w, 5));
        QCOMPARE(looks(9), rowNine);
        QCOMPARE(looks(6), rowSix);
    }

    void everyKeyMarksTheWeightsChanged() {
        frmMain* w = Start();
        QVERIFY(!w->WeightsChanged);
        QTest::mouseClick(WeightBox(w, 3), Qt::LeftButton);
        QVERIFY(!w->WeightsChanged);
        QTest::keyClick(Focused(), Qt::Key_Down);
        QVERIFY(w->WeightsChanged);
    }

    void focusedBoxIsYellow() {
        frmMain* w = Start();
        const QColor rowOne = WeightBox(w, 1)->palette().color(QPalette::Base);
        QTest::mouseClick(WeightBox(w, 3), Qt::LeftButton);
        QCOMPARE(WeightBox(w, 3)->palette().color(QPalette::Base), QColor(255, 255, 0));
        QTest::keyClick(Focused(), Qt::Key_Down);
        QCOMPARE(WeightBox(w, 3)->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(WeightBox(w, 4)->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(WeightBox(w, 1)->palette().color(QPalette::Base), rowOne);
        QVERIFY(rowOne != QColor(Qt::white));
    }

    void focusSelectsTheWholeWeight() {
        frmMain* w = Start();
        TypeInto(WeightBox(w, 3), "125");
        QTest::keyClick(Focused(), Qt::Key_Down);
        QTest::keyClick(Focused(), Qt::Key_Up);
        QCOMPARE(WeightBox(w, 3)->selectedText(), QString("125"));
        QTest::keyClicks(Focused(), "80"); // typing replaces it
        QCOMPARE(WeightBox(w, 3)->text(), QString("80"));
    }

    void keyWithoutAircraftEmptiesTheBox() {
        folder_->CopyTemplate();
        folder_->prompts.ExpectMessage(
            "Your database file is empty\r\nYou should start by entering a new aircraft", kAppTitle,
            PromptIcon::Information, PromptButtons::Ok);
        frmMain* w = StartBallastra();
        // Every box sends the focus up to row 2, which is read-only with no aircraft.
        WeightBox(w, 2)->setText("9");
        TypeInto(WeightBox(w, 4), "55");
        QCOMPARE(Focused(), WeightBox(w, 2));
        QTest::keyClicks(Focused(), "55");
        QCOMPARE(WeightBox(w, 2)->text(), QString());
        QVERIFY(!w->WeightsChanged);
        VERIFY_PROMPTS(*folder_);
    }

    void escapeInAWeightBoxStartsTheCloseSequence() {
        frmMain* w = Start();
        QTest::mouseClick(WeightBox(w, 2), Qt::LeftButton);
        folder_->prompts.ExpectMessage(
            kSaveChangesText,
            "Save Changes?", PromptIcon::Question, PromptButtons::YesNoCancel,
            PromptAnswer::No); // the Escape key itself counts as a change
        folder_->prompts.ExpectMessage("Exit ZAL?", kAppTitle, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No);
        QTest::keyClick(Focused(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(WeightBox(w, 2)->text().isEmpty());
        VERIFY_PROMPTS(*folder_);
    }

    void extremeWeightsAreShownWithoutHarm() {
        frmMain* w = Start();
        TypeInto(WeightBox(w, 2), "1e200");
        TypeInto(WeightBox(w, 3), "1e200"); // moments beyond any double
        auto digits = [](const char* lead, int zeros) { return QLatin1String(lead) + QString(zeros, '0') + ".00 "; };
        QCOMPARE(SheetLabel(w, "lblMoment(2)")->text(), digits("37", 200));
        QCOMPARE(SheetLabel(w, "txtMoment")->text(), digits("11", 201)); // 3.7e201 + 7.3e201 + 58650
        TypeInto(WeightBox(w, 4), "-1e308");
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), digits("-1", 308)); // 1500 + 2e200 vanish beside -1e308
        QCOMPARE(SheetLabel(w, "lblMoment(4)")->text(), QString("-overflow ")); // -1e308 × 95
        // The total adds the moments as shown: one overflowed, so does the total.
        QCOMPARE(SheetLabel(w, "txtMoment")->text(), QString("-overflow "));
        QCOMPARE(SheetLabel(w, "txtArm")->text(), QString("overflow ")); // -inf / -1e308
        QVERIFY(SheetLabel(w, "lblWarning")->isHidden());
        QVERIFY(!SheetLabel(w, "lblCG")->isHidden());
        Retype(WeightBox(w, 2), "1e999"); // too large to read: counts as nothing
        QCOMPARE(SheetLabel(w, "lblMoment(2)")->text(), QString());
    }

    // A total beyond any double reads "overflow", fits its box, and is
    // judged as the weight it stands for.
    void overflowingTotalIsReadableAndOverweight() {
        frmMain* w = Start();
        TypeInto(WeightBox(w, 2), "1e308");
        QVERIFY(!SheetLabel(w, "lblWarning")->isHidden());
        TypeInto(WeightBox(w, 3), "1e308");
        QLabel* total = SheetLabel(w, "txtWeight");
        QCOMPARE(total->text(), QString("overflow "));
        QCOMPARE(SheetLabel(w, "lblMoment(2)")->text(), QString("overflow ")); // 1e308 × 37
        QCOMPARE(SheetLabel(w, "txtMoment")->text(), QString("overflow "));
        QVERIFY(total->fontMetrics().horizontalAdvance(QString("-overflow ")) <= total->contentsRect().width());
        QVERIFY(!SheetLabel(w, "lblWarning")->isHidden());
        QCOMPARE(SheetLabel(w, "lblWarning")->text(), QString("Max Take Off Weight Exceeded"));
        QVERIFY(!SheetLabel(w, "lblCG")->isHidden());
        const ReportPage page = w->SheetForReport(); // and so does the printed page
        QVERIFY(page.weightWarning && page.cgWarning);
        QCOMPARE(page.totalWeight, QString("overflow "));
    }

    void nothingIsComputedBeforeTheWindowHasLoaded() {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase);
        frmMain w;
        WeightBox(&w, 2)->setText("100");
        w.Recalculate();
        QVERIFY(SheetLabel(&w, "txtWeight")->text().isEmpty());
    }
};

QTEST_MAIN(TestWeightEntry)
#include "test_weight_entry.moc"
