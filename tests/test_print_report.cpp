// The printed page drawn into a PDF through the page surface and read back
// with pdftotext, and its layout on a recording surface.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "graph/graph_geometry.h"
#include "graph/graph_rendering.h"
#include "graph/page_surface.h"
#include "main_window_fixture.h"
#include "printing/frm_preview_print.h"
#include "printing/printer_probe.h"
#include "platform/twips.h"
#include "printing/print_report.h"
#include "recording_surface.h"
#include "test_folder.h"

#include <QAction>
#include <QPdfWriter>
#include <QElapsedTimer>
#include <QScrollBar>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {
class FixedSheet final : public LoadingSheetView {
public:
    double ShownCgArm() const override { return 40; }
    double ShownTotalWeight() const override { return 2000; }
    Rgb LabelTextColour() const override { return kBlack; }
    Rgb MarkerBackground() const override { return kWhite; }
    void CheckEnvelope() override {}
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

// The page as text, one string a line, runs of blanks kept.
QStringList PdfLines(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n');
}

QString Squeezed(const QString& line) { return line.simplified(); }
} // namespace

class TestPrintReport : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;

    QStringList PrintToPdf(const ReportPage& page) {
        folder_->CopyTemplate();
        App().AppDatabase = Database::Open("Files/wb.mdb");
        App().CurrentAircraftId = AddAircraft(*App().AppDatabase);
        const QString pdf = folder_->Path() + "/page.pdf";
        {
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            PageSurface surface(&writer);
            App().GraphSurface = &surface;
            UseGraphRect(PrintedLayout(surface.Width()));
            FixedSheet sheet;
            PrintReport(page, {"DejaVu Sans", 10, false, false});
            DrawCGGraph(sheet);
            PrintFooter();
            surface.EndDoc();
            App().GraphSurface = nullptr;
        }
        return PdfLines(pdf);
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
};

QTEST_MAIN(TestPrintReport)
#include "test_print_report.moc"
