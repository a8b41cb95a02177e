// The envelope editor on real databases, driven by real clicks and keys.
// Runs on a 1024 × 768 screen: the editor's plot rectangle is (500, 300,
// 5088, 8446) twips.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/units.h"
#include "calculator/handbook_form.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "graph/frm_edit_graph.h"
#include "graph/graph_canvas.h"
#include "graph/graph_geometry.h"
#include "graph/utility_envelope_drawing.h"
#include "main_window_fixture.h"
#include "recording_help.h"
#include "platform/twips.h"
#include "test_folder.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {
const QString kWbPath = QStringLiteral("Files/wb.mdb");
const QString kCaption = QStringLiteral("N12345 Cessna 172N");

// Extents 35 to 47.3 inches and 1200 to 2300 pounds, as in the worked example.
AircraftRecord WorkedExamplePlane() {
    AircraftRecord a;
    a.emptyWeight = 1200;
    a.maxTakeOff = 2300;
    a.maxRamp = 2310;
    a.points = {{38.5, 2300}, {45.0, 2300}};
    return a;
}

using Points = QList<QPointF>;

// The normal envelope's points, or those of the table named.
Points StoredPoints(const QString& table = "Points") {
    Points points;
    for (Recordset rs = App().AppDatabase->Select("SELECT * FROM " + table + " ORDER BY InchesAft, Weight");
         !rs.Eof(); rs.MoveNext())
        points << QPointF(rs.Double("InchesAft"), rs.Double("Weight"));
    return points;
}

Points StoredUtilityPoints() { return StoredPoints("tblUtilityPoints"); }

void AddUtilityPoints(const Points& points) {
    for (const QPointF& p : points)
        App().AppDatabase->Execute("INSERT INTO tblUtilityPoints(AcId, InchesAft, Weight) VALUES(1, ?1, ?2)",
                                   {p.x(), p.y()});
}

QComboBox* EnvelopeChoice(frmEditGraph* e) { return e->findChild<QComboBox*>("cboEnvelope"); }

// Chooses the envelope as a pilot does: the list opened with a click, the
// entry taken with the keys.
void ChooseEnvelope(frmEditGraph* e, int index) {
    QComboBox* choice = EnvelopeChoice(e);
    choice->setFocus();
    QTest::keyClick(choice, index > choice->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(choice->currentIndex(), index);
}

// How many pixels of the colour lie within the square of the radius (in
// pixels) around the point (arm, weight) of the editor's drawing.
int PixelsNear(frmEditGraph* e, QPointF point, Rgb colour, int radius = 4) {
    const QImage& image = e->Canvas()->Surface().Image();
    const int cx = TwipsToPixels(ArmToScreenX(point.x())), cy = TwipsToPixels(WeightToScreenY(point.y()));
    int n = 0;
    for (int x = cx - radius; x <= cx + radius; ++x)
        for (int y = cy - radius; y <= cy + radius; ++y)
            if (image.pixelColor(x, y) == QColor(colour.r, colour.g, colour.b)) ++n;
    return n;
}

QStringList GridColumn(frmEditGraph* e, int column) {
    QStringList texts;
    for (int r = 0; r < 20; ++r) texts << e->Grid()->item(r, column)->text();
    return texts;
}

void ClickAt(frmEditGraph* e, double xTwips, double yTwips, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(e->Canvas(), button, modifiers, QPoint(TwipsToPixels(xTwips), TwipsToPixels(yTwips)));
}

// Takes an entry of one of the editor's lists with the keys.
void Choose(frmEditGraph* e, const char* name, int index) {
    auto* choice = e->findChild<QComboBox*>(name);
    choice->setFocus();
    QTest::keyClick(choice, index > choice->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(choice->currentIndex(), index);
}

// The aircraft's form as stored: its moment entry and moment graph.
QList<int> StoredForm() {
    const Recordset rs = App().AppDatabase->Select(
        "SELECT MomentEntry, MomentGraph FROM tblHandbookForm WHERE AcId = 1");
    if (rs.IsEmpty()) return {};
    return {int(rs.Long("MomentEntry")), int(rs.Long("MomentGraph"))};
}

// Each point of the envelope with its typed moment: (arm, weight, moment),
// by arm; a point typed as an arm has no moment.
using MomentRows = QList<QList<double>>;
MomentRows StoredMomentRows(const QString& points = "Points",
                            const QString& moments = "tblPointMoments") {
    MomentRows rows;
    for (Recordset rs = App().AppDatabase->Select(
             "SELECT p.InchesAft AS Arm, p.Weight AS Weight, m.Moment AS Moment FROM " + points +
             " p JOIN " + moments + " m ON m.PointId = p.ID ORDER BY p.InchesAft");
         !rs.Eof(); rs.MoveNext())
        rows << QList<double>{rs.Double("Arm"), rs.Double("Weight"), rs.Double("Moment")};
    return rows;
}

QPushButton* Button(frmEditGraph* e, const char* name) { return e->findChild<QPushButton*>(name); }
QString LabelText(frmEditGraph* e, const char* name) { return e->findChild<QLabel*>(name)->text(); }
} // namespace

class TestEditGraph : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;
    frmMain* main_ = nullptr;

    // The aircraft, with its utility envelope's points when given.
    frmEditGraph* Open(const AircraftRecord& plane = WorkedExamplePlane(), bool metric = false,
                       const Points& utility = {}) {
        folder_->CopyTemplate();
        AddAircraft(kWbPath, plane);
        if (metric) folder_->WriteFile("Files/metric.ini", "");
        main_ = StartBallastra();
        if (!main_) return nullptr;
        AddUtilityPoints(utility);
        auto* editor = new frmEditGraph(*main_, main_);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->show();
        if (!QTest::qWaitForWindowExposed(editor)) return nullptr;
        return editor;
    }

    // Another editor on the aircraft, as when the window is opened again.
    frmEditGraph* Reopen(frmEditGraph* old) {
        old->close();
        auto* editor = new frmEditGraph(*main_, main_);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->show();
        return QTest::qWaitForWindowExposed(editor) ? editor : nullptr;
    }

    // An editor on the worked example's aircraft without points, its
    // points typed as moments.
    frmEditGraph* OpenForMoments() {
        AircraftRecord a = WorkedExamplePlane();
        a.points = {};
        frmEditGraph* e = Open(a);
        if (e) Choose(e, "cboEntry", 1);
        return e;
    }

    // Adds a point with the keys; the message, when given, answers it.
    void TypeMomentPoint(frmEditGraph* e, const QString& moment, const QString& weight,
                         const QString& message = {}) {
        folder_->prompts.ExpectInput("Enter Moment/1000 (lb-in):", kAppTitle, moment);
        folder_->prompts.ExpectInput("Enter max weight at moment/1000 " +
                                         FormatGeneral(LeadingNumber(moment)) + ":",
                                     kAppTitle, weight);
        if (!message.isEmpty())
            folder_->prompts.ExpectMessage(message, kAppTitle, PromptIcon::Information,
                                           PromptButtons::Ok);
        Button(e, "cmdAddPoint")->click();
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void opensWithItsLayoutAndPoints() {
        frmEditGraph* e = Open();
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), "Edit Graph    " + kCaption);
        QVERIFY(e->windowState() & Qt::WindowMaximized);
        QVERIFY(App().GraphEditMode);
        QCOMPARE(App().GraphLeft, 500);
        QCOMPARE(App().GraphTop, 300);
        QCOMPARE(App().GraphWidth, 5088);
        QCOMPARE(App().GraphHeight, 8446);
        QCOMPARE(GridColumn(e, 0).mid(0, 4), QStringList({"Inches", "38.5", "45", ""}));
        QCOMPARE(GridColumn(e, 1).mid(0, 4), QStringList({"Weight", "2300", "2300", ""}));
        QCOMPARE(e->Grid()->item(1, 0)->data(Qt::UserRole).toInt(), 1);
        QCOMPARE(e->Grid()->item(2, 0)->data(Qt::UserRole).toInt(), 2);
        QCOMPARE(e->Grid()->columnWidth(0), TwipsToPixels(1000));
        // The limits frame the grid: above, the first point; below, the last
        // (with the maximum ramp weight).
        QCOMPARE(LabelText(e, "lblMinArm"), QString("35"));
        QCOMPARE(LabelText(e, "lblMinWeight"), QString("1200"));
        QCOMPARE(LabelText(e, "lblMaxArm"), QString("47.3"));
        QCOMPARE(LabelText(e, "lblMaxWt"), QString("2310"));
        QCOMPARE(e->findChild<QLabel*>("lblMaxWt")->toolTip(), QString("Max Take Off Weight"));
        // The pointer readouts are empty until the pointer moves over the graph.
        QCOMPARE(LabelText(e, "lblMouseWeight"), QString());
        QCOMPARE(LabelText(e, "lblMouseArm"), QString());
        for (const char* name : {"cmdAddPoint", "cmdEditPoint", "cmdDelete", "cmdHelp", "cmdClear", "cmdExit"})
            QCOMPARE(Button(e, name)->x(), e->Grid()->x());
        QCOMPARE(Button(e, "cmdRestore")->pos(), QPoint(TwipsToPixels(8700), TwipsToPixels(1980)));
        QCOMPARE(App().RestoreArms, QVector<double>({0, 38.5, 45}));
        QCOMPARE(App().RestoreWeights, QVector<double>({0, 2300, 2300}));
        Button(e, "cmdExit")->click();
        QVERIFY(!App().GraphEditMode);
        VERIFY_PROMPTS(*folder_);
    }

    // The worked example: (1320, 6450) is 36.98 in and 1499.03 lb; the point
    // stored is (36.9, 1499).
    void leftClickSetsAPoint() {
        frmEditGraph* e = Open();
        QVERIFY(e);
        QCOMPARE(ArmToScreenX(37), qint16(1327));
        QCOMPARE(WeightToScreenY(1500), qint16(6443));
        ClickAt(e, 1320, 6450);
        QCOMPARE(StoredPoints(), Points({{36.9, 1499}, {38.5, 2300}, {45, 2300}}));
        QCOMPARE(GridColumn(e, 0).mid(1, 3), QStringList({"36.9", "38.5", "45"}));
        VERIFY_PROMPTS(*folder_);
    }

    void clicksOutsideTheRectangleAreForcedIn_data() {
        QTest::addColumn<QPointF>("twips");
        QTest::addColumn<QPointF>("stored");
        QTest::newRow("left of it: forward limit") << QPointF(150, 6450) << QPointF(35, 1499);
        QTest::newRow("right of it: aft limit") << QPointF(6000, 6450) << QPointF(47.3, 1499);
        QTest::newRow("above it: maximum weight") << QPointF(1320, 60) << QPointF(36.9, 2300);
        QTest::newRow("below it: minimum weight") << QPointF(1320, 9000) << QPointF(36.9, 1200);
    }
    void clicksOutsideTheRectangleAreForcedIn() {
        QFETCH(QPointF, twips);
        QFETCH(QPointF, stored);
        frmEditGraph* e = Open();
        QVERIFY(e);
        ClickAt(e, twips.x(), twips.y());
        QVERIFY2(StoredPoints().contains(stored), qPrintable(QString::number(StoredPoints().size())));
        QCOMPARE(StoredPoints().size(), 3);
        VERIFY_PROMPTS(*folder_);
    }

    // The readout shows the point a click there stores: the arm floored to a
    // tenth and the weight to a whole unit, both forced into the graph.
    void readoutShowsWhatAClickStores_data() {
        QTest::addColumn<QPointF>("twips");
        QTest::addColumn<QString>("arm");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QPointF>("stored");
        QTest::newRow("worked example: 36.98 in, 1499.03 lb")
            << QPointF(1320, 6450) << "Arm = 36.9"
            << "Weight = 1499." << QPointF(36.9, 1499);
        QTest::newRow("left of the rectangle") << QPointF(150, 6450) << "Arm = 35."
                                               << "Weight = 1499." << QPointF(35, 1499);
        QTest::newRow("right of the rectangle") << QPointF(6000, 6450) << "Arm = 47.3"
                                                << "Weight = 1499." << QPointF(47.3, 1499);
        QTest::newRow("above the rectangle") << QPointF(1320, 60) << "Arm = 36.9"
                                             << "Weight = 2300." << QPointF(36.9, 2300);
        QTest::newRow("below the rectangle") << QPointF(1320, 9000) << "Arm = 36.9"
                                             << "Weight = 1200." << QPointF(36.9, 1200);
    }
    void readoutShowsWhatAClickStores() {
        QFETCH(QPointF, twips);
        QFETCH(QString, arm);
        QFETCH(QString, weight);
        QFETCH(QPointF, stored);
        frmEditGraph* e = Open();
        QVERIFY(e);
        const QPointF at(TwipsToPixels(twips.x()), TwipsToPixels(twips.y()));
        QMouseEvent move(QEvent::MouseMove, at, e->Canvas()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(e->Canvas(), &move);
        QCOMPARE(LabelText(e, "lblMouseArm"), arm);
        QCOMPARE(LabelText(e, "lblMouseWeight"), weight);
        ClickAt(e, twips.x(), twips.y());
        QVERIFY2(StoredPoints().contains(stored),
                 qPrintable(QString::number(StoredPoints().size())));
        QCOMPARE(StoredPoints().size(), 3);
        VERIFY_PROMPTS(*folder_);
    }

    void newPointReplacesTheOneAtItsArmAndAnEqualOneIsRefused() {
        frmEditGraph* e = Open();
        QVERIFY(e);
        folder_->prompts.ExpectInput("Enter Inches:", kAppTitle, "38.5");
        folder_->prompts.ExpectInput("Enter max weight at 38.5 inches:", kAppTitle, "2200");
        Button(e, "cmdAddPoint")->click();
        QCOMPARE(StoredPoints(), Points({{38.5, 2200}, {45, 2300}}));
        folder_->prompts.ExpectInput("Enter Inches:", kAppTitle, "45");
        folder_->prompts.ExpectInput("Enter max weight at 45 inches:", kAppTitle, "2300");
        Button(e, "cmdAddPoint")->click(); // equal to a grid row: silently refused
        QCOMPARE(StoredPoints(), Points({{38.5, 2200}, {45, 2300}}));
        VERIFY_PROMPTS(*folder_);
    }

    void typedPointsOutsideTheLimits_data() {
        QTest::addColumn<QString>("arm");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("weightPrompt");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("first answer cancelled: arm 0")
            << "" << "1800" << "Enter max weight at 0 inches:" << "Inches value is out of CG limits"
            << "0 inches     1800 pounds";
        QTest::newRow("aft of the limit") << "48.25" << "1800" << "Enter max weight at 48.25 inches:"
                                          << "Inches value is out of CG limits" << "48.25 inches     1800 pounds";
        QTest::newRow("too heavy") << "40" << "2301" << "Enter max weight at 40 inches:"
                                   << "Weight value is out of weight limits" << "40 inches     2301 pounds";
        QTest::newRow("letters read as 0") << "40" << "heavy" << "Enter max weight at 40 inches:"
                                           << "Weight value is out of weight limits" << "40 inches     0 pounds";
    }
    void typedPointsOutsideTheLimits() {
        QFETCH(QString, arm);
        QFETCH(QString, weight);
        QFETCH(QString, weightPrompt);
        QFETCH(QString, message);
        QFETCH(QString, title);
        frmEditGraph* e = Open();
        QVERIFY(e);
        folder_->prompts.ExpectInput("Enter Inches:", kAppTitle, arm);
        folder_->prompts.ExpectInput(weightPrompt, kAppTitle, weight);
        folder_->prompts.ExpectMessage(message, title, PromptIcon::Information, PromptButtons::Ok);
        Button(e, "cmdAddPoint")->click();
        QCOMPARE(StoredPoints().size(), 2);
        VERIFY_PROMPTS(*folder_);
    }

    void nineteenPointsFillTheGrid() {
        AircraftRecord a = WorkedExamplePlane();
        a.points.clear();
        for (int i = 0; i < 19; ++i) a.points.push_back({35.5 + 0.5 * i, 2000});
        frmEditGraph* e = Open(a);
        QVERIFY(e);
        folder_->prompts.ExpectMessage("Can't add any more points", kAppTitle, PromptIcon::Information,
                                       PromptButtons::Ok);
        Button(e, "cmdAddPoint")->click();
        folder_->prompts.ExpectMessage("Can't add any more points", kAppTitle, PromptIcon::Information,
                                       PromptButtons::Ok);
        ClickAt(e, 1320, 6450);
        QCOMPARE(StoredPoints().size(), 19);
        VERIFY_PROMPTS(*folder_);
    }

    // Points written by another program beyond the grid's nineteen rows.
    void moreThanNineteenPointsOpenWithoutFailing() {
        AircraftRecord a = WorkedExamplePlane();
        a.points.clear();
        for (int i = 0; i < 22; ++i) a.points.push_back({35.5 + 0.5 * i, 2000});
        frmEditGraph* e = Open(a);
        QVERIFY(e);
        QCOMPARE(e->Grid()->item(19, 0)->text(), QString("44.5"));
        QCOMPARE(App().EnvelopeArms.size(), 24); // all of them are drawn
        VERIFY_PROMPTS(*folder_);
    }

    void rightClickDeletesTheNearestPoint_data() {
        QTest::addColumn<QPointF>("near");   // arm, weight clicked
        QTest::addColumn<int>("modifier");   // with a left click; 0: a right click
        QTest::addColumn<Points>("left");
        QTest::newRow("two within 3 %: the smaller arm goes")
            << QPointF(39, 2250) << 0 << Points({{40, 2250}, {45, 2300}});
        QTest::newRow("shift and a left click") << QPointF(45, 2300) << int(Qt::ShiftModifier)
                                                << Points({{38.5, 2300}, {40, 2250}});
        QTest::newRow("nothing within 3 %") << QPointF(42.5, 1500) << 0
                                            << Points({{38.5, 2300}, {40, 2250}, {45, 2300}});
    }
    void rightClickDeletesTheNearestPoint() {
        QFETCH(QPointF, near);
        QFETCH(int, modifier);
        QFETCH(Points, left);
        AircraftRecord a = WorkedExamplePlane();
        a.points = {{38.5, 2300}, {40, 2250}, {45, 2300}};
        frmEditGraph* e = Open(a);
        QVERIFY(e);
        const double x = ArmToScreenX(near.x()), y = WeightToScreenY(near.y());
        if (modifier)
            ClickAt(e, x, y, Qt::LeftButton, Qt::KeyboardModifiers(modifier));
        else
            ClickAt(e, x, y, Qt::RightButton);
        QCOMPARE(StoredPoints(), left);
        VERIFY_PROMPTS(*folder_);
    }

    // A right click on the point, then one left of the plot (forced to the
    // forward extent, the point's arm). At arm 0 the tolerance window is
    // empty; at a negative arm its bounds are reversed.
    void noPointNearArmZeroIsDeleted_data() {
        QTest::addColumn<double>("arm");
        QTest::addColumn<Points>("left");
        QTest::newRow("arm 0: never within 3 %") << 0.0 << Points({{0, 1500}, {40, 2250}});
        QTest::newRow("negative arm: never within 3 %") << -2.0 << Points({{-2, 1500}, {40, 2250}});
        QTest::newRow("arm 0.5: within 3 % of the click") << 0.5 << Points({{40, 2250}});
    }
    void noPointNearArmZeroIsDeleted() {
        QFETCH(double, arm);
        QFETCH(Points, left);
        AircraftRecord a = WorkedExamplePlane();
        a.points = {{arm, 1500}, {40, 2250}};
        frmEditGraph* e = Open(a);
        QVERIFY(e);
        QCOMPARE(App().GraphMinArm, arm);
        ClickAt(e, ArmToScreenX(arm), WeightToScreenY(1500), Qt::RightButton);
        ClickAt(e, 400, WeightToScreenY(1500), Qt::RightButton);
        QCOMPARE(StoredPoints(), left);
        VERIFY_PROMPTS(*folder_);
    }

    void clearAllThenRestoreOriginalTwice() {
        AircraftRecord a = WorkedExamplePlane();
        a.points = {{38.5, 2300}, {0, 0}, {45, 2300}};
        frmEditGraph* e = Open(a);
        QVERIFY(e);
        const Points opening = StoredPoints();
        Button(e, "cmdClear")->click();
        QVERIFY(StoredPoints().isEmpty());
        QCOMPARE(GridColumn(e, 0).mid(0, 2), QStringList({"Inches", ""}));
        Button(e, "cmdRestore")->click();
        // The point at arm 0 comes back as arm 0, weight 0.
        QCOMPARE(StoredPoints(), opening);
        ClickAt(e, 1320, 6450);
        Button(e, "cmdRestore")->click();
        QCOMPARE(StoredPoints(), opening);
        QCOMPARE(GridColumn(e, 0).mid(1, 3), QStringList({"0", "38.5", "45"}));
        VERIFY_PROMPTS(*folder_);
    }

    void editingTheSelectedPoint() {
        frmEditGraph* e = Open();
        QVERIFY(e);
        e->Grid()->setCurrentCell(2, 1);
        folder_->prompts.ExpectInput("Enter Inches:", "Edit Inches Aft of Datum", "44");
        folder_->prompts.ExpectInput("Enter Weight at 44 inches:", "Edit Weight", "2300");
        Button(e, "cmdEditPoint")->click();
        QCOMPARE(StoredPoints(), Points({{38.5, 2300}, {44, 2300}})); // its own row is no duplicate
        QCOMPARE(folder_->prompts.SeenPrompts()[0].defaultText, QString("45"));
        QCOMPARE(folder_->prompts.SeenPrompts()[1].defaultText, QString("2300"));
        // A cancelled weight puts the old arm back and stores nothing.
        e->Grid()->setCurrentCell(1, 0);
        folder_->prompts.ExpectInput("Enter Inches:", "Edit Inches Aft of Datum", "37");
        folder_->prompts.ExpectInput("Enter Weight at 37 inches:", "Edit Weight", "");
        Button(e, "cmdEditPoint")->click();
        QCOMPARE(e->Grid()->item(1, 0)->text(), QString("38.5"));
        QCOMPARE(StoredPoints(), Points({{38.5, 2300}, {44, 2300}}));
        // An empty row asks nothing.
        e->Grid()->setCurrentCell(5, 0);
        Button(e, "cmdEditPoint")->click();
        VERIFY_PROMPTS(*folder_);
    }

    // An edited point is audited as a new one: refused with the same
    // messages, the grid's arm put back, nothing stored.
    void editedPointsOutsideTheLimits_data() {
        QTest::addColumn<QString>("arm");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("message"); // empty: refused silently
        QTest::addColumn<QString>("title");
        QTest::newRow("forward of the CG limit") << "30" << "2000" << "Inches value is out of CG limits"
                                                 << "30 inches     2000 pounds";
        QTest::newRow("aft of the CG limit") << "49.5" << "2200" << "Inches value is out of CG limits"
                                             << "49.5 inches     2200 pounds";
        QTest::newRow("too heavy") << "40" << "2301" << "Weight value is out of weight limits"
                                   << "40 inches     2301 pounds";
        QTest::newRow("equal to another row") << "38.5" << "2300" << "" << "";
    }
    void editedPointsOutsideTheLimits() {
        QFETCH(QString, arm);
        QFETCH(QString, weight);
        QFETCH(QString, message);
        QFETCH(QString, title);
        frmEditGraph* e = Open();
        QVERIFY(e);
        e->Grid()->setCurrentCell(2, 0);
        folder_->prompts.ExpectInput("Enter Inches:", "Edit Inches Aft of Datum", arm);
        folder_->prompts.ExpectInput("Enter Weight at " + arm + " inches:", "Edit Weight", weight);
        if (!message.isEmpty())
            folder_->prompts.ExpectMessage(message, title, PromptIcon::Information, PromptButtons::Ok);
        Button(e, "cmdEditPoint")->click();
        QCOMPARE(StoredPoints(), Points({{38.5, 2300}, {45, 2300}}));
        QCOMPARE(GridColumn(e, 0).mid(1, 2), QStringList({"38.5", "45"}));
        VERIFY_PROMPTS(*folder_);
    }

    // The labels on the drawing are not part of the graph: a click on one
    // neither sets nor deletes a point.
    void clicksOnLabelsDoNothing_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("button");
        QTest::newRow("left click on the ramp weight") << "lblMaxWt" << int(Qt::LeftButton);
        QTest::newRow("left click on a hint") << "Label1(0)" << int(Qt::LeftButton);
        QTest::newRow("left click on a readout") << "lblMouseArm" << int(Qt::LeftButton);
        QTest::newRow("right click on the forward limit") << "lblMinArm" << int(Qt::RightButton);
    }
    void clicksOnLabelsDoNothing() {
        QFETCH(QString, label);
        QFETCH(int, button);
        AircraftRecord a = WorkedExamplePlane();
        a.points = {{38.5, 2300}, {47, 2300}}; // a right click above the grid reads (47.3, 2300)
        frmEditGraph* e = Open(a);
        QVERIFY(e);
        QTest::mouseClick(e->findChild<QLabel*>(label), Qt::MouseButton(button));
        QCOMPARE(StoredPoints(), Points({{38.5, 2300}, {47, 2300}}));
        VERIFY_PROMPTS(*folder_);
    }

    void helpOpensTopic600() {
        frmEditGraph* e = Open();
        QVERIFY(e);
        QDir().mkpath("Files/help");
        RecordingHelp help;
        Button(e, "cmdHelp")->click();
        QCOMPARE(help.topics, QStringList({"600.html"}));
        VERIFY_PROMPTS(*folder_);
    }

    // F1 opens the topic of the Help button, wherever the focus is.
    void f1OpensTopic600_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in the grid") << "Grid";
        QTest::newRow("on a button") << "cmdAddPoint";
        QTest::newRow("in the envelope choice") << "cboEnvelope";
    }
    void f1OpensTopic600() {
        QFETCH(QString, focus);
        frmEditGraph* e = Open();
        QVERIFY(e);
        QDir().mkpath("Files/help");
        RecordingHelp help;
        auto* control = e->findChild<QWidget*>(focus);
        QVERIFY(control);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        QCOMPARE(help.topics, QStringList({"600.html"}));
        QVERIFY(e->isVisible());
        VERIFY_PROMPTS(*folder_);
    }

    void metricHeadersAndPrompts() {
        frmEditGraph* e = Open(WorkedExamplePlane(), true);
        QVERIFY(e);
        QCOMPARE(e->Grid()->item(0, 0)->text(), QString("Cm"));
        e->Grid()->setCurrentCell(1, 0);
        folder_->prompts.ExpectInput("Enter Centimeters:", "Edit Centimeters Aft of Datum", "40");
        folder_->prompts.ExpectInput("Enter Weight at 40 centimeters:", "Edit Weight", "2100");
        Button(e, "cmdEditPoint")->click();
        // Adding still speaks of inches and pounds.
        folder_->prompts.ExpectInput("Enter Inches:", kAppTitle, "50");
        folder_->prompts.ExpectInput("Enter max weight at 50 inches:", kAppTitle, "2000");
        folder_->prompts.ExpectMessage("Inches value is out of CG limits", "50 inches     2000 pounds",
                                       PromptIcon::Information, PromptButtons::Ok);
        Button(e, "cmdAddPoint")->click();
        QCOMPARE(StoredPoints(), Points({{40, 2100}, {45, 2300}}));
        VERIFY_PROMPTS(*folder_);
    }

    void deletingTheSelectedPoint() {
        frmEditGraph* e = Open();
        QVERIFY(e);
        e->Grid()->setCurrentCell(1, 0);
        QTest::keyClick(e->Grid(), Qt::Key_Delete);
        QCOMPARE(StoredPoints(), Points({{45, 2300}}));
        e->Grid()->setCurrentCell(5, 1); // empty: nothing happens
        Button(e, "cmdDelete")->click();
        QCOMPARE(StoredPoints(), Points({{45, 2300}}));
        // The row's point vanished under the editor: nothing changes, the grid refreshes.
        App().AppDatabase->Execute("DELETE FROM Points");
        e->Grid()->setCurrentCell(1, 0);
        Button(e, "cmdDelete")->click();
        QCOMPARE(e->Grid()->item(1, 0)->text(), QString());
        VERIFY_PROMPTS(*folder_);
    }

    void typingIntoTheGridShowsHowToChangeValues_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("digit") << int(Qt::Key_7);
        QTest::newRow("insert") << int(Qt::Key_Insert);
    }
    void typingIntoTheGridShowsHowToChangeValues() {
        QFETCH(int, key);
        frmEditGraph* e = Open();
        QVERIFY(e);
        folder_->prompts.ExpectMessage("To change these values, use the ADD,\rEDIT, or DELETE buttons below.\r",
                                       kAppTitle, PromptIcon::Information, PromptButtons::Ok, PromptAnswer::Ok, 0,
                                       1100);
        QTest::keyClick(e->Grid(), Qt::Key(key));
        QCOMPARE(e->Grid()->item(1, 0)->text(), QString("38.5"));
        QTest::keyClick(e->Grid(), Qt::Key_Return); // swallowed
        QVERIFY(e->isVisible());
        VERIFY_PROMPTS(*folder_);
    }

    void pointerReadout() {
        frmEditGraph* e = Open();
        QVERIFY(e);
        // The offscreen platform moves the pointer over the first window that
        // holds the point, not the topmost: the sheet, as wide as the screen
        // with its reasons, is moved clear of it.
        main_->move(e->Canvas()->mapToGlobal(QPoint(TwipsToPixels(1320), 0)).x() + 1, main_->y());
        QTest::mouseMove(e->Canvas(), QPoint(TwipsToPixels(1320), TwipsToPixels(6450)));
        QCOMPARE(LabelText(e, "lblMouseArm"),
                 QString("Arm = 36.9")); // 36.98, floored as a click stores it
        QCOMPARE(LabelText(e, "lblMouseWeight"), QString("Weight = 1499."));
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), e->Canvas()->mapToGlobal(QPointF(200, 200)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(e->Canvas(), &move); // (3000, 3000) twips
        QCOMPARE(LabelText(e, "lblMouseArm"), QString("Arm = 41."));  // 41.04
        QCOMPARE(LabelText(e, "lblMouseWeight"),
                 QString("Weight = 1948.")); // 2300 - 2700 × 1100 / 8446, floored
        QTest::keyClick(e, Qt::Key_Escape);
        QVERIFY(!App().GraphEditMode);
    }

    // The choice of envelope sits below Restore Original, over no other
    // control; the normal envelope is the one edited at opening.
    void theEnvelopeChoice() {
        frmEditGraph* e = Open();
        QVERIFY(e);
        QComboBox* choice = EnvelopeChoice(e);
        QVERIFY(choice);
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(0), QString("Normal category"));
        QCOMPARE(choice->itemText(1), QString("Utility category"));
        QCOMPARE(choice->currentIndex(), 0);
        QCOMPARE(e->Category(), EnvelopeCategory::Normal);
        QCOMPARE(choice->geometry(), QRect(580, 180, 121, 21)); // 8700, 2700, 1815 x 315 twips
        QCOMPARE(LabelText(e, "lblEnvelope"), QString("Envelope being edited:"));
        for (const QWidget* other : e->Canvas()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != choice && other->isVisible())
                QVERIFY2(!other->geometry().intersects(choice->geometry()), qPrintable(other->objectName()));
        // The window's keys still hold there.
        QTest::keyClick(choice, Qt::Key_Return);
        QVERIFY(e->isVisible());
        QTest::keyClick(choice, Qt::Key_Escape);
        QVERIFY(!App().GraphEditMode);
        VERIFY_PROMPTS(*folder_);
    }

    // Every way of changing points works on the utility points while they
    // are chosen, and the normal envelope's rows stay as they were.
    void editingTheUtilityEnvelopeLeavesTheNormalOne() {
        frmEditGraph* e = Open(WorkedExamplePlane(), false, {{37, 2000}, {40, 2000}});
        QVERIFY(e);
        const Points normal = StoredPoints();
        ChooseEnvelope(e, 1);
        QCOMPARE(e->Category(), EnvelopeCategory::Utility);
        QCOMPARE(GridColumn(e, 0).mid(0, 4), QStringList({"Inches", "37", "40", ""}));
        QCOMPARE(GridColumn(e, 1).mid(0, 4), QStringList({"Weight", "2000", "2000", ""}));
        ClickAt(e, 1320, 6450); // the worked example's (36.9, 1499)
        QCOMPARE(StoredUtilityPoints(), Points({{36.9, 1499}, {37, 2000}, {40, 2000}}));
        folder_->prompts.ExpectInput("Enter Inches:", kAppTitle, "40");
        folder_->prompts.ExpectInput("Enter max weight at 40 inches:", kAppTitle, "1900");
        Button(e, "cmdAddPoint")->click(); // replaces the utility point at 40 in
        QCOMPARE(StoredUtilityPoints(), Points({{36.9, 1499}, {37, 2000}, {40, 1900}}));
        e->Grid()->setCurrentCell(3, 0);
        folder_->prompts.ExpectInput("Enter Inches:", "Edit Inches Aft of Datum", "41");
        folder_->prompts.ExpectInput("Enter Weight at 41 inches:", "Edit Weight", "1950");
        Button(e, "cmdEditPoint")->click();
        QCOMPARE(StoredUtilityPoints(), Points({{36.9, 1499}, {37, 2000}, {41, 1950}}));
        e->Grid()->setCurrentCell(1, 0);
        QTest::keyClick(e->Grid(), Qt::Key_Delete);
        QCOMPARE(StoredUtilityPoints(), Points({{37, 2000}, {41, 1950}}));
        ClickAt(e, ArmToScreenX(41), WeightToScreenY(1950), Qt::RightButton);
        QCOMPARE(StoredUtilityPoints(), Points({{37, 2000}}));
        QCOMPARE(GridColumn(e, 0).mid(0, 3), QStringList({"Inches", "37", ""}));
        // A point equal to a utility row is refused, as in the normal grid.
        folder_->prompts.ExpectInput("Enter Inches:", kAppTitle, "37");
        folder_->prompts.ExpectInput("Enter max weight at 37 inches:", kAppTitle, "2000");
        Button(e, "cmdAddPoint")->click();
        QCOMPARE(StoredUtilityPoints(), Points({{37, 2000}}));
        QCOMPARE(StoredPoints(), normal);
        ChooseEnvelope(e, 0);
        QCOMPARE(GridColumn(e, 0).mid(0, 4), QStringList({"Inches", "38.5", "45", ""}));
        VERIFY_PROMPTS(*folder_);
    }

    // The reverse: the normal envelope edited, the utility rows untouched,
    // Clear All and Restore Original included.
    void editingTheNormalEnvelopeLeavesTheUtilityOne() {
        frmEditGraph* e = Open(WorkedExamplePlane(), false, {{37, 2000}, {40, 2000}});
        QVERIFY(e);
        const Points utility = StoredUtilityPoints();
        ClickAt(e, 1320, 6450);
        QCOMPARE(StoredPoints(), Points({{36.9, 1499}, {38.5, 2300}, {45, 2300}}));
        e->Grid()->setCurrentCell(2, 0);
        folder_->prompts.ExpectInput("Enter Inches:", "Edit Inches Aft of Datum", "39");
        folder_->prompts.ExpectInput("Enter Weight at 39 inches:", "Edit Weight", "2250");
        Button(e, "cmdEditPoint")->click();
        ClickAt(e, ArmToScreenX(36.9), WeightToScreenY(1499), Qt::RightButton);
        QCOMPARE(StoredPoints(), Points({{39, 2250}, {45, 2300}}));
        Button(e, "cmdClear")->click();
        QVERIFY(StoredPoints().isEmpty());
        Button(e, "cmdRestore")->click();
        QCOMPARE(StoredPoints(), Points({{38.5, 2300}, {45, 2300}}));
        QCOMPARE(StoredUtilityPoints(), utility);
        VERIFY_PROMPTS(*folder_);
    }

    // Clear All and Restore Original act on the envelope chosen; the other
    // keeps what was done to it meanwhile (a point set with a click).
    void clearAllAndRestoreOnTheChosenEnvelope_data() {
        QTest::addColumn<int>("chosen");
        QTest::newRow("normal envelope chosen") << 0;
        QTest::newRow("utility envelope chosen") << 1;
    }
    void clearAllAndRestoreOnTheChosenEnvelope() {
        QFETCH(int, chosen);
        frmEditGraph* e = Open(WorkedExamplePlane(), false, {{37, 2000}, {40, 2000}});
        QVERIFY(e);
        const QString tables[2] = {"Points", "tblUtilityPoints"};
        const QString chosenTable = tables[chosen], otherTable = tables[1 - chosen];
        const Points opening = StoredPoints(chosenTable);
        Points other = StoredPoints(otherTable);
        if (chosen == 0) ChooseEnvelope(e, 1);
        ClickAt(e, 1320, 6450); // (36.9, 1499) on the other envelope
        other.prepend(QPointF(36.9, 1499));
        QCOMPARE(StoredPoints(otherTable), other);
        ChooseEnvelope(e, chosen);
        ClickAt(e, 1320, 9000); // (36.9, 1200) on the chosen one
        QCOMPARE(StoredPoints(chosenTable).size(), opening.size() + 1);
        Button(e, "cmdClear")->click();
        QVERIFY(StoredPoints(chosenTable).isEmpty());
        QCOMPARE(GridColumn(e, 0).mid(0, 2), QStringList({"Inches", ""}));
        QCOMPARE(StoredPoints(otherTable), other);
        Button(e, "cmdRestore")->click();
        QCOMPARE(StoredPoints(chosenTable), opening);
        QCOMPARE(StoredPoints(otherTable), other);
        Button(e, "cmdRestore")->click(); // as often as wanted
        QCOMPARE(StoredPoints(chosenTable), opening);
        QCOMPARE(GridColumn(e, 0).mid(1, 3), QStringList({chosen ? "37" : "38.5", chosen ? "40" : "45", ""}));
        VERIFY_PROMPTS(*folder_);
    }

    // While the utility envelope is edited it is drawn in its own colour with
    // a red cross at each point; the normal envelope stays, without crosses.
    // While the normal one is edited the utility one stays dashed, as the
    // sheet draws it, without crosses.
    void theUtilityEnvelopeIsDrawnWhileEdited() {
        AircraftRecord a = WorkedExamplePlane();
        a.points = {{38.5, 2300}, {45, 2300}};
        frmEditGraph* e = Open(a, false, {{37, 1700}, {41, 2100}, {44, 1700}});
        QVERIFY(e);
        const QPointF midway(39, 1900), utilityPoint(41, 2100), normalPoint(45, 2300);
        // Wide enough to hold a whole dash and gap of the line.
        QVERIFY(PixelsNear(e, midway, kUtilityEnvelopeColour, 8) > 0);
        QCOMPARE(PixelsNear(e, utilityPoint, kRed), 0);
        QVERIFY(PixelsNear(e, normalPoint, kRed) > 0);
        ChooseEnvelope(e, 1);
        QVERIFY(PixelsNear(e, midway, kUtilityEnvelopeColour, 1) > 0);
        QVERIFY(PixelsNear(e, utilityPoint, kRed) > 0);
        QCOMPARE(PixelsNear(e, normalPoint, kRed), 0);
        QVERIFY(PixelsNear(e, QPointF(36.75, 1750), kBlue, 1) > 0); // the normal envelope's forward edge
        ChooseEnvelope(e, 0);
        QVERIFY(PixelsNear(e, midway, kUtilityEnvelopeColour, 8) > 0);
        QCOMPARE(PixelsNear(e, utilityPoint, kRed), 0);
        QVERIFY(PixelsNear(e, normalPoint, kRed) > 0);
        QVERIFY(App().GraphEditMode);
        VERIFY_PROMPTS(*folder_);
    }

    // From the sheet: the editor opens modally, and after it closes the
    // sheet's graph and envelope check use the new envelope.
    void editGraphFromTheSheet() {
        folder_->CopyTemplate();
        AddAircraft(kWbPath, WorkedExamplePlane());
        main_ = StartBallastra();
        QVERIFY(main_);
        TypeInto(WeightBox(main_, 3), "100"); // 1300 lb at 41.71 in: inside
        QVERIFY(SheetLabel(main_, "lblCG")->isHidden());
        bool sawEditor = false;
        double clickedArm = 0;
        QTimer::singleShot(0, this, [&] {
            auto* editor = qobject_cast<frmEditGraph*>(QApplication::activeModalWidget());
            sawEditor = editor != nullptr;
            if (!editor) return;
            // A point low at 42 in: at 41.71 in the envelope now allows about 1290 lb.
            const int x = TwipsToPixels(ArmToScreenX(42));
            clickedArm = FloorToTenth(ScreenXToArm(PixelsToTwips(x)));
            ClickAt(editor, PixelsToTwips(x), WeightToScreenY(1200));
            Button(editor, "cmdExit")->click();
        });
        main_->findChild<QPushButton*>("cmdEditGraph")->click();
        QVERIFY(sawEditor);
        QVERIFY(!App().GraphEditMode);
        QCOMPARE(App().GraphLeft, 7315); // the sheet's own layout again
        QCOMPARE(App().EnvelopeArms, QVector<double>({35, 38.5, clickedArm, 45, 47.3}));
        QCOMPARE(App().EnvelopeWeights, QVector<double>({1200, 2300, 1200, 2300, 1200}));
        QVERIFY(!SheetLabel(main_, "lblCG")->isHidden());
        QCOMPARE(SheetLabel(main_, "lblCG")->text(), QString("  CG is out of limits !!!  "));
        VERIFY_PROMPTS(*folder_);
    }
    // A handbook's moment envelope typed corner by corner with the keys and
    // set with the mouse on the moment graph, the window closed and opened
    // again: the moments come back as typed, the arms derived from them.
    void momentEnvelopeTypedAndClickedComesBackExactly() {
        AircraftRecord a = WorkedExamplePlane();
        a.points = {};
        frmEditGraph* e = Open(a);
        QVERIFY(e);
        // An aircraft without the handbook's forms: the grid as always.
        QVERIFY(e->Grid()->isColumnHidden(2));
        QCOMPARE(e->Grid()->columnWidth(0), TwipsToPixels(1000));
        QCOMPARE(StoredForm(), QList<int>());
        Choose(e, "cboEntry", 1);
        QCOMPARE(StoredForm(), QList<int>({1, 0}));
        QVERIFY(!e->Grid()->isColumnHidden(2));
        QCOMPARE(e->Grid()->item(0, 2)->text(), QString("Mom/1000"));

        TypeMomentPoint(e, "80.5", "2300");
        TypeMomentPoint(e, "104.5", "2300");
        QCOMPARE(StoredMomentRows(),
                 MomentRows({{35, 2300, 80.5}, {45.434782608695652, 2300, 104.5}}));
        QCOMPARE(104.5 * 1000 / 2300, 45.434782608695652);

        Choose(e, "cboGraphAxis", 1);
        QCOMPARE(StoredForm(), QList<int>({1, 1}));
        QVERIFY(App().GraphMomentAxis);
        QCOMPARE(App().GraphMinMoment, 42.0);
        QCOMPARE(App().GraphMaxMoment, 108.79);
        // A click near moment/1000 60 at 1700 lb: the moment floored to a
        // tenth, the weight to a pound, as the readout says.
        const QPoint pixel(TwipsToPixels(MomentToScreenX(60)),
                           TwipsToPixels(WeightToScreenY(1700)));
        const double clickedMoment = FloorToTenth(ScreenXToMoment(PixelsToTwips(pixel.x())));
        const double clickedWeight = std::floor(ScreenYToWeight(PixelsToTwips(pixel.y())));
        QVERIFY2(std::abs(clickedMoment - 60) < 0.3, qPrintable(QString::number(clickedMoment)));
        QVERIFY2(std::abs(clickedWeight - 1700) < 3, qPrintable(QString::number(clickedWeight)));
        QMouseEvent move(QEvent::MouseMove, pixel, e->Canvas()->mapToGlobal(QPointF(pixel)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(e->Canvas(), &move);
        QCOMPARE(LabelText(e, "lblMouseArm"), "Mom/1000 = " + FormatTenthsOptional(clickedMoment));
        QTest::mouseClick(e->Canvas(), Qt::LeftButton, {}, pixel);
        const MomentRows typed{
            {35, 2300, 80.5},
            {ArmOfMoment(clickedMoment, clickedWeight), clickedWeight, clickedMoment},
            {45.434782608695652, 2300, 104.5}};
        QCOMPARE(StoredMomentRows(), typed);

        e = Reopen(e);
        QVERIFY(e);
        QCOMPARE(e->findChild<QComboBox*>("cboEntry")->currentIndex(), 1);
        QCOMPARE(e->findChild<QComboBox*>("cboGraphAxis")->currentIndex(), 1);
        QCOMPARE(StoredMomentRows(), typed);
        QCOMPARE(GridColumn(e, 0).mid(0, 5),
                 QStringList(
                     {"Inches", "35", FormatGeneral(RoundHalfAway(typed[1][0], 2)), "45.43", ""}));
        QCOMPARE(GridColumn(e, 1).mid(0, 4),
                 QStringList({"Weight", "2300", FormatGeneral(clickedWeight), "2300"}));
        QCOMPARE(GridColumn(e, 2).mid(0, 4),
                 QStringList({"Mom/1000", "80.5", FormatGeneral(clickedMoment), "104.5"}));
        e->close();
        // To metric and back: the moments as typed, the arms derived again to the bit.
        ConvertToMetric();
        QCOMPARE(StoredMomentRows()[2][2], 104.5 * 0.45359290943563974 * 2.54);
        ConvertToEnglish();
        QCOMPARE(StoredMomentRows(), typed);
        VERIFY_PROMPTS(*folder_);
    }

    // A moment is shown as typed, however many digits; its arm to two
    // decimals; a point typed as an arm beside it shows its moment to two.
    void typedMomentsAreShownAsTyped_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<double>("arm");
        QTest::addColumn<QString>("armText");
        QTest::addColumn<QString>("momentText");
        QTest::newRow("2,300 lb at 104.5") << "104.5"
                                           << "2300" << 45.434782608695652 << "45.43"
                                           << "104.5";
        QTest::newRow("many digits") << "88.123456789"
                                     << "2000" << 88.123456789 * 1000 / 2000 << "44.06"
                                     << "88.123456789";
        QTest::newRow("trailing zeros typed") << "90.250"
                                              << "2100" << 90.25 * 1000 / 2100 << "42.98"
                                              << "90.25";
    }
    void typedMomentsAreShownAsTyped() {
        QFETCH(QString, moment);
        QFETCH(QString, weight);
        QFETCH(double, arm);
        QFETCH(QString, armText);
        QFETCH(QString, momentText);
        AircraftRecord a = WorkedExamplePlane();
        a.points = {{38.5, 2300}};
        frmEditGraph* e = Open(a);
        QVERIFY(e);
        Choose(e, "cboEntry", 1);
        TypeMomentPoint(e, moment, weight);
        QCOMPARE(StoredMomentRows(),
                 MomentRows({{arm, LeadingNumber(weight), LeadingNumber(moment)}}));
        QCOMPARE(GridColumn(e, 0).mid(0, 4), QStringList({"Inches", "38.5", armText, ""}));
        QCOMPARE(GridColumn(e, 2).mid(0, 4), QStringList({"Mom/1000", "88.55", momentText, ""}));
        VERIFY_PROMPTS(*folder_);
    }

    // The checks judge the arm derived from the moment, and say both.
    void momentChecksNameBothFigures_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("message"); // empty: refused silently
        QTest::newRow("derived arm aft of the limit")
            << "110"
            << "2300"
            << "Moment/1000 110 at 2300 lb is an arm of 47.83 in, outside the CG limits 35 to 47.3 "
               "in";
        QTest::newRow("derived arm forward of the limit")
            << "40"
            << "1200"
            << "Moment/1000 40 at 1200 lb is an arm of 33.33 in, outside the CG limits 35 to 47.3 "
               "in";
        QTest::newRow("too heavy")
            << "100"
            << "2400"
            << "Weight 2400 lb at moment/1000 100 is outside the weight limits 1200 to 2300 lb";
        QTest::newRow("weight cancelled")
            << "100"
            << ""
            << "Weight 0 lb at moment/1000 100 is outside the weight limits 1200 to 2300 lb";
        QTest::newRow("equal to a stored point") << "80.5"
                                                 << "2300"
                                                 << "";
    }
    void momentChecksNameBothFigures() {
        QFETCH(QString, moment);
        QFETCH(QString, weight);
        QFETCH(QString, message);
        frmEditGraph* e = OpenForMoments();
        QVERIFY(e);
        TypeMomentPoint(e, "80.5", "2300");
        const MomentRows before = StoredMomentRows();
        TypeMomentPoint(e, moment, weight, message);
        QCOMPARE(StoredMomentRows(), before);
        QCOMPARE(StoredPoints().size(), 1);
        VERIFY_PROMPTS(*folder_);
    }

    // Edited by moment: the old moment offered, the new one kept as typed;
    // a refused edit puts the grid's moment back.
    void editingAPointByMoment() {
        frmEditGraph* e = OpenForMoments();
        QVERIFY(e);
        TypeMomentPoint(e, "104.5", "2300");
        e->Grid()->setCurrentCell(1, 2);
        folder_->prompts.ExpectInput("Enter Moment/1000 (lb-in):", "Edit Moment/1000", "99.75");
        folder_->prompts.ExpectInput("Enter Weight at moment/1000 99.75:", "Edit Weight", "2250");
        Button(e, "cmdEditPoint")->click();
        QCOMPARE(folder_->prompts.SeenPrompts()[2].defaultText, QString("104.5"));
        QCOMPARE(folder_->prompts.SeenPrompts()[3].defaultText, QString("2300"));
        QCOMPARE(StoredMomentRows(), MomentRows({{99.75 * 1000 / 2250, 2250, 99.75}}));
        folder_->prompts.ExpectInput("Enter Moment/1000 (lb-in):", "Edit Moment/1000", "120");
        folder_->prompts.ExpectInput("Enter Weight at moment/1000 120:", "Edit Weight", "2250");
        folder_->prompts.ExpectMessage(
            "Moment/1000 120 at 2250 lb is an arm of 53.33 in, outside the CG limits 35 to 47.3 in",
            kAppTitle, PromptIcon::Information, PromptButtons::Ok);
        Button(e, "cmdEditPoint")->click();
        QCOMPARE(e->Grid()->item(1, 2)->text(), QString("99.75"));
        QCOMPARE(StoredMomentRows(), MomentRows({{99.75 * 1000 / 2250, 2250, 99.75}}));
        VERIFY_PROMPTS(*folder_);
    }

    // Restore Original brings the moments of the opening back, on both envelopes.
    void restoreBringsBackTypedMoments_data() {
        QTest::addColumn<int>("chosen");
        QTest::newRow("normal envelope") << 0;
        QTest::newRow("utility envelope") << 1;
    }
    void restoreBringsBackTypedMoments() {
        QFETCH(int, chosen);
        const QString points = chosen ? "tblUtilityPoints" : "Points";
        const QString moments = chosen ? "tblUtilityPointMoments" : "tblPointMoments";
        AircraftRecord a = WorkedExamplePlane();
        a.points = {};
        frmEditGraph* e = Open(a);
        QVERIFY(e);
        Choose(e, "cboEntry", 1);
        if (chosen) ChooseEnvelope(e, 1);
        TypeMomentPoint(e, "80.5", "2300");
        TypeMomentPoint(e, "104.5", "2300");
        folder_->prompts.ExpectInput("Enter Moment/1000 (lb-in):", kAppTitle, "60");
        folder_->prompts.ExpectInput("Enter max weight at moment/1000 60:", kAppTitle, "1500");
        Button(e, "cmdAddPoint")->click();
        const MomentRows opening = StoredMomentRows(points, moments);
        QCOMPARE(opening.size(), 3);
        e = Reopen(e);
        QVERIFY(e);
        if (chosen) ChooseEnvelope(e, 1);
        Button(e, "cmdClear")->click();
        QVERIFY(StoredMomentRows(points, moments).isEmpty());
        Button(e, "cmdRestore")->click();
        QCOMPARE(StoredMomentRows(points, moments), opening);
        QCOMPARE(GridColumn(e, 2).mid(1, 3), QStringList({"80.5", "60", "104.5"}));
        VERIFY_PROMPTS(*folder_);
    }
};

QTEST_MAIN(TestEditGraph)
#include "test_edit_graph.moc"
