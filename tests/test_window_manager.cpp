// The main window on a real X server with a window manager, which frames
// the window after it is shown: the offscreen platform has no frame and
// hides what a frame pushes off the screen. The test starts its own Xvfb at
// the size in BALLASTRA_TEST_SCREEN (as "800x600") and its own openbox.
#include "aircraft_fixture.h"
#include "main_window_fixture.h"
#include "test_folder.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The X server of this run, started before the application connects to it.
struct XServer {
    pid_t pid = 0;
    QString display; // ":N"; empty when none could start
    QString failure;

    // Xvfb picks a free display itself and writes its number on a pipe.
    void Start(const std::string& screen) {
        int fds[2];
        if (pipe(fds) != 0) {
            failure = QStringLiteral("no pipe");
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) {
                dup2(devNull, 1);
                dup2(devNull, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            const std::string geometry = screen + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (pid < 0 || number.empty()) {
            failure = QStringLiteral("Xvfb did not start");
            Stop();
            return;
        }
        display = QStringLiteral(":") + QString::fromStdString(number);
    }

    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = 0;
    }
};

XServer g_server;

// Whether a window manager has taken the screen: it names its check window
// on the root window.
bool WindowManagerRunning() {
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    return p.waitForFinished(5000) && p.exitCode() == 0 &&
           p.readAllStandardOutput().contains("window id");
}
} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
    QProcess openbox_;
    std::unique_ptr<TestFolder> folder_;

    // The window, shown and framed by the window manager.
    frmMain* FramedWindow() {
        folder_->CopyTemplate();
        AddAircraft(QStringLiteral("Files/wb.mdb"));
        frmMain* w = StartBallastra();
        if (!w) return nullptr;
        // The manager's frame arrives after the window shows.
        if (!QTest::qWaitFor([w] { return w->frameGeometry().size() != w->size(); }, 10000))
            return nullptr;
        QTest::qWait(500); // and the window fits itself to it
        return w;
    }

private slots:
    void initTestCase() {
        if (g_server.display.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no X server: ") + g_server.failure));
        openbox_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY2(openbox_.waitForStarted(10000), "openbox did not start");
        QVERIFY2(QTest::qWaitFor(WindowManagerRunning, 20000), "openbox did not take the screen");
    }
    void cleanupTestCase() {
        openbox_.terminate();
        openbox_.waitForFinished(5000);
    }
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { FinishCase(folder_); }

    // The window with its frame lies within the screen, so the title bar and
    // the sheet's bars are all there to be used.
    void windowWithItsFrameFitsTheScreen() {
        frmMain* w = FramedWindow();
        QVERIFY(w);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        QVERIFY2(screen.contains(frame),
                 qPrintable(QStringLiteral("window with frame at %1, %2, %3 × %4 on %5 × %6")
                                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                .arg(screen.width()).arg(screen.height())));
        // A 1024 × 768 screen holds the whole sheet, without a bar.
        auto* area = w->findChild<QScrollArea*>();
        if (screen.width() >= 1024 && screen.height() >= 768) {
            QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
            QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        }
        VERIFY_PROMPTS(*folder_);
    }

    // Every control of the sheet and of the reasons beside it can be
    // scrolled into view, and then lies on the screen: with a loading that
    // fails every phase, so that both warnings, the flight table's red
    // verdicts and every flight message are among them.
    void everyControlCanBeReached() {
        frmMain* w = FramedWindow();
        QVERIFY(w);
        // 2800 lb at 54.41 in, and a trip fuel the empty tank does not hold.
        WeightBox(w, 2)->setText("400");
        WeightBox(w, 3)->setText("300");
        WeightBox(w, 4)->setText("600");
        w->findChild<QLineEdit*>("txtTripFuel")->setText("10");
        QApplication::processEvents();
        for (const char* shown : {"lblWarning", "lblCG", "lblFlightMessages"})
            QVERIFY2(SheetLabel(w, shown)->isVisible(), shown);
        QCOMPARE(SheetLabel(w, "lblPhaseVerdict(2)")->text(), QString("Out of limits"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        auto* area = w->findChild<QScrollArea*>();
        QWidget* page = area->widget();
        int seen = 0;
        const QWidget* sheet = page->findChild<QWidget*>(QStringLiteral("sheet"));
        const QWidget* reasons = page->findChild<QWidget*>(QStringLiteral("reasons"));
        QVERIFY(sheet && reasons);
        for (QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) +
                                    reasons->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden()) continue;
            ++seen;
            // A label taller than its words (the messages fill the column
            // below them) is read by its words, not its empty foot.
            const int used = control->hasHeightForWidth()
                                 ? std::min(control->height(),
                                            control->heightForWidth(control->width()))
                                 : control->height();
            const QPoint at = control->mapTo(page, QPoint(0, 0));
            area->ensureVisible(at.x() + control->width() / 2, at.y() + used / 2,
                                control->width() / 2 + 1, used / 2 + 1);
            QApplication::processEvents();
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)),
                                 QSize(control->width(), used));
            const QRect shown(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
            QVERIFY2(shown.contains(onScreen) && screen.contains(onScreen),
                     qPrintable(QStringLiteral("%1 at %2, %3, %4 × %5")
                                    .arg(control->objectName()).arg(onScreen.x()).arg(onScreen.y())
                                    .arg(onScreen.width()).arg(onScreen.height())));
        }
        QVERIFY(seen > 80);
        VERIFY_PROMPTS(*folder_);
    }
};

// The X server exists before the application connects to it; without one
// the cases skip on the offscreen platform.
int main(int argc, char** argv) {
    const QByteArray size = qgetenv("BALLASTRA_TEST_SCREEN");
    g_server.Start(size.isEmpty() ? std::string("800x600") : size.toStdString());
    if (g_server.display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("DISPLAY", g_server.display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        TestWindowManager test;
        result = QTest::qExec(&test, argc, argv);
    }
    g_server.Stop();
    return result;
}

#include "test_window_manager.moc"
