// The printed page drawn into a PDF through the page surface and read back
// with pdftotext, and its layout on a recording surface.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "calculator/handbook_form.h"
#include "database/aircraft_digest.h"
#include "graph/graph_geometry.h"
#include "graph/graph_rendering.h"
#include "graph/page_surface.h"
#include "graph/painter_surface.h"
#include "main_window_fixture.h"
#include "printing/frm_preview_print.h"
#include "printing/printer_probe.h"
#include "platform/twips.h"
#include "printing/print_report.h"
#include "recording_surface.h"
#include "test_folder.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <arpa/inet.h>
#include <functional>
#include <optional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
class FixedSheet final : public LoadingSheetView {
public:
    double ShownCgArm() const override { return 40; }
    double ShownTotalWeight() const override { return 2000; }
    Rgb LabelTextColour() const override { return kBlack; }
    Rgb MarkerBackground() const override { return kWhite; }
    void CheckEnvelope() override {}
    FlightTrack ShownFlightTrack() const override { return track; }
    FlightTrack track;
};

ReportPage FivePlusRows() {
    ReportPage p;
    p.caption = "N12345 Cessna 172N";
    p.date = "12/16/26";
    p.descriptions = {" Basic Empty Weight", " Pilot & Passenger", " Rear Passengers", " Fuel (lbs)", "", " Hidden"};
    p.weights = {"1500", "340", "", "240", "", "99"};
    p.arms = {"39.1 ", "37 ", "73 ", "48 ", "", "1 "};
    p.moments = {"58650.00 ", "12580.00 ", "", "11520.00 ", "", "99.00 "};
    p.totalWeight = "2080.00 ";
    p.totalArm = "39.78 ";
    p.totalMoment = "82750.00 ";
    p.fuelBox = "40";
    return p;
}

// The five rows' loading through the flight: 240 lb of fuel at 48 in, 1.3 gal
// (7.8 lb) of taxi fuel and 20 gal (120 lb) of trip fuel; the landing is
// above a maximum landing weight of 1950 lb.
ReportPage WithFlight(ReportPage p) {
    p.flight = {{"Zero fuel", "1840.0", "38.71", "Within envelope", false},
                {"Ramp", "2080.0", "39.78", "Within max ramp weight", false},
                {"Take-off", "2072.2", "39.75", "Within max take-off weight and envelope", false},
                {"Landing", "1952.2", "39.25", "Out of limits", true}};
    p.flightMessages = {
        "Landing weight 1952.2 lb is above the maximum landing weight of 1950 lb"};
    p.track.shown = true;
    p.track.takeOffCg = 82375.6 / 2072.2;
    p.track.takeOffWeight = 2072.2;
    p.track.landingCg = 76615.6 / 1952.2;
    p.track.landingWeight = 1952.2;
    p.track.zeroFuelShown = true;
    p.track.zeroFuelCg = 71230.0 / 1840;
    p.track.zeroFuelWeight = 1840;
    return p;
}

// What the flight table starts from, stored for an aircraft: its flight
// data and one configuration with its trip fuel.
struct FlightBasisRows {
    std::optional<double> taxiFuel, maxLanding;
    bool configuration = false; // "Solo, 30 gal": 170 lb on the pilot's row
    std::optional<double> tripFuel;
};

void StoreFlightBasis(const QString& dbPath, const FlightBasisRows& rows) {
    auto db = Database::Open(dbPath);
    const qint32 id = AddAircraft(*db);
    auto nullable = [](std::optional<double> v) { return v ? QVariant(*v) : QVariant(); };
    if (rows.taxiFuel || rows.maxLanding)
        db->AppendRow("tblFlightData", {{"AcId", id},
                                        {"MaxLandingWeight", nullable(rows.maxLanding)},
                                        {"TaxiFuel", nullable(rows.taxiFuel)},
                                        {"FuelType", "Avgas"}});
    if (!rows.configuration) return;
    const qint64 config = db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", "Solo, 30 gal"}});
    const qint32 pilotArm =
        qint32(db->Select("SELECT Id FROM tblArms WHERE Description = 'Pilot & Passenger'").Long("Id"));
    db->AppendRow("tblWeights", {{"ConfigId", config}, {"ArmID", pilotArm}, {"Weight", 170}});
    if (rows.tripFuel) db->AppendRow("tblTripFuel", {{"ConfigId", config}, {"TripFuel", *rows.tripFuel}});
}

// The page as text, one string a line, runs of blanks kept.
QStringList PdfLines(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n');
}

QString Squeezed(const QString& line) { return line.simplified(); }
// The same, with the font's ligatures ("ff" in "Take-off") as their letters.
QString Plain(const QString& line) {
    return line.normalized(QString::NormalizationForm_KC).simplified();
}

// A word of the page with its box, in points from the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

// A word as pdftotext writes it in its XHTML: with its markup characters escaped.
QString XmlText(QString text) {
    text.replace("&#39;", "'").replace("&apos;", "'").replace("&quot;", "\"");
    return text.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
}

QList<PdfWord> PdfWords(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    if (!p.waitForFinished(30000)) return {};
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfWord> words;
    for (const auto& m : word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())))
        words << PdfWord{XmlText(m.captured(5)),
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    return words;
}

// The first two words of the page that overlap, in words; empty when none do.
QString FirstOverlap(const QList<PdfWord>& words) {
    for (int i = 0; i < words.size(); ++i)
        for (int j = i + 1; j < words.size(); ++j) {
            const QRectF both = words[i].box.intersected(words[j].box);
            if (both.width() >= 0.01 && both.height() >= 0.01)
                return words[i].text + " overlaps " + words[j].text;
        }
    return {};
}

// The page graph's rectangle with its label room, in points.
QRectF PageGraphPoints() {
    const AppState& s = App();
    return QRectF(QPointF((s.GraphLeft - 0.04 * s.GraphWidth) / 20,
                          (s.GraphTop - 0.02 * s.GraphHeight) / 20),
                  QPointF((s.GraphLeft + 1.12 * s.GraphWidth) / 20,
                          (s.GraphTop + 1.08 * s.GraphHeight) / 20));
}

// The page size pdfinfo reads, in points.
QSizeF PdfPageSize(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    if (!p.waitForFinished(30000)) return {};
    const auto m = QRegularExpression(R"re(Page size:\s+([\d.]+) x ([\d.]+) pts)re")
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

ReportPage NineteenRows() {
    ReportPage page = FivePlusRows();
    page.descriptions.clear();
    page.weights.clear();
    page.arms.clear();
    page.moments.clear();
    for (int i = 1; i <= 19; ++i) {
        page.descriptions << QString(" Station %1").arg(i);
        page.weights << QString::number(10 * i);
        page.arms << QString::number(30 + i) + " ";
        page.moments << QString::number(10 * i * (30 + i)) + ".00 ";
    }
    return page;
}

// Sets the locale variables for one case and puts them back afterwards.
class LocaleVariables {
public:
    LocaleVariables(const QByteArray& lang, const QByteArray& paper) {
        for (const char* name : kNames) saved_ << qgetenv(name);
        qunsetenv("LC_ALL");
        Set("LC_PAPER", paper);
        Set("LANG", lang);
    }
    ~LocaleVariables() {
        for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i]);
    }

private:
    static void Set(const char* name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_PAPER", "LANG"};
    QList<QByteArray> saved_;
};
} // namespace

Q_DECLARE_METATYPE(FlightBasisRows)

class TestPrintReport : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    // Opens the preview of a sheet with a loading, without a printer, and runs
    // `step` inside it; the preview is closed afterwards when still open.
    bool InPreview(const std::function<void(frmPreviewPrint*)>& step) {
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb");
        frmMain* w = StartBallastra();
        if (!w) return false;
        TypeInto(WeightBox(w, 2), "340");
        folder_->prompts.ExpectMessage("Printer is not available", kAppTitle,
                                       PromptIcon::Information, PromptButtons::Ok);
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<frmPreviewPrint*>(QApplication::activeModalWidget());
            if (!preview) return;
            seen = true;
            step(preview);
            if (preview->isVisible()) preview->close();
        });
        w->findChild<QAction*>("mnuPrint")->trigger();
        return seen;
    }

    QStringList PrintToPdf(const ReportPage& page) { return PdfLines(DrawPdf(page)); }

    // The page drawn into a PDF of the given paper; answers the file.
    // With `momentGraph` the aircraft's graph is drawn with moment/1000 across.
    QString DrawPdf(const ReportPage& page, QPageSize::PageSizeId paper = QPageSize::Letter,
                    bool momentGraph = false) {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase);
        if (momentGraph) {
            HandbookForm form;
            form.momentGraph = true;
            AircraftWrite write(App().CurrentAircraftId);
            WriteHandbookForm(App().CurrentAircraftId, form);
            write.Commit();
        }
        const QString pdf = folder_->Path() + "/page.pdf";
        {
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(paper));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            PageSurface surface(&writer);
            App().GraphSurface = &surface;
            UseGraphRect(PrintedLayout(surface.Width()));
            FixedSheet sheet;
            sheet.track = page.track;
            PrintReport(page, {"DejaVu Sans", 10, false, false});
            DrawCGGraph(sheet);
            PrintFooter();
            surface.EndDoc();
            App().GraphSurface = nullptr;
        }
        return pdf;
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    void pageReadsBackInOrder() {
        ReportPage page = FivePlusRows();
        page.weightWarning = true;
        page.cgWarning = true;
        const QStringList lines = PrintToPdf(page);
        QStringList text;
        for (const QString& l : lines)
            if (!Squeezed(l).isEmpty()) text << Squeezed(l);
        const QStringList expected = {"Weight and Balance ZAL", "N12345 Cessna 172N", "12/16/26",
                                      "Description Weight Arm Moment",
                                      "Basic Empty Weight 1500 39.1 58650.00",
                                      "Pilot & Passenger 340 37 12580.00",
                                      "Rear Passengers 73",
                                      "Fuel (lbs) (40 gals) 240 48 11520.00",
                                      "Totals 2080.00 39.78 82750.00",
                                      "Gross Weight is out of limits!", "CG is out of limits!"};
        QCOMPARE(text.mid(0, expected.size()), expected);
        QVERIFY(!text.join('\n').contains("Hidden")); // the table stops at the first empty row
        QCOMPARE(text.last(), QString("Ballastra"));
        QVERIFY(text.contains("Inches Aft of Datum")); // the graph is on the page
    }

    // The graph as the handbook's chart: moment/1000 across, from 52.5
    // (35 in × 1500 lb) to 115.885 (47.3 in × 2450 lb), labelled every 20:
    // every 10 would crowd the page's narrow graph.
    void momentGraphOnThePage() {
        const QStringList lines = PdfLines(DrawPdf(FivePlusRows(), QPageSize::Letter, true));
        QStringList text;
        for (const QString& l : lines)
            if (!Squeezed(l).isEmpty()) text << Squeezed(l);
        QVERIFY(text.contains("Moment/1000 (lb-in)"));
        QVERIFY(!text.contains("Inches Aft of Datum"));
        QVERIFY2(text.contains("60 80 100"), qPrintable(text.join(QLatin1Char(10))));
    }

    // Right-aligned numbers end at the same column on every line.
    void numbersAreRightAligned() {
        const QStringList lines = PrintToPdf(FivePlusRows());
        QList<int> ends; // where each moment ends on its line
        for (const QString& l : lines)
            for (const QString moment : {"58650.00", "12580.00", "82750.00"})
                if (l.contains(moment)) ends << int(l.indexOf(moment) + moment.size());
        QCOMPARE(ends.size(), 3);
        QCOMPARE(ends[0], ends[1]);
        QCOMPARE(ends[1], ends[2]);
    }

    void fuelSuffix_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("printed");
        QTest::newRow("English units") << false << "Main Fuel (lbs) (30 gals)";
        QTest::newRow("metric units name litres") << true << "Main Fuel (kg) (30 liters)";
        QTest::newRow("no fuel in the name") << false << "Baggage";
    }
    void fuelSuffix() {
        QFETCH(bool, metric);
        QFETCH(QString, printed);
        const QString description = printed.startsWith("Main") ? printed.section(" (", 0, 1) : printed;
        QCOMPARE(AddFuelGallons(description, "30", metric), printed);
    }

    // Each station line moves the graph down by one line.
    void graphTopFollowsTheStationLines() {
        RecordingSurface g(12240, 15840);
        App().GraphSurface = &g;
        ReportPage four = FivePlusRows();
        PrintReport(four, {});
        const qint32 afterFour = App().GraphTop;
        ReportPage five = four;
        five.descriptions[4] = "Baggage";
        five.descriptions.removeLast(); // no sixth row
        PrintReport(five, {});
        QCOMPARE(App().GraphTop - afterFour, 200); // the recording surface's line height
        // 500 + 3 heading lines + 500 + header, rule, 5 stations, rule, totals, + 1000.
        QCOMPARE(App().GraphTop, 500 + 3 * 200 + 500 + 200 + 150 + 5 * 200 + 150 + 200 + 1000);
        App().GraphSurface = nullptr;
    }

    // A long description stops short of its weight.
    void longDescriptionsStayInTheirColumn() {
        RecordingSurface g(12240, 15840);
        App().GraphSurface = &g;
        ReportPage page = FivePlusRows();
        page.descriptions[1] = QString("Very long description ").repeated(40);
        PrintReport(page, {});
        const auto texts = g.Of("text");
        const auto weight = std::find_if(texts.begin(), texts.end(), [](const DrawnOp& o) { return o.text == "340"; });
        const auto description = std::find_if(texts.begin(), texts.end(),
                                              [](const DrawnOp& o) { return o.text.startsWith("Very long"); });
        QVERIFY(weight != texts.end() && description != texts.end());
        QVERIFY(description->text.endsWith(QChar(0x2026)));
        QVERIFY(description->x1 + g.TextWidth(description->text) < weight->x1);
        App().GraphSurface = nullptr;
    }

    // A full sheet: all nineteen stations print, in order, and the graph
    // starts below the last of them.
    void nineteenRows() {
        const ReportPage page = NineteenRows();
        QStringList stations;
        for (const QString& l : PrintToPdf(page))
            if (Squeezed(l).startsWith("Station")) stations << Squeezed(l);
        QCOMPARE(stations.size(), 19);
        QCOMPARE(stations.first(), QString("Station 1 10 31 310.00"));
        QCOMPARE(stations.last(), QString("Station 19 190 49 9310.00"));
        // 500 + 3 heading lines + 500 + header, rule, 19 stations, rule, totals, + 1000.
        RecordingSurface g(12240, 15840);
        App().GraphSurface = &g;
        PrintReport(page, {});
        QCOMPARE(App().GraphTop, 500 + 3 * 200 + 500 + 200 + 150 + 19 * 200 + 150 + 200 + 1000);
        App().GraphSurface = nullptr;
    }

    // Negative numbers print as they are; a number too wide for its column
    // prints as "#" inside the column instead of running into the next one.
    void hugeNumbersStayInTheirColumns() {
        RecordingSurface g(12240, 15840);
        App().GraphSurface = &g;
        ReportPage page = FivePlusRows();
        page.weights[1] = "-340";
        page.arms[1] = QString(200, '9');
        page.moments[1] = "-" + QString(300, '8') + ".00";
        PrintReport(page, {});
        const auto texts = g.Of("text");
        const auto weight =
            std::find_if(texts.begin(), texts.end(), [](const DrawnOp& t) { return t.text == "-340"; });
        QVERIFY(weight != texts.end());
        QList<DrawnOp> line; // what is drawn on the weight's line
        for (const DrawnOp& o : texts)
            if (o.y1 == weight->y1 && !o.text.isEmpty()) line << o;
        QCOMPARE(line.size(), 4);
        QCOMPARE(line[0].text, QString("Pilot & Passenger"));
        QCOMPARE(line[1].text, QString("-340"));
        QCOMPARE(line[1].x1 + g.TextWidth("-340"), 6120.0);
        // The arm's column runs from the weight's right edge (6120) to 7344,
        // the moment's from there to 8568; one space keeps them apart.
        QCOMPARE(line[2].text, QString(121, '#'));
        QCOMPARE(line[2].x1, 7344.0 - 1210);
        QCOMPARE(line[3].text, QString(121, '#'));
        QCOMPARE(line[3].x1, 8568.0 - 1210);
        App().GraphSurface = nullptr;
    }

    // The flight table below the totals and warnings, each row with its
    // units, then each message; the graph below them.
    void flightTableReadsBack_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English units")
            << false
            << QStringList{"Totals 2080.00 39.78 82750.00",
                           "Gross Weight is out of limits!",
                           "Phase Weight CG Verdict",
                           "Zero fuel 1840.0 lb 38.71 in Within envelope",
                           "Ramp 2080.0 lb 39.78 in Within max ramp weight",
                           "Take-off 2072.2 lb 39.75 in Within max take-off weight and envelope",
                           "Landing 1952.2 lb 39.25 in Out of limits",
                           "Landing weight 1952.2 lb is above the maximum landing weight of 1950 lb"};
        QTest::newRow("metric units")
            << true
            << QStringList{"Totals 2080.00 39.78 82750.00",
                           "Gross Weight is out of limits!",
                           "Phase Weight CG Verdict",
                           "Zero fuel 1840.0 kg 38.71 cm Within envelope",
                           "Ramp 2080.0 kg 39.78 cm Within max ramp weight",
                           "Take-off 2072.2 kg 39.75 cm Within max take-off weight and envelope",
                           "Landing 1952.2 kg 39.25 cm Out of limits",
                           "Landing weight 1952.2 kg is above the maximum landing weight of 1950 kg"};
    }
    void flightTableReadsBack() {
        QFETCH(bool, metric);
        QFETCH(QStringList, expected);
        ReportPage page = WithFlight(FivePlusRows());
        page.metric = metric;
        page.weightWarning = true;
        page.flightMessages = QStringList{expected.last()};
        QStringList text;
        for (const QString& l : PrintToPdf(page))
            if (!Plain(l).isEmpty()) text << Plain(l);
        const int totals = text.indexOf(expected.first());
        QVERIFY(totals > 0);
        QCOMPARE(text.mid(totals, expected.size()), expected);
        // The graph's labels come after the last message.
        const int title = text.indexOf("Inches Aft of Datum");
        QVERIFY(title > totals + expected.size());
    }

    // The line that names what the flight table starts from: each part the
    // page has, in the units given.
    void flightBasisLine_data() {
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<QString>("taxiFuel");
        QTest::addColumn<QString>("tripFuel");
        QTest::addColumn<QString>("line");
        QTest::newRow("configuration, taxi and trip fuel")
            << "Solo, 30 gal" << "1.4 gal" << "12 gal" << "Configuration \"Solo, 30 gal\", taxi fuel 1.4 gal, trip fuel 12 gal";
        QTest::newRow("configuration and trip fuel") << "Solo" << "" << "45.5 L" << "Configuration \"Solo\", trip fuel 45.5 L";
        QTest::newRow("taxi fuel alone") << "" << "5.3 L" << "" << "Taxi fuel 5.3 L";
        QTest::newRow("trip fuel alone") << "" << "" << "12 gal" << "Trip fuel 12 gal";
        QTest::newRow("configuration alone") << "Solo" << "" << "" << "Configuration \"Solo\"";
        QTest::newRow("nothing") << "" << "" << "" << "";
    }
    void flightBasisLine() {
        QFETCH(QString, configuration);
        QFETCH(QString, taxiFuel);
        QFETCH(QString, tripFuel);
        QFETCH(QString, line);
        ReportPage page = WithFlight(FivePlusRows());
        page.configuration = configuration;
        page.taxiFuel = taxiFuel;
        page.tripFuel = tripFuel;
        QCOMPARE(FlightBasisLine(page), line);
    }

    // The line heads the flight table at its left edge; the table and the
    // graph's top move down by one line.
    void flightBasisHeadsTheTable() {
        RecordingSurface g(12240, 15840);
        App().GraphSurface = &g;
        UseGraphRect(PrintedLayout(g.Width()));
        ReportPage page = WithFlight(FivePlusRows());
        page.cgWarning = true;
        page.configuration = "Solo, 30 gal";
        page.taxiFuel = "1.3 gal";
        page.tripFuel = "20 gal";
        PrintReport(page, {});
        const auto texts = g.Of("text");
        auto find = [&](const QString& t) {
            return std::find_if(texts.begin(), texts.end(), [&](const DrawnOp& o) { return o.text == t; });
        };
        const auto warning = find("CG is out of limits!");
        const auto basis = find("Configuration \"Solo, 30 gal\", taxi fuel 1.3 gal, trip fuel 20 gal");
        const auto heading = find("Phase");
        const auto message = find(page.flightMessages[0]);
        QVERIFY(warning != texts.end() && basis != texts.end() && heading != texts.end() && message != texts.end());
        QCOMPARE(basis->x1, 1224.0);
        QCOMPARE(basis->y1, warning->y1 + 200 + 200);
        QCOMPARE(heading->x1, 1224.0);
        QCOMPARE(heading->y1, basis->y1 + 200);
        QCOMPARE(message->y1, heading->y1 + 5 * 200);
        QCOMPARE(App().GraphTop, qint32(message->y1 + 200 + 400));
        App().GraphTop = 0;
        App().GraphSurface = nullptr;
    }

    // The window's page names the configuration on the sheet, the aircraft's
    // taxi fuel and the trip fuel in its box, in the database's units, above
    // the flight table. An aircraft without flight data and a sheet without
    // trip fuel print the page as before, with or without a configuration.
    void flightBasisOnTheWindowsPage_data() {
        QTest::addColumn<FlightBasisRows>("rows");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("parts"); // configuration, taxi fuel, trip fuel
        QTest::addColumn<QString>("line");      // empty: none
        QTest::newRow("taxi fuel, a configuration with trip fuel")
            << FlightBasisRows{1.4, {}, true, 12.5} << false << QStringList{"Solo, 30 gal", "1.4 gal", "12.5 gal"}
            << "Configuration \"Solo, 30 gal\", taxi fuel 1.4 gal, trip fuel 12.5 gal";
        QTest::newRow("metric units") << FlightBasisRows{5.3, {}, true, 45} << true
                                      << QStringList{"Solo, 30 gal", "5.3 L", "45 L"}
                                      << "Configuration \"Solo, 30 gal\", taxi fuel 5.3 L, trip fuel 45 L";
        QTest::newRow("trip fuel without flight data")
            << FlightBasisRows{{}, {}, true, 12} << false << QStringList{"Solo, 30 gal", "", "12 gal"}
            << "Configuration \"Solo, 30 gal\", trip fuel 12 gal";
        QTest::newRow("flight data without taxi fuel")
            << FlightBasisRows{{}, 2400, true, {}} << false << QStringList{"Solo, 30 gal", "", ""}
            << "Configuration \"Solo, 30 gal\"";
        QTest::newRow("taxi fuel without a configuration")
            << FlightBasisRows{1.4, {}, false, {}} << false << QStringList{"", "1.4 gal", ""} << "Taxi fuel 1.4 gal";
        QTest::newRow("a configuration and nothing new: the page as before")
            << FlightBasisRows{{}, {}, true, {}} << false << QStringList{"", "", ""} << "";
        QTest::newRow("nothing new: the page as before")
            << FlightBasisRows{} << false << QStringList{"", "", ""} << "";
    }
    void flightBasisOnTheWindowsPage() {
        QFETCH(FlightBasisRows, rows);
        QFETCH(bool, metric);
        QFETCH(QStringList, parts);
        QFETCH(QString, line);
        folder_->CopyTemplate();
        StoreFlightBasis("Files/wb.mdb", rows);
        if (metric) folder_->WriteFile("Files/metric.ini", "");
        frmMain* w = StartBallastra();
        QVERIFY(w);
        QCOMPARE(Control<QComboBox>(w, "cboConfigs")->currentText(), QString(rows.configuration ? "Solo, 30 gal" : ""));
        const ReportPage page = w->SheetForReport();
        QCOMPARE(QStringList({page.configuration, page.taxiFuel, page.tripFuel}), parts);
        const QString pdf = folder_->Path() + "/page.pdf";
        QCOMPARE(w->SavePagePdf(pdf), QString());
        QStringList text;
        for (const QString& l : PdfLines(pdf))
            if (!Plain(l).isEmpty()) text << Plain(l);
        const int heading = text.indexOf("Phase Weight CG Verdict");
        QVERIFY(heading > 1);
        const int totals = line.isEmpty() ? heading - 1 : heading - 2;
        QVERIFY2(text[totals].startsWith("Totals "), qPrintable(text.join('\n')));
        if (!line.isEmpty()) QCOMPARE(text[heading - 1], line);
    }

    // The table and the graph's top on a recording surface: a failed
    // verdict and the messages are bold, the graph starts below the last
    // message, and the verdicts stand in one column.
    void flightTableLayout() {
        RecordingSurface g(12240, 15840);
        App().GraphSurface = &g;
        UseGraphRect(PrintedLayout(g.Width()));
        ReportPage page = WithFlight(FivePlusRows());
        page.cgWarning = true;
        PrintReport(page, {});
        const auto texts = g.Of("text");
        auto find = [&](const QString& t) {
            return std::find_if(texts.begin(), texts.end(),
                                [&](const DrawnOp& o) { return o.text == t; });
        };
        const auto warning = find("CG is out of limits!");
        const auto heading = find("Phase");
        const auto message = find(page.flightMessages[0]);
        QVERIFY(warning != texts.end() && heading != texts.end() && message != texts.end());
        // Ten twips a character: "Zero fuel" and the widest weight text (9
        // characters) two blanks apart; so on to the verdicts.
        const double left = 1224, gap = 20;
        QCOMPARE(heading->x1, left);
        QCOMPARE(heading->y1, warning->y1 + 200 + 200);
        const double weightRight = left + 90 + gap + 90, cgRight = weightRight + gap + 80;
        for (const char* verdict : {"Within envelope", "Out of limits", "Verdict"}) {
            QVERIFY(find(verdict) != texts.end());
            QCOMPARE(find(verdict)->x1, cgRight + gap);
        }
        QCOMPARE(find("2072.2 lb")->x1 + 90, weightRight);
        QCOMPARE(find("39.25 in")->x1 + 80, cgRight);
        QCOMPARE(find("Landing")->y1, heading->y1 + 4 * 200);
        QCOMPARE(message->y1, heading->y1 + 5 * 200);
        QCOMPARE(message->x1, left);
        QCOMPARE(App().GraphTop, qint32(message->y1 + 200 + 400));
        App().GraphSurface = nullptr;
    }

    // A full sheet with a flight table, its messages and both warnings fits
    // one page of either paper: the table goes below the totals where the
    // graph still fits under it, else beside the graph. No two words
    // overlap, no word of the table lies on the graph, and the footer stays
    // on the page below the graph.
    void flightPageFits_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("warnings"); // both sheet warnings
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("beside"); // the table beside the graph
        const int letter = QPageSize::Letter, a4 = QPageSize::A4;
        QTest::newRow("Letter, 5 rows") << letter << 5 << true << 1 << false;
        QTest::newRow("A4, 5 rows") << a4 << 5 << true << 1 << false;
        QTest::newRow("Letter, 19 rows, no warning") << letter << 19 << false << 0 << false;
        QTest::newRow("Letter, 19 rows, warnings") << letter << 19 << true << 1 << true;
        QTest::newRow("Letter, 19 rows, 7 messages") << letter << 19 << true << 7 << true;
        QTest::newRow("A4, 19 rows, 2 messages") << a4 << 19 << true << 2 << false;
        QTest::newRow("A4, 19 rows, 7 messages") << a4 << 19 << true << 7 << true;
    }
    void flightPageFits() {
        QFETCH(int, paper);
        QFETCH(int, rows);
        QFETCH(bool, warnings);
        QFETCH(int, messages);
        QFETCH(bool, beside);
        ReportPage page = WithFlight(rows == 19 ? NineteenRows() : FivePlusRows());
        page.weightWarning = page.cgWarning = warnings;
        page.flightMessages.clear();
        const QStringList all = {
            "Zero-fuel weight 1840.0 lb is above the maximum zero-fuel weight of 1800 lb",
            "Zero-fuel CG 38.71 in is forward of the envelope's forward limit of 39.00 in",
            "Ramp weight 2080.0 lb is above the maximum ramp weight of 2000 lb",
            "Take-off weight 2072.2 lb is above the maximum take-off weight of 2000 lb",
            "Take-off weight 2072.2 lb at CG 39.75 in is above the envelope's 2000.0 lb at that CG",
            "Landing weight 1952.2 lb is above the maximum landing weight of 1950 lb",
            "Landing CG 39.25 in is not forward of the envelope's aft limit of 39.00 in"};
        for (int i = 0; i < messages; ++i) page.flightMessages << all[i];
        const QPageSize::PageSizeId id = QPageSize::PageSizeId(paper);
        const QList<PdfWord> words = PdfWords(DrawPdf(page, id));
        QVERIFY(words.size() > 50);
        const QString overlap = FirstOverlap(words);
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
        const QRectF graph = PageGraphPoints();
        double flightTop = 1e9, flightBottom = 0, flightLeft = 1e9, titleBottom = -1;
        double footerBottom = -1;
        for (const PdfWord& w : words) {
            const QString word = Plain(w.text);
            if (word == "Phase" || word == "Verdict" || word == "Zero" || word == "Landing" ||
                word == "Take-off" || word == "maximum") {
                flightTop = qMin(flightTop, w.box.top());
                flightBottom = qMax(flightBottom, w.box.bottom());
                flightLeft = qMin(flightLeft, w.box.left());
                QVERIFY2(!w.box.intersects(graph), qPrintable(w.text + " lies on the graph"));
            }
            if (QStringList{"Inches", "Aft", "of", "Datum"}.contains(w.text))
                titleBottom = qMax(titleBottom, w.box.bottom());
            if (w.text == "Ballastra") {
                QVERIFY(w.box.top() >= titleBottom);
                footerBottom = w.box.bottom();
            }
        }
        QCOMPARE(flightLeft >= graph.right(), beside);
        if (!beside) QVERIFY(flightBottom < graph.top());
        if (beside) QVERIFY(flightTop >= graph.top());
        QVERIFY(footerBottom > 0);
        QVERIFY(footerBottom <= QPageSize(id).size(QPageSize::Point).height());
        QVERIFY(flightBottom <= QPageSize(id).size(QPageSize::Point).height());
        // Each message whole, in the table's place, though beside the graph
        // it is broken over lines.
        QList<PdfWord> table;
        for (const PdfWord& w : words)
            if (w.box.top() >= flightTop - 0.5 &&
                (beside ? w.box.left() >= graph.right() : w.box.bottom() <= graph.top()))
                table << w;
        std::sort(table.begin(), table.end(), [](const PdfWord& a, const PdfWord& b) {
            return qRound(a.box.top()) != qRound(b.box.top()) ? a.box.top() < b.box.top()
                                                              : a.box.left() < b.box.left();
        });
        QStringList read;
        for (const PdfWord& w : table) read << w.text;
        const QString text = Plain(read.join(' '));
        for (const QString& message : page.flightMessages)
            QVERIFY2(text.contains(message), qPrintable(message + " in " + text));
    }

    // Exceeded limits and the utility words go below the warnings, moving
    // the graph down, while the graph and footer still fit; else beside the
    // graph, above the flight table there. Nothing overlaps, nothing leaves
    // the page.
    void limitLinesFit_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("limits");
        QTest::addColumn<bool>("beside");
        QTest::newRow("5 rows, 2 limits") << 5 << 2 << false;
        QTest::newRow("19 rows, 12 limits") << 19 << 12 << true;
    }
    void limitLinesFit() {
        QFETCH(int, rows);
        QFETCH(int, limits);
        QFETCH(bool, beside);
        ReportPage page = WithFlight(rows == 19 ? NineteenRows() : FivePlusRows());
        page.weightWarning = page.cgWarning = true;
        for (int i = 1; i <= limits; ++i)
            page.limitMessages << QString("Locker %1: 60 lb, limit 50 lb").arg(i);
        page.utilityWords = "Take-off within, landing outside the utility category";
        const QList<PdfWord> words = PdfWords(DrawPdf(page, QPageSize::Letter));
        const QString overlap = FirstOverlap(words);
        QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
        const QRectF graph = PageGraphPoints();
        const double pageHeight = QPageSize(QPageSize::Letter).size(QPageSize::Point).height();
        int lockers = 0;
        double utilityTop = -1, phaseTop = -1;
        for (const PdfWord& w : words) {
            QVERIFY2(w.box.bottom() <= pageHeight, qPrintable(w.text + " is off the page"));
            if (w.text == "Locker") {
                ++lockers;
                QCOMPARE(w.box.left() >= graph.right(), beside);
                if (!beside) QVERIFY(w.box.bottom() < graph.top());
            }
            if (w.text == "utility") utilityTop = w.box.top();
            if (w.text == "Phase") phaseTop = w.box.top();
        }
        QCOMPARE(lockers, limits);
        QVERIFY(utilityTop > 0 && phaseTop > utilityTop); // the flight table below the lines
    }

    // The preview's page graph shows the page's travel line: the ring at
    // the take-off, the square at the landing, the diamond at zero fuel.
    void previewPageShowsTheTrack() {
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb");
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const ReportPage page = WithFlight(FivePlusRows());
        frmPreviewPrint preview(*w, page, {"DejaVu Sans", 10, false, false},
                                QSizeF(12240, 15840), false);
        preview.DrawPage();
        const QImage& image = preview.PageImage();
        const QColor green = ToQColor(kTrackColour);
        auto greenNear = [&](double x, double y) {
            const QPoint at(qRound(x / 15), qRound(y / 15));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (image.pixelColor(at + QPoint(dx, dy)) == green) return true;
            return false;
        };
        const FlightTrack& t = page.track;
        const double x1 = ArmToScreenX(t.takeOffCg), y1 = WeightToScreenY(t.takeOffWeight);
        const double x2 = ArmToScreenX(t.landingCg), y2 = WeightToScreenY(t.landingWeight);
        const double xz = ArmToScreenX(t.zeroFuelCg), yz = WeightToScreenY(t.zeroFuelWeight);
        QVERIFY2(greenNear(x1 - kTakeOffRingRadius, y1), "the take-off's ring");
        QVERIFY2(greenNear(x2 + kLandingSquareHalf, y2), "the landing's square");
        QVERIFY2(greenNear(xz - kZeroFuelDiamondHalf, yz), "the zero-fuel diamond");
        QVERIFY2(greenNear((x1 + x2) / 2, (y1 + y2) / 2), "the line between");
        QVERIFY(!greenNear(xz, yz));
        // The page without a track shows no green.
        ReportPage plain = page;
        plain.track = {};
        frmPreviewPrint without(*w, plain, {"DejaVu Sans", 10, false, false},
                                QSizeF(12240, 15840), false);
        without.DrawPage();
        QVERIFY(!without.PageImage().isNull());
        bool anyGreen = false;
        for (int y = 0; y < without.PageImage().height() && !anyGreen; ++y)
            for (int x = 0; x < without.PageImage().width(); ++x)
                anyGreen |= without.PageImage().pixelColor(x, y) == green;
        QVERIFY(!anyGreen);
    }

    // A print server that accepts and never answers: the check gives up
    // within its second and reports no printer.
    void printerCheckDoesNotHang() {
        // Connections complete in the listen queue and are never answered.
        const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        QVERIFY(::bind(silent, reinterpret_cast<sockaddr*>(&address), length) == 0);
        QVERIFY(::listen(silent, 16) == 0);
        QVERIFY(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(ntohs(address.sin_port)));
        QElapsedTimer t;
        t.start();
        const bool available = DefaultPrinterAnswers(1000);
        const qint64 waited = t.elapsed();
        qunsetenv("CUPS_SERVER");
        ::close(silent);
        QVERIFY(!available);
        QVERIFY2(waited < 1500, qPrintable(QString::number(waited)));
    }

    // Without a printer the command says so and still opens the preview,
    // from which the page is saved as a PDF.
    void previewWithoutAPrinter() {
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb");
        frmMain* w = StartBallastra();
        QVERIFY(w);
        TypeInto(WeightBox(w, 2), "340");
        folder_->prompts.ExpectMessage("Printer is not available", kAppTitle, PromptIcon::Information,
                                       PromptButtons::Ok);
        const QString pdf = folder_->Path() + "/sheet.pdf";
        folder_->prompts.ExpectSaveFile("Save as PDF", pdf);
        bool seen = false;
        int afterPageDown = -1, afterDown = -1, boxTop = 1;
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<frmPreviewPrint*>(QApplication::activeModalWidget());
            if (!preview) return;
            seen = true;
            QVERIFY(!preview->findChild<QAction*>("mnuPrint")->isEnabled());
            QTest::keyClick(preview, Qt::Key_PageDown);
            afterPageDown = preview->ScrollBar()->value();
            QTest::keyClick(preview->ScrollBar(), Qt::Key_Down);
            afterDown = preview->ScrollBar()->value();
            boxTop = preview->PageBox()->y();
            preview->findChild<QAction*>("mnuSavePdf")->trigger();
            QTest::keyClick(preview->ScrollBar(), Qt::Key_Escape);
        });
        w->findChild<QAction*>("mnuPrint")->trigger();
        QVERIFY(seen);
        QCOMPARE(afterPageDown, 1000);
        QCOMPARE(afterDown, 1100);
        QCOMPARE(boxTop, -TwipsToPixels(1100));
        QCOMPARE(folder_->prompts.SeenPrompts().back().defaultText,
                 QDir::current().filePath("N12345-" + QDate::currentDate().toString(Qt::ISODate) + ".pdf"));
        const QString text = PdfLines(pdf).join('\n');
        QVERIFY(text.contains("N12345 Cessna 172N"));
        QVERIFY(text.contains("Pilot & Passenger"));
        QCOMPARE(w->windowTitle(), QString("N12345 Cessna 172N"));
        VERIFY_PROMPTS(*folder_);
    }

    // A full sheet with both warnings: no two words of the page overlap, and
    // the footer stands below the graph's arm-axis title, on either paper.
    void fullPageHasNoOverlaps_data() {
        QTest::addColumn<int>("paper");
        QTest::newRow("Letter") << int(QPageSize::Letter);
        QTest::newRow("A4") << int(QPageSize::A4);
    }
    void fullPageHasNoOverlaps() {
        QFETCH(int, paper);
        ReportPage page = NineteenRows();
        page.weightWarning = true;
        page.cgWarning = true;
        const QList<PdfWord> words = PdfWords(DrawPdf(page, QPageSize::PageSizeId(paper)));
        QVERIFY(words.size() > 100);
        for (int i = 0; i < words.size(); ++i)
            for (int j = i + 1; j < words.size(); ++j) {
                // Boxes of successive lines may touch; a hundredth of a point is rounding.
                const QRectF both = words[i].box.intersected(words[j].box);
                QVERIFY2(both.width() < 0.01 || both.height() < 0.01,
                         qPrintable(words[i].text + " overlaps " + words[j].text));
            }
        double titleBottom = -1, footerTop = -1, footerBottom = -1;
        for (const PdfWord& w : words) {
            if (QStringList{"Inches", "Aft", "of", "Datum"}.contains(w.text))
                titleBottom = qMax(titleBottom, w.box.bottom());
            if (w.text == "Ballastra") {
                footerTop = w.box.top();
                footerBottom = w.box.bottom();
            }
        }
        QVERIFY(titleBottom > 0);
        QVERIFY2(footerTop >= titleBottom,
                 qPrintable(QString("footer %1, title %2").arg(footerTop).arg(titleBottom)));
        QVERIFY(footerBottom <=
                QPageSize(QPageSize::PageSizeId(paper)).size(QPageSize::Point).height());
    }

    // A page with room to spare keeps its footer at 90 % of the page height.
    void footerKeepsItsPlaceWhereItFits() {
        RecordingSurface g(12240, 15840);
        App().GraphSurface = &g;
        UseGraphRect(PrintedLayout(g.Width()));
        PrintReport(FivePlusRows(), {});
        AppState& s = App();
        s.GraphMinArm = 35;
        s.GraphMaxArm = 47.3;
        s.GraphArmRange = 47.3 - 35;
        s.GraphMinWeight = 1200;
        s.GraphMaxWeight = 2300;
        s.GraphWeightRange = 1100;
        PrintFooter();
        const DrawnOp footer = g.Of("text").back();
        QCOMPARE(footer.text, kReportFooter);
        QCOMPARE(footer.y1, 15840 * 0.9);
        App().GraphSurface = nullptr;
    }

    // Every key in the preview does what it should, whether the focus is
    // elsewhere (the first press) or already on the scroll bar (the second);
    // none ends the program.
    void previewKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value"); // VScroll1 after the presses, from 2000
        QTest::addColumn<bool>("open");
        QTest::newRow("a letter does nothing") << int(Qt::Key_A) << 2000 << true;
        QTest::newRow("a digit does nothing") << int(Qt::Key_7) << 2000 << true;
        QTest::newRow("Shift does nothing") << int(Qt::Key_Shift) << 2000 << true;
        QTest::newRow("Ctrl does nothing") << int(Qt::Key_Control) << 2000 << true;
        QTest::newRow("Down scrolls by the small change") << int(Qt::Key_Down) << 2200 << true;
        QTest::newRow("Up scrolls back by the small change") << int(Qt::Key_Up) << 1800 << true;
        QTest::newRow("Page Down scrolls by the large change")
            << int(Qt::Key_PageDown) << 4000 << true;
        QTest::newRow("Page Up scrolls back by the large change")
            << int(Qt::Key_PageUp) << 0 << true;
        QTest::newRow("Enter is discarded") << int(Qt::Key_Return) << 2000 << true;
        QTest::newRow("keypad Enter is discarded") << int(Qt::Key_Enter) << 2000 << true;
        QTest::newRow("Escape closes the preview") << int(Qt::Key_Escape) << 2000 << false;
    }
    void previewKeys() {
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(bool, open);
        int shown = -1, boxTop = 1;
        bool stillOpen = true, focusOnScrollBar = false;
        QVERIFY(InPreview([&](frmPreviewPrint* preview) {
            preview->ScrollBar()->setValue(2000);
            for (int press = 0; press < 2 && preview->isVisible(); ++press)
                QTest::keyClick(preview->windowHandle(), Qt::Key(key));
            shown = preview->ScrollBar()->value();
            boxTop = preview->PageBox()->y();
            stillOpen = preview->isVisible();
            focusOnScrollBar = preview->focusWidget() == preview->ScrollBar();
        }));
        QCOMPARE(stillOpen, open);
        QCOMPARE(shown, value);
        QCOMPARE(boxTop, -TwipsToPixels(value));
        if (open) QVERIFY(focusOnScrollBar);
    }

    // The wheel over the page scrolls it, three small changes a notch.
    void wheelScrollsThePage() {
        int afterDown = -1, boxTop = 1, afterUp = -1;
        QVERIFY(InPreview([&](frmPreviewPrint* preview) {
            QWidget* page = preview->PageBox();
            auto turn = [page](int delta) {
                const QPointF at(100, 100);
                QWheelEvent wheel(at, page->mapToGlobal(at), QPoint(), QPoint(0, delta),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(page, &wheel);
            };
            turn(-120); // one notch towards the user
            afterDown = preview->ScrollBar()->value();
            boxTop = page->y();
            turn(120);
            afterUp = preview->ScrollBar()->value();
        }));
        QCOMPARE(afterDown, 300);
        QCOMPARE(boxTop, -TwipsToPixels(300));
        QCOMPARE(afterUp, 0);
    }

    // Without a printer the button's picture is drawn no darker than the
    // caption of a disabled button.
    void printerButtonLooksDisabled() {
        bool enabled = true;
        QImage disabledPicture, normalPicture;
        QColor disabledText;
        QVERIFY(InPreview([&](frmPreviewPrint* preview) {
            auto* button = preview->findChild<QPushButton*>("cmdPrinter");
            enabled = button->isEnabled();
            disabledPicture = button->icon().pixmap(button->iconSize(), QIcon::Disabled).toImage();
            normalPicture = button->icon().pixmap(button->iconSize(), QIcon::Normal).toImage();
            disabledText = button->palette().color(QPalette::Disabled, QPalette::ButtonText);
        }));
        QVERIFY(!enabled);
        auto darkest = [](const QImage& picture) {
            int gray = 255;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) == 255)
                        gray = qMin(gray, qGray(picture.pixel(x, y)));
            return gray;
        };
        QCOMPARE(darkest(normalPicture), 0); // the enabled picture is drawn in black
        QVERIFY2(darkest(disabledPicture) >= qGray(disabledText.rgb()),
                 qPrintable(QString("%1 against %2")
                                .arg(darkest(disabledPicture))
                                .arg(qGray(disabledText.rgb()))));
    }

    // Without a printer the PDF has the paper of the locale chosen for paper.
    void savedPdfHasTheLocalePaper_data() {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QByteArray>("paper"); // LC_PAPER
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("US English: Letter")
            << QByteArray("en_US.UTF-8") << QByteArray() << QSizeF(612, 792);
        QTest::newRow("German: A4")
            << QByteArray("de_DE.UTF-8") << QByteArray() << QSizeF(595, 842);
        QTest::newRow("German paper, English language: A4")
            << QByteArray("en_US.UTF-8") << QByteArray("de_DE.UTF-8") << QSizeF(595, 842);
        QTest::newRow("Canadian French: Letter")
            << QByteArray("fr_CA.UTF-8") << QByteArray() << QSizeF(612, 792);
        QTest::newRow("C locale: A4") << QByteArray("C.UTF-8") << QByteArray() << QSizeF(595, 842);
    }
    void savedPdfHasTheLocalePaper() {
        QFETCH(QByteArray, lang);
        QFETCH(QByteArray, paper);
        QFETCH(QSizeF, points);
        const LocaleVariables locale(lang, paper);
        const QString pdf = folder_->Path() + "/sheet.pdf";
        QVERIFY(InPreview([&](frmPreviewPrint* preview) {
            folder_->prompts.ExpectSaveFile("Save as PDF", pdf);
            preview->mnuSavePdf_Click();
        }));
        const QSizeF size = PdfPageSize(pdf);
        QVERIFY2(qAbs(size.width() - points.width()) < 0.01 &&
                     qAbs(size.height() - points.height()) < 0.01,
                 qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
    }

    // The page of a sheet whose aircraft has a MAC (517 in, 1189 in long):
    // the CG in %MAC under the total's CG and as a column of the flight
    // table, each as the sheet shows it; without a MAC the page is as
    // before. 1000 lb of cargo at 748 in on 1000 lb empty at 700 in, 100
    // gal of fuel at 600 in, 10 gal taxi and 50 gal trip fuel. (The total
    // moment, 1808000.00, is wider than its column and prints as "#".)
    void pageShowsTheCgInPercentOfMac_data() {
        QTest::addColumn<bool>("mac");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("with a MAC")
            << true
            << QStringList{"Totals 2600.00 695.38 ######",
                           "15.00 % MAC",
                           "Configuration \"Loaded\", taxi fuel 10 gal, trip fuel 50 gal",
                           "Phase Weight CG % MAC Verdict",
                           "Zero fuel 2000.0 lb 724.00 in 17.41 % MAC Within envelope",
                           "Ramp 2600.0 lb 695.38 in 15.00 % MAC Within max ramp weight",
                           "Take-off 2540.0 lb 697.64 in 15.19 % MAC Within max take-off weight and envelope",
                           "Landing 2240.0 lb 710.71 in 16.29 % MAC Within envelope"};
        QTest::newRow("without: the page as before")
            << false
            << QStringList{"Totals 2600.00 695.38 ######",
                           "Configuration \"Loaded\", taxi fuel 10 gal, trip fuel 50 gal",
                           "Phase Weight CG Verdict",
                           "Zero fuel 2000.0 lb 724.00 in Within envelope",
                           "Ramp 2600.0 lb 695.38 in Within max ramp weight",
                           "Take-off 2540.0 lb 697.64 in Within max take-off weight and envelope",
                           "Landing 2240.0 lb 710.71 in Within envelope"};
    }
    void pageShowsTheCgInPercentOfMac() {
        QFETCH(bool, mac);
        QFETCH(QStringList, expected);
        folder_->CopyTemplate();
        {
            auto db = Database::Open("Files/wb.mdb");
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
            const qint32 id = AddAircraft(*db, a);
            db->AppendRow("tblFlightData", {{"AcId", id}, {"TaxiFuel", 10}, {"FuelType", "Avgas"}});
            const qint64 config = db->AppendRow("tblConfigs", {{"AcId", id}, {"Desc", "Loaded"}});
            db->AppendRow("tblWeights", {{"ConfigId", config}, {"ArmID", 2}, {"Weight", 1000}});
            db->AppendRow("tblWeights", {{"ConfigId", config}, {"ArmID", 3}, {"Weight", 600}});
            db->AppendRow("tblTripFuel", {{"ConfigId", config}, {"TripFuel", 50}});
            if (mac)
                db->AppendRow("tblHandbookForm",
                              {{"AcId", id}, {"MomentEntry", 0}, {"MomentGraph", 0}, {"Lemac", 517}, {"MacLength", 1189}});
        }
        frmMain* w = StartBallastra();
        QVERIFY(w);
        const QString pdf = folder_->Path() + "/page.pdf";
        QCOMPARE(w->SavePagePdf(pdf), QString());
        QStringList text;
        for (const QString& l : PdfLines(pdf))
            if (!Plain(l).isEmpty()) text << Plain(l);
        const int totals = text.indexOf(expected.first());
        QVERIFY2(totals > 0, qPrintable(text.join('\n')));
        QCOMPARE(text.mid(totals, expected.size()), expected);
        if (!mac) QVERIFY(!text.join('\n').contains("MAC"));
    }
};

QTEST_MAIN(TestPrintReport)
#include "test_print_report.moc"
