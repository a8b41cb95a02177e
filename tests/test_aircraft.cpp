// The aircraft editor, the picker, the aircraft commands of the sheet and the
// sample aircraft, on real databases with real key events.
#include "aircraft/aircraft_audit.h"
#include "aircraft/frm_aircraft.h"
#include "aircraft/aircraft_limits.h"
#include "aircraft/frm_flight_data.h"
#include "aircraft/frm_limits.h"
#include "aircraft/frm_mac.h"
#include "aircraft/frm_load_file.h"
#include "aircraft/sample_aircraft.h"
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/handbook_form.h"
#include "database/aircraft_digest.h"
#include "flight/flight_data.h"
#include "graph/frm_edit_graph.h"
#include "main_window_fixture.h"
#include "recording_help.h"
#include "test_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");
const QString kEmpty = QStringLiteral("Your database file is empty\r\nYou should start by entering a new aircraft");
const QString kNextStep =
    QStringLiteral("Next, use your mouse to click points onto the\r\nweight and balance graph.\r\n");

struct Entries {
    QStringList txt;
    QList<std::pair<QString, QString>> stations; // description, arm; from row 0
};

// A complete, valid aircraft in the editor's boxes.
Entries ValidEntries() {
    return {{"n123", "C172", "", "2450", "1500", "35", "47.3", "40"},
            {{"Basic Empty Weight", "39.1"}, {"Pilot", "37"}, {"Fuel", "48"}}};
}

void Fill(frmAircraft* e, const Entries& entries) {
    for (int i = 0; i < entries.txt.size(); ++i) e->Txt(i)->setText(entries.txt[i]);
    for (int r = 0; r < entries.stations.size(); ++r) {
        e->Desc(r)->setText(entries.stations[r].first);
        e->Arm(r)->setText(entries.stations[r].second);
    }
}

QStringList Row(const char* sql) {
    QStringList values;
    const Recordset rs = App().AppDatabase->Select(QString::fromLatin1(sql));
    if (rs.IsEmpty()) return values;
    for (const char* f : {"N_number", "AC_Type", "MaxRampWeight", "MaxTakeOffWeight", "BasicEmptyWeight", "MinCG",
                          "MaxCg", "GalsUsableFuel"})
        values << rs.Field(f).toString();
    return values;
}

QStringList Stations(qint32 aircraftId) {
    QStringList rows;
    for (Recordset rs = App().AppDatabase->Select("SELECT * FROM tblArms WHERE AcId = " + QString::number(aircraftId) +
                                                  " ORDER BY Id");
         !rs.Eof(); rs.MoveNext())
        rows << rs.Text("Description") + "@" + rs.Field("Arm").toString() + (rs.Long("IsFuel") ? " fuel" : "");
    return rows;
}

int Count(const char* table) {
    return App().AppDatabase->Select(QStringLiteral("SELECT count(*) AS n FROM %1").arg(table)).Long("n");
}

// Closes the envelope editor as soon as it is shown modally.
void CloseEnvelopeEditorWhenShown(bool* seen = nullptr, QString* title = nullptr) {
    QTimer::singleShot(0, [seen, title] {
        auto* editor = qobject_cast<frmEditGraph*>(QApplication::activeModalWidget());
        if (seen) *seen = editor != nullptr;
        if (editor && title) *title = editor->windowTitle();
        if (editor) editor->close();
    });
}

// Remembers the topics asked for instead of showing them.
bool OptionsMenuVisible(const frmAircraft* e) { return e->findChild<QMenu*>("mnuOptions")->menuAction()->isVisible(); }

const QString kOutsideTitle = QStringLiteral("Envelope Outside Limits");

QWidget* Focused() { return QApplication::focusWidget(); }

// The flight data as stored: one "AcId|landing|zero fuel|taxi|type|density"
// line per row, NULL for a limit the aircraft does not have.
QStringList FlightRows() {
    QStringList rows;
    for (Recordset rs = App().AppDatabase->Select("SELECT * FROM tblFlightData ORDER BY rowid"); !rs.Eof();
         rs.MoveNext()) {
        QStringList fields;
        for (const char* f : {"AcId", "MaxLandingWeight", "MaxZeroFuelWeight", "TaxiFuel", "FuelType", "FuelDensity"})
            fields << (rs.Field(f).isNull() ? QString("NULL") : rs.Field(f).toString());
        rows << fields.join('|');
    }
    return rows;
}

// The flight data window's boxes, in their order.
const char* const kFlightBoxes[] = {"txtMaxLanding", "txtMaxZeroFuel", "txtTaxiFuel", "txtDensity"};

QLineEdit* FlightDataBox(const frmFlightData* w, const char* name) { return w->findChild<QLineEdit*>(name); }

// Types the entries into the window: the fuel type first, since choosing a
// custom fuel fills the density box.
void FillFlightData(frmFlightData* w, const QStringList& entries) { // landing, zero fuel, taxi, type, density
    auto* type = w->findChild<QComboBox*>("cboFuelType");
    type->setCurrentIndex(type->findText(entries[3]));
    for (int i : {0, 1, 2}) FlightDataBox(w, kFlightBoxes[i])->setText(entries[i]);
    if (entries[3] == "Custom") FlightDataBox(w, "txtDensity")->setText(entries[4]);
}

// What the window shows: the four boxes, then the fuel type.
QStringList ShownFlightData(const frmFlightData* w) {
    QStringList shown;
    for (const char* name : kFlightBoxes) shown << FlightDataBox(w, name)->text();
    shown << w->findChild<QComboBox*>("cboFuelType")->currentText();
    return shown;
}

// Runs the step on the window once it is shown modally; *shown says
// whether it was.
template <class Window>
void OnModalWindow(const std::shared_ptr<bool>& shown, std::function<void(Window*)> step) {
    QTimer::singleShot(0, [shown, step] {
        auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
        *shown = w != nullptr;
        if (!w) return;
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w)) { // the keyboard focus is the window's from here
            w->reject();
            QFAIL("The window did not become active");
        }
        step(w);
    });
}

void OnFlightDataWindow(const std::shared_ptr<bool>& shown, std::function<void(frmFlightData*)> step) {
    OnModalWindow<frmFlightData>(shown, std::move(step));
}

void OnLimitsWindow(const std::shared_ptr<bool>& shown, std::function<void(frmLimits*)> step) {
    OnModalWindow<frmLimits>(shown, std::move(step));
}

// An aircraft with two baggage areas: rows 3 and 4.
Entries LimitsEntries() {
    Entries e = ValidEntries();
    e.stations << std::pair<QString, QString>{"Baggage Area 1", "95"} << std::pair<QString, QString>{"Baggage Area 2", "123"};
    return e;
}

QLineEdit* LimitsBox(const frmLimits* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
QCheckBox* LimitsTick(const frmLimits* w, int limit, int row) {
    return w->findChild<QCheckBox*>(QString("chkCombined(%1,%2)").arg(limit).arg(row));
}

// Types the limits: a maximum for the rows from 1 on, then each combined
// limit as "name|max|rows ticked" ("Baggage|120|3,4"), from the first.
void FillLimits(frmLimits* w, const QStringList& stations, const QStringList& combined) {
    for (int i = 0; i < stations.size(); ++i) LimitsBox(w, QString("txtStationMax(%1)").arg(i + 1))->setText(stations[i]);
    for (int k = 0; k < combined.size(); ++k) {
        const QStringList parts = combined[k].split('|');
        LimitsBox(w, QString("txtCombinedName(%1)").arg(k))->setText(parts.value(0));
        LimitsBox(w, QString("txtCombinedMax(%1)").arg(k))->setText(parts.value(1));
        for (const QString& row : parts.value(2).split(',', Qt::SkipEmptyParts)) LimitsTick(w, k, row.toInt())->setChecked(true);
    }
}

// What the window shows: the stations' maxima (rows 1 to 4, "-" for a row
// not listed), then the four combined limits as FillLimits takes them.
QStringList ShownLimits(const frmLimits* w) {
    QStringList shown;
    for (int row = 1; row <= 4; ++row) {
        QLineEdit* box = LimitsBox(w, QString("txtStationMax(%1)").arg(row));
        shown << (box ? box->text() : QString("-"));
    }
    for (int k = 0; k < 4; ++k) {
        QStringList rows;
        for (int row = 1; row <= 4; ++row)
            if (QCheckBox* tick = LimitsTick(w, k, row); tick && tick->isChecked()) rows << QString::number(row);
        shown << LimitsBox(w, QString("txtCombinedName(%1)").arg(k))->text() + "|" +
                     LimitsBox(w, QString("txtCombinedMax(%1)").arg(k))->text() + "|" + rows.join(',');
    }
    return shown;
}

// The limits as stored: "station <ArmId>|<max>" per station limit in
// stored order, then "<AcId>|<name>|<max>|<ArmId>,<ArmId>" per combined
// limit.
QStringList LimitRows() {
    QStringList rows;
    for (Recordset rs = App().AppDatabase->Select("SELECT * FROM tblStationLimits ORDER BY rowid"); !rs.Eof();
         rs.MoveNext())
        rows << "station " + rs.Field("ArmId").toString() + "|" + rs.Field("MaxWeight").toString();
    for (Recordset rs = App().AppDatabase->Select("SELECT * FROM tblCombinedLimits ORDER BY Id"); !rs.Eof();
         rs.MoveNext()) {
        QStringList stations;
        for (Recordset st = App().AppDatabase->Select("SELECT ArmId FROM tblCombinedStations WHERE LimitId = " +
                                                      rs.Field("Id").toString() + " ORDER BY rowid");
             !st.Eof(); st.MoveNext())
            stations << st.Field("ArmId").toString();
        rows << QStringList{rs.Field("AcId").toString(), rs.Text("Name"), rs.Field("MaxWeight").toString(),
                            stations.join(',')}
                    .join('|');
    }
    return rows;
}

QString FocusSeen() {
    QWidget* f = Focused();
    if (!f) return "nothing";
    auto* box = qobject_cast<QLineEdit*>(f);
    if (!box) return f->objectName();
    return f->objectName() + " " + (box->selectedText() == box->text() ? "selected" : box->selectedText()) + " " +
           box->palette().color(QPalette::Base).name();
}

void ClickIn(const QWidget* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
}

// The MAC window's boxes, in their order: LEMAC, MAC length, forward and aft
// CG limits in %MAC.
const char* const kMacBoxes[] = {"txtLemac", "txtMacLength", "txtForwardCgMac", "txtAftCgMac"};

void FillMac(frmMac* w, const QStringList& entries) {
    for (int i = 0; i < 4; ++i) w->findChild<QLineEdit*>(kMacBoxes[i])->setText(entries.value(i));
}

QStringList ShownMac(const frmMac* w) {
    QStringList shown;
    for (const char* name : kMacBoxes) shown << w->findChild<QLineEdit*>(name)->text();
    return shown;
}

// The stored forms: "AcId|MomentGraph|Lemac|MacLength|ForwardCgMac|AftCgMac"
// a row, NULL for a figure the aircraft does not have.
QStringList HandbookRows() {
    QStringList rows;
    for (Recordset rs = App().AppDatabase->Select("SELECT * FROM tblHandbookForm ORDER BY AcId"); !rs.Eof();
         rs.MoveNext()) {
        QStringList fields;
        for (const char* f : {"AcId", "MomentGraph", "Lemac", "MacLength", "ForwardCgMac", "AftCgMac"})
            fields << (rs.Field(f).isNull() ? QString("NULL") : rs.Field(f).toString());
        rows << fields.join('|');
    }
    return rows;
}

// The chord of a transport-category handbook, from 517 in to 1706 in.
HandbookForm Chord() {
    HandbookForm form;
    form.lemac = 517;
    form.macLength = 1189;
    return form;
}

double StoredCg(const char* field) {
    return App().AppDatabase->Select("SELECT * FROM aircraft").Double(field);
}

// Valid entries with CG limits on that chord.
Entries ChordEntries() {
    Entries e = ValidEntries();
    e.txt[5] = "600";
    e.txt[6] = "1000";
    return e;
}
} // namespace

class TestAircraft : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;
    frmMain* main_ = nullptr;

    frmMain* Start(const QVector<AircraftRecord>& aircraft, bool metric = false) {
        folder_->CopyTemplate();
        {
            auto db = Database::Open(kWbPath);
            for (const AircraftRecord& a : aircraft) AddAircraft(*db, a);
        }
        if (metric) folder_->WriteFile("Files/metric.ini", "");
        if (aircraft.isEmpty())
            folder_->prompts.ExpectMessage(kEmpty, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        main_ = StartBallastra();
        return main_;
    }

    // The editor shown without waiting, as the menu commands prepare it.
    frmAircraft* Editor(const QString& mode) {
        auto* e = new frmAircraft(*main_);
        e->setAttribute(Qt::WA_DeleteOnClose);
        e->EditorMode = mode;
        if (mode == "EDIT") e->LoadPlaneForEdit();
        e->show();
        QApplication::setActiveWindow(e);
        if (!QTest::qWaitForWindowActive(e)) return nullptr;
        return e;
    }

    // The data files the build ships into Files/.
    void CopyShippedFiles() {
        const QString shipped = QFileInfo(QStringLiteral(BALLASTRA_BLANK_MDB)).absolutePath();
        for (const char* name : {"Demo.txt", "arm_desc.txt"}) {
            QFile source(shipped + "/" + name);
            QVERIFY(source.open(QIODevice::ReadOnly));
            folder_->WriteFile(QString("Files/") + name, source.readAll());
        }
    }

    void ClickSave(frmAircraft* e) { QTest::mouseClick(e->findChild<QPushButton*>("cmdSave"), Qt::LeftButton); }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void validation_data() {
        QTest::addColumn<QStringList>("txt");
        QTest::addColumn<QStringList>("arms"); // rows 0 to 6; descriptions "Station i"
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("rampAfter");
        const QStringList ok = {"n123", "C172", "2457", "2450", "1500", "35", "47.3", "40"};
        const QStringList arms = {"39.1", "37", "73", "95", "48", "120", "10"};
        auto with = [](QStringList t, int i, const QString& v) { t[i] = v; return t; };
        auto withArm = [](QStringList a, int i, const QString& v) { a[i] = v; return a; };
        QTest::newRow("N number blank") << with(ok, 0, "  ") << arms << "N number cannot be blank" << "txt(0)" << "2457";
        QTest::newRow("empty weight missing") << with(ok, 4, "") << arms << "Basic Empty Weight must be entered" << "txt(4)" << "2457";
        QTest::newRow("take-off weight missing") << with(ok, 3, "x") << arms << "Maximum Take Off Weight must be entered" << "txt(3)" << "2457";
        QTest::newRow("fuel missing") << with(ok, 7, "0") << arms << "Fuel capacity must be entered" << "txt(7)" << "2457";
        QTest::newRow("forward CG missing") << with(ok, 5, "") << arms << "Forward CG must be entered" << "txt(5)" << "2457";
        QTest::newRow("aft CG missing") << with(ok, 6, "") << arms << "Aft CG must be entered" << "txt(6)" << "2457";
        QTest::newRow("take-off equal to empty weight") << with(ok, 3, "1500") << arms
            << "Basic Empty Weight must be less than Max Take Off Weight" << "txt(4)" << "2457";
        QTest::newRow("aft forward of forward") << with(ok, 6, "34.9") << arms << "Forward CG cannot be greater than Aft CG"
                                               << "txt(5)" << "2457";
        QTest::newRow("stations 3 and 7 without arms: the last") << ok << withArm(withArm(arms, 3, ""), 6, "0")
                                                                << "Station 6 has no arm value" << "txt(0)" << "2457";
        QTest::newRow("blank N and blank empty weight: N only") << with(with(ok, 0, ""), 4, "") << arms
                                                               << "N number cannot be blank" << "txt(0)" << "2457";
        QTest::newRow("ramp default stays when N is blank") << with(with(ok, 0, ""), 2, "") << arms
                                                            << "N number cannot be blank" << "txt(0)" << "2450";
        QTest::newRow("no ramp default when fuel fails") << with(with(ok, 7, ""), 2, "") << arms
                                                         << "Fuel capacity must be entered" << "txt(7)" << "";
        QTest::newRow("ramp below take-off") << with(ok, 2, "2400") << arms
            << "Maximum Ramp Weight 2400 lbs is less than the Maximum Take Off Weight of 2450 lbs" << "txt(2)" << "2400";
        QTest::newRow("take-off weight with a letter") << with(ok, 3, "2450O") << arms
            << "Maximum Take Off Weight must be a plain number, not 2450O" << "txt(3)" << "2457";
        QTest::newRow("empty weight with a comma") << with(ok, 4, " 1,500") << arms
            << "Basic Empty Weight must be a plain number, not 1,500" << "txt(4)" << "2457";
        QTest::newRow("ramp that is no number") << with(ok, 2, "2457 lbs") << arms
            << "Maximum Ramp Weight must be a plain number, not 2457 lbs" << "txt(2)" << "2457 lbs";
        QTest::newRow("take-off weight beyond the sheet") << with(ok, 3, "1e308") << arms
            << "Maximum Take Off Weight must be at most 9999999.9 lbs, not 1e308" << "txt(3)" << "2457";
        QTest::newRow("empty weight too small to show") << with(ok, 4, "1e-320") << arms
            << "Basic Empty Weight must be at least 0.1 lbs, not 1e-320" << "txt(4)" << "2457";
        QTest::newRow("tiny negative fuel capacity") << with(ok, 7, "-0.04") << arms
            << "Fuel capacity must be at least 0.1 gallons, not -0.04" << "txt(7)" << "2457";
        QTest::newRow("forward CG beyond the sheet") << with(ok, 5, "-1e9") << arms
            << "Forward CG must be at most 9999999.9 inches from the datum, not -1e9" << "txt(5)" << "2457";
        QTest::newRow("station arm with a letter") << ok << withArm(arms, 2, "73O")
            << "Station 2 arm must be a plain number, not 73O" << "txtArm(2)" << "2457";
        QTest::newRow("station arm too small to show") << ok << withArm(arms, 5, "0.04")
            << "Station 5 arm must be at least 0.1 inches from the datum, not 0.04" << "txtArm(5)" << "2457";
        QTest::newRow("blank inside a number") << with(ok, 3, " 2 450 ") << arms
            << "Maximum Take Off Weight must be a plain number, not 2 450" << "txt(3)" << "2457";
        QTest::newRow("blanks around a number") << with(ok, 3, " 2450 ") << arms << "" << "" << "2457";
        QTest::newRow("negative fuel capacity passes") << with(ok, 7, "-40") << arms << "" << "" << "2457";
        QTest::newRow("negative numbers pass the zero checks") << with(ok, 5, "-2") << arms << "" << "" << "2457";
        QTest::newRow("forward CG equal to aft passes") << with(ok, 5, "47.3") << arms << "" << "" << "2457";
    }
    void validation() {
        QFETCH(QStringList, txt);
        QFETCH(QStringList, arms);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, rampAfter);
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Entries entries{txt, {}};
        for (int i = 0; i < arms.size(); ++i)
            entries.stations.push_back({i == 0 ? "Basic Empty Weight" : QString("Station %1").arg(i), arms[i]});
        Fill(e, entries);
        if (!message.isEmpty()) {
            folder_->prompts.ExpectMessage(message, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
            CloseEnvelopeEditorWhenShown(); // should Save go through after all
            ClickSave(e);
            QVERIFY(Focused());
            QCOMPARE(Focused()->objectName(), focus);
            auto* box = qobject_cast<QLineEdit*>(Focused());
            QCOMPARE(box->selectedText(), box->text());
            QVERIFY(e->isVisible());
            QCOMPARE(Count("aircraft"), 0);
        } else {
            folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
            CloseEnvelopeEditorWhenShown();
            ClickSave(e);
            QCOMPARE(Count("aircraft"), 1);
        }
        QCOMPARE(e->Txt(2)->text(), rampAfter);
        VERIFY_PROMPTS(*folder_);
    }

    // Save refuses a text that would show reversed on the sheet and the page
    // (a character that turns the writing direction) or that the database
    // would keep as "?" (half a character), naming the box and focusing it;
    // nothing is stored. A whole character beyond the first 65536 is kept.
    void textsTheDatabaseWouldNotKeep_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString turns = ": characters that change the writing direction (here %1) are not allowed";
        const QString half = ": half of a character (here %1, a surrogate without its pair) is not allowed";
        QTest::newRow("right-to-left override in the N number")
            << "txt(0)" << QString::fromUtf16(u"N1\u202E23") << "N - Number" + turns.arg("U+202E");
        QTest::newRow("isolate in the make and model")
            << "txt(1)" << QString::fromUtf16(u"C172 \u2066x\u2069") << "Make/Model" + turns.arg("U+2066");
        QTest::newRow("half a character in a station description")
            << "txtDesc(2)" << "Rear " + QString(QChar(0xd800)) << "Weight Item 3" + half.arg("U+D800");
        QTest::newRow("a pair the wrong way round in a description")
            << "txtDesc(1)" << QString(QChar(0xdc00)) + QChar(0xd83d) << "Weight Item 2" + half.arg("U+DC00");
        QTest::newRow("a character beyond the first 65536 is kept")
            << "txt(1)" << QString::fromUtf8("C172 \U0001F6E9") << "";
    }
    void textsTheDatabaseWouldNotKeep() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Entries entries = ValidEntries();
        entries.stations << std::pair<QString, QString>{"Baggage", "95"};
        Fill(e, entries);
        e->findChild<QLineEdit*>(box)->setText(text);
        if (message.isEmpty()) {
            folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
            CloseEnvelopeEditorWhenShown();
            ClickSave(e);
            QCOMPARE(Row("SELECT * FROM aircraft").value(1), text);
        } else {
            folder_->prompts.ExpectMessage(message, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
            ClickSave(e);
            QVERIFY(Focused());
            QCOMPARE(Focused()->objectName(), box);
            QVERIFY(e->isVisible());
            QCOMPARE(Count("aircraft"), 0);
            QCOMPARE(Count("tblArms"), 0);
        }
        VERIFY_PROMPTS(*folder_);
    }

    // Saving a new aircraft: the row as typed (the N number upper-cased, even
    // when Save is clicked straight from its box), its stations in row order,
    // fuel marked, rows without a description left out; then the envelope editor.
    void savingANewAircraft() {
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Entries entries = ValidEntries();
        entries.txt[1] = "O'Brien \"; DROP TABLE aircraft; --";
        entries.stations.push_back({"", "80"});       // an arm without a description
        entries.stations.push_back({"aux FUEL tank", "52"});
        Fill(e, entries);
        QTest::mouseClick(e->Txt(0), Qt::LeftButton);
        folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
        bool editorShown = false;
        QString editorTitle;
        CloseEnvelopeEditorWhenShown(&editorShown, &editorTitle);
        ClickSave(e);
        QVERIFY(editorShown);
        // The envelope editor names the aircraft it edits, not the sheet's.
        QCOMPARE(editorTitle, QString("Edit Graph    N123 O'Brien \"; DROP TABLE aircraft; --"));
        QVERIFY(App().CurrentAircraftId != 0);
        QCOMPARE(Row("SELECT * FROM aircraft"),
                 QStringList({"N123", "O'Brien \"; DROP TABLE aircraft; --", "2450", "2450", "1500", "35", "47.3", "40"}));
        QCOMPARE(Stations(App().CurrentAircraftId),
                 QStringList({"Basic Empty Weight@39.1", "Pilot@37", "Fuel@48 fuel", "aux FUEL tank@52 fuel"}));
        VERIFY_PROMPTS(*folder_);
    }

    void navigation_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        const int none = 0, shift = int(Qt::ShiftModifier), ctrl = int(Qt::ControlModifier);
        QTest::newRow("txt Enter") << "txt(2)" << int(Qt::Key_Return) << none << "txt(3)";
        QTest::newRow("txt Down") << "txt(2)" << int(Qt::Key_Down) << none << "txt(3)";
        QTest::newRow("txt(7) Down") << "txt(7)" << int(Qt::Key_Down) << none << "txtDesc(0)";
        QTest::newRow("txt Up") << "txt(2)" << int(Qt::Key_Up) << none << "txt(1)";
        QTest::newRow("txt(0) Up") << "txt(0)" << int(Qt::Key_Up) << none << "txtArm(19)";
        QTest::newRow("desc Down") << "txtDesc(3)" << int(Qt::Key_Down) << none << "txtDesc(4)";
        QTest::newRow("desc(19) Down") << "txtDesc(19)" << int(Qt::Key_Down) << none << "cmdSave";
        QTest::newRow("desc Up") << "txtDesc(3)" << int(Qt::Key_Up) << none << "txtDesc(2)";
        QTest::newRow("desc(0) Up") << "txtDesc(0)" << int(Qt::Key_Up) << none << "txt(7)";
        QTest::newRow("desc Enter") << "txtDesc(3)" << int(Qt::Key_Enter) << none << "txtArm(3)";
        QTest::newRow("desc Shift+Right") << "txtDesc(3)" << int(Qt::Key_Right) << shift << "txtArm(3)";
        QTest::newRow("desc Right alone stays") << "txtDesc(3)" << int(Qt::Key_Right) << none << "txtDesc(3)";
        QTest::newRow("arm Down") << "txtArm(3)" << int(Qt::Key_Down) << none << "txtArm(4)";
        QTest::newRow("arm(19) Down") << "txtArm(19)" << int(Qt::Key_Down) << none << "cmdSave";
        QTest::newRow("arm Up") << "txtArm(3)" << int(Qt::Key_Up) << none << "txtArm(2)";
        QTest::newRow("arm(0) Up") << "txtArm(0)" << int(Qt::Key_Up) << none << "txt(7)";
        QTest::newRow("arm Enter") << "txtArm(3)" << int(Qt::Key_Return) << none << "txtDesc(4)";
        QTest::newRow("arm(19) Enter") << "txtArm(19)" << int(Qt::Key_Return) << none << "cmdSave";
        QTest::newRow("arm Ctrl+Left") << "txtArm(3)" << int(Qt::Key_Left) << ctrl << "txtDesc(3)";
        QTest::newRow("arm Left alone stays") << "txtArm(3)" << int(Qt::Key_Left) << none << "txtArm(3)";
    }
    void navigation() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        auto* box = e->findChild<QLineEdit*>(from);
        box->setText("12");
        box->setFocus();
        QTRY_COMPARE(Focused(), static_cast<QWidget*>(box));
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Focused()->objectName(), to);
        QCOMPARE(box->text(), QString("12")); // no key reached the box's text
    }

    void focusColoursUndoAndUpperCase() {
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        e->Desc(2)->setText("Rear");
        QTest::mouseClick(e->Desc(2), Qt::LeftButton);
        QCOMPARE(e->Desc(2)->palette().color(QPalette::Base), QColor(255, 255, 0));
        QTRY_COMPARE(e->Desc(2)->selectedText(), QString("Rear"));
        QTest::keyClicks(e->Desc(2), "xyz");
        QTest::keyClick(e->Desc(2), Qt::Key_Home);
        QTest::keyClicks(e->Desc(2), "12");
        QCOMPARE(e->Desc(2)->text(), QString("12xyz"));
        // Back to the text the box had when it took the focus, in one step:
        // the line edit's own undo would take back only "12".
        QTest::keyClick(e->Desc(2), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->Desc(2)->text(), QString("Rear"));
        QTest::mouseClick(e->Txt(0), Qt::LeftButton);
        QCOMPARE(e->Desc(2)->palette().color(QPalette::Base), QColor(Qt::white));
        QTest::keyClicks(e->Txt(0), "n55");
        e->Txt(0)->insert(QString::fromUtf8("é")); // beyond A to Z too
        QTest::mouseClick(e->Txt(1), Qt::LeftButton);
        QCOMPARE(e->Txt(0)->text(), QString("N55É"));
        QVERIFY(e->Desc(0)->isReadOnly());
        QCOMPARE(e->Desc(0)->text(), QString("Basic Empty Weight"));
        QTest::keyClick(e->Txt(1), Qt::Key_Escape); // Cancel
        QVERIFY(!e->isVisible());
        QCOMPARE(Count("aircraft"), 0);
    }

    void captionsFollowTheUnits_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("captions"); // Label1(3), (4), (9), (2), (5), (6), (7)
        QTest::newRow("English") << false << QStringList{"Maximum Ramp Weight(lbs)", "Maximum Take Off Weight(lbs)",
                                                         "Basic Empty Weight(lbs)", "Arm (inches)",
                                                         "Maximum Gallons Usable Fuel", "Forward CG Limit (inches)",
                                                         "Aft CG Limit (inches)"};
        QTest::newRow("metric") << true << QStringList{"Maximum Ramp Weight(kg)", "Maximum Take Off Weight(kg)",
                                                       "Basic Empty Weight(kg)", "Arm (cm)", "Maximum Liters Usable Fuel",
                                                       "Forward CG Limit (cm)", "Aft CG Limit (cm)"};
    }
    void captionsFollowTheUnits() {
        QFETCH(bool, metric);
        QFETCH(QStringList, captions);
        QVERIFY(Start({}, metric));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        QStringList shown;
        for (int i : {3, 4, 9, 2, 5, 6, 7}) shown << e->findChild<QLabel*>(QString("Label1(%1)").arg(i))->text();
        QCOMPARE(shown, captions);
        e->close();
    }

    // From an empty database to the sheet: Add New Aircraft, the sample,
    // Save, the envelope editor, and the new aircraft on the sheet.
    void addingTheFirstAircraft() {
        QVERIFY(Start({}));
        CopyShippedFiles();
        bool sawEditor = false, sawEnvelope = false;
        QTimer::singleShot(0, this, [&] {
            auto* e = qobject_cast<frmAircraft*>(QApplication::activeModalWidget());
            sawEditor = e != nullptr;
            if (!e) return;
            QCOMPARE(e->windowTitle(), QString("Add New Aircraft"));
            QVERIFY(!e->findChild<QPushButton*>("cmdCGlimits")->isEnabled());
            QVERIFY(OptionsMenuVisible(e));
            QCOMPARE(e->Desc(1)->text(), QString("Pilot & Front Passenger")); // arm_desc.txt
            e->findChild<QAction*>("mnuSample")->trigger();
            folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information,
                                           PromptButtons::Ok);
            QTimer::singleShot(0, this, [&] {
                auto* graph = qobject_cast<frmEditGraph*>(QApplication::activeModalWidget());
                sawEnvelope = graph != nullptr;
                if (!graph) return;
                QVERIFY(App().CurrentAircraftId != 0);
                graph->findChild<QPushButton*>("cmdExit")->click();
            });
            e->findChild<QPushButton*>("cmdSave")->click();
        });
        Control<QAction>(main_, "mnuFileNew")->trigger();
        QVERIFY(sawEditor);
        QVERIFY(sawEnvelope);
        QCOMPARE(main_->windowTitle(), QString("N100BT BT-4 Trainer"));
        QCOMPARE(SheetLabel(main_, "lblDesc(7)")->text(), QString(" Engine Oil"));
        QCOMPARE(WeightBox(main_, 1)->text(), QString("1642.6"));
        QVERIFY(Control<QMenu>(main_, "mnuConfigDummy")->isEnabled());           // PLANES
        QVERIFY(Control<QAction>(main_, "mnuLoadAircraft")->isEnabled());
        QVERIFY(Control<QAction>(main_, "mnuEditAircraftData")->isEnabled());
        QVERIFY(!Control<QAction>(main_, "mnuSaveConfig")->isEnabled());         // NO CONFIGS
        QVERIFY(!Control<QAction>(main_, "mnuDeleteConfig")->isEnabled());
        QVERIFY(Control<QAction>(main_, "mnuSaveNewConfig")->isEnabled());
        VERIFY_PROMPTS(*folder_);
    }

    void cancellingAddLeavesTheSheet() {
        QVERIFY(Start({AircraftRecord{}}));
        TypeInto(WeightBox(main_, 2), "170");
        folder_->prompts.ExpectMessage(
            kSaveChangesText,
            "Save Changes?", PromptIcon::Question, PromptButtons::YesNoCancel, PromptAnswer::No);
        QTimer::singleShot(0, this, [] {
            if (auto* e = qobject_cast<frmAircraft*>(QApplication::activeModalWidget()))
                e->findChild<QPushButton*>("cmdCancel")->click();
        });
        Control<QAction>(main_, "mnuFileNew")->trigger();
        QCOMPARE(WeightBox(main_, 2)->text(), QString("170"));
        QCOMPARE(App().CurrentAircraftId, 1);
        QCOMPARE(Count("aircraft"), 1);
        VERIFY_PROMPTS(*folder_);
    }

    void editingAnAircraft() {
        AircraftRecord a;
        a.fuel = 4.25;
        a.minCg = 35.123456;
        a.stations = {{"Basic Empty Weight", 39.1}, {"Front seats", 37.25}, {"Long range FUEL", 48}};
        a.points = {{35.5, 1950}, {38.5, 2450}, {47.3, 2450}}; // within the limits: Save asks nothing
        QVERIFY(Start({a}));
        App().AppDatabase->Execute("UPDATE tblArms SET IsFuel = 1 WHERE Description = 'Long range FUEL'");
        frmAircraft* e = Editor("EDIT");
        QVERIFY(e);
        QCOMPARE(e->Txt(7)->text(), QString("4.2"));      // halves to even
        QCOMPARE(e->Txt(5)->text(), QString("35.123456")); // CG limits unrounded
        QCOMPARE(e->Arm(1)->text(), QString("37.2"));
        QCOMPARE(e->Desc(1)->property("Tag").toString(), QString("2"));
        e->Desc(1)->setText("");       // a cleared stored station stays as it was
        e->Desc(2)->setText("Aux tank"); // renamed without the word: still fuel
        e->Desc(3)->setText("Cargo");
        e->Arm(3)->setText("60");
        ClickSave(e);
        QCOMPARE(Row("SELECT * FROM aircraft WHERE ID = 1").value(7), QString("4.2"));
        QCOMPARE(Stations(1), QStringList({"Basic Empty Weight@39.1", "Front seats@37.25", "Aux tank@48 fuel", "Cargo@60"}));
        QCOMPARE(Count("aircraft"), 1);
        VERIFY_PROMPTS(*folder_);
    }

    void editingAnAircraftThatVanished() {
        QVERIFY(Start({AircraftRecord{}}));
        frmAircraft* e = Editor("EDIT");
        QVERIFY(e);
        App().AppDatabase->Execute("DELETE FROM aircraft");
        folder_->prompts.ExpectMessage("You shouldn't be here.....sorry", "frmAircraft cmdSave", PromptIcon::Critical,
                                       PromptButtons::Ok);
        ClickSave(e);
        QVERIFY(e->isVisible());
        QCOMPARE(Count("tblArms"), 5); // nothing written
        VERIFY_PROMPTS(*folder_);
    }

    void editAircraftDataWithoutAnAircraft() {
        QVERIFY(Start({}));
        Control<QAction>(main_, "mnuEditAircraftData")->setEnabled(true);
        folder_->prompts.ExpectMessage("No plane loaded", kAppTitle, PromptIcon::Exclamation, PromptButtons::Ok,
                                       PromptAnswer::Ok, 0, 1500);
        Control<QAction>(main_, "mnuEditAircraftData")->trigger();
        QVERIFY(!Control<QAction>(main_, "mnuEditAircraftData")->isEnabled());
        VERIFY_PROMPTS(*folder_);
    }

    // The ramp weight copied from a take-off weight that a later Save raised
    // is checked again.
    void rampDefaultIsCheckedAgain() {
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Entries entries = ValidEntries();
        entries.txt[3] = "1500";
        entries.txt[4] = "1600";
        Fill(e, entries);
        folder_->prompts.ExpectMessage("Basic Empty Weight must be less than Max Take Off Weight", kAppTitle,
                                       PromptIcon::Information, PromptButtons::Ok);
        ClickSave(e);
        QCOMPARE(e->Txt(2)->text(), QString("1500"));
        e->Txt(3)->setText("2300");
        folder_->prompts.ExpectMessage("Maximum Ramp Weight 1500 lbs is less than the Maximum Take Off Weight of 2300 lbs",
                                       kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        CloseEnvelopeEditorWhenShown(); // should Save go through after all
        ClickSave(e);
        QVERIFY(Focused());
        QCOMPARE(Focused()->objectName(), QString("txt(2)"));
        QCOMPARE(Count("aircraft"), 0);
        VERIFY_PROMPTS(*folder_);
        e->close();
    }

    // Edit Aircraft Data asks to save unsaved weights first, as Add New
    // Aircraft and Load Stored Aircraft do; the editor opens in EDIT mode
    // without its Options menu.
    void editAircraftDataAsksToSaveFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("editorOpens");
        QTest::addColumn<QString>("weightAfter"); // row 2 once the command is done
        QTest::addColumn<int>("storedWeights");  // tblWeights rows
        QTest::newRow("Cancel: everything stays as it was") << int(PromptAnswer::Cancel) << false << "170" << 0;
        QTest::newRow("No: the weights are dropped") << int(PromptAnswer::No) << true << "" << 0;
        QTest::newRow("Yes: the weights are saved first") << int(PromptAnswer::Yes) << true << "170" << 1;
    }
    void editAircraftDataAsksToSaveFirst() {
        QFETCH(int, answer);
        QFETCH(bool, editorOpens);
        QFETCH(QString, weightAfter);
        QFETCH(int, storedWeights);
        folder_->CopyTemplate();
        {
            auto db = Database::Open(kWbPath);
            const qint32 id = AddAircraft(*db);
            db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", "Solo"}});
        }
        main_ = StartBallastra();
        QVERIFY(main_);
        TypeInto(WeightBox(main_, 2), "170");
        folder_->prompts.ExpectMessage(kSaveChangesText, "Save Changes?", PromptIcon::Question,
                                       PromptButtons::YesNoCancel, PromptAnswer(answer));
        if (PromptAnswer(answer) == PromptAnswer::Yes)
            folder_->prompts.ExpectMessage("Configuration Saved", "N12345 Cessna 172N - Solo", PromptIcon::Information,
                                           PromptButtons::Ok);
        auto seen = std::make_shared<QStringList>(); // mode, Options shown, N number
        QTimer::singleShot(0, this, [seen] {
            auto* e = qobject_cast<frmAircraft*>(QApplication::activeModalWidget());
            if (!e) return;
            *seen << e->EditorMode << (OptionsMenuVisible(e) ? "Options shown" : "Options hidden") << e->Txt(0)->text();
            e->findChild<QPushButton*>("cmdCancel")->click();
        });
        Control<QAction>(main_, "mnuEditAircraftData")->trigger();
        QCoreApplication::processEvents(); // the timer has run, whatever happened
        QCOMPARE(*seen, editorOpens ? QStringList({"EDIT", "Options hidden", "N12345"}) : QStringList());
        QCOMPARE(WeightBox(main_, 2)->text(), weightAfter);
        QCOMPARE(main_->WeightsChanged, !editorOpens);
        QCOMPARE(Count("tblWeights"), storedWeights);
        VERIFY_PROMPTS(*folder_);
    }

    // Limits saved that leave stored envelope points outside them: Save names
    // the points and offers the envelope editor.
    void limitsThatLeavePointsOutside_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("Yes opens the envelope editor")
            << false << int(PromptAnswer::Yes)
            << "The envelope has points outside this aircraft's limits:\r\n"
               "(35 inches, 1950 lbs) is forward of the Forward CG Limit of 36 inches\r\n"
               "(38.5 inches, 2450 lbs) is above the Maximum Take Off Weight of 2400 lbs\r\n"
               "(47.3 inches, 2450 lbs) is aft of the Aft CG Limit of 47 inches and above the Maximum Take Off "
               "Weight of 2400 lbs\r\n"
               "\r\nWould you like to change them in the envelope editor now?";
        QTest::newRow("metric, No closes the editor")
            << true << int(PromptAnswer::No)
            << "The envelope has points outside this aircraft's limits:\r\n"
               "(35 cm, 1950 kg) is forward of the Forward CG Limit of 36 cm\r\n"
               "(38.5 cm, 2450 kg) is above the Maximum Take Off Weight of 2400 kg\r\n"
               "(47.3 cm, 2450 kg) is aft of the Aft CG Limit of 47 cm and above the Maximum Take Off "
               "Weight of 2400 kg\r\n"
               "\r\nWould you like to change them in the envelope editor now?";
    }
    // A point typed as a handbook's moment is named by it, with its arm.
    void pointsTypedAsMomentsAreNamedByThem() {
        const QVector<EnvelopePoint> points{{1, 83, 1950, 161.85},
                                            {2, ArmOfMoment(212.28, 2440), 2440, 212.28},
                                            {3, 93, 2440, {}}};
        QCOMPARE(PointsOutsideLimitsMessage(points, EnvelopeLimits{84, 92, 2450}, false),
                 QString("The envelope has points outside this aircraft's limits:\r\n"
                         "(moment/1000 161.85 at 1950 lbs, an arm of 83 inches) is forward of the "
                         "Forward CG Limit of 84 inches\r\n"
                         "(93 inches, 2440 lbs) is aft of the Aft CG Limit of 92 inches\r\n"
                         "\r\nWould you like to change them in the envelope editor now?"));
        QCOMPARE(PointsOutsideLimitsMessage({{1, ArmOfMoment(104.5, 2300), 2300, 104.5}},
                                            EnvelopeLimits{35, 45.4, 2450}, false),
                 QString("The envelope has points outside this aircraft's limits:\r\n"
                         "(moment/1000 104.5 at 2300 lbs, an arm of 45.43 inches) is aft of the Aft CG "
                         "Limit of 45.4 inches\r\n"
                         "\r\nWould you like to change them in the envelope editor now?"));
        // An arm that would read as its limit is given in full.
        QCOMPARE(PointsOutsideLimitsMessage({{1, ArmOfMoment(104.5, 2300), 2300, 104.5}},
                                            EnvelopeLimits{35, 45.43, 2450}, false),
                 QString("The envelope has points outside this aircraft's limits:\r\n"
                         "(moment/1000 104.5 at 2300 lbs, an arm of 45.4347826086956 inches) is aft of the "
                         "Aft CG Limit of 45.43 inches\r\n"
                         "\r\nWould you like to change them in the envelope editor now?"));
    }

    void limitsThatLeavePointsOutside() {
        QFETCH(bool, metric);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QVERIFY(Start({AircraftRecord{}}, metric)); // points (35, 1950), (38.5, 2450), (47.3, 2450)
        QPointer<frmAircraft> e = Editor("EDIT");
        QVERIFY(e);
        e->Txt(3)->setText("2400");
        e->Txt(5)->setText("36");
        e->Txt(6)->setText("47");
        folder_->prompts.ExpectMessage(message, kOutsideTitle, PromptIcon::Exclamation, PromptButtons::YesNo,
                                       PromptAnswer(answer));
        bool editorShown = false;
        QString editorTitle;
        CloseEnvelopeEditorWhenShown(&editorShown, &editorTitle);
        ClickSave(e);
        QCoreApplication::processEvents();
        const bool yes = PromptAnswer(answer) == PromptAnswer::Yes;
        QCOMPARE(editorShown, yes);
        QCOMPARE(editorTitle, yes ? QString("Edit Graph    N12345 Cessna 172N") : QString());
        QVERIFY(!e || !e->isVisible()); // closed after Save
        QCOMPARE(Row("SELECT * FROM aircraft WHERE ID = 1").mid(3, 4), QStringList({"2400", "1500", "36", "47"}));
        VERIFY_PROMPTS(*folder_);
    }

    void helpOpensTopic300() {
        QVERIFY(Start({}));
        QDir().mkpath("Files/help");
        RecordingHelp help;
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        QVERIFY(OptionsMenuVisible(e));
        QTest::mouseClick(e->findChild<QPushButton*>("cmdHelp"), Qt::LeftButton);
        QCOMPARE(help.topics, QStringList({"300.html"}));
        e->close();
        VERIFY_PROMPTS(*folder_);
    }

    // F1 opens the topic of the window's Help button, and Flight Data and
    // Limits have Help buttons of their own, in their button row; the window
    // stays open.
    void helpInEveryEditorWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("button"); // the Help button rather than F1
        QTest::addColumn<QString>("topic");
        QTest::newRow("F1 in the aircraft editor") << "editor" << false << "300.html";
        QTest::newRow("F1 in Flight Data") << "flight data" << false << "1700.html";
        QTest::newRow("Help in Flight Data") << "flight data" << true << "1700.html";
        QTest::newRow("F1 in Limits") << "limits" << false << "1900.html";
        QTest::newRow("Help in Limits") << "limits" << true << "1900.html";
        QTest::newRow("F1 in MAC") << "mac" << false << "2700.html";
        QTest::newRow("Help in MAC") << "mac" << true << "2700.html";
    }
    void helpInEveryEditorWindow() {
        QFETCH(QString, window);
        QFETCH(bool, button);
        QFETCH(QString, topic);
        QVERIFY(Start({}));
        QDir().mkpath("Files/help");
        RecordingHelp help;
        QPointer<frmAircraft> e = Editor("NEW");
        QVERIFY(e);
        e->Desc(1)->setText("Pilot");
        auto seen = std::make_shared<QStringList>();
        // focus: a box the window's order handles, or a control it does not.
        const auto ask = [button, seen](QDialog* w, QWidget* focus) {
            auto* help = w->findChild<QPushButton*>("cmdHelp");
            if (button) {
                *seen << help->text();
                QVERIFY(w->rect().contains(help->geometry()));
                for (const QPushButton* other : w->findChildren<QPushButton*>())
                    QVERIFY2(other == help || !other->geometry().intersects(help->geometry()),
                             qPrintable(other->objectName()));
                QTest::mouseClick(help, Qt::LeftButton);
            } else {
                focus->setFocus();
                QTest::keyClick(focus, Qt::Key_F1);
            }
            *seen << (w->isVisible() ? "open" : "closed");
            ClickIn(w, "cmdCancel");
        };
        auto shown = std::make_shared<bool>(false);
        if (window == "editor") {
            ask(e, e->Desc(1));
        } else if (window == "flight data") {
            OnFlightDataWindow(
                shown, [ask](frmFlightData* w) { ask(w, FlightDataBox(w, "txtTaxiFuel")); });
            ClickIn(e, "cmdFlightData");
            QVERIFY(*shown);
        } else if (window == "mac") {
            OnModalWindow<frmMac>(shown, [ask](frmMac* w) { ask(w, w->findChild<QLineEdit*>("txtLemac")); });
            ClickIn(e, "cmdMac");
            QVERIFY(*shown);
        } else {
            OnLimitsWindow(shown,
                           [ask](frmLimits* w) { ask(w, w->findChild<QPushButton*>("cmdOK")); });
            ClickIn(e, "cmdLimits");
            QVERIFY(*shown);
        }
        QCOMPARE(*seen, button ? QStringList({"&Help", "open"}) : QStringList({"open"}));
        QCOMPARE(help.topics, QStringList({topic}));
        if (e) e->close();
        VERIFY_PROMPTS(*folder_);
    }

    // A trigger refuses the third station row: neither the aircraft nor any
    // of its stations stays.
    void interruptedSaveLeavesTheDatabaseAsItWas() {
        QVERIFY(Start({}));
        App().AppDatabase->Execute("CREATE TRIGGER refuse BEFORE INSERT ON tblArms WHEN NEW.Description = 'Third' "
                                   "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Entries entries = ValidEntries();
        entries.stations[2] = {"Third", "48"};
        Fill(e, entries);
        QVERIFY_THROWS_EXCEPTION(DbError, e->cmdSave_Click());
        QCOMPARE(Count("aircraft"), 0);
        QCOMPARE(Count("tblArms"), 0);
        QCOMPARE(App().CurrentAircraftId, 0);
    }

    void pickerOrderSelectionAndKeys() {
        AircraftRecord zlin, eclipse, alpha, alpha2;
        zlin.registration = "N1";
        zlin.type = "Zlin";
        eclipse.registration = "N2";
        eclipse.type = "Éclipse";
        alpha.registration = "N3";
        alpha.type = "alpha";
        alpha2.registration = "N4";
        alpha2.type = "ALPHA";
        QVERIFY(Start({zlin, eclipse, alpha, alpha2})); // the lowest ID (N1) is on the sheet
        frmLoadFile picker(main_);
        QStringList texts;
        for (int i = 0; i < picker.List()->count(); ++i) texts << picker.List()->item(i)->text();
        QCOMPARE(texts, QStringList({"N3 alpha", "N4 ALPHA", "N2 Éclipse", "N1 Zlin"}));
        QCOMPARE(picker.List()->currentItem()->text(), QString("N1 Zlin"));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        picker.List()->setCurrentRow(2);
        QTest::keyClick(picker.List(), Qt::Key_Escape);
        QCOMPARE(App().CurrentAircraftId, 1);
        QCOMPARE(picker.result(), int(QDialog::Rejected));
        frmLoadFile again(main_);
        again.show();
        again.List()->setCurrentRow(2);
        QTest::keyClick(again.List(), Qt::Key_Return);
        QCOMPARE(App().CurrentAircraftId, 2);
        QCOMPARE(again.result(), int(QDialog::Accepted));
    }

    void loadStoredAircraftPutsItOnTheSheet() {
        AircraftRecord other;
        other.registration = "N999";
        other.type = "Archer";
        QVERIFY(Start({AircraftRecord{}, other}));
        QTimer::singleShot(0, this, [] {
            auto* picker = qobject_cast<frmLoadFile*>(QApplication::activeModalWidget());
            if (!picker) return;
            picker->List()->setCurrentRow(0); // Archer sorts first
            picker->findChild<QPushButton*>("cmdOK")->click();
        });
        Control<QAction>(main_, "mnuLoadAircraft")->trigger();
        QCOMPARE(main_->windowTitle(), QString("N999 Archer"));
        QVERIFY(!Control<QAction>(main_, "mnuSaveConfig")->isEnabled());
    }

    // Cancel in the picker reloads the aircraft on the sheet: the weights
    // typed since its configuration was loaded are gone, after the offer to
    // save them.
    void cancellingThePickerReloadsTheAircraft() {
        AircraftRecord other;
        other.registration = "N999";
        other.type = "Archer";
        folder_->CopyTemplate();
        {
            auto db = Database::Open(kWbPath);
            const qint32 id = AddAircraft(*db);
            AddAircraft(*db, other);
            const qint32 config = qint32(db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", "Solo"}}));
            db->AppendRow("tblWeights", {{"ConfigId", config}, {"ArmID", 2}, {"Weight", 150}});
        }
        main_ = StartBallastra();
        QVERIFY(main_);
        QCOMPARE(WeightBox(main_, 2)->text(), QString("150"));
        Retype(WeightBox(main_, 2), "170");
        TypeInto(WeightBox(main_, 3), "20");
        folder_->prompts.ExpectMessage(kSaveChangesText, "Save Changes?", PromptIcon::Question,
                                       PromptButtons::YesNoCancel, PromptAnswer::No);
        auto shown = std::make_shared<bool>(false);
        QTimer::singleShot(0, this, [shown] {
            auto* picker = qobject_cast<frmLoadFile*>(QApplication::activeModalWidget());
            if (!picker) return;
            *shown = true;
            picker->List()->setCurrentRow(0); // Archer
            picker->findChild<QPushButton*>("cmdCancel")->click();
        });
        Control<QAction>(main_, "mnuLoadAircraft")->trigger();
        QVERIFY(*shown);
        QCOMPARE(App().CurrentAircraftId, 1);
        QCOMPARE(main_->windowTitle(), QString("N12345 Cessna 172N"));
        QCOMPARE(WeightBox(main_, 2)->text(), QString("150"));
        QCOMPARE(WeightBox(main_, 3)->text(), QString());
        QVERIFY(!main_->WeightsChanged);
        QVERIFY(Control<QAction>(main_, "mnuSaveConfig")->isEnabled());
        QCOMPARE(App().AppDatabase->Select("SELECT Weight FROM tblWeights").Double("Weight"), 150.0);
        VERIFY_PROMPTS(*folder_);
    }

    // The picker's outer size, frame included, is 4755 × 4590 twips; it is
    // centred and stays where it is.
    void pickerSizeAndPlace() {
        QVERIFY(Start({AircraftRecord{}}));
        frmLoadFile picker(main_);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        const QSize frame = picker.frameGeometry().size() - picker.geometry().size();
        QVERIFY(!frame.isEmpty()); // the platform draws a frame
        QTRY_COMPARE(picker.frameGeometry().size(), QSize(4755 / 15, 4590 / 15));
        const QPoint centre = QApplication::primaryScreen()->availableGeometry().center();
        QVERIFY((picker.frameGeometry().center() - centre).manhattanLength() <= 2);
        QVERIFY(picker.findChild<QPushButton*>("cmdCancel")->geometry().bottom() < picker.height());
        const QPoint place = picker.pos();
        picker.windowHandle()->setFramePosition(QPoint(20, 30)); // dragged by its title bar
        QTRY_COMPARE(picker.pos(), place);
    }

    void armDescriptions_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("filled");
        QTest::newRow("25 lines fill rows 1 to 19") << 25 << 19;
        QTest::newRow("3 lines leave rows 4 to 19 empty") << 3 << 3;
        QTest::newRow("empty file") << 0 << 0;
    }
    void armDescriptions() {
        QFETCH(int, lines);
        QFETCH(int, filled);
        QVERIFY(Start({}));
        QByteArray text;
        for (int i = 1; i <= lines; ++i) text += "  Line " + QByteArray::number(i) + "\r\n";
        folder_->WriteFile("Files/arm_desc.txt", text);
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        e->LoadArmDescriptions();
        QCOMPARE(e->Desc(0)->text(), QString("Basic Empty Weight"));
        for (int r = 1; r < 20; ++r)
            QCOMPARE(e->Desc(r)->text(), r <= filled ? QString("  Line %1").arg(r) : QString());
        e->close();
    }

    void sample_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("txt");
        QTest::addColumn<QStringList>("arms");
        // A quoted field is the text between its first two quotes: a doubled
        // quote ends it, and the rest up to the comma is dropped.
        QTest::newRow("English: the file's texts") << false
            << QStringList{"N5", "Test, ", "100", "2000", "1200", "35.0", "39", "10"}
            << QStringList{"39", "37", "73", "48", "95", "120", "-2.5"};
        QTest::newRow("metric: converted to one decimal") << true
            << QStringList{"N5", "Test, ", "45.4", "907.2", "544.3", "88.9", "99.1", "37.9"}
            << QStringList{"99.1", "94", "185.4", "121.9", "241.3", "304.8", "-6.4"};
    }
    void sample() {
        QFETCH(bool, metric);
        QFETCH(QStringList, txt);
        QFETCH(QStringList, arms);
        QVERIFY(Start({}, metric));
        folder_->WriteFile("Files/Demo.txt",
                           "\"N5\",  \"Test, \"\"quoted\"\"\"\r\n100,2000,1200,35.0,39,10\r\n\"Empty\",39\r\n"
                           "Front,37\r\nRear,73\r\nFuel,48\r\nBags,95\r\nHat shelf,120\r\nNose,-2.5\r\n");
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        e->LoadArmDescriptions(); // none: rows 7 to 19 stay empty
        e->Desc(9)->setText("kept");
        e->findChild<QAction*>("mnuSample")->trigger();
        QStringList shownTxt, shownArms;
        for (int i = 0; i < 8; ++i) shownTxt << e->Txt(i)->text();
        for (int r = 0; r < 7; ++r) shownArms << e->Arm(r)->text();
        QCOMPARE(shownTxt, txt);
        QCOMPARE(shownArms, arms);
        QCOMPARE(e->Desc(0)->text(), QString("Empty"));
        QCOMPARE(e->Desc(6)->text(), QString("Nose"));
        QCOMPARE(e->Desc(9)->text(), QString("kept"));
        e->close();
    }

    void sampleFileProblems() {
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        folder_->prompts.ExpectMessage("File 'Demo.txt' cannot be found in FILES folder", "Unable to Load Demo Aircraft",
                                       PromptIcon::Information, PromptButtons::Ok);
        e->findChild<QAction*>("mnuSample")->trigger();
        QCOMPARE(e->Txt(0)->text(), QString());
        // Fewer fields, letters in a number and an unclosed quote: what is there is filled.
        folder_->WriteFile("Files/demo.txt", "N7,\"Open quote, never closed\r\nlots,2000\r\n");
        e->findChild<QAction*>("mnuSample")->trigger();
        QCOMPARE(e->Txt(0)->text(), QString("N7"));
        QCOMPARE(e->Txt(1)->text(), QString("Open quote, never closed"));
        QCOMPARE(e->Txt(2)->text(), QString("lots"));
        QCOMPARE(e->Txt(3)->text(), QString("2000"));
        QCOMPARE(e->Txt(4)->text(), QString());
        VERIFY_PROMPTS(*folder_);
        e->close();
    }

    // The shipped sample saves as it stands with the shipped descriptions.
    void shippedSampleSavesAsItStands() {
        QVERIFY(Start({}));
        CopyShippedFiles();
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        e->LoadArmDescriptions();
        e->findChild<QAction*>("mnuSample")->trigger();
        QCOMPARE(ReadSampleFields("Files/Demo.txt").size(), 22);
        QCOMPARE(AuditStationArms({e->Desc(5)->text(), e->Desc(7)->text()}, {e->Arm(5)->text(), e->Arm(7)->text()}),
                 QString());
        folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
        CloseEnvelopeEditorWhenShown();
        ClickSave(e);
        QCOMPARE(Count("aircraft"), 1);
        QCOMPARE(Count("tblArms"), 7);
        VERIFY_PROMPTS(*folder_);
    }

    // Each flight data check, refused on OK: the message, the box that takes
    // the focus with its text selected; Cancel then drops what was typed, so
    // the aircraft saves without flight data. Take-off weight 2450, usable
    // fuel 40.
    void flightDataChecks_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("entries"); // landing, zero fuel, taxi, type, density
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString notZero = " Leave the box empty when the aircraft has no such limit.";
        QTest::newRow("landing above take-off") << false << QStringList{"2600", "", "", "Avgas", ""}
            << "The maximum landing weight of 2600 lbs is above the maximum take-off weight of 2450 lbs." << "txtMaxLanding";
        QTest::newRow("metric zero-fuel above take-off") << true << QStringList{"", "2450.5", "", "Avgas", ""}
            << "The maximum zero-fuel weight of 2450.5 kg is above the maximum take-off weight of 2450 kg." << "txtMaxZeroFuel";
        QTest::newRow("landing with a comma") << false << QStringList{"2,400", "", "", "Avgas", ""}
            << "The maximum landing weight must be a plain number, not 2,400." << "txtMaxLanding";
        QTest::newRow("landing of zero") << false << QStringList{"0", "", "", "Avgas", ""}
            << "The maximum landing weight of 0 lbs is not above 0 lbs." + notZero << "txtMaxLanding";
        QTest::newRow("negative zero-fuel") << false << QStringList{"", "-5", "", "Avgas", ""}
            << "The maximum zero-fuel weight of -5 lbs is not above 0 lbs." + notZero << "txtMaxZeroFuel";
        QTest::newRow("negative taxi fuel") << false << QStringList{"", "", "-1", "Jet A", ""}
            << "The taxi fuel of -1 gal is negative." << "txtTaxiFuel";
        QTest::newRow("taxi fuel above the usable fuel") << false << QStringList{"", "", "41", "Avgas", ""}
            << "The taxi fuel of 41 gal is above the usable fuel capacity of 40 gal." << "txtTaxiFuel";
        QTest::newRow("metric taxi fuel with its unit") << true << QStringList{"", "", "2 L", "Avgas", ""}
            << "The taxi fuel must be a plain number, not 2 L." << "txtTaxiFuel";
        // 0.5 and 1.0 kg/L are 4.1727 and 8.3454 lb/gal: the bounds named are
        // rounded inwards, so a density refused is outside them too.
        QTest::newRow("custom density below 0.5 kg/L") << false << QStringList{"", "", "", "Custom", "4.17"}
            << "The fuel density of 4.17 lb/gal is not between 4.18 and 8.34 lb/gal." << "txtDensity";
        QTest::newRow("custom density above 1.0 kg/L") << false << QStringList{"", "", "", "Custom", "8.35"}
            << "The fuel density of 8.35 lb/gal is not between 4.18 and 8.34 lb/gal." << "txtDensity";
        QTest::newRow("metric custom density above") << true << QStringList{"", "", "", "Custom", "1.01"}
            << "The fuel density of 1.01 kg/L is not between 0.50 and 1.00 kg/L." << "txtDensity";
        QTest::newRow("custom density left empty") << false << QStringList{"", "", "", "Custom", " "}
            << "The density of a custom fuel must be entered, in lb/gal." << "txtDensity";
        QTest::newRow("custom density that is no number") << true << QStringList{"", "", "", "Custom", "0,8"}
            << "The fuel density must be a plain number, not 0,8." << "txtDensity";
        QTest::newRow("the first failure only") << false << QStringList{"2600", "", "-1", "Custom", "9"}
            << "The maximum landing weight of 2600 lbs is above the maximum take-off weight of 2450 lbs." << "txtMaxLanding";
    }
    // The help names the custom densities the check accepts, in both unit
    // systems: each bound named is accepted, a hundredth beyond it refused
    // with the same bounds in the message.
    void helpNamesTheDensitiesAccepted_data() {
        QTest::addColumn<bool>("metric");
        QTest::newRow("lb/gal") << false;
        QTest::newRow("kg/L") << true;
    }
    void helpNamesTheDensitiesAccepted() {
        QFETCH(bool, metric);
        QFile topic(QFileInfo(QStringLiteral(BALLASTRA_BLANK_MDB)).absolutePath() +
                    "/help/1700.html");
        QVERIFY(topic.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(topic.readAll()).simplified();
        const QRegularExpression range(
            R"(from ([0-9.]+) to ([0-9.]+) kg a litre \(([0-9.]+) to ([0-9.]+) pounds a US gallon\))");
        const QRegularExpressionMatch named = range.match(help);
        QVERIFY2(named.hasMatch(), qPrintable(help));
        const QString low = named.captured(metric ? 1 : 3), high = named.captured(metric ? 2 : 4);
        const QString unit = metric ? "kg/L" : "lb/gal";
        const auto problem = [metric](const QString& density) {
            FlightTexts t;
            t.fuelType = FuelType::Custom;
            t.customDensity = density;
            return AuditFlightTexts(t, "2450", "40", metric).message;
        };
        QCOMPARE(problem(low), QString());
        QCOMPARE(problem(high), QString());
        const QString below = QString::number(low.toDouble() - 0.01, 'f', 2);
        const QString above = QString::number(high.toDouble() + 0.01, 'f', 2);
        for (const QString& density : {below, above})
            QCOMPARE(problem(density),
                     QString("The fuel density of %1 %2 is not between %3 and %4 %2.")
                         .arg(density, unit, low, high));
    }

    void flightDataChecks() {
        QFETCH(bool, metric);
        QFETCH(QStringList, entries);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QVERIFY(Start({}, metric));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Fill(e, ValidEntries());
        auto shown = std::make_shared<bool>(false);
        auto seen = std::make_shared<QStringList>(); // focus, selected, colour, still shown
        OnFlightDataWindow(shown, [this, entries, message, seen](frmFlightData* w) {
            FillFlightData(w, entries);
            folder_->prompts.ExpectMessage(message, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
            ClickIn(w, "cmdOK");
            if (auto* box = qobject_cast<QLineEdit*>(Focused()))
                *seen << box->objectName() << (box->selectedText() == box->text() ? "selected" : box->selectedText())
                      << box->palette().color(QPalette::Base).name();
            else
                *seen << "focus in " + (Focused() ? Focused()->objectName() : QString("nothing"));
            *seen << (w->isVisible() ? "shown" : "closed");
            ClickIn(w, "cmdCancel");
        });
        ClickIn(e, "cmdFlightData");
        QVERIFY(*shown);
        QCOMPARE(*seen, QStringList({focus, "selected", "#ffff00", "shown"}));
        folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
        CloseEnvelopeEditorWhenShown();
        ClickSave(e);
        QCOMPARE(Count("aircraft"), 1);
        QCOMPARE(FlightRows(), QStringList());
        VERIFY_PROMPTS(*folder_);
    }

    // Flight data saved with a new aircraft, stored in the database's units,
    // and shown again when the aircraft is edited; nothing entered stores no
    // row at all.
    void savingFlightData_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("entries"); // landing, zero fuel, taxi, type, density
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown"); // landing, zero fuel, taxi, density, type
        QTest::newRow("nothing entered: no row") << false << QStringList{"", "", "", "Avgas", ""} << QStringList()
                                                 << QStringList{"", "", "", "6.00", "Avgas"};
        QTest::newRow("English, Jet A") << false << QStringList{"2400", " 2300 ", "1.5", "Jet A", ""}
                                        << QStringList{"1|2400|2300|1.5|Jet A|NULL"}
                                        << QStringList{"2400", "2300", "1.5", "6.70", "Jet A"};
        QTest::newRow("only the fuel type") << false << QStringList{"", "", "", "Jet A", ""}
                                            << QStringList{"1|NULL|NULL|NULL|Jet A|NULL"}
                                            << QStringList{"", "", "", "6.70", "Jet A"};
        QTest::newRow("custom at the lowest density named") << false << QStringList{"", "", "0", "Custom", "4.18"}
                                                            << QStringList{"1|NULL|NULL|0|Custom|4.18"}
                                                            << QStringList{"", "", "0", "4.18", "Custom"};
        QTest::newRow("metric, custom") << true << QStringList{"1088.6", "", "5", "Custom", "0.72"}
                                        << QStringList{"1|1088.6|NULL|5|Custom|0.72"}
                                        << QStringList{"1088.6", "", "5", "0.72", "Custom"};
        QTest::newRow("metric, Avgas named") << true << QStringList{"", "1000", "", "Avgas", ""}
                                             << QStringList{"1|NULL|1000|NULL|Avgas|NULL"}
                                             << QStringList{"", "1000", "", "0.7190", "Avgas"};
    }
    void savingFlightData() {
        QFETCH(bool, metric);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QVERIFY(Start({}, metric));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Fill(e, ValidEntries());
        auto opened = std::make_shared<bool>(false);
        OnFlightDataWindow(opened, [entries](frmFlightData* w) {
            FillFlightData(w, entries);
            ClickIn(w, "cmdOK");
        });
        ClickIn(e, "cmdFlightData");
        QVERIFY(*opened);
        folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
        CloseEnvelopeEditorWhenShown();
        ClickSave(e);
        QCOMPARE(App().CurrentAircraftId, 1);
        QCOMPARE(FlightRows(), stored);
        QCOMPARE(Count("tblArms"), 3);

        frmAircraft* again = Editor("EDIT");
        QVERIFY(again);
        auto seen = std::make_shared<QStringList>();
        auto densityReadOnly = std::make_shared<bool>(false);
        OnFlightDataWindow(opened, [seen, densityReadOnly](frmFlightData* w) {
            *seen = ShownFlightData(w);
            *densityReadOnly = FlightDataBox(w, "txtDensity")->isReadOnly();
            ClickIn(w, "cmdCancel");
        });
        ClickIn(again, "cmdFlightData");
        QVERIFY(*opened);
        QCOMPARE(*seen, shown);
        QCOMPARE(*densityReadOnly, entries[3] != "Custom");
        again->close();
        VERIFY_PROMPTS(*folder_);
    }

    // A new fuel keeps the quantity each configuration holds and weighs it
    // again: 30 gal of avgas (180 lb) is 30 gal of Jet A (201 lb), not
    // 180 lb shown as 27 gal. Other weights and other aircraft stay.
    void newFuelReweighsConfiguredFuel() {
        QVERIFY(Start({AircraftRecord{}, AircraftRecord{}})); // station 5 and 10 are the fuel
        Database& db = *App().AppDatabase;
        for (const auto& [aircraft, fuelStation] : {std::pair{1, 5}, std::pair{2, 10}}) {
            const qint64 c = db.AppendRow("tblConfigs", {{"AcId", aircraft}, {"Desc", "Trip"}});
            db.AppendRow("tblWeights", {{"ConfigId", c}, {"ArmID", fuelStation - 3}, {"Weight", 170}});
            db.AppendRow("tblWeights", {{"ConfigId", c}, {"ArmID", fuelStation}, {"Weight", 180}});
        }
        frmAircraft* e = Editor("EDIT");
        QVERIFY(e);
        auto opened = std::make_shared<bool>(false);
        OnFlightDataWindow(opened, [](frmFlightData* w) {
            FillFlightData(w, {"", "", "", "Jet A", ""});
            ClickIn(w, "cmdOK");
        });
        ClickIn(e, "cmdFlightData");
        QVERIFY(*opened);
        ClickSave(e);
        QStringList weights;
        for (Recordset rs = db.Select("SELECT ArmID, Weight FROM tblWeights ORDER BY rowid"); !rs.Eof();
             rs.MoveNext())
            weights << QStringLiteral("%1: %2").arg(rs.Long("ArmID")).arg(rs.Double("Weight"));
        QCOMPARE(weights, QStringList({"2: 170", "5: 201", "7: 170", "10: 180"}));
        VERIFY_PROMPTS(*folder_);
    }

    // A take-off weight lowered below a stored limit is refused on Save: the
    // flight data window opens with the limit's box in focus, and nothing is
    // written.
    void saveChecksTheLimitsAgain() {
        QVERIFY(Start({AircraftRecord{}}));
        FlightData data;
        data.maxZeroFuelWeight = 2400;
        data.taxiFuel = 1.5;
        WriteFlightData(1, data);
        frmAircraft* e = Editor("EDIT");
        QVERIFY(e);
        e->Txt(3)->setText("2300");
        folder_->prompts.ExpectMessage(
            "The maximum zero-fuel weight of 2400 lbs is above the maximum take-off weight of 2300 lbs.", kAppTitle,
            PromptIcon::Information, PromptButtons::Ok);
        auto shown = std::make_shared<bool>(false);
        auto seen = std::make_shared<QStringList>();
        OnFlightDataWindow(shown, [seen](frmFlightData* w) {
            if (QWidget* f = Focused())
                *seen << f->objectName() << qobject_cast<QLineEdit*>(f)->selectedText()
                      << qobject_cast<QLineEdit*>(f)->palette().color(QPalette::Base).name();
            ClickIn(w, "cmdCancel");
        });
        ClickSave(e);
        QVERIFY(*shown);
        QCOMPARE(*seen, QStringList({"txtMaxZeroFuel", "2400", "#ffff00"}));
        QVERIFY(e->isVisible());
        QCOMPARE(Row("SELECT * FROM aircraft WHERE ID = 1").value(3), QString("2450"));
        QCOMPARE(FlightRows(), QStringList({"1|NULL|2400|1.5|Avgas|NULL"}));
        VERIFY_PROMPTS(*folder_);
        e->close();
    }

    // Escape or Cancel in the flight data window drops what was typed there;
    // Cancel in the editor drops what its OK accepted.
    void cancelLeavesTheFlightData() {
        QVERIFY(Start({AircraftRecord{}}));
        FlightData data;
        data.maxLandingWeight = 2400;
        data.fuel = {FuelType::Custom, 6.05};
        WriteFlightData(1, data);
        frmAircraft* e = Editor("EDIT");
        QVERIFY(e);
        auto shown = std::make_shared<bool>(false);
        OnFlightDataWindow(shown, [](frmFlightData* w) {
            FillFlightData(w, {"2300", "2000", "1", "Jet A", ""});
            QTest::keyClick(FlightDataBox(w, "txtMaxLanding"), Qt::Key_Escape);
        });
        ClickIn(e, "cmdFlightData");
        QVERIFY(*shown);
        auto seen = std::make_shared<QStringList>();
        OnFlightDataWindow(shown, [seen](frmFlightData* w) {
            *seen = ShownFlightData(w);
            FillFlightData(w, {"2300", "2000", "1", "Jet A", ""});
            ClickIn(w, "cmdOK");
        });
        ClickIn(e, "cmdFlightData");
        QCOMPARE(*seen, QStringList({"2400", "", "", "6.05", "Custom"}));
        ClickIn(e, "cmdCancel");
        QVERIFY(!e->isVisible());
        QCOMPARE(FlightRows(), QStringList({"1|2400|NULL|NULL|Custom|6.05"}));
        VERIFY_PROMPTS(*folder_);
    }

    // The flight data row is written in the aircraft's transaction: refused,
    // it takes the aircraft and its stations with it.
    void refusedFlightDataLeavesNoAircraft() {
        QVERIFY(Start({}));
        App().AppDatabase->Execute("CREATE TRIGGER refuse BEFORE INSERT ON tblFlightData "
                                   "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Fill(e, ValidEntries());
        auto shown = std::make_shared<bool>(false);
        OnFlightDataWindow(shown, [](frmFlightData* w) {
            FillFlightData(w, {"2400", "", "", "Avgas", ""});
            ClickIn(w, "cmdOK");
        });
        ClickIn(e, "cmdFlightData");
        QVERIFY(*shown);
        QVERIFY_THROWS_EXCEPTION(DbError, e->cmdSave_Click());
        QCOMPARE(Count("aircraft"), 0);
        QCOMPARE(Count("tblArms"), 0);
        QCOMPARE(App().CurrentAircraftId, 0);
        e->close();
    }

    // The button sits in the editor's free corner, over no other control;
    // the window's boxes turn yellow with their text selected, Ctrl+Z puts a
    // box's text back, Enter and Down go on, and a named fuel's density
    // cannot be typed over.
    void flightDataWindowKeysAndColours() {
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        auto* button = e->findChild<QPushButton*>("cmdFlightData");
        QCOMPARE(button->text(), QString("&Flight Data..."));
        QCOMPARE(button->geometry(), QRect(31, 221, 121, 33)); // 465, 3315, 1815 x 495 twips
        for (const QWidget* other : button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(other == button || !other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
        auto shown = std::make_shared<bool>(false);
        auto seen = std::make_shared<QStringList>();
        OnFlightDataWindow(shown, [seen](frmFlightData* w) {
            QLineEdit* taxi = FlightDataBox(w, "txtTaxiFuel");
            taxi->setText("2.5");
            QTest::mouseClick(taxi, Qt::LeftButton);
            QCoreApplication::processEvents(); // the selection after the click
            *seen << taxi->palette().color(QPalette::Base).name() << taxi->selectedText();
            QTest::keyClicks(taxi, "7");
            QTest::keyClick(taxi, Qt::Key_Z, Qt::ControlModifier);
            *seen << taxi->text();
            QTest::keyClick(taxi, Qt::Key_Down);
            *seen << Focused()->objectName() << taxi->palette().color(QPalette::Base).name();
            QTest::keyClick(Focused(), Qt::Key_Return);
            QLineEdit* density = FlightDataBox(w, "txtDensity");
            *seen << Focused()->objectName();
            QTest::keyClicks(density, "9");
            *seen << density->text();
            w->findChild<QComboBox*>("cboFuelType")->setCurrentIndex(2); // Custom
            *seen << density->text();
            density->selectAll();
            QTest::keyClicks(density, "6.1");
            *seen << density->text();
            QTest::keyClick(density, Qt::Key_Enter);
            *seen << Focused()->objectName();
            ClickIn(w, "cmdCancel");
        });
        ClickIn(e, "cmdFlightData");
        QVERIFY(*shown);
        QCOMPARE(*seen, QStringList({"#ffff00", "2.5", "2.5", "cboFuelType", "#ffffff", "txtDensity", "6.00", "6.00",
                                     "6.1", "cmdOK"}));
        e->close();
    }

    // Each limit check, refused on OK: the message, the control that takes
    // the focus; Cancel then drops what was typed, so the aircraft saves
    // without any limit row. Stations: Pilot (row 1), Fuel (2), Baggage
    // Area 1 (3) and 2 (4).
    void limitChecks_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("stations"); // maxima of rows 1 to 4
        QTest::addColumn<QStringList>("combined"); // "name|max|rows"
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString empty = " Leave the box empty when the station has no limit.";
        const QString noName = " has no name. Give it one, or clear it: empty its maximum weight and untick its stations.";
        QTest::newRow("station limit with a comma") << false << QStringList{"", "", "1,00"} << QStringList()
            << "Baggage Area 1: the maximum weight must be a plain number, not 1,00." << "txtStationMax(3) selected #ffff00";
        QTest::newRow("station limit of zero") << false << QStringList{"0"} << QStringList()
            << "Pilot: the maximum weight of 0 lbs is not above 0 lbs." + empty << "txtStationMax(1) selected #ffff00";
        QTest::newRow("metric negative station limit") << true << QStringList{"", "", "", "-5"} << QStringList()
            << "Baggage Area 2: the maximum weight of -5 kg is not above 0 kg." + empty << "txtStationMax(4) selected #ffff00";
        QTest::newRow("combined limit without a name") << false << QStringList() << QStringList{"|120|3,4"}
            << "Combined limit 1" + noName << "txtCombinedName(0) selected #ffff00";
        QTest::newRow("a tick alone asks for a name") << false << QStringList() << QStringList{"", "||3"}
            << "Combined limit 2" + noName << "txtCombinedName(1) selected #ffff00";
        QTest::newRow("two limits of one name") << false << QStringList()
            << QStringList{"Baggage|120|3,4", "", " baggage |300|1,2"}
            << "Two combined limits are named baggage. Give each its own name." << "txtCombinedName(2) selected #ffff00";
        QTest::newRow("combined maximum missing") << false << QStringList() << QStringList{"Baggage 1+2| |3,4"}
            << "Baggage 1+2: the maximum weight must be entered." << "txtCombinedMax(0) selected #ffff00";
        QTest::newRow("combined maximum with its unit") << true << QStringList() << QStringList{"Baggage 1+2|54 kg|3,4"}
            << "Baggage 1+2: the maximum weight must be a plain number, not 54 kg." << "txtCombinedMax(0) selected #ffff00";
        QTest::newRow("combined maximum of zero") << false << QStringList() << QStringList{"Baggage 1+2|0|3,4"}
            << "Baggage 1+2: the maximum weight of 0 lbs is not above 0 lbs." << "txtCombinedMax(0) selected #ffff00";
        QTest::newRow("one station summed") << false << QStringList() << QStringList{"Baggage 1+2|120|3"}
            << "Baggage 1+2 must sum at least two stations. Tick them in its column." << "chkCombined(0,1)";
        QTest::newRow("a right-to-left override in a name") << false << QStringList()
            << QStringList{QString::fromUtf16(u"Bag\u202Egage|120|3,4")}
            << "The name of combined limit 1: characters that change the writing direction (here U+202E) are not "
               "allowed."
            << "txtCombinedName(0) selected #ffff00";
        QTest::newRow("half a character in a name") << false << QStringList()
            << QStringList{"", "Bag " + QString(QChar(0xdc00)) + "|120|3,4"}
            << "The name of combined limit 2: half of a character (here U+DC00, a surrogate without its pair) is not "
               "allowed."
            << "txtCombinedName(1) selected #ffff00";
        QTest::newRow("the first failure only") << false << QStringList{"", "", "", "x"} << QStringList{"|120|3"}
            << "Baggage Area 2: the maximum weight must be a plain number, not x." << "txtStationMax(4) selected #ffff00";
    }
    void limitChecks() {
        QFETCH(bool, metric);
        QFETCH(QStringList, stations);
        QFETCH(QStringList, combined);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QVERIFY(Start({}, metric));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Fill(e, LimitsEntries());
        auto shown = std::make_shared<bool>(false);
        auto seen = std::make_shared<QStringList>();
        OnLimitsWindow(shown, [this, stations, combined, message, seen](frmLimits* w) {
            FillLimits(w, stations, combined);
            folder_->prompts.ExpectMessage(message, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
            ClickIn(w, "cmdOK");
            *seen << FocusSeen() << (w->isVisible() ? "shown" : "closed");
            ClickIn(w, "cmdCancel");
        });
        ClickIn(e, "cmdLimits");
        QVERIFY(*shown);
        QCOMPARE(*seen, QStringList({focus, "shown"}));
        QCOMPARE(LimitRows(), QStringList());
        folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
        CloseEnvelopeEditorWhenShown();
        ClickSave(e);
        QCOMPARE(Count("aircraft"), 1);
        QCOMPARE(Count("tblArms"), 5);
        QCOMPARE(LimitRows(), QStringList());
        VERIFY_PROMPTS(*folder_);
    }

    // Limits saved with a new aircraft: stored for the stations its rows
    // became (IDs 1 to 5 for rows 0 to 4), as typed, in the database's
    // units; shown again when the aircraft is edited, the combined limits
    // from the first column on. Nothing entered stores no row.
    void savingLimits_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("stations");
        QTest::addColumn<QStringList>("combined");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        const QString blank = "||";
        QTest::newRow("nothing entered: no rows") << false << QStringList() << QStringList() << QStringList()
                                                  << QStringList{"", "", "", "", blank, blank, blank, blank};
        QTest::newRow("English, baggage areas") << false << QStringList{"", "", "100", "50"}
                                                << QStringList{"Baggage areas 1+2|120|3,4"}
                                                << QStringList{"station 4|100", "station 5|50", "1|Baggage areas 1+2|120|4,5"}
                                                << QStringList{"", "", "100", "50", "Baggage areas 1+2|120|3,4", blank, blank, blank};
        QTest::newRow("metric, two combined limits apart") << true << QStringList{" 90.5 ", "", "45.25", ""}
            << QStringList{" Front |200.75|1,3", "", "", "Rear|80|2,3,4"}
            << QStringList{"station 2|90.5", "station 4|45.25", "1|Front|200.75|2,4", "1|Rear|80|3,4,5"}
            << QStringList{"90.5", "", "45.25", "", "Front|200.75|1,3", "Rear|80|2,3,4", blank, blank};
        QTest::newRow("a combined limit alone") << false << QStringList() << QStringList{"Cabin|400|1,4"}
                                                << QStringList{"1|Cabin|400|2,5"}
                                                << QStringList{"", "", "", "", "Cabin|400|1,4", blank, blank, blank};
    }
    void savingLimits() {
        QFETCH(bool, metric);
        QFETCH(QStringList, stations);
        QFETCH(QStringList, combined);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QVERIFY(Start({}, metric));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Fill(e, LimitsEntries());
        auto opened = std::make_shared<bool>(false);
        OnLimitsWindow(opened, [stations, combined](frmLimits* w) {
            FillLimits(w, stations, combined);
            ClickIn(w, "cmdOK");
        });
        ClickIn(e, "cmdLimits");
        QVERIFY(*opened);
        folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
        CloseEnvelopeEditorWhenShown();
        ClickSave(e);
        QCOMPARE(App().CurrentAircraftId, 1);
        QCOMPARE(Count("tblArms"), 5);
        QCOMPARE(LimitRows(), stored);

        frmAircraft* again = Editor("EDIT");
        QVERIFY(again);
        auto seen = std::make_shared<QStringList>();
        OnLimitsWindow(opened, [seen](frmLimits* w) {
            *seen = ShownLimits(w);
            ClickIn(w, "cmdCancel");
        });
        ClickIn(again, "cmdLimits");
        QVERIFY(*opened);
        QCOMPARE(*seen, shown);
        // Saved again unchanged, the rows stay as they are.
        ClickSave(again);
        QCOMPARE(LimitRows(), stored);
        VERIFY_PROMPTS(*folder_);
    }

    // The window lists the editor's stations as its boxes say, in row order,
    // without the basic empty weight and without rows left without a
    // description; it shows a limit converted by the unit switch as the
    // sheet judges it.
    void editShowsTheStoredLimits() {
        QVERIFY(Start({AircraftRecord{}}, true)); // stations 1 to 5: empty weight, pilot, rear, baggage, fuel
        AircraftLimits limits;
        limits.stationMax = {{4, 100 * 0.45359290943564}};
        limits.combined = {{"Rear and baggage", 300, {3, 4}}};
        WriteAircraftLimits(1, limits);
        frmAircraft* e = Editor("EDIT");
        QVERIFY(e);
        e->Desc(2)->setText("Rear Seats"); // as typed, not yet saved
        e->Desc(6)->setText("  ");
        auto shown = std::make_shared<bool>(false);
        auto seen = std::make_shared<QStringList>();
        OnLimitsWindow(shown, [seen](frmLimits* w) {
            QList<QLabel*> labels;
            for (QLabel* label : w->findChildren<QLabel*>())
                if (label->objectName().startsWith("lblStation(")) labels << label;
            std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
            for (QLabel* label : labels) *seen << label->objectName() + " " + label->text();
            *seen << ShownLimits(w);
            *seen << w->findChild<QLabel*>("lblStationMaxHeader")->text();
            ClickIn(w, "cmdCancel");
        });
        ClickIn(e, "cmdLimits");
        QVERIFY(*shown);
        QCOMPARE(*seen, QStringList({"lblStation(1) Pilot & Passenger", "lblStation(2) Rear Seats",
                                     "lblStation(3) Baggage", "lblStation(4) Fuel", "", "", "45.36", "",
                                     "Rear and baggage|300|2,3", "||", "||", "||", "Max Weight (kg)"}));
        e->close();
    }

    // A station added while editing takes its limits with the ID it is
    // stored under; the limits of the stations already stored keep theirs.
    void limitsOfAStationAddedWhileEditing() {
        QVERIFY(Start({AircraftRecord{}}));
        AircraftLimits limits;
        limits.stationMax = {{4, 100}};
        WriteAircraftLimits(1, limits);
        frmAircraft* e = Editor("EDIT");
        QVERIFY(e);
        e->Desc(5)->setText("Baggage Area 2");
        e->Arm(5)->setText("123");
        auto shown = std::make_shared<bool>(false);
        OnLimitsWindow(shown, [](frmLimits* w) {
            LimitsBox(w, "txtStationMax(5)")->setText("50");
            FillLimits(w, {}, {"Baggage areas 1+2|120|3"});
            LimitsTick(w, 0, 5)->setChecked(true);
            ClickIn(w, "cmdOK");
        });
        ClickIn(e, "cmdLimits");
        QVERIFY(*shown);
        ClickSave(e);
        QCOMPARE(Stations(1).value(5), QString("Baggage Area 2@123"));
        QCOMPARE(LimitRows(), QStringList({"station 4|100", "station 6|50", "1|Baggage areas 1+2|120|4,6"}));
        VERIFY_PROMPTS(*folder_);
    }

    // A combined limit that lost a station in the editor since the limits
    // window accepted it is refused on Save: the window opens at its ticks,
    // and nothing is written.
    void saveChecksTheCombinedLimitsAgain() {
        QVERIFY(Start({AircraftRecord{}}));
        AircraftLimits limits;
        limits.combined = {{"Rear and baggage", 300, {3, 4}}};
        WriteAircraftLimits(1, limits);
        const QStringList stored = LimitRows();
        frmAircraft* e = Editor("EDIT");
        QVERIFY(e);
        e->Desc(2)->setText("");
        e->Txt(1)->setText("Cessna 172P");
        folder_->prompts.ExpectMessage("Rear and baggage must sum at least two stations. Tick them in its column.",
                                       kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        auto shown = std::make_shared<bool>(false);
        auto seen = std::make_shared<QStringList>();
        OnLimitsWindow(shown, [seen](frmLimits* w) {
            *seen << FocusSeen() << ShownLimits(w).mid(0, 5);
            ClickIn(w, "cmdCancel");
        });
        ClickSave(e);
        QVERIFY(*shown);
        QCOMPARE(*seen, QStringList({"chkCombined(0,1)", "", "-", "", "", "Rear and baggage|300|3"}));
        QVERIFY(e->isVisible());
        QCOMPARE(Row("SELECT * FROM aircraft WHERE ID = 1").value(1), QString("Cessna 172N"));
        QCOMPARE(LimitRows(), stored);
        VERIFY_PROMPTS(*folder_);
        e->close();
    }

    // The limit rows are written in the aircraft's transaction: refused,
    // they take the aircraft and its stations with them.
    void refusedLimitsLeaveNoAircraft() {
        QVERIFY(Start({}));
        App().AppDatabase->Execute("CREATE TRIGGER refuse BEFORE INSERT ON tblCombinedStations "
                                   "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Fill(e, LimitsEntries());
        auto shown = std::make_shared<bool>(false);
        OnLimitsWindow(shown, [](frmLimits* w) {
            FillLimits(w, {"", "", "100"}, {"Baggage areas 1+2|120|3,4"});
            ClickIn(w, "cmdOK");
        });
        ClickIn(e, "cmdLimits");
        QVERIFY(*shown);
        QVERIFY_THROWS_EXCEPTION(DbError, e->cmdSave_Click());
        QCOMPARE(Count("aircraft"), 0);
        QCOMPARE(Count("tblArms"), 0);
        QCOMPARE(LimitRows(), QStringList());
        QCOMPARE(App().CurrentAircraftId, 0);
        e->close();
    }

    // The button sits in the editor's free corner left of Help, over no
    // other control; the window with twenty stations fits a 1024 x 768
    // screen with its frame; its boxes turn yellow with their text selected,
    // Ctrl+Z puts a box's text back, Enter and Down go down the column, Up
    // back up, and Enter on a tick goes on without closing the window.
    void limitsWindowPlaceKeysAndColours() {
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        auto* button = e->findChild<QPushButton*>("cmdLimits");
        QCOMPARE(button->text(), QString("&Limits..."));
        QCOMPARE(button->geometry(), QRect(31, 260, 121, 33)); // 465, 3900, 1815 x 495 twips
        for (const QWidget* other : button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(other == button || !other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
        for (int row = 1; row < 20; ++row) {
            e->Desc(row)->setText(QString("Station number %1 with a long description").arg(row));
            e->Arm(row)->setText("40");
        }
        auto shown = std::make_shared<bool>(false);
        auto seen = std::make_shared<QStringList>();
        OnLimitsWindow(shown, [seen](frmLimits* w) {
            *seen << (w->frameGeometry().width() <= 1024 && w->frameGeometry().height() <= 768 ? "fits" : "too big");
            QLineEdit* first = LimitsBox(w, "txtStationMax(1)");
            first->setText("100");
            QTest::mouseClick(first, Qt::LeftButton);
            QCoreApplication::processEvents(); // the selection after the click
            *seen << FocusSeen();
            QTest::keyClicks(first, "7");
            QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
            *seen << first->text();
            QTest::keyClick(first, Qt::Key_Down);
            *seen << Focused()->objectName() << first->palette().color(QPalette::Base).name();
            QTest::keyClick(Focused(), Qt::Key_Return);
            *seen << Focused()->objectName();
            QTest::keyClick(Focused(), Qt::Key_Up);
            *seen << Focused()->objectName();
            LimitsBox(w, "txtStationMax(19)")->setFocus();
            QTest::keyClick(Focused(), Qt::Key_Enter);
            *seen << Focused()->objectName();
            LimitsBox(w, "txtCombinedName(3)")->setFocus();
            QTest::keyClick(Focused(), Qt::Key_Down);
            *seen << Focused()->objectName();
            LimitsTick(w, 0, 1)->setFocus();
            QTest::keyClick(Focused(), Qt::Key_Return);
            *seen << (w->isVisible() ? "shown" : "closed");
            ClickIn(w, "cmdCancel");
        });
        ClickIn(e, "cmdLimits");
        QVERIFY(*shown);
        QCOMPARE(*seen, QStringList({"fits", "txtStationMax(1) selected #ffff00", "100", "txtStationMax(2)", "#ffffff",
                                     "txtStationMax(3)", "txtStationMax(2)", "cmdOK", "txtCombinedMax(3)", "shown"}));
        e->close();
    }

    // Each check of the MAC window, in the units shown: the window stays
    // open with the box at fault selected, the editor's CG limits are as
    // they were, and the aircraft is saved without a MAC.
    void macChecks_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("entries"); // LEMAC, length, forward, aft
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString both = " Leave both empty when the handbook gives no MAC.";
        QTest::newRow("a length without its LEMAC") << false << QStringList{"", "1189", "", ""}
            << "The LEMAC must be entered with the MAC length, in inches." + both << "txtLemac selected #ffff00";
        QTest::newRow("a LEMAC without its length, metric") << true << QStringList{"1313.18", "", "", ""}
            << "The MAC length must be entered with the LEMAC, in cm." + both << "txtMacLength selected #ffff00";
        QTest::newRow("a length of 0") << false << QStringList{"517", "0", "", ""}
            << "The MAC length of 0 inches is not above 0 inches." << "txtMacLength selected #ffff00";
        QTest::newRow("a negative length, metric") << true << QStringList{"1313.18", "-5", "", ""}
            << "The MAC length of -5 cm is not above 0 cm." << "txtMacLength selected #ffff00";
        QTest::newRow("a LEMAC that is no number") << false << QStringList{"5l7", "1189", "", ""}
            << "The LEMAC must be a plain number, not 5l7." << "txtLemac selected #ffff00";
        QTest::newRow("a limit in %MAC without a MAC") << false << QStringList{"", "", "25", ""}
            << "A forward CG limit in % MAC needs the LEMAC and the MAC length." << "txtLemac selected #ffff00";
        QTest::newRow("a limit that is no percentage") << false << QStringList{"517", "1189", "", "25 in"}
            << "The aft CG limit must be a percentage of MAC, such as 25 or 25 %MAC, not 25 in."
            << "txtAftCgMac selected #ffff00";
        QTest::newRow("the forward limit aft of the aft one") << false << QStringList{"517", "1189", "30", "25 %MAC"}
            << "The forward CG limit of 30.00 % MAC is aft of the aft CG limit of 25.00 % MAC."
            << "txtForwardCgMac selected #ffff00";
    }
    void macChecks() {
        QFETCH(bool, metric);
        QFETCH(QStringList, entries);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QVERIFY(Start({}, metric));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Fill(e, ChordEntries());
        auto shown = std::make_shared<bool>(false);
        auto seen = std::make_shared<QStringList>();
        OnModalWindow<frmMac>(shown, [this, entries, message, seen](frmMac* w) {
            FillMac(w, entries);
            folder_->prompts.ExpectMessage(message, kAppTitle, PromptIcon::Information, PromptButtons::Ok);
            ClickIn(w, "cmdOK");
            *seen << FocusSeen() << (w->isVisible() ? "shown" : "closed");
            ClickIn(w, "cmdCancel");
        });
        ClickIn(e, "cmdMac");
        QVERIFY(*shown);
        QCOMPARE(*seen, QStringList({focus, "shown"}));
        QCOMPARE(e->Txt(5)->text(), QString("600"));
        QCOMPARE(e->Txt(6)->text(), QString("1000"));
        folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
        CloseEnvelopeEditorWhenShown();
        ClickSave(e);
        QCOMPARE(Count("aircraft"), 1);
        QCOMPARE(HandbookRows(), QStringList());
        QCOMPARE(StoredCg("MinCG"), 600.0);
        VERIFY_PROMPTS(*folder_);
    }

    // A limit typed in %MAC sets the editor's CG limit box to its arm and
    // is stored as that arm, with the percentage kept; the window shows
    // what was typed when the aircraft is edited again.
    void savingMac_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("entries"); // LEMAC, length, forward, aft
        QTest::addColumn<QStringList>("boxes");   // the editor's CG limits after OK
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");   // the window, opened again
        // 517 + 25 % × 1189 = 814.25 in; 517 + 35 % × 1189 = 933.15 in.
        QTest::newRow("both limits in %MAC") << false << QStringList{"517", "1189", "25", "35 %MAC"}
                                             << QStringList{"814.25", "933.15"} << QStringList{"1|0|517|1189|25|35"}
                                             << QStringList{"517", "1189", "25", "35"};
        QTest::newRow("a MAC alone: the arms as typed") << false << QStringList{"517", "1189", "", ""}
                                                        << QStringList{"600", "1000"}
                                                        << QStringList{"1|0|517|1189|NULL|NULL"}
                                                        << QStringList{"517", "1189", "", ""};
        // 1313.18 + 17.41 % × 3020.06 = 1838.972446 cm; + 35 % = 2370.201 cm.
        QTest::newRow("metric") << true << QStringList{"1313.18", "3020.06", "17.41 % MAC", "35"}
                                << QStringList{"1838.972446", "2370.201"}
                                << QStringList{"1|0|1313.18|3020.06|17.41|35"}
                                << QStringList{"1313.18", "3020.06", "17.41", "35"};
        // 517 + 10 % × 1189 = 635.9 in.
        QTest::newRow("the forward limit alone") << false << QStringList{"517", "1189", "10", ""}
                                                 << QStringList{"635.9", "1000"}
                                                 << QStringList{"1|0|517|1189|10|NULL"}
                                                 << QStringList{"517", "1189", "10", ""};
        QTest::newRow("nothing typed: no row") << false << QStringList{"", "", "", ""} << QStringList{"600", "1000"}
                                               << QStringList() << QStringList{"", "", "", ""};
    }
    void savingMac() {
        QFETCH(bool, metric);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QVERIFY(Start({}, metric));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        Fill(e, ChordEntries());
        auto opened = std::make_shared<bool>(false);
        OnModalWindow<frmMac>(opened, [entries](frmMac* w) {
            FillMac(w, entries);
            ClickIn(w, "cmdOK");
        });
        ClickIn(e, "cmdMac");
        QVERIFY(*opened);
        QCOMPARE(QStringList({e->Txt(5)->text(), e->Txt(6)->text()}), boxes);
        folder_->prompts.ExpectMessage(kNextStep, "Edit CG/Weight Graph", PromptIcon::Information, PromptButtons::Ok);
        CloseEnvelopeEditorWhenShown();
        ClickSave(e);
        QCOMPARE(HandbookRows(), stored);
        // The arm of a typed percentage is stored as the unit switch
        // derives it again, not as its box shows it.
        const HandbookForm form = ReadHandbookForm(1);
        QCOMPARE(StoredCg("MinCG"), form.forwardCgMac ? ArmOfPercentMac(*form.forwardCgMac, form) : 600.0);
        QCOMPARE(StoredCg("MaxCg"), form.aftCgMac ? ArmOfPercentMac(*form.aftCgMac, form) : 1000.0);

        frmAircraft* again = Editor("EDIT");
        QVERIFY(again);
        QCOMPARE(QStringList({again->Txt(5)->text(), again->Txt(6)->text()}), boxes);
        auto seen = std::make_shared<QStringList>();
        OnModalWindow<frmMac>(opened, [seen](frmMac* w) {
            *seen = ShownMac(w);
            ClickIn(w, "cmdCancel");
        });
        ClickIn(again, "cmdMac");
        QVERIFY(*opened);
        QCOMPARE(*seen, shown);
        VERIFY_PROMPTS(*folder_);
    }

    // Editing an aircraft whose limits were typed in %MAC (25 % and 35 %
    // of the chord from 517 in, 1189 in long) and whose envelope is drawn
    // by moment: the envelope's form is kept whatever is done to the MAC;
    // a CG limit box typed over holds its arm alone.
    void editingMac_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("minCg");
        QTest::newRow("saved unchanged") << "" << QStringList{"814.25", "933.15"} << "1|1|517|1189|25|35"
                                         << ArmOfPercentMac(25, Chord());
        QTest::newRow("the forward limit typed over as an arm") << "retype 800" << QStringList{"800", "933.15"}
                                                                << "1|1|517|1189|NULL|35" << 800.0;
        QTest::newRow("the chord moved aft") << "lemac 520" << QStringList{"817.25", "936.15"} << "1|1|520|1189|25|35"
                                             << 817.25;
        QTest::newRow("the MAC removed: the arms stay") << "no mac" << QStringList{"814.25", "933.15"}
                                                        << "1|1|NULL|NULL|NULL|NULL" << ArmOfPercentMac(25, Chord());
    }
    void editingMac() {
        QFETCH(QString, action);
        QFETCH(QStringList, boxes);
        QFETCH(QString, stored);
        QFETCH(double, minCg);
        HandbookForm form = Chord();
        form.momentGraph = true;
        form.forwardCgMac = 25;
        form.aftCgMac = 35;
        AircraftRecord plane;
        plane.minCg = ArmOfPercentMac(25, form);
        plane.maxCg = ArmOfPercentMac(35, form);
        plane.points = {{820, 1950}, {850, 2450}, {930, 2450}};
        QVERIFY(Start({plane}));
        {
            AircraftWrite write(1);
            WriteHandbookForm(1, form);
            write.Commit();
        }
        frmAircraft* e = Editor("EDIT");
        QVERIFY(e);
        QCOMPARE(e->Txt(5)->text(), QString("814.25"));
        if (action.startsWith("retype ")) Retype(e->Txt(5), action.mid(7));
        if (action.startsWith("lemac ") || action == "no mac") {
            auto opened = std::make_shared<bool>(false);
            OnModalWindow<frmMac>(opened, [action](frmMac* w) {
                if (action == "no mac") FillMac(w, {});
                else w->findChild<QLineEdit*>("txtLemac")->setText(action.mid(6));
                ClickIn(w, "cmdOK");
            });
            ClickIn(e, "cmdMac");
            QVERIFY(*opened);
        }
        QCOMPARE(QStringList({e->Txt(5)->text(), e->Txt(6)->text()}), boxes);
        ClickSave(e);
        QCOMPARE(HandbookRows(), QStringList{stored});
        QCOMPARE(StoredCg("MinCG"), minCg);
        VERIFY_PROMPTS(*folder_);
    }

    // The button sits left of Cancel, below Limits, as wide as it, above
    // the CG Limits Graph button.
    void macButtonPlace() {
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        const auto* mac = e->findChild<QPushButton*>("cmdMac");
        const auto* limits = e->findChild<QPushButton*>("cmdLimits");
        const auto* cancel = e->findChild<QPushButton*>("cmdCancel");
        const auto* graph = e->findChild<QPushButton*>("cmdCGlimits");
        QCOMPARE(mac->text(), QString("&MAC..."));
        QCOMPARE(mac->geometry(), QRect(limits->x(), cancel->y(), limits->width(), limits->height()));
        QVERIFY(mac->geometry().bottom() < graph->y());
        QVERIFY(mac->geometry().right() < cancel->x());
        e->close();
        VERIFY_PROMPTS(*folder_);
    }

    // Enter and Down go down the window's boxes to OK, Up back; a box
    // taking the focus is yellow with its text selected.
    void macWindowKeys() {
        QVERIFY(Start({}));
        frmAircraft* e = Editor("NEW");
        QVERIFY(e);
        auto opened = std::make_shared<bool>(false);
        auto seen = std::make_shared<QStringList>();
        OnModalWindow<frmMac>(opened, [seen](frmMac* w) {
            *seen << FocusSeen();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Enter, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return}) {
                QTest::keyClick(QApplication::focusWidget(), key);
                *seen << FocusSeen();
            }
            ClickIn(w, "cmdCancel");
        });
        ClickIn(e, "cmdMac");
        QVERIFY(*opened);
        QCOMPARE(*seen, QStringList({"txtLemac selected #ffff00", "txtMacLength selected #ffff00",
                                     "txtForwardCgMac selected #ffff00", "txtAftCgMac selected #ffff00",
                                     "txtForwardCgMac selected #ffff00", "txtAftCgMac selected #ffff00", "cmdOK"}));
        // Cancelled, the editor keeps its limits.
        QCOMPARE(e->Txt(5)->text(), QString());
        e->close();
        VERIFY_PROMPTS(*folder_);
    }
};

QTEST_MAIN(TestAircraft)
#include "test_aircraft.moc"
