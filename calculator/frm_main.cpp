// The main window's frame: menus, load and close, menu states, clearing the
// sheet, click hints and the window-level keys.
#include "calculator/frm_main.h"

#include "calculator/aircraft_rows.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/frm_splash.h"
#include "calculator/help_topics.h"
#include "calculator/shared_helpers.h"
#include "calculator/units.h"
#include "database/aircraft_maintenance.h"
#include "database/schema_upgrade.h"
#include "database/startup_checks.h"
#include "database/write_access.h"
#include "graph/graph_canvas.h"
#include "platform/process_end.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <algorithm>

namespace {
// The window sees every key before the focused control does.
class KeyPreview final : public QObject {
public:
    using Handler = std::function<bool(QWidget*, QKeyEvent*)>;
    KeyPreview(QWidget* window, Handler handler)
        : QObject(window), window_(window), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || forwarding_)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_) return false;
        // An ignored key travels on to the parents; look at each key once.
        QWidget* focus = QApplication::focusWidget();
        if (widget != (focus ? focus : window_)) return false;
        forwarding_ = true;
        const bool consumed = handler_(widget, static_cast<QKeyEvent*>(event));
        forwarding_ = false;
        return consumed;
    }

private:
    QWidget* window_;
    Handler handler_;
    bool forwarding_ = false;
};

// The sheet's frame. On a screen smaller than the sheet it scrolls, with its
// bars and the mouse wheel only: the keys belong to the sheet's boxes.
class SheetArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

const QString kHintTail =
    QStringLiteral("\r\n\r\nAIRCRAFT / EDIT AIRCRAFT DATA\r\n\r\nfrom the pull down menu,\r\n");
} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Weight and Balance Calculator"));
    const QSize sheetSize(TwipsToPixels(kSheetWidthTwips), TwipsToPixels(kSheetHeightTwips));
    // The graph's surface is the sheet alone: its drawing and its arrows
    // follow the sheet's width, not the column of reasons beside it.
    sheetPage_ = new QWidget(this);
    sheetPage_->setObjectName(QStringLiteral("sheetPage"));
    sheetPage_->setFixedSize(sheetSize.width() + TwipsToPixels(kReasonsWidthTwips),
                             sheetSize.height());
    canvas_ = new GraphCanvas(sheetSize, sheetPage_);
    canvas_->setFixedSize(sheetSize);
    reasons_ = new QWidget(sheetPage_);
    reasons_->setObjectName(QStringLiteral("reasons"));
    reasons_->setGeometry(sheetSize.width(), 0, TwipsToPixels(kReasonsWidthTwips),
                          sheetSize.height());
    // A new backing image (another pixel ratio) needs the graph again.
    canvas_->SetRedraw([this] {
        if (FormLoaded && App().CurrentAircraftId != 0) DrawGrid();
    });
    canvas_->SetBeforePaint([this] { graphCache_.PaintDue(canvas_->Surface()); });
    QWidget* sheet = canvas_;
    sheet->setObjectName(QStringLiteral("sheet"));
    // A narrow face so the captions fit the columns as the layout intends.
    QFont font = sheet->font();
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    sheet->setFont(font);
    reasons_->setFont(font);
    sheetArea_ = new SheetArea(this);
    sheetArea_->setObjectName(QStringLiteral("sheetArea"));
    sheetArea_->setFrameShape(QFrame::NoFrame);
    sheetArea_->setFocusPolicy(Qt::NoFocus);
    sheetArea_->setWidget(sheetPage_);
    setCentralWidget(sheetArea_);
    BuildMenus();
    BuildSheet();
    // The window's own drawing: dark blue, boxes filled in the window colour.
    PainterSurface& surface = canvas_->Surface();
    surface.SetBaseFont(font);
    surface.SetForeColor({0, 0, 192});
    surface.SetFillSolid(true);
    surface.SetFillColor(ToRgb(sheet->palette().color(QPalette::Window)));
    for (int i = 1; i < 20; ++i)
        connect(lblWeight_[i], &QLineEdit::textChanged, this, [this, i] { lblWeight_Change(i); });
    connect(txtFuel_, &QLineEdit::textChanged, this, &frmMain::txtFuel_Change);
    connect(txtTripFuel_, &QLineEdit::textChanged, this, &frmMain::txtTripFuel_Change);
    connect(cmdFullFuel_, &QPushButton::clicked, this, &frmMain::cmdFullFuel_Click);
    connect(cmdEditGraph_, &QPushButton::clicked, this, &frmMain::cmdEditGraph_Click);
    connect(Entry("mnuEditGraph"), &QAction::triggered, this, &frmMain::cmdEditGraph_Click);
    connect(Entry("mnuAssistant"), &QAction::triggered, this, &frmMain::mnuAssistant_Click);
    connect(Entry("mnuDefault"), &QAction::triggered, this, &frmMain::mnuDefault_Click);
    connect(Entry("mnuPrint"), &QAction::triggered, this, &frmMain::mnuPrint_Click);
    connect(Entry("mnuMetric"), &QAction::triggered, this, &frmMain::mnuMetric_Click);
    connect(Entry("mnuEnglish"), &QAction::triggered, this, &frmMain::mnuEnglish_Click);
    connect(Entry("mnuDeleteAircraft"), &QAction::triggered, this,
            &frmMain::mnuDeleteAircraft_Click);
    connect(Entry("mnuFileNew"), &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(Entry("mnuLoadAircraft"), &QAction::triggered, this, &frmMain::mnuLoadAircraft_Click);
    connect(Entry("mnuEditAircraftData"), &QAction::triggered, this,
            &frmMain::mnuEditAircraftData_Click);
    connect(Entry("mnuExportAircraft"), &QAction::triggered, this,
            &frmMain::mnuExportAircraft_Click);
    connect(Entry("mnuImportAircraft"), &QAction::triggered, this,
            &frmMain::mnuImportAircraft_Click);
    connect(cboConfigs_, &QComboBox::currentIndexChanged, this, &frmMain::cboConfigs_Click);
    connect(Entry("mnuSaveConfig"), &QAction::triggered, this, &frmMain::SaveCurrentConfig);
    connect(Entry("mnuSaveNewConfig"), &QAction::triggered, this, &frmMain::mnuSaveNewConfig_Click);
    connect(Entry("mnuRenameConfig"), &QAction::triggered, this, &frmMain::mnuRenameConfig_Click);
    connect(Entry("mnuDeleteConfig"), &QAction::triggered, this, &frmMain::mnuDeleteConfig_Click);

    // Fixed border, no maximise button; centred on the screen.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    if (const QScreen* screen = QApplication::primaryScreen())
        FitToScreen(screen->availableGeometry());
    // Whatever gets the focus on a scrolled sheet is brought into view.
    connect(qApp, &QApplication::focusChanged, canvas_, [this](QWidget*, QWidget* now) {
        if (now && sheetPage_->isAncestorOf(now)) sheetArea_->ensureWidgetVisible(now);
    });
    qApp->installEventFilter(new KeyPreview(
        this, [this](QWidget* target, QKeyEvent* event) { return HandleKeyPress(target, event); }));
}

// The whole sheet below its menu bar, centred; on a smaller screen the window
// takes the room there is, from the screen's corner, and the sheet scrolls.
void frmMain::FitToScreen(const QRect& available) {
    const QSize frame = frameGeometry().size() - size(); // decorations, where known already
    fittedFrame_ = frame;
    const QSize room = available.size() - frame;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sheetArea_);
    const QSize whole(sheetPage_->width(), sheetPage_->height() + menuBar()->sizeHint().height());
    bool across = whole.width() > room.width();
    bool down = whole.height() > room.height();
    // A bar across takes height and may call for a bar down, and the other way round.
    for (int pass = 0; pass < 2; ++pass) {
        down = down || (across && whole.height() + bar > room.height());
        across = across || (down && whole.width() + bar > room.width());
    }
    const QSize wanted(whole.width() + (down ? bar : 0), whole.height() + (across ? bar : 0));
    setFixedSize(wanted.boundedTo(room));
    const QRect outer(QPoint(), size() + frame);
    QPoint topLeft = available.center() - outer.center();
    topLeft.setX(std::max(topLeft.x(), available.left()));
    topLeft.setY(std::max(topLeft.y(), available.top()));
    move(topLeft);
}

QAction* frmMain::AddEntry(QMenu* menu, const char* name, const QString& caption) {
    QAction* action =
        caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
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
    QAction* english =
        AddEntry(units, "mnuEnglish", QStringLiteral("English (Pounds, Inches, and Gallons)"));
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
    AddEntry(aircraft, "mnuAssistant", QStringLiteral("Loading &Assistant..."));
    AddEntry(aircraft, "mnuDefault", QStringLiteral("&Set as Default Aircraft"));
    AddEntry(aircraft, "mnux2", QStringLiteral("-"));
    AddEntry(aircraft, "mnuExportAircraft", QStringLiteral("E&xport Aircraft..."));
    AddEntry(aircraft, "mnuImportAircraft", QStringLiteral("&Import Aircraft..."));

    QMenu* printing = addMenu("mnuPrintDummy", QStringLiteral("&Printing"));
    AddEntry(printing, "mnuPrint", QStringLiteral("Print Hard Copy"));

    // Commands that sit on the menu bar itself.
    auto addCommand = [bar](const char* name, const QString& caption) {
        QAction* action = bar->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    connect(addCommand("mnuHelp", QStringLiteral("&Help")), &QAction::triggered, this,
            [] { ShowHelpTopic(kSheetHelp); });
    connect(addCommand("mnuAbout", QStringLiteral("&About")), &QAction::triggered, this,
            &frmMain::mnuAbout_Click);
    QAction* quit = addCommand("mnuQuit2", QStringLiteral("&Quit"));
    connect(quit, &QAction::triggered, this, &frmMain::mnuQuit2_Click);
}

QAction* frmMain::Entry(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

QMenu* frmMain::Menu(const char* name) const {
    return findChild<QMenu*>(QString::fromLatin1(name));
}

namespace {
// The commands that change the database or the Files folder.
bool Writes(const char* name) {
    static const QSet<QByteArray> writing = {
        "mnuEnglish",          "mnuMetric",       "mnuSaveConfig", "mnuSaveNewConfig",
        "mnuDeleteConfig",     "mnuRenameConfig", "mnuFileNew",    "mnuDeleteAircraft",
        "mnuEditAircraftData", "mnuEditGraph",    "mnuDefault",    "mnuImportAircraft"};
    return writing.contains(QByteArray(name));
}
} // namespace

void frmMain::SetMenuEnabled(const char* name, bool enabled) {
    // Nothing enables a writing command while changes cannot be saved.
    enabled = enabled && !(Writes(name) && !App().WriteProblem.isEmpty());
    if (QMenu* menu = Menu(name)) {
        menu->setEnabled(enabled);
        menu->menuAction()->setEnabled(enabled);
    } else if (QAction* action = Entry(name)) {
        action->setEnabled(enabled);
    }
}

void frmMain::MenuStatus(const QString& word) {
    const QString state = TrimSpaces(word).toUpper();
    if (state == QLatin1String("NO PLANES") || state == QLatin1String("PLANES")) {
        const bool planes = state == QLatin1String("PLANES");
        for (const char* name : {"mnuConfigDummy", "mnuDeleteAircraft", "mnuEditAircraftData",
                                 "mnuLoadAircraft", "mnuDefault", "mnuEditGraph", "mnuAssistant"})
            SetMenuEnabled(name, planes);
        lblWeight_[2]->setReadOnly(!planes);
    } else if (state == QLatin1String("NO CONFIGS") || state == QLatin1String("HAS CONFIGS")) {
        const bool configs = state == QLatin1String("HAS CONFIGS");
        if (!configs) ClearConfigList();
        for (const char* name : {"mnuSaveConfig", "mnuDeleteConfig", "mnuRenameConfig"})
            SetMenuEnabled(name, configs);
    }
}

void frmMain::CaptionUnits() {
    const bool metric = App().MetricUnits;
    lblArm_[0]->setText(metric ? QStringLiteral(" Arm (cm)") : QStringLiteral(" Arm (inches)"));
    lblW_->setText(metric ? QStringLiteral(" Weight (kg)") : QStringLiteral(" Weight (lbs)"));
    lblFuel_->setText(metric ? QStringLiteral("&Liters Fuel:") : QStringLiteral("&Gallons Fuel:"));
    CaptionFlightUnits();
}

void frmMain::ClearAll() {
    ClearConfigList();
    for (int i = 1; i < 20; ++i) {
        lblArm_[i]->clear();
        lblArm_[i]->setProperty("Tag", QString());
        lblDesc_[i]->clear();
        lblMoment_[i]->clear();
        lblWeight_[i]->clear();
    }
    txtFuel_->clear();
    txtArm_->clear();
    txtWeight_->clear();
    txtMoment_->clear();
    lblFuel_->hide();
    txtFuel_->hide();
    FuelRow = 0;
    lblCG_->hide();
    lblWarning_->hide();
    for (QLabel* value : Label_) value->clear();
    ClearFlight();
    ClearLimits();
    ClearMac();
    setWindowTitle(QStringLiteral("Weight and Balance ZAL"));
    WeightsChanged = false;
    CurrentRow = 1;
    ClearEnvelope();
}

bool frmMain::Form_Load() {
    // The aircraft's rows are read once for the sheet, its graph and the
    // check of its stored figures.
    const ReadOnceScope readOnce;
    App().MetricUnits = ReconcileUnitSystem(FileExists(QStringLiteral("files/metric.ini")));
    Entry("mnuEnglish")->setChecked(!App().MetricUnits);
    Entry("mnuMetric")->setChecked(App().MetricUnits);
    CaptionUnits();
    for (QLabel* value : Label_) value->clear();
    // Row 1 holds the basic empty weight, which the pilot does not type.
    SetWeightBoxColour(1, false);
    CurrentRow = 2;
    FormLoaded = true;
    if (!UpgradeSchema()) {
        MsgBox(QStringLiteral("'") + App().DatabasePath +
                   QStringLiteral("' could not be brought up to date and was left as it was."),
               PromptIcon::Critical, PromptButtons::Ok, QStringLiteral("Cannot Continue"));
        EndProcess(1);
        return false;
    }
    GetDefaultFile();
    TellWriteProblem();
    // An aircraft on the sheet is a stored one.
    if (App().CurrentAircraftId == 0 && AircraftCount() == 0) {
        MsgBox(QStringLiteral(
                   "Your database file is empty\r\nYou should start by entering a new aircraft"),
               PromptIcon::Information);
        MenuStatus(QStringLiteral("NO PLANES"));
    }
    return true;
}

// A folder or file that takes no writes is told once, at the start, and
// every command that writes is turned off: the pilot still reads, prints and
// exports, and learns why nothing can be saved before trying.
void frmMain::TellWriteProblem() {
    App().WriteProblem = DatabaseWriteProblem(App().DatabasePath);
    if (App().WriteProblem.isEmpty()) return;
    MsgBox(QStringLiteral("Changes cannot be saved: %1.\r\n\r\nBallastra shows, prints and "
                          "exports the aircraft in '%2', but the commands that change them are "
                          "turned off. To save changes, allow writing there, then start "
                          "Ballastra again.")
               .arg(App().WriteProblem, App().DatabasePath),
           PromptIcon::Exclamation, PromptButtons::Ok, QStringLiteral("Changes Cannot Be Saved"));
    for (QAction* action : findChildren<QAction*>())
        if (Writes(action->objectName().toLatin1().constData())) action->setEnabled(false);
    cmdEditGraph_->setEnabled(false);
}

void frmMain::ShowClickHint(QObject* label) {
    const QString name = label->objectName();
    QString first;
    if (name.startsWith(QLatin1String("lblDesc(")) || name.startsWith(QLatin1String("lblArm(")) ||
        name.startsWith(QLatin1String("lblMoment(")))
        first = QStringLiteral("If you would like to add, delete, or edit an item, select");
    else if (name == QLatin1String("lblFuel") || name == QLatin1String("Label(4)"))
        first = QStringLiteral("If you would like to change FUEL CAPACITY, select");
    if (!first.isEmpty()) MsgBox(first + kHintTail, PromptIcon::Information);
}

void frmMain::mnuQuit2_Click() { close(); }

void frmMain::mnuAbout_Click() {
    frmSplash splash(this);
    splash.exec();
}

// The close sequence: save first, then "Exit ZAL?", then CloseDown.
bool frmMain::QueryUnload() {
    const PromptAnswer save = SaveFirst();
    if (save == PromptAnswer::Cancel) return false;
    if (save == PromptAnswer::Yes) SaveConfigChanges();
    const PromptAnswer exit =
        MsgBox(QStringLiteral("Exit ZAL?"), PromptIcon::Question, PromptButtons::YesNo);
    if (exit != PromptAnswer::Yes) return false;
    closingDown_ = true;
    CloseDown(this);
    return true;
}

// The window's frame is known once it exists: place it again with it.
void frmMain::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = QApplication::primaryScreen())
            FitToScreen(screen->availableGeometry());
    }
    QMainWindow::showEvent(event);
}

// A window manager frames the window only after it is shown, and tells its
// frame later still: the window is fitted again, frame and all, as soon as
// its frame turns out other than the one it was fitted for.
bool frmMain::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (placed_ && isVisible() && frameGeometry().size() - size() != fittedFrame_) {
            if (const QScreen* screen = QApplication::primaryScreen())
                FitToScreen(screen->availableGeometry());
        }
        break;
    default:
        break;
    }
    return handled;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A unit switch ends whole before the window may close.
    if (switchingUnits_) {
        event->ignore();
        return;
    }
    if (closingDown_ || QueryUnload())
        event->accept();
    else
        event->ignore();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    const auto row = weightRow_.constFind(watched);
    const bool weightBox = row != weightRow_.constEnd();
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A click is the left button's; the right one shows no hint.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
        if (weightBox)
            lblWeight_Click(*row);
        else if (qobject_cast<QLabel*>(watched))
            ShowClickHint(watched);
        break;
    case QEvent::FocusIn:
        if (!weightBox) break;
        lblWeight_GotFocus(*row);
        // Focus sent on to another box has already left this one: the box
        // must not take the focus it no longer has, or its caret would
        // blink on where the pilot is not typing.
        if (!static_cast<QWidget*>(watched)->hasFocus()) return true;
        break;
    case QEvent::FocusOut:
        if (weightBox) lblWeight_LostFocus(*row);
        break;
    case QEvent::DynamicPropertyChange:
        // A row's station is named by its arm cell's tag.
        if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() != "Tag") break;
        for (int i = 1; i < 20; ++i)
            if (watched == lblArm_[i]) rowStations_[i].read = false;
        break;
    default:
        break;
    }
    return false;
}

void CloseDown(QWidget* closingWindow) {
    CloseAppDatabase();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == closingWindow || w->parentWidget()) continue;
        w->close();
        w->deleteLater();
    }
}
