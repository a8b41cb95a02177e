// Loading configurations: the list, loading one, the save-first question,
// saving, renaming and deleting, on real database files.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "configurations/config_store.h"
#include "main_window_fixture.h"
#include "test_folder.h"

#include <QComboBox>
#include <QMenu>
#include <QtTest>

namespace {
// Drives the main window's configuration handling against real database files. Each case copies a
// fresh template folder, writes one aircraft and its configurations with their station weights
// straight into the database, starts the application, and then works the configuration combo box
// and menu actions. Every dialog a case expects is queued on the folder's prompt recorder before
// the action that shows it, and most cases end with VERIFY_PROMPTS. Results are checked both in
// the window's state (CurrentConfigId, WeightsChanged, Loading, list texts) and in tblConfigs and
// tblWeights. init gives each case its own TestFolder, and cleanup hands it to FinishCase.
const QString kWbPath = QStringLiteral("Files/wb.mdb");
const QString kSaveChanges = kSaveChangesText;
// Kept word for word, CR-LF breaks included, as the expected text of the question that asks for a
// new configuration's name.
const QString kNewPrompt = QStringLiteral(
    "Enter name of NEW configuration\r\n\r\nYou should use a descriptive name like:\r\n"
    "2 Adults, Full Fuel, 100 lbs luggage\r\n(100 characters maximum length)\r\n");
// Expected title of that name question, used exactly as the window shows it.
const QString kNewTitle = QStringLiteral("Save New Confirations for N12345");
// Caption expected for the default AircraftRecord that Start adds. Save messages use this caption,
// then " - ", then the configuration name.
const QString kCaption = QStringLiteral("N12345 Cessna 172N");

// Stations of the default aircraft: 1 empty weight, 2 pilot, 3 rear, 4 baggage, 5 fuel.
qint32 AddConfigRow(Database& db, qint32 aircraftId, const QString& name,
                    const QVector<StationWeight>& weights = {}) {
    // The row id returned by AppendRow becomes the ConfigId of the weights. Tests rely on ids
    // following the order of the configs vector passed to Start, so the first entry is 1 and the
    // second is 2.
    const qint32 id = qint32(db.AppendRow("tblConfigs", {{"AcId", aircraftId}, {"Desc", name}}));
    // Each StationWeight becomes one tblWeights row, in vector order. An empty vector leaves the
    // configuration with no weight rows at all.
    for (const StationWeight& w : weights)
        db.AppendRow("tblWeights", {{"ConfigId", id}, {"ArmID", w.armId}, {"Weight", w.weight}});
    return id;
}

// Item texts in display order, so comparisons check the list's sorting and not just its contents.
QStringList ListTexts(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
}

// Reads through the running application's database in Id order, which is the order rows were
// written and not the list's sorted order. A rename therefore shows up at the renamed row's
// position.
QStringList StoredNames() {
    QStringList names;
    for (Recordset rs = App().AppDatabase->Select("SELECT * FROM tblConfigs ORDER BY Id"); !rs.Eof(); rs.MoveNext())
        names << rs.Text("Desc");
    return names;
}

// Weights of one configuration id, read through ReadConfigWeights. An unknown or emptied id gives
// an empty vector, as the delete and empty-save cases expect.
QVector<StationWeight> StoredWeights(qint32 configId) { return ReadConfigWeights(configId); }
} // namespace

// Lets QCOMPARE compare QVector<StationWeight> values. Weights are compared with exact double
// equality.
static bool operator==(const StationWeight& a, const StationWeight& b) {
    return a.armId == b.armId && a.weight == b.weight;
}

// Each private slot is one case. QtTest runs init before it and cleanup after it, so folder_ is
// fresh for every case.
class TestConfigurations : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    // One aircraft with configurations written before start-up.
    frmMain* Start(const QVector<std::pair<QString, QVector<StationWeight>>>& configs, bool metric = false,
                   AircraftRecord plane = {}) {
        // The template must be in place before the database file can be opened and filled.
        folder_->CopyTemplate();
        auto db = Database::Open(kWbPath);
        const qint32 id = AddAircraft(*db, plane);
        // Configurations are written in the given order, so their ids are 1, 2, … in that order.
        for (const auto& [name, weights] : configs) AddConfigRow(*db, id, name, weights);
        // Releases the test's own database handle before start-up, so the application opens the
        // file without it.
        db.reset();
        // The mere presence of an empty metric.ini starts the run in metric units, which the 90.7
        // kg row relies on.
        if (metric) folder_->WriteFile("Files/metric.ini", "");
        return StartBallastra();
    }
    QComboBox* List(frmMain* w) { return Control<QComboBox>(w, "cboConfigs"); }
    // setCurrentIndex emits the same index-changed signal a user's pick would, so the save
    // question and the loading run as for a real choice. Passing -1 clears the selection.
    void Choose(frmMain* w, int index) { List(w)->setCurrentIndex(index); }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void listIsSortedByNameWithoutCase() {
        // Alpha is the second row written, so it gets id 2. Being first in sorted order, it is the
        // configuration loaded at start-up.
        frmMain* w = Start({{"beta", {{2, 100}}}, {"Alpha", {{2, 200}}}, {"gamma", {{2, 300}}},
                            {"zulu", {}}, {"Émile", {}}, {"élan", {}}});
        // Every letter folds, not only A to Z: accented names sort among the others.
        QCOMPARE(ListTexts(List(w)), QStringList({"Alpha", "beta", "élan", "Émile", "gamma", "zulu"}));
        QCOMPARE(List(w)->currentIndex(), 0);
        // 200 is Alpha's station-2 weight, which shows that start-up loads the entry at index 0
        // and not the configuration with id 1.
        QCOMPARE(WeightBox(w, 2)->text(), QString("200")); // the first entry is loaded
        QCOMPARE(w->CurrentConfigId, 2);
        QVERIFY(Control<QAction>(w, "mnuSaveConfig")->isEnabled());
        VERIFY_PROMPTS(*folder_);
    }

    // Per row: the answer given to "Save Changes?", what station 2 shows after the switch, and the
    // weight then stored for Light (id 1).
    void switchingAfterAChange_data() {
        QTest::addColumn<int>("answer"); // a PromptAnswer
        QTest::addColumn<QString>("rowTwoAfter");
        QTest::addColumn<double>("storedInFirst");
        // No loads Heavy's 300 and leaves Light's 100. Cancel stays on the edited 175 with nothing
        // stored. Yes writes 175 into Light, then loads Heavy.
        QTest::newRow("No switches without saving") << int(PromptAnswer::No) << "300" << 100.0;
        QTest::newRow("Cancel keeps the sheet") << int(PromptAnswer::Cancel) << "175" << 100.0;
        QTest::newRow("Yes saves into the loaded one") << int(PromptAnswer::Yes) << "300" << 175.0;
    }
    void switchingAfterAChange() {
        QFETCH(int, answer);
        QFETCH(QString, rowTwoAfter);
        QFETCH(double, storedInFirst);
        // Light is id 1 and Heavy id 2. Sorting puts Heavy at index 0, so Heavy is what start-up
        // loads.
        frmMain* w = Start({{"Light", {{2, 100}}}, {"Heavy", {{2, 300}}}});
        Choose(w, 1); // Light: no change yet, so no question
        QCOMPARE(WeightBox(w, 2)->text(), QString("100"));
        // The edit marks the sheet changed, so the next switch asks the question.
        Retype(WeightBox(w, 2), "175");
        // Queued before Choose, because the question appears during the index change.
        folder_->prompts.ExpectMessage(kSaveChanges, "Save Changes?", PromptIcon::Question, PromptButtons::YesNoCancel, PromptAnswer(answer));
        if (answer == int(PromptAnswer::Yes))
            folder_->prompts.ExpectMessage("Configuration Saved", kCaption + " - Light", PromptIcon::Information, PromptButtons::Ok);
        Choose(w, 0); // Heavy
        QCOMPARE(WeightBox(w, 2)->text(), rowTwoAfter);
        // value(0) yields a default StationWeight if Light had no rows, so the comparison fails
        // instead of reading out of range.
        QCOMPARE(StoredWeights(1).value(0).weight, storedInFirst);
        // Cancel leaves Light (id 1) as the loaded configuration even though the list has moved.
        // Every other answer loads Heavy (id 2).
        QCOMPARE(w->CurrentConfigId, answer == int(PromptAnswer::Cancel) ? 1 : 2);
        const auto& question = folder_->prompts.SeenPrompts().front();
        QCOMPARE(question.icon, PromptIcon::Question);
        QCOMPARE(question.buttons, PromptButtons::YesNoCancel);
        // Default button 0 is the first of Yes, No, Cancel.
        QCOMPARE(question.defaultButton, 0);
        VERIFY_PROMPTS(*folder_);
    }

    // Per row: units, the stored weights, the expected texts of rows 2 to 5, and the fuel box
    // text. Rows 1 and 99 show that only stations 2 to 5 are filled from a configuration.
    void configurationLoadsOntoTheSheet_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QVector<StationWeight>>("weights");
        QTest::addColumn<QStringList>("rows"); // rows 2 to 5
        QTest::addColumn<QString>("fuel");
        // 120 lb of fuel at station 5 shows as 20 in the fuel box, that is 120 / 6.
        QTest::newRow("120 lb of fuel is 20 gal") << false << QVector<StationWeight>{{5, 120}} << QStringList{"", "", "", "120"} << "20";
        QTest::newRow("90.7 kg of fuel is 126 L") << true << QVector<StationWeight>{{5, 90.7}} << QStringList{"", "", "", "90.7"} << "126";
        QTest::newRow("no fuel weight, empty fuel box") << false << QVector<StationWeight>{{2, 170}} << QStringList{"170", "", "", ""} << "";
        // A fuel weight of 0 shows as "0" in row 5 but leaves the fuel box empty.
        QTest::newRow("fuel weight of 0") << false << QVector<StationWeight>{{5, 0}} << QStringList{"", "", "", "0"} << "";
        // 85.25 and 85.75 are exact in binary, so both are true ties at one decimal. They round to
        // the even digit, giving 85.2 and 85.8.
        QTest::newRow("halves to even") << false << QVector<StationWeight>{{2, 85.25}, {3, 85.75}, {4, 170}}
                                         << QStringList{"85.2", "85.8", "170", ""} << "";
        // Station 99 has no row on the sheet and station 1 keeps the aircraft's empty weight, so
        // only station 3's 40 appears.
        QTest::newRow("station not on the sheet is ignored") << false << QVector<StationWeight>{{99, 50}, {1, 60}, {3, 40}}
                                                              << QStringList{"", "40", "", ""} << "";
        QTest::newRow("no weight rows: empty boxes") << false << QVector<StationWeight>{} << QStringList{"", "", "", ""} << "";
    }
    void configurationLoadsOntoTheSheet() {
        QFETCH(bool, metric);
        QFETCH(QVector<StationWeight>, weights);
        QFETCH(QStringList, rows);
        QFETCH(QString, fuel);
        AircraftRecord plane;
        plane.fuel = 200;
        // All rows share the aircraft with fuel set to 200 and differ only in units and weights.
        frmMain* w = Start({{"Only", weights}}, metric, plane);
        QStringList shown;
        for (int i = 2; i <= 5; ++i) shown << WeightBox(w, i)->text();
        QCOMPARE(shown, rows);
        QCOMPARE(WeightBox(w, 1)->text(), QString("1500")); // row 1 is never a configuration's
        QCOMPARE(Control<QLineEdit>(w, "txtFuel")->text(), fuel);
        // After a load, Loading must be cleared and WeightsChanged false, otherwise the next edit
        // or switch would behave as if mid-load or already edited.
        QVERIFY(!w->Loading);
        QVERIFY(!w->WeightsChanged);
        // After a load the current row is 2, the first row a configuration fills.
        QCOMPARE(w->CurrentRow, qint16(2));
        VERIFY_PROMPTS(*folder_);
    }

    // Save keeps an explicit 0 as a stored row, while Save As New leaves zero weights out. The
    // same sheet therefore stores differently through the two actions.
    void zeroIsKeptBySaveAndDroppedBySaveAsNew() {
        frmMain* w = Start({{"Base", {{2, 100}}}});
        Retype(WeightBox(w, 2), "0");
        TypeInto(WeightBox(w, 3), "150");
        folder_->prompts.ExpectMessage("Configuration Saved", kCaption + " - Base", PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveConfig")->trigger();
        // The stored rows are station 2 with 0 and station 3 with 150, in station order.
        QCOMPARE(StoredWeights(1), QVector<StationWeight>({{2, 0}, {3, 150}}));
        // A successful save clears the changed flag, so no save question follows.
        QVERIFY(!w->WeightsChanged);

        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, "Copy");
        folder_->prompts.ExpectMessage("New configuration has been saved", kCaption + " - Copy", PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        // The copy (id 2) stores only station 3, because its 0 was dropped.
        QCOMPARE(StoredWeights(2), QVector<StationWeight>({{3, 150}}));
        QCOMPARE(ListTexts(List(w)), QStringList({"Base", "Copy"}));
        QCOMPARE(List(w)->currentText(), QString("Copy")); // the new one is loaded
        QCOMPARE(WeightBox(w, 2)->text(), QString()); // its dropped 0 loads as an empty box
        QCOMPARE(w->CurrentConfigId, 2);
        VERIFY_PROMPTS(*folder_);
    }

    // Saving a sheet whose boxes were all emptied removes every weight row of the configuration
    // instead of storing zeros.
    void saveEmptySheetLeavesNoWeightRows() {
        frmMain* w = Start({{"Base", {{2, 100}, {3, 50}}}});
        Retype(WeightBox(w, 2), "");
        Retype(WeightBox(w, 3), "");
        folder_->prompts.ExpectMessage("Configuration Saved", kCaption + " - Base", PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveConfig")->trigger();
        QVERIFY(StoredWeights(1).isEmpty());
        VERIFY_PROMPTS(*folder_);
    }

    // " heavy " matches "HEAVY" once spaces are trimmed and letter case is ignored. The duplicate
    // message title still shows the raw answer, spaces included.
    void duplicateNameIsAskedAgain() {
        frmMain* w = Start({{"HEAVY", {}}});
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, " heavy ");
        folder_->prompts.ExpectMessage("A configuration by that name already exists for N12345",
                                       "Duplicate Entry -  heavy ", PromptIcon::Exclamation, PromptButtons::Ok);
        // An answer that trims to nothing ends the loop without storing anything.
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, "   "); // spaces only: gives up
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        QCOMPARE(StoredNames(), QStringList({"HEAVY"}));
        // Prompt 1 is the duplicate warning, between the two name questions.
        QCOMPARE(folder_->prompts.SeenPrompts()[1].icon, PromptIcon::Exclamation);
        VERIFY_PROMPTS(*folder_);
    }

    // No more configurations than an aircraft file holds: the next is refused
    // before its name is asked for, and nothing is stored.
    void noMoreConfigurationsThanAFileHolds() {
        frmMain* w = Start({{"Base", {{2, 100}}}});
        // Inserts 'Flight 2' to 'Flight 1000', which is 999 rows. With Base that makes 1000
        // configurations for aircraft 1, the limit.
        App().AppDatabase->Execute("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                                   "INSERT INTO tblConfigs (AcId, [Desc]) SELECT 1, 'Flight ' || i FROM n");
        folder_->prompts.ExpectMessage("N12345 has 1000 configurations, the most an aircraft keeps. Delete one before "
                                       "saving another.",
                                       "Save New Configuration", PromptIcon::Exclamation, PromptButtons::Ok);
        // At the limit the refusal comes first and no name question is queued, so none may appear.
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(App().AppDatabase->Select("SELECT count(*) AS n FROM tblConfigs").Long("n"), 1000);
        // One fewer: the name is asked for, as ever.
        App().AppDatabase->Execute("DELETE FROM tblConfigs WHERE [Desc] = 'Flight 1000'");
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, "");
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        VERIFY_PROMPTS(*folder_);
    }

    // Only spaces are trimmed: a tab makes another name.
    void tabIsPartOfTheName() {
        // "heavy\t" differs from "HEAVY" because only spaces are trimmed, so it is saved as a
        // second configuration with the tab kept.
        frmMain* w = Start({{"HEAVY", {}}});
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, "heavy\t");
        folder_->prompts.ExpectMessage("New configuration has been saved", kCaption + " - heavy\t",
                                       PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        QCOMPARE(StoredNames(), QStringList({"HEAVY", "heavy\t"}));
        VERIFY_PROMPTS(*folder_);
    }

    void duplicateTestFoldsEveryLetter() {
        // Case folding covers accented letters as well: "ÉTÉ" matches "été".
        frmMain* w = Start({{"été", {}}});
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, "ÉTÉ");
        folder_->prompts.ExpectMessage("A configuration by that name already exists for N12345",
                                       "Duplicate Entry - ÉTÉ", PromptIcon::Exclamation, PromptButtons::Ok);
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, "");
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        QCOMPARE(StoredNames(), QStringList({"été"}));
        VERIFY_PROMPTS(*folder_);
    }

    void longNameIsCutTo100() {
        frmMain* w = Start({});
        // 20 x's plus 100 digits is 120 characters. The cut keeps 20 x's and the first 80 digits.
        const QString name = QString("x").repeated(20) + QString("0123456789").repeated(10);
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, name);
        folder_->prompts.ExpectMessage("New configuration has been saved", kCaption + " - " + name.left(100), PromptIcon::Information,
                                       PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        QCOMPARE(StoredNames(), QStringList({name.left(100)})); // 100 characters, none lost beyond the cut
        QVERIFY(Control<QAction>(w, "mnuSaveConfig")->isEnabled());
        VERIFY_PROMPTS(*folder_);
    }

    // A cut at 100 never leaves half of a character beyond the first 65536.
    void longNameIsNotCutInsideACharacter() {
        frmMain* w = Start({});
        // 99 x's plus one character above U+FFFF, which QString holds as two UTF-16 units, giving
        // 101 in all. A cut at 100 would split the pair, so the whole character goes and 99 units
        // remain.
        const QString name = QString("x").repeated(99) + QString::fromUtf8("\U0001F6E9");
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, name);
        folder_->prompts.ExpectMessage("New configuration has been saved", kCaption + " - " + name.left(99),
                                       PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        QCOMPARE(StoredNames(), QStringList({name.left(99)}));
        VERIFY_PROMPTS(*folder_);
    }

    // A name that would show reversed (a character that turns the writing
    // direction) or that the database would keep as "?" (half a character)
    // is refused with the reason and asked for again; nothing is stored.
    void namesTheDatabaseWouldNotKeepAreAskedAgain_data() {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // %1 is filled with the code point that is refused, such as U+202E.
        const QString turns = "Configuration name: characters that change the writing direction (here %1) are not allowed.";
        QTest::newRow("save as new: a right-to-left override")
            << false << QString::fromUtf16(u"Solo \u202Eheavy") << turns.arg("U+202E");
        // 0xD83D on its own is a high surrogate with no partner.
        QTest::newRow("save as new: half a character") << false << "Solo " + QString(QChar(0xd83d))
            << "Configuration name: half of a character (here U+D83D, a surrogate without its pair) is not allowed.";
        QTest::newRow("rename: a pop directional isolate") << true << QString::fromUtf16(u"Light\u2069") << turns.arg("U+2069");
    }
    void namesTheDatabaseWouldNotKeepAreAskedAgain() {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        QFETCH(QString, message);
        frmMain* w = Start({{"Solo", {}}});
        // Rename and Save As New ask with different texts and titles, but both refuse these names
        // the same way.
        const QString prompt = rename ? QString("Enter new name of current configuration") : kNewPrompt;
        const QString title = rename ? QString("Rename Configuration") : kNewTitle;
        folder_->prompts.ExpectInput(prompt, title, name);
        // The refusal uses the application title, not the aircraft caption.
        folder_->prompts.ExpectMessage(message, kAppTitle, PromptIcon::Exclamation, PromptButtons::Ok);
        // The second, empty answer ends the loop, so each row shows exactly one refusal.
        folder_->prompts.ExpectInput(prompt, title, ""); // gives up
        Control<QAction>(w, rename ? "mnuRenameConfig" : "mnuSaveNewConfig")->trigger();
        QCOMPARE(StoredNames(), QStringList({"Solo"}));
        QCOMPARE(ListTexts(List(w)), QStringList({"Solo"}));
        VERIFY_PROMPTS(*folder_);
    }

    void namesAreStoredAsTyped_data() {
        QTest::addColumn<QString>("name");
        // Quotes, brackets and SQL text are stored as literal names. StoredNames still reading
        // tblConfigs at the end shows the table is intact.
        QTest::newRow("apostrophe") << "Bob's 'heavy' load";
        QTest::newRow("quotes and brackets") << "\"x\" [Desc] ]]";
        QTest::newRow("statement") << "a'; DROP TABLE tblConfigs; --";
        QTest::newRow("keywords") << "SELECT * FROM aircraft WHERE 1=1";
    }
    void namesAreStoredAsTyped() {
        QFETCH(QString, name);
        frmMain* w = Start({{"Old", {}}});
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, name);
        folder_->prompts.ExpectMessage("New configuration has been saved", kCaption + " - " + name, PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuSaveNewConfig")->trigger();
        QVERIFY(ListTexts(List(w)).contains(name));
        // Rename keeps the typed text unchanged, spaces and all.
        List(w)->setCurrentIndex(ListTexts(List(w)).indexOf("Old"));
        folder_->prompts.ExpectInput("Enter new name of current configuration", "Rename Configuration", " " + name + " 2");
        Control<QAction>(w, "mnuRenameConfig")->trigger();
        // Old is id 1, so its new name comes first. Leading and trailing spaces survive a rename
        // even though the duplicate check ignores them.
        QCOMPARE(StoredNames(), QStringList({" " + name + " 2", name}));
        QVERIFY(ListTexts(List(w)).contains(" " + name + " 2"));
        VERIFY_PROMPTS(*folder_);
    }

    void renameWithAnEmptyAnswerChangesNothing() {
        frmMain* w = Start({{"Solo", {}}});
        // Spaces only count as an empty answer, so the rename is dropped.
        folder_->prompts.ExpectInput("Enter new name of current configuration", "Rename Configuration", "  ");
        Control<QAction>(w, "mnuRenameConfig")->trigger();
        QCOMPARE(StoredNames(), QStringList({"Solo"}));
        QCOMPARE(List(w)->currentText(), QString("Solo"));
        // The rename question offers the current name as its default text.
        QCOMPARE(folder_->prompts.SeenPrompts().back().defaultText, QString("Solo"));
        VERIFY_PROMPTS(*folder_);
    }

    // A name another configuration of the aircraft has is refused as Save As
    // New refuses it, and asked for again; the configuration may keep its
    // own name in any case, and another aircraft's names do not count.
    void renameRefusesANameAnotherHas_data() {
        QTest::addColumn<QStringList>("answers"); // to the rename question, in turn
        QTest::addColumn<QStringList>("refused"); // answers refused as another's name
        QTest::addColumn<QStringList>("stored");  // by Id: Heavy, Light, and another aircraft's Ferry
        // Both refused answers get a warning, the empty third one gives up, and all names stay as
        // they were.
        QTest::newRow("another's name in any case, then given up")
            << QStringList{" light ", "LIGHT", ""} << QStringList{" light ", "LIGHT"}
            << QStringList{"Heavy", "Light", "Ferry"};
        QTest::newRow("another's name, then a new one")
            << QStringList{"Light", "Medium"} << QStringList{"Light"} << QStringList{"Medium", "Light", "Ferry"};
        QTest::newRow("its own name in capitals") << QStringList{"HEAVY"} << QStringList{}
                                                  << QStringList{"HEAVY", "Light", "Ferry"};
        QTest::newRow("its own name with spaces") << QStringList{" Heavy "} << QStringList{}
                                                  << QStringList{" Heavy ", "Light", "Ferry"};
        QTest::newRow("another aircraft's name") << QStringList{"Ferry"} << QStringList{}
                                                 << QStringList{"Ferry", "Light", "Ferry"};
    }
    void renameRefusesANameAnotherHas() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, refused);
        QFETCH(QStringList, stored);
        // Heavy is id 1 and Light id 2. Heavy sorts first, so it is loaded and is the one renamed.
        frmMain* w = Start({{"Heavy", {}}, {"Light", {}}});
        // AcId 2 belongs to another aircraft. Its Ferry (id 3) must not count as a duplicate.
        App().AppDatabase->AppendRow("tblConfigs", {{"AcId", 2}, {"Desc", "Ferry"}});
        QCOMPARE(List(w)->currentText(), QString("Heavy"));
        // One name question is queued per answer, and a duplicate warning follows each refused
        // answer.
        for (const QString& answer : answers) {
            folder_->prompts.ExpectInput("Enter new name of current configuration", "Rename Configuration", answer);
            if (refused.contains(answer))
                folder_->prompts.ExpectMessage("A configuration by that name already exists for N12345",
                                               "Duplicate Entry - " + answer, PromptIcon::Exclamation,
                                               PromptButtons::Ok);
        }
        Control<QAction>(w, "mnuRenameConfig")->trigger();
        QCOMPARE(StoredNames(), stored);
        // The renamed entry keeps index 0 even where its new name, such as "Medium", would sort
        // after "Light".
        QCOMPARE(ListTexts(List(w)), QStringList({stored[0], "Light"}));
        for (const auto& seen : folder_->prompts.SeenPrompts())
            if (seen.title == "Rename Configuration") QCOMPARE(seen.defaultText, QString("Heavy"));
        VERIFY_PROMPTS(*folder_);
    }

    void deleteAsksAndNoKeepsIt() {
        frmMain* w = Start({{"Solo", {{2, 10}}}});
        // The final argument sets default button 1, which is No.
        folder_->prompts.ExpectMessage("Delete this configuration?\r\n\r\nSolo", kCaption, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No, 1);
        Control<QAction>(w, "mnuDeleteConfig")->trigger();
        QCOMPARE(StoredNames(), QStringList({"Solo"}));
        QCOMPARE(folder_->prompts.SeenPrompts().back().defaultButton, 1); // No
        VERIFY_PROMPTS(*folder_);
    }

    // After Cancel at "Save Changes?" the list shows another entry than the
    // one on the sheet: the question names the one that will be deleted.
    void deleteNamesTheLoadedConfiguration() {
        // A (id 1) is loaded first. The edit followed by Cancel leaves A on the sheet while the
        // list shows B.
        frmMain* w = Start({{"A", {{2, 100}}}, {"B", {{2, 300}}}});
        Retype(WeightBox(w, 2), "150");
        folder_->prompts.ExpectMessage(kSaveChanges, "Save Changes?", PromptIcon::Question, PromptButtons::YesNoCancel,
                                       PromptAnswer::Cancel);
        Choose(w, 1);
        QCOMPARE(List(w)->currentText(), QString("B"));
        // The question names A, the loaded configuration, not B shown in the list, and A is the
        // one deleted.
        folder_->prompts.ExpectMessage("Delete this configuration?\r\n\r\nA", kCaption, PromptIcon::Question,
                                       PromptButtons::YesNo, PromptAnswer::Yes, 1);
        folder_->prompts.ExpectMessage("Configuration Deleted", kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuDeleteConfig")->trigger();
        QCOMPARE(StoredNames(), QStringList({"B"}));
        VERIFY_PROMPTS(*folder_);
    }

    // An engine error while a configuration is read leaves the sheet as it
    // was, and recalculating.
    void engineErrorWhileLoadingKeepsRecalculating() {
        frmMain* w = Start({{"A", {{2, 100}}}, {"B", {{2, 300}}}});
        // Without tblWeights, reading B's weights raises DbError out of the index change.
        App().AppDatabase->Execute("ALTER TABLE tblWeights RENAME TO tblWeightsGone");
        QVERIFY_THROWS_EXCEPTION(DbError, Choose(w, 1));
        // Loading must be cleared even when loading throws. Otherwise later edits would not
        // recalculate.
        QVERIFY(!w->Loading);
        // The table is restored so the later edit is not disturbed by the missing table.
        App().AppDatabase->Execute("ALTER TABLE tblWeightsGone RENAME TO tblWeights");
        Retype(WeightBox(w, 3), "200");
        QCOMPARE(WeightBox(w, 2)->text(), QString("100")); // the failed read changed nothing: A's weight stays
        QCOMPARE(SheetLabel(w, "txtWeight")->text(), QString("1800.00 ")); // 1500 empty + 100 + 200
    }

    void deletingTheOnlyConfiguration() {
        frmMain* w = Start({{"Solo", {{2, 10}}}});
        // Answering Yes with default button 1 (No) deletes the only configuration.
        folder_->prompts.ExpectMessage("Delete this configuration?\r\n\r\nSolo", kCaption, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes, 1);
        folder_->prompts.ExpectMessage("Configuration Deleted", kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        Control<QAction>(w, "mnuDeleteConfig")->trigger();
        QVERIFY(StoredNames().isEmpty());
        // Its weight rows go with it.
        QVERIFY(StoredWeights(1).isEmpty());
        QCOMPARE(List(w)->count(), 0);
        // With nothing loaded, saving, deleting and renaming are disabled. Save As New stays
        // available.
        for (const char* off : {"mnuSaveConfig", "mnuDeleteConfig", "mnuRenameConfig"})
            QVERIFY2(!Control<QAction>(w, off)->isEnabled(), off);
        QVERIFY(Control<QAction>(w, "mnuSaveNewConfig")->isEnabled());
        // The five station rows stay in place, since deleting configurations leaves stations
        // alone.
        QCOMPARE(App().AppDatabase->OpenTable("tblArms").RecordCount(), 5); // stations untouched
        VERIFY_PROMPTS(*folder_);
    }

    void closingWithUnsavedChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<double>("stored");
        // Cancel stops the close and keeps 100 on disk. Yes saves 222 into Base and then asks
        // about exiting.
        QTest::newRow("Cancel keeps the window and saves nothing") << int(PromptAnswer::Cancel) << false << 100.0;
        QTest::newRow("Yes saves, then asks to exit") << int(PromptAnswer::Yes) << true << 222.0;
    }
    void closingWithUnsavedChanges() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(double, stored);
        frmMain* w = Start({{"Base", {{2, 100}}}});
        Retype(WeightBox(w, 2), "222");
        folder_->prompts.ExpectMessage(kSaveChanges, "Save Changes?", PromptIcon::Question, PromptButtons::YesNoCancel, PromptAnswer(answer));
        if (closed) {
            folder_->prompts.ExpectMessage("Configuration Saved", kCaption + " - Base", PromptIcon::Information, PromptButtons::Ok);
            folder_->prompts.ExpectMessage("Exit ZAL?", kAppTitle, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes);
        }
        // QPointer becomes null if closing deletes the window, so later checks do not touch a
        // freed object.
        QPointer<frmMain> guard(w);
        w->close();
        if (!closed) QVERIFY(w->isVisible());
        // The file is reopened directly to see what reached disk.
        auto db = Database::Open(kWbPath);
        // Base has one weight row, so the first row read is the one checked.
        QCOMPARE(db->Select("SELECT Weight FROM tblWeights").Double("Weight"), stored);
        VERIFY_PROMPTS(*folder_);
    }

    // With no configuration, Save This Configuration is disabled, so Yes at
    // "Save Changes?" saves the weights as a new configuration before
    // "Exit ZAL?"; an empty name saves nothing and the closing goes on.
    void closingWithUnsavedWeightsAndNoConfiguration_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("named: saved as a new configuration") << "Trip";
        QTest::newRow("no name: nothing saved") << "";
    }
    void closingWithUnsavedWeightsAndNoConfiguration() {
        QFETCH(QString, name);
        // With no configurations, Save This Configuration is disabled, so only Save As New can
        // keep the typed weights.
        frmMain* w = Start({});
        TypeInto(WeightBox(w, 2), "222");
        TypeInto(WeightBox(w, 4), "30");
        QVERIFY(!Control<QAction>(w, "mnuSaveConfig")->isEnabled());
        QVERIFY(Control<QAction>(w, "mnuSaveNewConfig")->isEnabled());
        folder_->prompts.ExpectMessage(kSaveChanges, "Save Changes?", PromptIcon::Question, PromptButtons::YesNoCancel,
                                       PromptAnswer::Yes);
        folder_->prompts.ExpectInput(kNewPrompt, kNewTitle, name);
        if (!name.isEmpty())
            folder_->prompts.ExpectMessage("New configuration has been saved", kCaption + " - " + name,
                                           PromptIcon::Information, PromptButtons::Ok);
        folder_->prompts.ExpectMessage("Exit ZAL?", kAppTitle, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes);
        QPointer<frmMain> guard(w);
        w->close();
        // Either the window was deleted (null guard) or it is hidden.
        QVERIFY(!guard || !guard->isVisible());
        auto db = Database::Open(kWbPath);
        QStringList configs;
        for (Recordset rs = db->Select("SELECT * FROM tblConfigs"); !rs.Eof(); rs.MoveNext())
            configs << QString("%1 %2").arg(rs.Long("AcId")).arg(rs.Text("Desc"));
        QVector<StationWeight> weights;
        for (Recordset rs = db->Select("SELECT * FROM tblWeights ORDER BY rowid"); !rs.Eof(); rs.MoveNext())
            weights.push_back({rs.Long("ArmID"), rs.Double("Weight")});
        // Aircraft 1 holds the new configuration when a name was given. An empty name leaves
        // tblConfigs empty.
        QCOMPARE(configs, name.isEmpty() ? QStringList() : QStringList({"1 " + name}));
        // Rows come back in insertion order by rowid: station 2 with 222, then station 4 with 30.
        QCOMPARE(weights, name.isEmpty() ? QVector<StationWeight>() : QVector<StationWeight>({{2, 222}, {4, 30}}));
        VERIFY_PROMPTS(*folder_);
    }

    // Position -1 (nothing was selected when the units were switched)
    // selects and loads nothing once the list is refilled.
    void restoredPositionMinusOneSelectsNothing() {
        frmMain* w = Start({{"A", {{2, 100}}}, {"B", {{2, 300}}}});
        // Loading B sets CurrentConfigId to 2 before the selection is cleared.
        Choose(w, 1);
        QCOMPARE(w->CurrentConfigId, 2);
        Choose(w, -1);
        folder_->prompts.ExpectMessage("Program is now configured for kilograms and centimeters", "Units Changed",
                                       PromptIcon::Information, PromptButtons::Ok);
        // Switching units refills the list and restores the position saved before the switch, here
        // -1.
        Control<QAction>(w, "mnuMetric")->trigger();
        QVERIFY(App().MetricUnits);
        QCOMPARE(ListTexts(List(w)), QStringList({"A", "B"}));
        QCOMPARE(List(w)->currentIndex(), -1);
        // Still 2 from B, which shows that nothing was loaded after the refill.
        QCOMPARE(w->CurrentConfigId, 2); // nothing was loaded
        QVERIFY(!w->WeightsChanged);
        // The saved position reads 0 once the refill is done.
        QCOMPARE(App().RestoreConfigIndex, 0);
        VERIFY_PROMPTS(*folder_);
    }

    void interruptedSaveKeepsTheOldWeights() {
        frmMain* w = Start({{"Base", {{2, 100}, {3, 50}}}});
        // A write that fails half-way: the third weight is refused.
        App().AppDatabase->Execute("CREATE TRIGGER refuse BEFORE INSERT ON tblWeights WHEN NEW.Weight = 666 "
                                   "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
        Retype(WeightBox(w, 2), "120");
        TypeInto(WeightBox(w, 4), "666");
        // Called directly so the DbError reaches the test, not an event handler.
        QVERIFY_THROWS_EXCEPTION(DbError, w->SaveCurrentConfig());
        // The failed save leaves the old 100 and 50 in place, not a part-written mix.
        QCOMPARE(StoredWeights(1), QVector<StationWeight>({{2, 100}, {3, 50}}));
        // The sheet still counts as changed, so a later save or close will still offer to save.
        QVERIFY(w->WeightsChanged); // nothing was saved
    }

    void configCountOfTheAircraft() {
        Start({{"A", {}}, {"B", {}}});
        // ConfigCount counts per aircraft id. Id 2 has no rows and gives 0.
        QCOMPARE(ConfigCount(1), 2);
        QCOMPARE(ConfigCount(2), 0);
    }
};

// QTEST_MAIN supplies main with an application object, and the moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestConfigurations)
#include "test_configurations.moc"
