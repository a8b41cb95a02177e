// Printing through a real print system: the test runs its own CUPS server
// with a PDF printer queue, prints from the preview and reads the pages that
// arrive.
#include "aircraft_fixture.h"
#include "calculator/app_state.h"
#include "main_window_fixture.h"
#include "printing/frm_preview_print.h"
#include "test_folder.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <pwd.h>
#include <unistd.h>

namespace {
// A private CUPS server listening on a socket in its own folder; libcups
// finds it through CUPS_SERVER.
class CupsServer {
public:
    bool Start() {
        if (!dir_.isValid() || ::getuid() != 0) return false;
        const QString d = dir_.path();
        for (const char* sub : {"spool", "cache", "state", "log"}) QDir(d).mkpath(sub);
        Write("cupsd.conf", "Listen " + Socket() +
                                "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                "  </Limit>\n</Policy>\n");
        Write("cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " +
                                     d + "/cache\nStateDir " + d + "/state\nTempDir " + d +
                                     "/spool\nErrorLog " + d + "/log/error_log\nAccessLog " + d +
                                     "/log/access_log\nPageLog " + d +
                                     "/log/page_log\nSystemGroup root\n");
        qputenv("CUPS_SERVER", Socket().toUtf8());
        server_.start("/usr/sbin/cupsd",
                      {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!server_.waitForStarted(5000)) return false;
        for (int i = 0; i < 100 && !QFileInfo::exists(Socket()); ++i) QTest::qWait(50);
        return QFileInfo::exists(Socket());
    }
    ~CupsServer() {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    QString Socket() const { return dir_.path() + "/cups.sock"; }

    // Runs one of the CUPS commands against this server.
    static bool Run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        return p.waitForFinished(15000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }
    static bool AddPdfQueue() {
        return Run("lpadmin", {"-p", "PDF", "-E", "-v", "cups-pdf:/", "-m",
                               "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"}) &&
               Run("lpadmin", {"-d", "PDF"});
    }
    static bool RemovePdfQueue() { return Run("lpadmin", {"-x", "PDF"}); }

private:
    void Write(const QString& name, const QString& text) {
        QFile f(dir_.path() + "/" + name);
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
    QTemporaryDir dir_{QDir::tempPath() + "/cups-XXXXXX"}; // short: a socket path has a limit
    QProcess server_;
};

// Where the PDF queue leaves its pages: the submitting user's own PDF folder.
QString QueueOutputFolder() { return QString::fromLocal8Bit(::getpwuid(::getuid())->pw_dir) + "/PDF"; }

QStringList PagesIn(const QString& folder) {
    return QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page count pdfinfo reads, or -1.
int PageCount(const QString& pdf) {
    const QString info = Run("pdfinfo", {pdf});
    const auto match = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption)
                           .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The page rendered in grey at 72 dpi: one pixel is 20 twips.
QImage Rendered(const QString& pdf, const QString& folder) {
    const QString stem = folder + "/" + QFileInfo(pdf).completeBaseName();
    Run("pdftoppm", {"-r", "72", "-gray", "-singlefile", pdf, stem});
    return QImage(stem + ".pgm");
}

int DarkPixels(const QImage& page, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom() && y < page.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ++dark;
    return dark;
}
} // namespace

class TestPrintCups : public QObject {
    Q_OBJECT
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<CupsServer> cups_;
    QStringList pagesBefore_;

    frmMain* SheetWithALoading() {
        folder_->CopyTemplate();
        AddAircraft("Files/wb.mdb");
        frmMain* w = StartBallastra();
        if (w) TypeInto(WeightBox(w, 2), "340");
        return w;
    }

    // Waits until the queue has finished `count` new pages (a page is empty
    // until its job ends).
    QStringList WaitForPages(int count) {
        QStringList fresh;
        for (int i = 0; i < 600; ++i) {
            fresh.clear();
            for (const QString& name : PagesIn(QueueOutputFolder()))
                if (!pagesBefore_.contains(name)) fresh << QueueOutputFolder() + "/" + name;
            const bool finished = std::all_of(fresh.begin(), fresh.end(), [](const QString& f) {
                return QFileInfo(f).size() > 0;
            });
            if (fresh.size() >= count && finished &&
                Run("lpstat", {"-o"}).trimmed().isEmpty())
                break;
            QTest::qWait(100);
        }
        return fresh;
    }

private slots:
    void initTestCase() {
        cups_ = std::make_unique<CupsServer>();
        if (!cups_->Start()) QSKIP("a private CUPS server needs root and /usr/sbin/cupsd");
    }
    void init() {
        folder_ = std::make_unique<TestFolder>();
        pagesBefore_ = PagesIn(QueueOutputFolder());
    }
    void cleanup() {
        // The pages this case printed are not left in the user's folder.
        for (const QString& name : PagesIn(QueueOutputFolder()))
            if (!pagesBefore_.contains(name)) QFile::remove(QueueOutputFolder() + "/" + name);
        CupsServer::RemovePdfQueue();
        FinishCase(folder_);
    }
    void cleanupTestCase() { cups_.reset(); }

    // A print system that answers but has no queue: the command says so and
    // the preview opens with printing disabled.
    void noQueueIsNotAvailable() {
        frmMain* w = SheetWithALoading();
        QVERIFY(w);
        folder_->prompts.ExpectMessage("Printer is not available", kAppTitle,
                                       PromptIcon::Information, PromptButtons::Ok);
        bool printEnabled = true;
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<frmPreviewPrint*>(QApplication::activeModalWidget());
            if (!preview) return;
            printEnabled = preview->findChild<QAction*>("mnuPrint")->isEnabled();
            preview->close();
        });
        w->findChild<QAction*>("mnuPrint")->trigger();
        QVERIFY(!printEnabled);
        VERIFY_PROMPTS(*folder_);
    }

    // Two prints from one preview: two jobs of one page each, alike, with the
    // report's text and the graph's lines on them.
    void printTwiceGivesTwoPages() {
        QVERIFY(CupsServer::AddPdfQueue());
        frmMain* w = SheetWithALoading();
        QVERIFY(w);
        for (int i = 0; i < 2; ++i)
            folder_->prompts.ExpectMessage("Ready to print", kAppTitle, PromptIcon::Question,
                                           PromptButtons::YesNo, PromptAnswer::Yes);
        QRect graphPixels;
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<frmPreviewPrint*>(QApplication::activeModalWidget());
            if (!preview) return;
            QAction* print = preview->findChild<QAction*>("mnuPrint");
            print->trigger();
            print->trigger();
            const AppState& s = App();
            graphPixels = QRect(s.GraphLeft / 20, s.GraphTop / 20, s.GraphWidth / 20,
                                s.GraphHeight / 20);
            preview->close();
        });
        w->findChild<QAction*>("mnuPrint")->trigger();
        VERIFY_PROMPTS(*folder_);
        const QStringList pages = WaitForPages(2);
        QCOMPARE(pages.size(), 2);
        QImage first, second;
        for (const QString& pdf : pages) {
            QCOMPARE(PageCount(pdf), 1);
            (first.isNull() ? first : second) = Rendered(pdf, folder_->Path());
        }
        QVERIFY(!first.isNull());
        QCOMPARE(first, second);
        // The queue's A4 paper at 72 dpi; the graph's box holds its grid and
        // envelope, and the band between the totals and the graph holds
        // nothing but the warnings (none here).
        QCOMPARE(first.size(), QSize(595, 842));
        QVERIFY(graphPixels.width() > 150);
        QVERIFY2(DarkPixels(first, graphPixels) > graphPixels.width() * 4,
                 qPrintable(QString::number(DarkPixels(first, graphPixels))));
        const QRect heading(0, 0, 595, 500 / 20 + 40);
        QVERIFY(DarkPixels(first, heading) > 100);
        const QRect belowFooter(0, 842 * 95 / 100, 595, 842 * 5 / 100 - 1);
        QCOMPARE(DarkPixels(first, belowFooter), 0);
    }

    // A queue that goes away while the preview is open: a message, and the
    // preview stays open.
    void printerThatVanishes() {
        QVERIFY(CupsServer::AddPdfQueue());
        frmMain* w = SheetWithALoading();
        QVERIFY(w);
        folder_->prompts.ExpectMessage("Ready to print", kAppTitle, PromptIcon::Question,
                                       PromptButtons::YesNo, PromptAnswer::Yes);
        folder_->prompts.ExpectMessage("Printer is not available", kAppTitle,
                                       PromptIcon::Information, PromptButtons::Ok);
        bool stillOpen = false;
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<frmPreviewPrint*>(QApplication::activeModalWidget());
            if (!preview) return;
            CupsServer::RemovePdfQueue();
            preview->findChild<QAction*>("mnuPrint")->trigger();
            stillOpen = preview->isVisible();
            preview->close();
        });
        w->findChild<QAction*>("mnuPrint")->trigger();
        QVERIFY(stillOpen);
        VERIFY_PROMPTS(*folder_);
        QCOMPARE(WaitForPages(0).size(), 0);
    }
    // With a printer, the saved PDF has the printer's paper (the queue's A4),
    // not the paper of a Letter locale.
    void savedPdfHasThePrintersPaper() {
        QVERIFY(CupsServer::AddPdfQueue());
        frmMain* w = SheetWithALoading();
        QVERIFY(w);
        const QString pdf = folder_->Path() + "/sheet.pdf";
        const QByteArray locale = qgetenv("LC_ALL");
        qputenv("LC_ALL", "en_US.UTF-8");
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<frmPreviewPrint*>(QApplication::activeModalWidget());
            if (!preview) return;
            folder_->prompts.ExpectSaveFile("Save as PDF", pdf);
            preview->findChild<QAction*>("mnuSavePdf")->trigger();
            preview->close();
        });
        w->findChild<QAction*>("mnuPrint")->trigger();
        if (locale.isEmpty())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", locale);
        VERIFY_PROMPTS(*folder_);
        QVERIFY(Run("pdfinfo", {pdf}).contains(QRegularExpression("Page size:\\s+595 x 842 pts")));
    }
};

QTEST_MAIN(TestPrintCups)
#include "test_print_cups.moc"
