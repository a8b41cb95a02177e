// Typing weights and fuel on the loading sheet, with real key events.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "main_window_fixture.h"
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

    void fuelOverCapacityIsRefused() {
        frmMain* w = Start(); // capacity 40
        auto* fuel = Control<QLineEdit>(w, "txtFuel");
        TypeInto(fuel, "4");
        QCOMPARE(WeightBox(w, 5)->text(), QString("24"));
        const QString total = SheetLabel(w, "txtWeight")->text();
        folder_->prompts.ExpectMessage("Fuel Capacity Exceeded", kAppTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        QTest::keyClicks(fuel, "5"); // 45 gallons
        QCOMPARE(WeightBox(w, 5)->text(), QString("24"));
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), total);
        QCOMPARE(fuel->selectedText(), QString("45")); // selected for correction
        QCOMPARE(folder_->prompts.SeenPrompts().back().icon, PromptIcon::Exclamation);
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
        QTest::mouseClick(WeightBox(w, 1), Qt::LeftButton);
        QCOMPARE(Focused(), WeightBox(w, 2));
        QTest::mouseClick(WeightBox(w, 9), Qt::LeftButton); // no station: up to row 5
        QCOMPARE(Focused(), WeightBox(w, 5));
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
        TypeInto(WeightBox(w, 4), "-1e308");
        auto digits = [](const char* lead, int zeros) { return QLatin1String(lead) + QString(zeros, '0') + ".00 "; };
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), digits("-1", 308)); // 1500 + 2e200 vanish beside -1e308
        QCOMPARE(SheetLabel(w, "lblMoment(2)")->text(), digits("37", 200));
        QCOMPARE(SheetLabel(w, "lblMoment(4)")->text(), QString("-inf ")); // -1e308 × 95 overflows
        // The total adds the moments as shown; "-inf " holds no number.
        QCOMPARE(SheetLabel(w, "txtMoment")->text(), digits("11", 201));
        QCOMPARE(SheetLabel(w, "txtArm")->text(), QString(".00 ")); // 1.1e202 / -1e308, never "-.00"
        Retype(WeightBox(w, 2), "1e999"); // too large to read: counts as nothing
        QCOMPARE(SheetLabel(w, "lblMoment(2)")->text(), QString());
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
