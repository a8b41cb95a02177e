/*
 * A modal dialog that edits the current aircraft's envelope, normal or utility category, in a
 * nineteen-row grid beside the CG graph. Points come from the Add and Edit buttons, typed as arm
 * or as moment/1000, or from clicks on the graph. Each change is stored at once, and RefreshPoints
 * then reloads the grid and redraws the graph; the redraw also reloads the envelope and the graph
 * extents that the audits check against. The window shares state through App(): GraphEditMode,
 * GraphSurface, the graph extents and the normal restore arrays. Form_Load runs once the controls
 * exist, and done resets what the window set.
 */
#include "graph/frm_edit_graph.h"

#include "calculator/aircraft_sheet.h"
#include "calculator/app_state.h"
#include "calculator/envelope.h"
#include "calculator/help_topics.h"
#include "calculator/number_text.h"
#include "calculator/shared_helpers.h"
#include "database/aircraft_digest.h"
#include "graph/envelope_points.h"
#include "graph/graph_canvas.h"
#include "graph/graph_geometry.h"
#include "graph/graph_rendering.h"
#include "graph/utility_envelope_drawing.h"
#include "platform/prompts.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Twips on the canvas; kGridLeft also bounds the graph's layout in Redraw.
constexpr int kGridLeft = 6360, kGridTop = 345, kGridWidth = 2205, kGridHeight = 4950;
constexpr int kGridRows = 20; // row 0 is the header
constexpr int kColumnWidth = 1000;
// With the moment column the three share the grid's width.
constexpr int kArmColumnWidth = 650, kWeightColumnWidth = 650, kMomentColumnWidth = 850;
// The arm and weight are columns 0 and 1; this one is hidden unless ShowsMoments is true.
constexpr int kMomentColumn = 2;

// Shown by HandleKey when a digit or Insert is pressed on the grid.
const QString kGridKeyMessage =
    QStringLiteral("To change these values, use the ADD,\rEDIT, or DELETE buttons below.\r");

// The filled background keeps the drawing underneath from showing through the label; an empty tip
// sets none.
QLabel* BorderedLabel(QWidget* parent, const char* name, const QRect& geometry,
                      const QString& tip = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    if (!tip.isEmpty()) label->setToolTip(tip);
    return label;
}

// These unit names follow App().MetricUnits and appear only in prompts and messages.
QString MomentUnits() {
    return App().MetricUnits ? QStringLiteral("kg-cm") : QStringLiteral("lb-in");
}
QString WeightUnit() { return App().MetricUnits ? QStringLiteral("kg") : QStringLiteral("lb"); }
QString ArmUnit() { return App().MetricUnits ? QStringLiteral("cm") : QStringLiteral("in"); }

// An arm derived from a typed moment, as the grid shows it.
QString DerivedText(double value) { return DerivedArmText(value); }
} // namespace

// Builds the canvas and every control before Form_Load fills them; the canvas is sized from the
// screen's available area and is redrawn through the Redraw callback.
frmEditGraph::frmEditGraph(LoadingSheetView& sheet, QWidget* parent)
    : QDialog(parent), sheet_(sheet) {
    setObjectName(QStringLiteral("frmEditGraph"));
    setModal(true);
    // Named as the sheet names an aircraft, from the one edited here.
    setWindowTitle(QStringLiteral("Edit Graph    ") +
                   ReadAircraftForSheet(App().CurrentAircraftId, App().MetricUnits).caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    canvas_ = new GraphCanvas(screen, this);
    canvas_->setObjectName(QStringLiteral("EditGraphSurface"));
    // A condensed 8-point font for the child labels and, through SetBaseFont, for the text the
    // graph draws.
    QFont font = canvas_->font();
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    canvas_->setFont(font);
    canvas_->Surface().SetBaseFont(font);
    // Mouse tracking makes MouseMove arrive without a button held, so the readouts follow the
    // pointer.
    canvas_->setMouseTracking(true);
    // The dialog filters the canvas's mouse and key events in eventFilter.
    canvas_->installEventFilter(this);
    canvas_->SetRedraw([this] { Redraw(); });
    layout->addWidget(canvas_);
    BuildControls();
    // Maximised; sized to the screen first where the platform does not maximise.
    resize(screen);
    setWindowState(Qt::WindowMaximized);
    Form_Load();
}

void frmEditGraph::BuildControls() {
    QWidget* surface = canvas_;
    lblMinArm_ = BorderedLabel(surface, "lblMinArm", Twips(6390, 90, 975, 255),
                               QStringLiteral("Forward CG Limit"));
    lblMinWeight_ = BorderedLabel(surface, "lblMinWeight", Twips(7395, 90, 975, 255),
                                  QStringLiteral("Basic Empty Weight"));
    lblMaxArm_ = BorderedLabel(surface, "lblMaxArm", Twips(6390, 5295, 975, 255),
                               QStringLiteral("Aft CG Limit"));
    lblMaxWt_ = BorderedLabel(surface, "lblMaxWt", Twips(7380, 5295, 975, 255),
                              QStringLiteral("Max Take Off Weight"));
    // Placeholder texts, replaced with the aircraft's figures by GetFirstPoint and GetLastPoint;
    // they stay if the aircraft row is missing.
    lblMinArm_->setText(QStringLiteral("lblMinArm"));
    lblMinWeight_->setText(QStringLiteral("lblMinWeight"));
    lblMaxArm_->setText(QStringLiteral("lblMaxArm"));
    lblMaxWt_->setText(QStringLiteral("lblMaxWt"));

    Grid_ = new QTableWidget(kGridRows, 3, surface);
    Grid_->setObjectName(QStringLiteral("Grid"));
    Grid_->setGeometry(Twips(kGridLeft, kGridTop, kGridWidth, kGridHeight));
    Grid_->horizontalHeader()->hide();
    Grid_->verticalHeader()->hide();
    // Each row gets an equal share of the grid's height: 4950 / 20 = 247.5 twips.
    Grid_->verticalHeader()->setDefaultSectionSize(TwipsToPixels(double(kGridHeight) / kGridRows));
    // No key or click edits a cell; HandleKey explains this when digits are pressed.
    Grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Twenty rows fit; there is nothing to scroll to.
    Grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            if (r == 0) {
                // The fixed header row: shown grey, never the current cell.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().color(QPalette::Button));
            }
            Grid_->setItem(r, c, item);
        }
    Grid_->installEventFilter(this);

    // Caption, top and click handler for each column button; the six are kept in columnButtons_ so
    // that SetUpGrid can align them.
    const struct {
        const char* name;
        const char* caption;
        int top;
        void (frmEditGraph::*click)();
    } column[6] = {{"cmdAddPoint", "&Add New Point", 5730, &frmEditGraph::cmdAddPoint_Click},
                   {"cmdEditPoint", "Edit &Point", 6054, &frmEditGraph::cmdEditPoint_Click},
                   {"cmdDelete", "&Delete", 6378, &frmEditGraph::cmdDelete_Click},
                   {"cmdHelp", "&Help", 6702, &frmEditGraph::cmdHelp_Click},
                   {"cmdClear", "Clear All", 7026, &frmEditGraph::cmdClear_Click},
                   {"cmdExit", "&Exit", 7350, &frmEditGraph::cmdExit_Click}};
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(column[i].caption), surface);
        button->setObjectName(QLatin1String(column[i].name));
        button->setGeometry(Twips(6510, column[i].top, 1515, 300)); // SetUpGrid aligns them
        // Not auto-default, so none of them becomes the dialog's default button.
        button->setAutoDefault(false);
        // Each control passes its keys through eventFilter, so F1, Escape and Delete work wherever
        // the focus is.
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, column[i].click);
        columnButtons_[i] = button;
    }
    auto* restore = new QPushButton(QStringLiteral("&Restore Original"), surface);
    restore->setObjectName(QStringLiteral("cmdRestore"));
    restore->setGeometry(Twips(8700, 1980, 1515, 300));
    restore->setAutoDefault(false);
    restore->installEventFilter(this);
    connect(restore, &QPushButton::clicked, this, &frmEditGraph::cmdRestore_Click);

    // Static hints for the two mouse actions that eventFilter handles.
    const char* hints[2] = {"Left Click = Set Point", "Right Click = Delete Point"};
    const int hintTops[2] = {615, 870};
    for (int i = 0; i < 2; ++i) {
        auto* hint = new QLabel(QString::fromLatin1(hints[i]), surface);
        hint->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        QFont bold = hint->font();
        bold.setBold(true);
        bold.setPointSizeF(8.25);
        hint->setFont(bold);
        hint->move(TwipsToPixels(8685), TwipsToPixels(hintTops[i]));
        hint->adjustSize();
    }
    lblMouseWeight_ = BorderedLabel(surface, "lblMouseWeight", Twips(8715, 1215, 1575, 240));
    lblMouseArm_ = BorderedLabel(surface, "lblMouseArm", Twips(8715, 1545, 1575, 240));

    // Which envelope the grid, the buttons and the mouse work on, below
    // Restore Original.
    auto* envelope = new QLabel(QStringLiteral("Envelope being edited:"), surface);
    envelope->setObjectName(QStringLiteral("lblEnvelope"));
    envelope->move(TwipsToPixels(8700), TwipsToPixels(2460));
    envelope->adjustSize();
    cboEnvelope_ = new QComboBox(surface);
    cboEnvelope_->setObjectName(QStringLiteral("cboEnvelope"));
    // Index 1 is the utility category, as cboEnvelope_Click reads it.
    cboEnvelope_->addItems({QStringLiteral("Normal category"), QStringLiteral("Utility category")});
    cboEnvelope_->setGeometry(Twips(8700, 2700, 1815, 315));
    cboEnvelope_->installEventFilter(this);
    connect(cboEnvelope_, &QComboBox::currentIndexChanged, this, &frmEditGraph::cboEnvelope_Click);

    // How this aircraft's points are typed and how its graph is drawn.
    auto* entry = new QLabel(QStringLiteral("Points typed as:"), surface);
    entry->setObjectName(QStringLiteral("lblEntry"));
    entry->move(TwipsToPixels(8700), TwipsToPixels(3120));
    entry->adjustSize();
    cboEntry_ = new QComboBox(surface);
    cboEntry_->setObjectName(QStringLiteral("cboEntry"));
    cboEntry_->addItems(
        {QStringLiteral("Arm and weight"), QStringLiteral("Moment/1000 and weight")});
    cboEntry_->setGeometry(Twips(8700, 3360, 2415, 315));
    cboEntry_->installEventFilter(this);
    // This combo box and the axis one save their choice in the aircraft's handbook form as soon as
    // it changes.
    connect(cboEntry_, &QComboBox::currentIndexChanged, this, &frmEditGraph::cboEntry_Click);
    auto* axis = new QLabel(QStringLiteral("Graph drawn with:"), surface);
    axis->setObjectName(QStringLiteral("lblGraphAxis"));
    axis->move(TwipsToPixels(8700), TwipsToPixels(3780));
    axis->adjustSize();
    cboGraphAxis_ = new QComboBox(surface);
    cboGraphAxis_->setObjectName(QStringLiteral("cboGraphAxis"));
    cboGraphAxis_->addItems({QStringLiteral("Arm across"), QStringLiteral("Moment/1000 across")});
    cboGraphAxis_->setGeometry(Twips(8700, 4020, 2415, 315));
    cboGraphAxis_->installEventFilter(this);
    connect(cboGraphAxis_, &QComboBox::currentIndexChanged, this,
            &frmEditGraph::cboGraphAxis_Click);

    installEventFilter(this); // the readouts stay empty until the pointer moves
}

// The order matters. GraphEditMode is set first so that the drawing marks the points being edited.
// Redraw then loads App().EnvelopeArms and the graph extents, which SetUpRestorePoints copies and
// the audits check, before the grid is filled.
void frmEditGraph::Form_Load() {
    canvas_->Surface().Clear();
    App().GraphEditMode = true;
    form_ = ReadHandbookForm(App().CurrentAircraftId);
    {
        // Blocked so that setting the stored choices does not run cboEntry_Click and
        // cboGraphAxis_Click, which would write the form back and refresh before the grid is set
        // up.
        const QSignalBlocker entry(cboEntry_), axis(cboGraphAxis_);
        cboEntry_->setCurrentIndex(form_.momentEntry ? 1 : 0);
        cboGraphAxis_->setCurrentIndex(form_.momentGraph ? 1 : 0);
    }
    Redraw();
    SetUpGrid();
    LoadPointsIntoGrid();
    SetUpRestorePoints();
    // Row 1 holds the first point; row 0 is the header.
    Grid_->setCurrentCell(1, 0);
}

// Lays the graph out beside the grid and draws it, which also reloads the
// envelope and its extents.
void frmEditGraph::Redraw() {
    PainterSurface& surface = canvas_->Surface();
    surface.Clear();
    // The full screen height sets the layout's height, not just the available area.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    UseGraphRect(EditorLayout(kGridLeft, PixelsToTwips(screen.height())));
    // DrawCGGraph draws on whatever surface App().GraphSurface names.
    App().GraphSurface = &surface;
    // While the utility envelope is edited the normal one stays drawn for
    // reference, without the crosses that mark the points being edited.
    const bool utility = category_ == EnvelopeCategory::Utility;
    const bool editMode = App().GraphEditMode;
    {
        // The scope guard restores the edit mode however DrawCGGraph returns, including by an
        // exception.
        const auto restore = qScopeGuard([editMode] { App().GraphEditMode = editMode; });
        if (utility) App().GraphEditMode = false;
        DrawCGGraph(sheet_);
    }
    if (utility) DrawEditedUtilityEnvelope();
    canvas_->update();
}

// Reads the stored utility points afresh, so a change just written shows, and draws them over the
// normal envelope.
void frmEditGraph::DrawEditedUtilityEnvelope() {
    QVector<double> arms, weights;
    ReadUtilityEnvelope(App().CurrentAircraftId, arms, weights);
    DrawUtilityEnvelope(canvas_->Surface(), arms, weights, true);
}

// Sizes the columns, writes the header and moves the six column buttons to the grid's left edge.
void frmEditGraph::SetUpGrid() {
    LayOutColumns();
    SetCell(0, 0, App().MetricUnits ? QStringLiteral("Cm") : QStringLiteral("Inches"));
    SetCell(0, 1, QStringLiteral("Weight"));
    for (QPushButton* button : columnButtons_) button->move(Grid_->x(), button->y());
}

// True when points are typed as moments or when any point of either category has a stored moment,
// so moments typed earlier stay visible after switching to arm entry.
bool frmEditGraph::ShowsMoments() const {
    if (form_.momentEntry) return true;
    const PointMoments moments = ReadPointMoments(App().CurrentAircraftId);
    return !moments.normal.isEmpty() || !moments.utility.isEmpty();
}

// Two columns as the grid always had them; three narrower ones with the moments.
void frmEditGraph::LayOutColumns() {
    const bool moments = ShowsMoments();
    // Example: with moments the widths are 650 + 650 + 850 = 2150 twips, within the grid's 2205;
    // without them, 1000 + 1000.
    Grid_->setColumnHidden(kMomentColumn, !moments);
    Grid_->setColumnWidth(0, TwipsToPixels(moments ? kArmColumnWidth : kColumnWidth));
    Grid_->setColumnWidth(1, TwipsToPixels(moments ? kWeightColumnWidth : kColumnWidth));
    Grid_->setColumnWidth(kMomentColumn, TwipsToPixels(kMomentColumnWidth));
}

// Empty when there is no item, for example outside the grid.
QString frmEditGraph::CellText(int row, int column) const {
    const QTableWidgetItem* item = Grid_->item(row, column);
    return item ? item->text() : QString();
}

// BuildControls gives every cell an item, so the item is not checked here.
void frmEditGraph::SetCell(int row, int column, const QString& text) {
    Grid_->item(row, column)->setText(text);
}

// The point's ID is held on the row's arm cell; a row without a point gives 0.
qint32 frmEditGraph::RowPointId(int row) const {
    return Grid_->item(row, 0)->data(Qt::UserRole).toInt();
}

// Every cell and ID is cleared first, so rows left over from a longer list or from the other
// category show nothing; the header is cleared with them and written again.
void frmEditGraph::LoadPointsIntoGrid() {
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < 3; ++c) {
            SetCell(r, c, QString());
            Grid_->item(r, c)->setData(Qt::UserRole, QVariant());
        }
    GetFirstPoint();
    // Done on each reload, as a moment may have been stored or the entry choice changed since the
    // last one.
    LayOutColumns();
    SetCell(0, 0, App().MetricUnits ? QStringLiteral("Cm") : QStringLiteral("Inches"));
    SetCell(0, 1, QStringLiteral("Weight"));
    SetCell(0, kMomentColumn, QStringLiteral("Mom/1000"));
    // Points beyond the nineteenth have no row; the graph still draws them.
    int row = 1;
    for (const EnvelopePoint& p : ListEnvelopePoints(App().CurrentAircraftId, category_)) {
        if (row >= kGridRows) break;
        // A typed moment as typed, its arm to two decimals; a typed arm as
        // always, its moment to two decimals.
        SetCell(row, 0, p.moment ? DerivedText(p.arm) : FormatTenth(p.arm));
        SetCell(row, 1, FormatTenth(p.weight));
        SetCell(row, kMomentColumn,
                p.moment ? FormatGeneral(*p.moment) : DerivedText(MomentOfArm(p.arm, p.weight)));
        Grid_->item(row, 0)->setData(Qt::UserRole, p.id);
        ++row;
    }
    GetLastPoint();
}

namespace {
// The current aircraft's row; its ID is a number and is written straight into the query.
Recordset CurrentAircraftRow() {
    return App().AppDatabase->Select(QStringLiteral("Select * from Aircraft where ID = ") +
                                     QString::number(App().CurrentAircraftId));
}
} // namespace

// A missing aircraft row leaves the labels as they were.
void frmEditGraph::GetFirstPoint() {
    const Recordset rs = CurrentAircraftRow();
    if (rs.IsEmpty()) return;
    lblMinArm_->setText(FormatGeneral(rs.Double(QStringLiteral("MinCG"))));
    lblMinWeight_->setText(FormatTenth(rs.Double(QStringLiteral("BasicEmptyWeight"))));
}

void frmEditGraph::GetLastPoint() {
    const Recordset rs = CurrentAircraftRow();
    if (rs.IsEmpty()) return;
    lblMaxArm_->setText(FormatGeneral(rs.Double(QStringLiteral("MaxCg"))));
    lblMaxWt_->setText(FormatTenth(rs.Double(QStringLiteral("MaxRampWeight"))));
}

// The points as the opening drawing loaded them, for Restore Original.
void frmEditGraph::SetUpRestorePoints() {
    // Example: with EnvelopeArms of size 7, bound is 5 and the restore arrays hold indices 0 to 5.
    // Index 0 stays unused, because ReplaceEnvelopePoints skips it.
    AppState& s = App();
    const int bound = int(s.EnvelopeArms.size()) - 2; // the last stored point's index
    s.RestoreArms = QVector<double>(bound + 1, 0.0);
    s.RestoreWeights = QVector<double>(bound + 1, 0.0);
    restoreMoments_ = QVector<std::optional<double>>(bound + 1);
    // Each stored point gives its moment to the one restore slot of its arm and weight.
    QVector<EnvelopePoint> stored = ListEnvelopePoints(s.CurrentAircraftId);
    for (int i = 1; i <= bound; ++i) {
        if (s.EnvelopeArms[i] == 0) continue;
        s.RestoreArms[i] = s.EnvelopeArms[i];
        s.RestoreWeights[i] = s.EnvelopeWeights[i];
        // A stored point is erased once matched, so it gives its moment to only one slot; two
        // slots with equal arm and weight take the moments of two different points.
        const auto same = std::find_if(stored.begin(), stored.end(), [&](const EnvelopePoint& p) {
            return p.arm == s.RestoreArms[i] && p.weight == s.RestoreWeights[i];
        });
        if (same == stored.end()) continue;
        restoreMoments_[i] = same->moment;
        stored.erase(same);
    }
    // The utility points as stored at opening, whichever envelope is shown.
    utilityRestoreArms_ = {0.0};
    utilityRestoreWeights_ = {0.0};
    utilityRestoreMoments_ = {std::nullopt};
    for (const EnvelopePoint& p :
         ListEnvelopePoints(s.CurrentAircraftId, EnvelopeCategory::Utility)) {
        utilityRestoreArms_ << p.arm;
        utilityRestoreWeights_ << p.weight;
        utilityRestoreMoments_ << p.moment;
    }
}

// The grid is reloaded first, then the drawing, which reloads the envelope from the stored points.
void frmEditGraph::RefreshPoints() {
    LoadPointsIntoGrid();
    Redraw();
}

// Points fill rows from 1 in order, so an arm in the last row means all nineteen rows are taken.
bool frmEditGraph::GridIsFull() {
    if (CellText(kGridRows - 1, 0).isEmpty()) return false;
    MsgBox(QStringLiteral("Can't add any more points"), PromptIcon::Information);
    return true;
}

// True refuses the point. Example: with graph arms from 35 to 47, an arm of 48 is refused with a
// message, while a point equal to one in another row is refused silently. ownRow skips the row
// being edited, so an edit that keeps its values passes.
bool frmEditGraph::AuditEnvelopePoint(double arm, double weight, int ownRow) {
    const AppState& s = App();
    const QString title = FormatGeneral(arm) + QStringLiteral(" inches     ") +
                          FormatGeneral(weight) + QStringLiteral(" pounds");
    if (arm < s.GraphMinArm || arm > s.GraphMaxArm) {
        MsgBox(QStringLiteral("Inches value is out of CG limits"), PromptIcon::Information,
               PromptButtons::Ok, title);
        return true;
    }
    if (weight < s.GraphMinWeight || weight > s.GraphMaxWeight) {
        MsgBox(QStringLiteral("Weight value is out of weight limits"), PromptIcon::Information,
               PromptButtons::Ok, title);
        return true;
    }
    // Compares with the grid's texts, so only points that have a row count, at the precision they
    // are shown.
    for (int r = 1; r < kGridRows; ++r)
        if (r != ownRow && LeadingNumber(CellText(r, 0)) == arm &&
            LeadingNumber(CellText(r, 1)) == weight)
            return true;
    return false;
}

// True refuses the point, and messages give the figures in the current units. A weight of 0 is
// refused even when the graph's lowest weight is 0, and the negated range tests also refuse a NaN.
bool frmEditGraph::AuditMomentPoint(double moment, double weight, qint32 ownId) {
    const AppState& s = App();
    // The arm follows from the weight, so the weight is judged first.
    if (!(weight >= s.GraphMinWeight && weight <= s.GraphMaxWeight) || weight == 0) {
        MsgBox(QStringLiteral("Weight ") + FormatGeneral(weight) + ' ' + WeightUnit() +
                   QStringLiteral(" at moment/1000 ") + FormatGeneral(moment) +
                   QStringLiteral(" is outside the weight limits ") +
                   FormatGeneral(s.GraphMinWeight) + QStringLiteral(" to ") +
                   FormatGeneral(s.GraphMaxWeight) + ' ' + WeightUnit(),
               PromptIcon::Information);
        return true;
    }
    const double arm = ArmOfMoment(moment, weight);
    // The derived arm must meet the same arm limits as a typed arm.
    if (!(arm >= s.GraphMinArm && arm <= s.GraphMaxArm)) {
        MsgBox(QStringLiteral("Moment/1000 ") + FormatGeneral(moment) + QStringLiteral(" at ") +
                   FormatGeneral(weight) + ' ' + WeightUnit() + QStringLiteral(" is an arm of ") +
                   DerivedArmText(arm, {s.GraphMinArm, s.GraphMaxArm}) + ' ' + ArmUnit() +
                   QStringLiteral(", outside the CG limits ") + FormatGeneral(s.GraphMinArm) +
                   QStringLiteral(" to ") + FormatGeneral(s.GraphMaxArm) + ' ' + ArmUnit(),
               PromptIcon::Information);
        return true;
    }
    // A point typed again as it stands is refused silently.
    for (const EnvelopePoint& p : ListEnvelopePoints(s.CurrentAircraftId, category_))
        if (p.id != ownId && p.moment == moment && p.weight == weight) return true;
    return false;
}

// The point is stored at its derived arm with the typed moment. Any other point at exactly that
// arm with another weight is then removed, so the arm keeps one point.
void frmEditGraph::AddCheckedMomentPoint(double moment, double weight) {
    if (AuditMomentPoint(moment, weight)) return;
    const double arm = ArmOfMoment(moment, weight);
    AddEnvelopePoint(App().CurrentAircraftId, arm, weight, category_, moment);
    PruneSameArmPoints(App().CurrentAircraftId, weight, arm, category_);
    RefreshPoints();
}

// Example: adding 38.4 at 2300 where 38.4 at 1900 is already stored leaves only the 2300 point.
void frmEditGraph::AddCheckedPoint(double arm, double weight) {
    if (AuditEnvelopePoint(arm, weight)) return;
    AddEnvelopePoint(App().CurrentAircraftId, arm, weight, category_);
    PruneSameArmPoints(App().CurrentAircraftId, weight, arm, category_);
    RefreshPoints();
}

// Both figures are asked for before either is checked; the audit then decides, and a refused point
// changes nothing.
void frmEditGraph::cmdAddPoint_Click() {
    if (GridIsFull()) return;
    InputRequest ask;
    if (MomentEntry()) {
        ask.prompt = QStringLiteral("Enter Moment/1000 (") + MomentUnits() + QStringLiteral("):");
        const double moment = LeadingNumber(Prompts().Input(ask));
        ask.prompt = QStringLiteral("Enter max weight at moment/1000 ") + FormatGeneral(moment) +
                     QStringLiteral(":");
        const double weight = LeadingNumber(Prompts().Input(ask));
        AddCheckedMomentPoint(moment, weight);
        return;
    }
    ask.prompt = QStringLiteral("Enter Inches:");
    const double arm = LeadingNumber(Prompts().Input(ask));
    ask.prompt =
        QStringLiteral("Enter max weight at ") + FormatGeneral(arm) + QStringLiteral(" inches:");
    const double weight = LeadingNumber(Prompts().Input(ask));
    AddCheckedPoint(arm, weight);
}

// Example: a click that reads arm 38.47 and weight 2150.8 gives 38.4 and 2150, each then held
// within the graph's extents.
QPointF frmEditGraph::ClickedPoint(double x, double y) const {
    const AppState& s = App();
    double arm = FloorToTenth(ScreenXToArm(x));
    if (arm < s.GraphMinArm) arm = s.GraphMinArm;
    if (arm > s.GraphMaxArm) arm = s.GraphMaxArm;
    double weight = std::floor(ScreenYToWeight(y));
    if (weight > s.GraphMaxWeight) weight = s.GraphMaxWeight;
    if (weight < s.GraphMinWeight) weight = s.GraphMinWeight;
    return {arm, weight};
}

QPointF frmEditGraph::ClickedMomentPoint(double x, double y) const {
    const AppState& s = App();
    // std::max keeps the upper bound at least as large as the lower one, as std::clamp requires;
    // the weight is the one a plain click would set.
    const double moment = std::clamp(FloorToTenth(ScreenXToMoment(x)), s.GraphMinMoment,
                                     std::max(s.GraphMinMoment, s.GraphMaxMoment));
    return {moment, ClickedPoint(x, y).y()};
}

// A click sets a point in the graph's own axes: on the moment axis, a point
// typed as moment/1000 and weight.
void frmEditGraph::MousePoint(double x, double y) {
    // A full grid refuses the click before anything is read from the graph.
    if (GridIsFull()) return;
    if (App().GraphMomentAxis) {
        const QPointF point = ClickedMomentPoint(x, y);
        AddCheckedMomentPoint(point.x(), point.y());
        return;
    }
    const QPointF point = ClickedPoint(x, y);
    AddCheckedPoint(point.x(), point.y());
}

// The weight is clamped but not floored here, and nothing is audited; the 3 % window of PointNear
// decides which point is hit.
void frmEditGraph::MouseDelete(double x, double y) {
    const AppState& s = App();
    const double weight = std::clamp(ScreenYToWeight(y), s.GraphMinWeight,
                                     std::max(s.GraphMinWeight, s.GraphMaxWeight));
    // On the moment axis the point near the click is sought at the click's arm.
    const double arm =
        s.GraphMomentAxis
            ? ArmOfMoment(std::clamp(ScreenXToMoment(x), s.GraphMinMoment,
                                     std::max(s.GraphMinMoment, s.GraphMaxMoment)),
                          weight)
            : std::clamp(ScreenXToArm(x), s.GraphMinArm, std::max(s.GraphMinArm, s.GraphMaxArm));
    // On the moment axis the clicked moment becomes an arm at the clicked weight, because
    // PointNear compares arms. The grid and graph are refreshed whether or not a point was found.
    if (const qint32 id = PointNear(s.CurrentAircraftId, arm, weight, category_))
        DeleteEnvelopePoint(id, category_);
    RefreshPoints();
}

// Needs a point row and a nonzero figure in the current cell; the header row and empty rows do
// nothing.
void frmEditGraph::cmdEditPoint_Click() {
    const int r = Grid_->currentRow();
    const int c = Grid_->currentColumn();
    if (r < 1 || c < 0 || LeadingNumber(CellText(r, c)) == 0) return;
    if (MomentEntry()) {
        EditPointByMoment(r);
        return;
    }
    const double oldArm = LeadingNumber(CellText(r, 0));
    const bool metric = App().MetricUnits;
    InputRequest ask;
    ask.prompt = metric ? QStringLiteral("Enter Centimeters:") : QStringLiteral("Enter Inches:");
    ask.title = metric ? QStringLiteral("Edit Centimeters Aft of Datum")
                       : QStringLiteral("Edit Inches Aft of Datum");
    ask.defaultText = CellText(r, 0);
    const double newArm = LeadingNumber(Prompts().Input(ask));
    if (newArm == 0) return;
    // The new arm shows while the weight is asked for, and goes back to the old arm if the weight
    // is 0 or refused.
    SetCell(r, 0, FormatGeneral(newArm));
    ask.prompt = QStringLiteral("Enter Weight at ") + FormatGeneral(newArm) +
                 (metric ? QStringLiteral(" centimeters:") : QStringLiteral(" inches:"));
    ask.title = QStringLiteral("Edit Weight");
    ask.defaultText = CellText(r, 1);
    const double newWeight = LeadingNumber(Prompts().Input(ask));
    // An edited point meets the limits a new one meets, so that an edit
    // cannot put the envelope outside the graph.
    if (newWeight == 0 || AuditEnvelopePoint(newArm, newWeight, r)) {
        SetCell(r, 0, FormatGeneral(oldArm));
        return;
    }
    // Updated without a moment, so any moment the point had is dropped.
    UpdateEnvelopePoint(RowPointId(r), newArm, newWeight, category_);
    RefreshPoints();
}

// The moment cell's text is kept as shown, so a refusal puts it back unchanged. The point is
// stored at the arm derived from the new moment and weight.
void frmEditGraph::EditPointByMoment(int r) {
    const QString oldMoment = CellText(r, kMomentColumn);
    InputRequest ask;
    ask.prompt = QStringLiteral("Enter Moment/1000 (") + MomentUnits() + QStringLiteral("):");
    ask.title = QStringLiteral("Edit Moment/1000");
    ask.defaultText = oldMoment;
    const double moment = LeadingNumber(Prompts().Input(ask));
    if (moment == 0) return;
    SetCell(r, kMomentColumn, FormatGeneral(moment));
    ask.prompt = QStringLiteral("Enter Weight at moment/1000 ") + FormatGeneral(moment) +
                 QStringLiteral(":");
    ask.title = QStringLiteral("Edit Weight");
    ask.defaultText = CellText(r, 1);
    const double weight = LeadingNumber(Prompts().Input(ask));
    if (weight == 0 || AuditMomentPoint(moment, weight, RowPointId(r))) {
        SetCell(r, kMomentColumn, oldMoment);
        return;
    }
    UpdateEnvelopePoint(RowPointId(r), ArmOfMoment(moment, weight), weight, category_, moment);
    RefreshPoints();
}

void frmEditGraph::cmdDelete_Click() {
    const int r = Grid_->currentRow();
    const int c = Grid_->currentColumn();
    // A nonempty current cell is needed; the header row is never the current cell.
    if (r < 0 || c < 0 || CellText(r, c).isEmpty()) return;
    DeleteEnvelopePoint(RowPointId(r), category_);
    RefreshPoints();
}

void frmEditGraph::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("600")); }

// Removes every point of the category being edited, without asking.
void frmEditGraph::cmdClear_Click() {
    DeleteAllEnvelopePoints(App().CurrentAircraftId, category_);
    RefreshPoints();
}

// The points of the opening come back to the envelope being edited, in one
// write: an interruption leaves the points as they were.
void frmEditGraph::cmdRestore_Click() {
    AppState& s = App();
    // The utility points come from this window's copy taken at opening; the normal ones come from
    // App().RestoreArms, RestoreWeights and restoreMoments_, filled in SetUpRestorePoints.
    if (category_ == EnvelopeCategory::Utility)
        ReplaceEnvelopePoints(s.CurrentAircraftId, utilityRestoreArms_, utilityRestoreWeights_,
                              category_, utilityRestoreMoments_);
    else
        ReplaceEnvelopePoints(s.CurrentAircraftId, s.RestoreArms, s.RestoreWeights,
                              EnvelopeCategory::Normal, restoreMoments_);
    LoadPointsIntoGrid();
    LoadEnvelope();
    Redraw();
}

void frmEditGraph::cmdExit_Click() { close(); }

// Switching the category reloads the grid and the drawing for it and selects the first point row.
void frmEditGraph::cboEnvelope_Click() {
    category_ =
        cboEnvelope_->currentIndex() == 1 ? EnvelopeCategory::Utility : EnvelopeCategory::Normal;
    RefreshPoints();
    Grid_->setCurrentCell(1, 0);
}

// Written within an AircraftWrite and kept in form_, which ShowsMoments reads.
void frmEditGraph::WriteForm(const HandbookForm& form) {
    AircraftWrite write(App().CurrentAircraftId);
    WriteHandbookForm(App().CurrentAircraftId, form);
    write.Commit();
    form_ = form;
}

void frmEditGraph::cboEntry_Click() {
    // Read afresh so the form's other fields are written back as stored; only the entry choice
    // changes.
    HandbookForm form = ReadHandbookForm(App().CurrentAircraftId);
    form.momentEntry = cboEntry_->currentIndex() == 1;
    WriteForm(form);
    RefreshPoints();
}

// The drawing reads the axis with the envelope.
void frmEditGraph::cboGraphAxis_Click() {
    // Only the axis choice changes; the rest of the form is written back as read.
    HandbookForm form = ReadHandbookForm(App().CurrentAircraftId);
    form.momentGraph = cboGraphAxis_->currentIndex() == 1;
    WriteForm(form);
    RefreshPoints();
}

// Close, Exit and Escape all end here through QDialog::done, so the shared state is reset on every
// way out.
void frmEditGraph::done(int result) {
    App().GraphEditMode = false;
    // The envelope in memory is this window's; the sheet reads it again.
    App().EnvelopeReadFrom = {};
    // The window's surface goes with it; the next drawing names its own.
    if (App().GraphSurface == &canvas_->Surface()) App().GraphSurface = nullptr;
    QDialog::done(result);
}

// What a click there would set, so that the figures read are the ones stored.
void frmEditGraph::ShowPointerReadout(const QPointF& pixels) {
    // Pixels are turned into twips in the same way as a click's position.
    const double x = PixelsToTwips(pixels.x()), y = PixelsToTwips(pixels.y());
    const QPointF point = ClickedPoint(x, y);
    if (App().GraphMomentAxis)
        lblMouseArm_->setText(QStringLiteral("Mom/1000 = ") +
                              FormatTenthsOptional(ClickedMomentPoint(x, y).x()));
    else
        lblMouseArm_->setText(QStringLiteral("Arm = ") + FormatTenthsOptional(point.x()));
    lblMouseWeight_->setText(QStringLiteral("Weight = ") + FormatTenthsOptional(point.y()));
}

// True consumes the key. F1, Escape and Delete act from any filtered control, and Return and Enter
// are consumed so they reach neither the focused control nor the dialog.
bool frmEditGraph::HandleKey(QObject* watched, int key) {
    switch (key) {
    case Qt::Key_F1:
        cmdHelp_Click();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Delete:
        cmdDelete_Click();
        return true;
    default:
        break;
    }
    // The grid is never typed into; its values change through the buttons.
    if (watched == Grid_ && (key == Qt::Key_Insert || (key >= Qt::Key_0 && key <= Qt::Key_9))) {
        MessageRequest r;
        r.text = kGridKeyMessage;
        r.icon = PromptIcon::Information;
        r.helpContext = 1100;
        Prompts().Message(r);
        return true;
    }
    // Any other key goes on to its control.
    return false;
}

// Keys from every filtered control go to HandleKey; mouse presses and moves count only on the
// canvas.
bool frmEditGraph::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return HandleKey(watched, static_cast<QKeyEvent*>(event)->key());
    case QEvent::MouseButtonPress:
        if (watched == canvas_) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A click a label let through is not a click on the graph.
            if (canvas_->childAt(mouse->position().toPoint())) return true;
            const double x = PixelsToTwips(mouse->position().x());
            const double y = PixelsToTwips(mouse->position().y());
            // Example: a left click with Shift, Ctrl or Alt deletes like a right click, and a
            // middle click without a modifier is consumed and does nothing.
            const bool modified =
                mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (mouse->button() == Qt::LeftButton && !modified)
                MousePoint(x, y);
            else if (mouse->button() == Qt::RightButton || modified)
                MouseDelete(x, y);
            return true;
        }
        break;
    case QEvent::MouseMove:
        // Not consumed, so the canvas still receives the move.
        if (watched == canvas_) ShowPointerReadout(static_cast<QMouseEvent*>(event)->position());
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
