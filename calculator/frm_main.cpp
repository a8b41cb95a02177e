#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "calculator/shared_helpers.h"
#include "database/aircraft_maintenance.h"
#include "database/startup_checks.h"
#include "platform/prompts.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Weight and Balance Calculator"));
    auto* sheet = new QWidget(this);
    sheet->setObjectName(QStringLiteral("sheet"));
    sheet->setFixedSize(TwipsToPixels(12330), TwipsToPixels(9030));
    QPalette pal = sheet->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
    sheet->setPalette(pal);
    setCentralWidget(sheet);
    BuildMenus();
    // Fixed border, no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
}

QAction* frmMain::AddEntry(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto addMenu = [bar](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    QMenu* units = addMenu("mnuUnits", QStringLiteral("Units"));
    QAction* english = AddEntry(units, "mnuEnglish", QStringLiteral("English (Pounds, Inches, and Gallons)"));
    english->setCheckable(true);
    english->setChecked(true);
    AddEntry(units, "mnuMetric", QStringLiteral("Metric (Kilograms, Centimeters, and Liters)"))
        ->setCheckable(true);

    QMenu* configs = addMenu("mnuConfigDummy", QStringLiteral("Configurations"));
    AddEntry(configs, "mnuSaveConfig", QStringLiteral("Save This Configuration"));
    AddEntry(configs, "mnuSaveNewConfig", QStringLiteral("Save As New Configuration"));
    AddEntry(configs, "mnuDeleteConfig", QStringLiteral("Delete Current Configuration"));
    AddEntry(configs, "mnuRenameConfig", QStringLiteral("Rename Current Configuration"));

    QMenu* aircraft = addMenu("mnuAircraftDummy", QStringLiteral("&Aircraft"));
    AddEntry(aircraft, "mnuFileNew", QStringLiteral("Add New Aircraft"));
    AddEntry(aircraft, "mnuLoadAircraft", QStringLiteral("&Load Stored Aircraft"));
    AddEntry(aircraft, "mnux", QStringLiteral("-"));
    AddEntry(aircraft, "mnuDeleteAircraft", QStringLiteral("&Delete This Aircraft"));
    AddEntry(aircraft, "mnuEditAircraftData", QStringLiteral("&Edit Aircraft Data"));
    AddEntry(aircraft, "mnux1", QStringLiteral("-"));
    AddEntry(aircraft, "mnuEditGraph", QStringLiteral("Edit CG Limits Graph"));
    AddEntry(aircraft, "mnuDefault", QStringLiteral("&Set as Default Aircraft"));

    QMenu* printing = addMenu("mnuPrintDummy", QStringLiteral("&Printing"));
    AddEntry(printing, "mnuPrint", QStringLiteral("Print Hard Copy"));

    // Commands that sit on the menu bar itself.
    auto addCommand = [bar](const char* name, const QString& caption) {
        QAction* action = bar->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    addCommand("mnuHelp", QStringLiteral("&Help"));
    addCommand("mnuAbout", QStringLiteral("&About"));
    QAction* quit = addCommand("mnuQuit2", QStringLiteral("&Quit"));
    connect(quit, &QAction::triggered, this, &frmMain::mnuQuit2_Click);
}

QAction* frmMain::Entry(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

QMenu* frmMain::Menu(const char* name) const { return findChild<QMenu*>(QString::fromLatin1(name)); }

void frmMain::SetMenuEnabled(const char* name, bool enabled) {
    if (QMenu* menu = Menu(name)) {
        menu->setEnabled(enabled);
        menu->menuAction()->setEnabled(enabled);
    } else if (QAction* action = Entry(name)) {
        action->setEnabled(enabled);
    }
}

void frmMain::MenuStatus(const QString& word) {
    const QString state = word.trimmed().toUpper();
    if (state == QLatin1String("NO PLANES") || state == QLatin1String("PLANES")) {
        const bool planes = state == QLatin1String("PLANES");
        for (const char* name : {"mnuConfigDummy", "mnuDeleteAircraft", "mnuEditAircraftData",
                                 "mnuLoadAircraft", "mnuDefault", "mnuEditGraph"})
            SetMenuEnabled(name, planes);
    } else if (state == QLatin1String("NO CONFIGS") || state == QLatin1String("HAS CONFIGS")) {
        const bool configs = state == QLatin1String("HAS CONFIGS");
        for (const char* name : {"mnuSaveConfig", "mnuDeleteConfig", "mnuRenameConfig"})
            SetMenuEnabled(name, configs);
    }
}

void frmMain::Form_Load() {
    App().MetricUnits = FileExists(QStringLiteral("files/metric.ini"));
    Entry("mnuEnglish")->setChecked(!App().MetricUnits);
    Entry("mnuMetric")->setChecked(App().MetricUnits);
    CurrentRow = 2;
    FormLoaded = true;
    if (AircraftCount() == 0) {
        MsgBox(QStringLiteral("Your database file is empty\r\nYou should start by entering a new aircraft"),
               PromptIcon::Information);
        MenuStatus(QStringLiteral("NO PLANES"));
    }
}

void frmMain::mnuQuit2_Click() { close(); }

// The close sequence: save first, then "Exit ZAL?", then CloseDown.
bool frmMain::QueryUnload() {
    const PromptAnswer exit = MsgBox(QStringLiteral("Exit ZAL?"), PromptIcon::Question,
                                     PromptButtons::YesNo);
    if (exit != PromptAnswer::Yes) return false;
    closingDown_ = true;
    CloseDown(this);
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (closingDown_ || QueryUnload()) {
        qApp->removeEventFilter(this);
        event->accept();
    } else {
        event->ignore();
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this) return false;
    // Key events propagate to parents when ignored; look at each key once.
    QWidget* focus = QApplication::focusWidget();
    if (widget != (focus ? focus : this)) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
}

void CloseDown(QWidget* closingWindow) {
    CloseAppDatabase();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == closingWindow || w->parentWidget()) continue;
        w->close();
        w->deleteLater();
    }
}
