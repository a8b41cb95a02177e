// Deleting aircraft, the maintenance prompt, context help and the splash
// window, on real databases.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/frm_splash.h"
#include "calculator/help_topics.h"
#include "calculator/startup.h"
#include "database/aircraft_maintenance.h"
#include "main_window_fixture.h"
#include "platform/qt_help_viewer.h"
#include "test_folder.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

namespace {
// Relative path, so it resolves against whatever folder is current when a test opens it;
// TestFolder's setup has to run first.
const QString kWbPath = QStringLiteral("Files/wb.mdb");

// Reads the column aliased "n", so every query passed here must name its count "AS n". It goes
// through App().AppDatabase, not the file, so it only works once the program has been started.
int Count(const QString& sql) { return App().AppDatabase->Select(sql).Long(QStringLiteral("n")); }

// Builds "SELECT count(*) AS n FROM <table> WHERE <where>" by pasting both texts in. For example,
// RowsOf("tblArms", "AcId = 2") counts aircraft 2's arms. A where of "1 = 1" counts the whole
// table.
int RowsOf(const char* table, const char* where) {
    return Count(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2").arg(table, where));
}

// Only the registration differs between the aircraft these tests add; every other field keeps
// AircraftRecord's defaults.
AircraftRecord Plane(const char* registration) {
    AircraftRecord a;
    a.registration = registration;
    return a;
}

// The shipped help topics by file name, with their titles.
const QMap<QString, QString> kHelpTopics = {
    {"contents.html", "Ballastra Help: Contents"},
    {"100.html", "Ballastra Help: The Loading Sheet"},
    {"300.html", "Ballastra Help: Entering an Aircraft"},
    {"600.html", "Ballastra Help: Drawing the Envelope"},
    {"1100.html", "Ballastra Help: Changing Points"},
    {"1500.html", "Ballastra Help: No Aircraft Loaded"},
    {"1700.html", "Ballastra Help: Fuel and the Flight Table"},
    {"1900.html", "Ballastra Help: Limits and the Utility Category"},
    {"2600.html", "Ballastra Help: The Loading Assistant"},
    {"2700.html", "Ballastra Help: Moment Envelopes and %MAC"}};

// The link targets of the page shown, in order, as written in the page.
QStringList Links(const QTextBrowser* text) {
    // Links that sit next to each other with the same target are merged into one entry. The same
    // target appearing again later, after a different link, is listed again.
    QStringList links;
    // Walks every text block of the shown page and, within it, every fragment (a run of text with
    // one character format).
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // anchorHref is empty for text that is not part of a link, so plain text adds nothing
            // to the list.
            const QString href = fragment.fragment().charFormat().anchorHref();
            // A single link whose text is split into several fragments, such as part of it in
            // bold, would otherwise be listed once per fragment.
            if (!href.isEmpty() && (links.isEmpty() || links.back() != href)) links << href;
        }
    return links;
}

// Adds configurations C0 and C1, each with one weight of 100 on ArmID 1. Called for N1 and then N2
// on a fresh template, this gives N1 configurations 1 and 2 and N2 configurations 3 and 4.
// deletingOneOfTwo checks tblWeights by exactly those IDs.
void AddConfigs(Database& db, qint32 aircraftId) {
    for (int c = 0; c < 2; ++c) {
        const qint64 id = db.AppendRow("tblConfigs", {{"AcId", aircraftId}, {"Desc", QString("C%1").arg(c)}});
        db.AppendRow("tblWeights", {{"ConfigId", id}, {"ArmID", 1}, {"Weight", 100}});
    }
}
} // namespace

// init gives each test case a fresh TestFolder, which is its own working folder with its scripted
// prompts. cleanup clears the help viewer and hands that folder to FinishCase.
class TestMaintenance : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    // Two aircraft, each with two configurations; aircraft 2 is on the sheet
    // when it is the default.
    frmMain* StartWithTwo(bool secondIsDefault) {
        folder_->CopyTemplate();
        {
            // The inner scope destroys this connection before StartBallastra opens the same file.
            auto db = Database::Open(kWbPath);
            // AddAircraft returns the new aircraft's ID. The tests depend on N1 getting 1 and N2
            // getting 2, because they query by those IDs.
            for (const char* reg : {"N1", "N2"}) AddConfigs(*db, AddAircraft(*db, Plane(reg)));
        }
        // default.ini naming aircraft 2 makes N2 the one loaded at start. Without this file, the
        // tests expect N1 on the sheet.
        if (secondIsDefault) folder_->WriteFile("Files/default.ini", "2\r\n");
        // Returns the main window, or null if startup failed; every caller checks it with QVERIFY.
        return StartBallastra();
    }
    // The caption is the registration followed by the model, as shown on the sheet, for example
    // "N2 Cessna 172N". The question comes under the program's title with Yes/No buttons.
    void ExpectDeleteQuestion(const QString& caption, PromptAnswer answer) {
        folder_->prompts.ExpectMessage("Delete " + caption + "?", kAppTitle, PromptIcon::Question,
                                       PromptButtons::YesNo, answer, 1);
    }
    void CopyHelp() {
        // The help pages are the ones shipped in the help folder next to the blank template, found
        // from BALLASTRA_BLANK_MDB's directory.
        const QString shipped = QFileInfo(QStringLiteral(BALLASTRA_BLANK_MDB)).absolutePath() + "/help";
        QDir().mkpath("Files/help");
        for (const QString& name : QDir(shipped).entryList(QDir::Files)) {
            QFile source(shipped + "/" + name);
            // A failing QVERIFY here returns only from CopyHelp, not from the test that called it.
            QVERIFY(source.open(QIODevice::ReadOnly));
            folder_->WriteFile("Files/help/" + name, source.readAll());
        }
    }

private slots:
    // A new folder per case, so no database, default.ini or help folder carries over from the
    // previous test.
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() {
        // Help tests install a QtHelpViewer that lives on their stack and is already destroyed by
        // the time cleanup runs. Clearing it keeps later tests from reaching a dead viewer.
        SetHelpViewer(nullptr);
        FinishCase(folder_);
    }

    void answeringNoDeletesNothingAndReloadsTheDefault() {
        frmMain* w = StartWithTwo(true);
        QVERIFY(w);
        // The typed weight marks the sheet. An empty box after answering No shows that the default
        // aircraft was loaded again rather than merely left on screen.
        TypeInto(WeightBox(w, 3), "80");
        ExpectDeleteQuestion("N2 Cessna 172N", PromptAnswer::No);
        w->findChild<QAction*>("mnuDeleteAircraft")->trigger();
        QCOMPARE(Count("SELECT count(*) AS n FROM aircraft"), 2);
        QCOMPARE(App().CurrentAircraftId, 2);
        QCOMPARE(WeightBox(w, 3)->text(), QString()); // reloaded
        VERIFY_PROMPTS(*folder_);
    }

    // Deleting the default aircraft: its rows go from every table, the other
    // aircraft stays whole, and the sheet falls back to the lowest ID.
    void deletingOneOfTwo() {
        frmMain* w = StartWithTwo(true);
        QVERIFY(w);
        ExpectDeleteQuestion("N2 Cessna 172N", PromptAnswer::Yes);
        w->findChild<QAction*>("mnuDeleteAircraft")->trigger();
        // Every table that holds aircraft 2's rows must be empty for it. The weights are found
        // through its configurations, 3 and 4, because tblWeights has no AcId.
        QCOMPARE(RowsOf("aircraft", "ID = 2"), 0);
        QCOMPARE(RowsOf("tblArms", "AcId = 2"), 0);
        QCOMPARE(RowsOf("tblConfigs", "AcId = 2"), 0);
        QCOMPARE(RowsOf("tblWeights", "ConfigId IN (3, 4)"), 0);
        QCOMPARE(RowsOf("Points", "AcId = 2"), 0);
        // N1 must be untouched: 5 arms and 3 points from AddAircraft, plus the 2 configurations
        // and 2 weights from AddConfigs.
        QCOMPARE(RowsOf("tblArms", "AcId = 1"), 5);
        QCOMPARE(RowsOf("tblConfigs", "AcId = 1"), 2);
        QCOMPARE(RowsOf("tblWeights", "ConfigId IN (1, 2)"), 2);
        QCOMPARE(RowsOf("Points", "AcId = 1"), 3);
        // With aircraft 2 gone, the sheet loads the lowest remaining ID, which is 1.
        QCOMPARE(App().CurrentAircraftId, 1);
        QCOMPARE(w->windowTitle(), QString("N1 Cessna 172N"));
        VERIFY_PROMPTS(*folder_);
    }

    // The handbook's forms go with their aircraft, in the same transaction;
    // the other aircraft keeps its own.
    void deletingTakesTheHandbookForms() {
        folder_->CopyTemplate();
        {
            auto db = Database::Open(kWbPath);
            for (const char* reg : {"N1", "N2"}) {
                const qint32 id = AddAircraft(*db, Plane(reg));
                // One handbook-form row per aircraft, so each aircraft's row can be counted
                // separately after the delete.
                db->Execute("INSERT INTO tblHandbookForm(AcId, MomentEntry, MomentGraph, Lemac, MacLength) "
                            "VALUES (?1, 1, 1, 20, 50)",
                            {id});
                // One moment per envelope point of the aircraft. The value (InchesAft × Weight /
                // 1000) does not matter; only the row counts are checked.
                db->Execute("INSERT INTO tblPointMoments(PointId, Moment) SELECT ID, InchesAft * Weight / 1000 "
                            "FROM Points WHERE AcId = ?1",
                            {id});
                // A utility point with one moment. Like tblPointMoments, its moment table reaches
                // the aircraft only through a point ID, not an AcId.
                const qint64 utility = db->AppendRow(
                    "tblUtilityPoints", {{"AcId", id}, {"InchesAft", 40}, {"Weight", 2000}});
                db->AppendRow("tblUtilityPointMoments", {{"PointId", utility}, {"Moment", 80}});
            }
        }
        folder_->WriteFile("Files/default.ini", "2\r\n");
        frmMain* w = StartBallastra();
        QVERIFY(w);
        ExpectDeleteQuestion("N2 Cessna 172N", PromptAnswer::Yes);
        w->findChild<QAction*>("mnuDeleteAircraft")->trigger();
        QCOMPARE(RowsOf("tblHandbookForm", "AcId = 2"), 0);
        QCOMPARE(RowsOf("tblHandbookForm", "AcId = 1"), 1);
        // Counts the whole table. Exactly 3 rows left, all on N1's points (next check), means all
        // of N2's point moments went and none of N1's.
        QCOMPARE(RowsOf("tblPointMoments", "1 = 1"), 3);
        QCOMPARE(RowsOf("tblPointMoments", "PointId IN (SELECT ID FROM Points WHERE AcId = 1)"), 3);
        QCOMPARE(RowsOf("tblUtilityPointMoments", "1 = 1"), 1);
        QCOMPARE(RowsOf("tblUtilityPointMoments", "PointId IN (SELECT ID FROM tblUtilityPoints WHERE AcId = 1)"),
                 1);
        VERIFY_PROMPTS(*folder_);
    }

    void deletingTheLastAircraftEmptiesTheSheet() {
        folder_->CopyTemplate();
        // AddAircraft with only a path adds the single aircraft N12345 that the question below
        // names.
        AddAircraft(kWbPath);
        frmMain* w = StartBallastra();
        QVERIFY(w);
        ExpectDeleteQuestion("N12345 Cessna 172N", PromptAnswer::Yes);
        w->findChild<QAction*>("mnuDeleteAircraft")->trigger();
        QCOMPARE(Count("SELECT count(*) AS n FROM aircraft"), 0);
        QCOMPARE(App().CurrentAircraftId, 0);
        // With no aircraft left, the title falls back to the program's own name, and the sheet's
        // description label is blank.
        QCOMPARE(w->windowTitle(), QString("Weight and Balance ZAL"));
        QCOMPARE(SheetLabel(w, "lblDesc(1)")->text(), QString());
        QVERIFY(!w->findChild<QAction*>("mnuLoadAircraft")->isEnabled()); // NO PLANES
        QVERIFY(!w->findChild<QAction*>("mnuDeleteAircraft")->isEnabled());
        VERIFY_PROMPTS(*folder_);
    }

    // A statement refused half-way: the aircraft stays whole.
    void interruptedDeleteLeavesEverything() {
        frmMain* w = StartWithTwo(false);
        QVERIFY(w);
        // Any delete on Points now aborts, so the deletion fails after the statements that run
        // before it. The checks below show that those earlier deletions were undone as well.
        App().AppDatabase->Execute("CREATE TRIGGER refuse BEFORE DELETE ON Points "
                                   "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
        // The question is still expected, because DeleteAircraft asks it itself before deleting.
        ExpectDeleteQuestion("N1 Cessna 172N", PromptAnswer::Yes);
        // Called directly rather than through the menu, so the DbError raised by the trigger can
        // be checked as an exception.
        QVERIFY_THROWS_EXCEPTION(DbError, DeleteAircraft(1, "N1 Cessna 172N"));
        // Every table still holds aircraft 1's full set of rows: the same counts as before the
        // attempt.
        QCOMPARE(RowsOf("aircraft", "ID = 1"), 1);
        QCOMPARE(RowsOf("tblArms", "AcId = 1"), 5);
        QCOMPARE(RowsOf("tblConfigs", "AcId = 1"), 2);
        QCOMPARE(RowsOf("tblWeights", "ConfigId IN (1, 2)"), 2);
        QCOMPARE(RowsOf("Points", "AcId = 1"), 3);
        VERIFY_PROMPTS(*folder_);
    }

    // The code read after F6 is compared after trimming the blanks around it, and regardless of
    // case. A blank inside it, as in "LIST 907", does not match, and an empty answer does nothing.
    void accessCodes_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("lists");
        QTest::newRow("LIST907") << "LIST907" << true;
        QTest::newRow("any case, blanks around") << "  list907 " << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("anything else") << "LIST 907" << false;
    }
    void accessCodes() {
        QFETCH(QString, answer);
        QFETCH(bool, lists);
        QVERIFY(StartWithTwo(false));
        // F6 first opens an input prompt with no text under the program's title. The listing
        // message follows only for the access code.
        folder_->prompts.ExpectInput("", kAppTitle, answer);
        if (lists)
            folder_->prompts.ExpectMessage("Maintenance commands:\r\n\r\nPURGE AC\r\n", "Available Commands",
                                           PromptIcon::Information, PromptButtons::Ok);
        // The key goes to weight box 2 of whichever window is active, since StartWithTwo's window
        // pointer is not kept here.
        QTest::keyClick(WeightBox(QApplication::activeWindow(), 2), Qt::Key_F6);
        // Neither answer deletes an aircraft or ends the program.
        QCOMPARE(Count("SELECT count(*) AS n FROM aircraft"), 2);
        QCOMPARE(folder_->processEnds, 0);
        VERIFY_PROMPTS(*folder_);
    }

    void purgeAircraft_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No changes nothing") << int(PromptAnswer::No);
        QTest::newRow("Yes erases and ends the program") << int(PromptAnswer::Yes);
    }
    // The command is typed as " purge ac", so the leading blank and lower case are accepted here
    // too.
    void purgeAircraft() {
        QFETCH(int, answer);
        const bool erase = PromptAnswer(answer) == PromptAnswer::Yes;
        frmMain* w = StartWithTwo(false);
        QVERIFY(w);
        // A comment row is added so the purge can be seen to empty COMMENTS as well, not only the
        // aircraft tables.
        App().AppDatabase->Execute("INSERT INTO COMMENTS(Comment) VALUES ('note')");
        folder_->prompts.ExpectInput("", kAppTitle, " purge ac");
        folder_->prompts.ExpectMessage("Erase Database?", "Are You Sure?", PromptIcon::Question, PromptButtons::YesNo,
                                       PromptAnswer(answer), 1);
        if (erase)
            folder_->prompts.ExpectMessage("Your Database file WB.MDB is now empty", kAppTitle,
                                           PromptIcon::Information, PromptButtons::Ok);
        QTest::keyClick(WeightBox(w, 2), Qt::Key_F6);
        // Only Yes ends the program. processEnds counts those requests, so the test keeps running
        // and can inspect the file.
        QCOMPARE(folder_->processEnds, erase ? 1 : 0);
        for (const char* table : {"aircraft", "tblArms", "tblWeights", "tblConfigs", "Points", "COMMENTS"})
            QVERIFY2(Count(QStringLiteral("SELECT count(*) AS n FROM %1").arg(table)) == 0 || !erase, table);
        QCOMPARE(Count("SELECT count(*) AS n FROM aircraft"), erase ? 0 : 2);
        VERIFY_PROMPTS(*folder_);
    }

    void helpOpensEachTopic_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("links"); // the topics the page links to, in order
        // Each row lists the page's link targets in the order they appear, with neighbouring
        // repeats merged as Links does.
        QTest::newRow("the sheet")
            << "100" << QStringList{"1700.html", "1900.html", "2600.html", "300.html", "600.html", "1500.html"};
        QTest::newRow("the aircraft editor")
            << "300" << QStringList{"1700.html", "1900.html", "2700.html", "600.html", "100.html"};
        QTest::newRow("the envelope editor")
            << "600" << QStringList{"1100.html", "1900.html", "2700.html", "300.html", "100.html"};
        QTest::newRow("changing points") << "1100" << QStringList{"600.html"};
        QTest::newRow("no plane loaded") << "1500" << QStringList{"300.html", "100.html"};
        QTest::newRow("fuel and the flight table") << "1700" << QStringList{"100.html", "300.html"};
        QTest::newRow("the loading assistant") << "2600" << QStringList{"100.html"};
        QTest::newRow("moment envelopes and %MAC") << "2700" << QStringList{"600.html", "300.html", "100.html"};
        QTest::newRow("limits and the utility category")
            << "1900" << QStringList{"100.html", "300.html", "600.html", "1700.html"};
    }
    void helpOpensEachTopic() {
        QFETCH(QString, context);
        QFETCH(QStringList, links);
        CopyHelp();
        QtHelpViewer viewer;
        SetHelpViewer(&viewer);
        ShowHelpTopic(context);
        QVERIFY(viewer.Window() && viewer.Window()->isVisible());
        // A context is a topic number, and its page is that number with ".html": "600" opens
        // 600.html.
        const QString page = context + ".html";
        QCOMPARE(viewer.Window()->windowTitle(), kHelpTopics.value(page));
        auto* text = viewer.Window()->findChild<QTextBrowser*>("HelpText");
        QCOMPARE(text->source().fileName(), page);
        QCOMPARE(Links(text), links);
        // Each link opens its topic from the help folder.
        const QUrl topic = text->source();
        for (const QString& link : links) {
            // Each link is resolved against the topic page's URL, as the browser does. It must
            // land inside Files/help, and that file must exist.
            const QUrl target = topic.resolved(QUrl(link));
            QCOMPARE(QFileInfo(target.toLocalFile()).absolutePath(), QFileInfo("Files/help").absoluteFilePath());
            QVERIFY2(QFileInfo::exists(target.toLocalFile()), qPrintable(link));
            // Following a link must change both the page's own title and the window's title.
            text->setSource(target);
            QCOMPARE(text->documentTitle(), kHelpTopics.value(link));
            QCOMPARE(viewer.Window()->windowTitle(), kHelpTopics.value(link)); // the title follows the page
            // Goes back to the topic page so that each link is followed from the page that shows
            // it, as a reader would.
            text->setSource(topic);
        }
        VERIFY_PROMPTS(*folder_);
    }

    // The Contents button shows a page that links to every other topic of
    // the help folder; Close closes the window.
    void helpContentsAndClose() {
        CopyHelp();
        QtHelpViewer viewer;
        SetHelpViewer(&viewer);
        ShowHelpTopic("600");
        QDialog* window = viewer.Window();
        QVERIFY(window && window->isVisible());
        auto* text = window->findChild<QTextBrowser*>("HelpText");
        auto* contents = window->findChild<QPushButton*>("cmdContents");
        QVERIFY(contents && contents->isEnabled());
        QCOMPARE(contents->text(), QString("&Contents"));
        QTest::mouseClick(contents, Qt::LeftButton);
        QCOMPARE(text->source().fileName(), QString("contents.html"));
        QCOMPARE(window->windowTitle(), QString("Ballastra Help: Contents"));
        // Lists every page of the help folder and drops the contents page itself, leaving the set
        // of topics that the contents page must link to.
        QStringList topics = QDir("Files/help").entryList({"*.html"}, QDir::Files);
        topics.removeOne("contents.html");
        QStringList listed = Links(text);
        // The contents page's own order differs from file-name order, so the order is checked
        // first and the set second.
        QCOMPARE(listed, QStringList({"100.html", "300.html", "600.html", "1100.html", "1700.html",
                                      "1900.html", "1500.html", "2700.html", "2600.html"}));
        // Sorted, the list compares equal to the folder's topics only if each topic is linked and
        // none is linked twice. A duplicate would make the list longer.
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed, topics); // every topic, each once
        for (const QString& link : Links(text)) {
            // Goes back to the contents page by its absolute path before each link, so every
            // relative link resolves from the contents page.
            text->setSource(QUrl::fromLocalFile(QFileInfo("Files/help/contents.html").absoluteFilePath()));
            text->setSource(text->source().resolved(QUrl(link)));
            QCOMPARE(text->documentTitle(), kHelpTopics.value(link));
        }
        auto* close = window->findChild<QPushButton*>("cmdClose");
        QVERIFY(close);
        QCOMPARE(close->text(), QString("&Close"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        // Runs pending deleteLater calls, so the closed window is actually destroyed. The viewer
        // must then report no window rather than a dangling one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!viewer.Window());
        // Opened again, the window is whole.
        ShowHelpTopic("100");
        QVERIFY(viewer.Window() && viewer.Window()->isVisible());
        QCOMPARE(viewer.Window()->windowTitle(), kHelpTopics.value("100.html"));
        VERIFY_PROMPTS(*folder_);
    }

    // Without a contents page (an older help folder) the button is disabled.
    void helpWithoutContents() {
        CopyHelp();
        // Without contents.html, the Contents button must be disabled.
        QVERIFY(QFile::remove("Files/help/contents.html"));
        QtHelpViewer viewer;
        SetHelpViewer(&viewer);
        ShowHelpTopic("100");
        QVERIFY(!viewer.Window()->findChild<QPushButton*>("cmdContents")->isEnabled());
        VERIFY_PROMPTS(*folder_);
    }

    void helpFromTheMenu() {
        CopyHelp();
        QtHelpViewer viewer;
        // The viewer is installed before startup, so the Help menu of the started program uses it.
        SetHelpViewer(&viewer);
        QVERIFY(StartWithTwo(false));
        QApplication::activeWindow()->findChild<QAction*>("mnuHelp")->trigger();
        QVERIFY(viewer.Window() && viewer.Window()->isVisible());
        // The menu opens the loading sheet's topic, 100.
        QCOMPARE(viewer.Window()->findChild<QTextBrowser*>("HelpText")->source().fileName(), QString("100.html"));
    }

    void helpFailures_data() {
        QTest::addColumn<bool>("helpFolder");
        QTest::addColumn<QString>("context");
        // Rows run in two ways. In the "no help folder" row, both the folder lookup and the topic
        // read fail. In the other row, a context that is not a number leads to reading 0.html.
        QTest::addColumn<QStringList>("errors"); // "number: text" per prompt, answered Ignore
        QTest::newRow("no help folder: steps 1 and 4 fail")
            << false << "100"
            << QStringList{"53: The help folder Files/help cannot be found", "53: missing topic /100.html"};
        QTest::newRow("context not a number: steps 2 and 4 fail")
            << true << "six hundred"
            << QStringList{"13: The help context 'six hundred' is not a number", "53: missing topic Files/help/0.html"};
    }
    void helpFailures() {
        QFETCH(bool, helpFolder);
        QFETCH(QString, context);
        QFETCH(QStringList, errors);
        if (helpFolder) CopyHelp();
        QtHelpViewer viewer;
        SetHelpViewer(&viewer);
        // Each "number: text" entry becomes one expected prompt. The number gives the title "Error
        // Type <number>" and the text after ": " is the message. Each prompt is answered Ignore.
        for (QString e : errors) {
            const int colon = e.indexOf(':');
            QString text = e.mid(colon + 2);
            if (text.startsWith("missing topic ")) {
                // Drops "missing topic " (14 characters), leaving the path the program tries to
                // read.
                const QString path = text.mid(14);
                QFile missing(path);
                // Opening the same path here must fail, and its errorString is the exact reason
                // the program shows. This makes the expected text match the platform's wording.
                QVERIFY(!missing.open(QIODevice::ReadOnly));
                text = "The help topic " + path + " cannot be read: " + missing.errorString();
            }
            folder_->prompts.ExpectMessage(text, "Error Type " + e.left(colon), PromptIcon::Critical,
                                           PromptButtons::AbortRetryIgnore, PromptAnswer::Ignore, 1);
        }
        ShowHelpTopic(context);
        // After every error is ignored, no help window is left open.
        QVERIFY(!viewer.Window());
        VERIFY_PROMPTS(*folder_);
        // Abort at the first prompt returns at once; Retry runs the step again.
        folder_->prompts.ExpectMessage(errors[0].mid(errors[0].indexOf(':') + 2), "Error Type " + errors[0].left(2),
                                       PromptIcon::Critical, PromptButtons::AbortRetryIgnore, PromptAnswer::Retry, 1);
        folder_->prompts.ExpectMessage(errors[0].mid(errors[0].indexOf(':') + 2), "Error Type " + errors[0].left(2),
                                       PromptIcon::Critical, PromptButtons::AbortRetryIgnore, PromptAnswer::Abort, 1);
        ShowHelpTopic(context);
        VERIFY_PROMPTS(*folder_);
    }

    void splashClosesOnKeysAndTheFrame_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("a letter") << "letter" << true;
        QTest::newRow("Escape") << "escape" << true;
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("a click on a label") << "label" << false;
        QTest::newRow("a click on the frame") << "frame" << true;
    }
    void splashClosesOnKeysAndTheFrame() {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        frmSplash splash;
        splash.show();
        // The splash has to be the active window, or the key clicks below would not reach it.
        QApplication::setActiveWindow(&splash);
        QVERIFY(QTest::qWaitForWindowActive(&splash));
        QCOMPARE(splash.findChild<QLabel*>("lblCompanyProduct")->text(), QString("Aircraft Weight/Balance ZAL"));
        QCOMPARE(splash.findChild<QLabel*>("lblWarning")->text(), QString("(Press Any Key to Continue)"));
        auto* frame = splash.findChild<QFrame*>("Frame1");
        if (how == "letter") QTest::keyClick(&splash, Qt::Key_Q);
        if (how == "escape") QTest::keyClick(&splash, Qt::Key_Escape);
        if (how == "enter") QTest::keyClick(&splash, Qt::Key_Return);
        // A click on a label is expected to leave the splash open. A click on the frame closes it.
        if (how == "label") QTest::mouseClick(splash.findChild<QLabel*>("lblVersion"), Qt::LeftButton);
        // The click lands at (20, 20) in the frame's own coordinates.
        if (how == "frame") QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(splash.isVisible(), !closes);
    }

    void startUpShowsTheSplashOverTheMainWindow() {
        folder_->CopyTemplate();
        AddAircraft(kWbPath);
        QWidget* parentSeen = nullptr;
        // The zero-delay timer fires only once an event loop runs, which happens while Main shows
        // the splash modally. If the modal widget is not a splash, parentSeen stays null and the
        // check below fails. Closing the splash lets startup go on.
        QTimer::singleShot(0, [&] {
            if (auto* splash = qobject_cast<frmSplash*>(QApplication::activeModalWidget())) {
                parentSeen = splash->parentWidget();
                splash->close();
            }
        });
        Main();
        QVERIFY(parentSeen);
        // The splash's parent must be the main window, already visible, so the main window is
        // shown before the splash is.
        QVERIFY(qobject_cast<frmMain*>(parentSeen));
        QVERIFY(parentSeen->isVisible());
    }
};

QTEST_MAIN(TestMaintenance)
#include "test_maintenance.moc"
