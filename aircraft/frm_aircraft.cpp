/*
 * Builds the aircraft dialog in twip coordinates: eight aircraft boxes, twenty station rows of
 * description and arm, and a column of buttons. EditorFields gives the boxes their selection,
 * colours, undo and F1, and frmAircraft's own HandleKey supplies the Enter and arrow order. The
 * boxes are filled from the stored aircraft, from the arm description file or from the sample
 * file. The flight data, limit and MAC texts live in members that change only when their windows
 * are accepted. Save checks, in order, the aircraft data, then the flight data, then the limits;
 * it stores everything through SaveAircraft and then opens, or offers, the envelope graph editor.
 */
#include "aircraft/frm_aircraft.h"

#include "aircraft/aircraft_store.h"
#include "aircraft/editor_fields.h"
#include "aircraft/frm_flight_data.h"
#include "aircraft/frm_limits.h"
#include "aircraft/frm_mac.h"
#include "aircraft/sample_aircraft.h"
#include "calculator/app_state.h"
#include "calculator/frm_main.h"
#include "calculator/help_topics.h"
#include "calculator/metric_convert.h"
#include "calculator/number_text.h"
#include "calculator/select_all_text.h"
#include "calculator/shared_helpers.h"
#include "graph/envelope_points.h"
#include "graph/frm_edit_graph.h"
#include "platform/prompts.h"
#include "platform/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kRows = 20;

// Indexed("txt", 3) gives "txt(3)". These are the object names the boxes and labels are found by.
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// With maxLength 0, the QLineEdit keeps its default length.
QLineEdit* Box(QWidget* parent, const QString& name, const QRect& geometry, int maxLength = 0) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

QLabel* Caption(QWidget* parent, int index, const QString& text, const QRect& geometry,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(Indexed("Label1", index));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

// True when any of Shift, Ctrl or Alt is held; MoveFocus needs one of them before Left or Right
// changes the column, so a plain arrow still moves the caret.
bool HasModifier(const QKeyEvent* key) {
    return key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

const QString kHelpContext = QStringLiteral("300");

const QString kNextStepText = QStringLiteral(
    "Next, use your mouse to click points onto the\r\nweight and balance graph.\r\n");
} // namespace

// fields_ is built here with this window as its filter target. It is declared last, so it is
// destroyed before the controls it watches.
frmAircraft::frmAircraft(frmMain& main)
    : QDialog(&main), main_(main),
      fields_(this, kHelpContext,
              [this](QWidget* control, const QKeyEvent* key) { return HandleKey(control, key); }) {
    setObjectName(QStringLiteral("frmAircraft"));
    setWindowTitle(QStringLiteral("Aircraft Data"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Leaving the N-number box upper-cases it.
    connect(&fields_, &EditorFields::Left, this, [this](QLineEdit* box) {
        if (box == txt_[0]) UpperCaseRegistration();
    });
    BuildControls();
    CaptionUnits();
    // The size is fixed by the layout, so it is known only after adjustSize; centring before that
    // would use the wrong rectangle.
    adjustSize(); // the fixed size, before centring
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAircraft::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize makes the dialog take the layout's size hint and keep it, so the window cannot
    // be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    menuBar_ = new QMenuBar(this);
    QMenu* options = menuBar_->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuOptions_ = options->menuAction();
    QAction* sample = options->addAction(QStringLiteral("Create Sample Plane"));
    sample->setObjectName(QStringLiteral("mnuSample"));
    connect(sample, &QAction::triggered, this, &frmAircraft::loadSample);
    layout->setMenuBar(menuBar_);

    // The area below the menu bar, 8760 × 6060 twips.
    auto* area = new QWidget(this);
    area->setFixedSize(TwipsToPixels(8760), TwipsToPixels(6060));
    QFont font = area->font();
    // The boxes and labels are created as children of the area, so they take this condensed
    // 8-point font.
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    area->setFont(font);
    layout->addWidget(area);

    // These two labels are given no geometry; each is moved into place and then sized to its text.
    Label1_[0] = Caption(area, 0, QStringLiteral("N - Number"), {});
    Label1_[0]->move(TwipsToPixels(150), TwipsToPixels(255));
    Label1_[0]->adjustSize();
    Label1_[1] = Caption(area, 1, QStringLiteral("Make/Model"), {});
    Label1_[1]->move(TwipsToPixels(45), TwipsToPixels(540));
    Label1_[1]->adjustSize();
    // The N-number is held to 8 characters and the make/model to 50.
    txt_[0] = Box(area, Indexed("txt", 0), Twips(1020, 210, 1335, 285), 8);
    txt_[1] = Box(area, Indexed("txt", 1), Twips(1020, 495, 3045, 285), 50);
    // The number boxes, each with its label ending just left of it.
    const struct {
        // Each label ends at x 2160 twips (30 + 2130), just left of its box at x 2235. Each
        // label's text is set by CaptionUnits.
        int box, label, labelTop, boxTop;
    } numbers[6] = {{2, 3, 1035, 990},  {3, 4, 1320, 1278}, {4, 9, 1605, 1560},
                    {5, 6, 2175, 2160}, {6, 7, 2460, 2460}, {7, 5, 2955, 2925}};
    for (const auto& n : numbers) {
        Label1_[n.label] = Caption(area, n.label, QString(), Twips(30, n.labelTop, 2130, 240),
                                   Qt::AlignRight | Qt::AlignVCenter);
        txt_[n.box] = Box(area, Indexed("txt", n.box), Twips(2235, n.boxTop, 1440, 285));
    }

    const struct {
        const char* name;
        const char* caption;
        QRect geometry;
        void (frmAircraft::*click)();
    } buttons[7] = {
        {"cmdSave", "&Save", Twips(2475, 3315, 1215, 495), &frmAircraft::cmdSave_Click},
        {"cmdHelp", "&Help", Twips(2475, 3900, 1215, 495), &frmAircraft::cmdHelp_Click},
        {"cmdCancel", "&Cancel", Twips(2475, 4485, 1215, 495), &frmAircraft::cmdCancel_Click},
        {"cmdCGlimits", "CG Limits Graph", Twips(465, 5115, 3240, 705),
         &frmAircraft::cmdCGlimits_Click},
        // In the free corner left of Save, over the CG button's left edge.
        {"cmdFlightData", "&Flight Data...", Twips(465, 3315, 1815, 495),
         &frmAircraft::cmdFlightData_Click},
        // Below it, left of Help.
        {"cmdLimits", "&Limits...", Twips(465, 3900, 1815, 495), &frmAircraft::cmdLimits_Click},
        // Below it, left of Cancel.
        {"cmdMac", "&MAC...", Twips(465, 4485, 1815, 495), &frmAircraft::cmdMac_Click}};
    // The buttons do not take Enter as a press: Enter reaches HandleKey through the watch and is
    // discarded there.
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), area);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(b.geometry);
        button->setAutoDefault(false);
        fields_.WatchControl(button);
        connect(button, &QPushButton::clicked, this, b.click);
    }
    // The table loop keeps no pointers, so Save and the CG button are looked up by the names in
    // the table; renaming either there must be matched here.
    cmdSave_ = area->findChild<QPushButton*>(QStringLiteral("cmdSave"));
    cmdCGlimits_ = area->findChild<QPushButton*>(QStringLiteral("cmdCGlimits"));

    // Blue column headers with text in the window-background colour.
    Label1_[8] = Caption(area, 8, QStringLiteral("Weight Item"), Twips(4185, 120, 2895, 285),
                         Qt::AlignCenter);
    // The arm column header; its text depends on the units and comes from CaptionUnits.
    Label1_[2] = Caption(area, 2, QString(), Twips(7065, 120, 1440, 285), Qt::AlignCenter);
    for (QLabel* header : {Label1_[8], Label1_[2]}) {
        header->setFrameStyle(QFrame::Box | QFrame::Plain);
        QFont bold = header->font();
        bold.setBold(true);
        bold.setPointSizeF(8.25);
        header->setFont(bold);
        QPalette p = header->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 255));
        // The header text takes the dialog's Base colour, not a fixed one.
        p.setColor(QPalette::WindowText, palette().color(QPalette::Base));
        header->setPalette(p);
        header->setAutoFillBackground(true);
    }

    for (int i = 0; i < kRows; ++i) {
        // Rows sit 270 twips apart, but each box is 285 high, so neighbours overlap by 15 twips;
        // row 19 starts at 390 + 270 × 19 = 5520.
        const int top = 390 + 270 * i;
        txtDesc_[i] = Box(area, Indexed("txtDesc", i), Twips(4185, top, 2895, 285), 50);
        txtArm_[i] = Box(area, Indexed("txtArm", i), Twips(7065, top, 1440, 285));
        txtArm_[i]->setAlignment(Qt::AlignRight);
    }
    // Row 0 is always the basic empty weight; LoadArmDescriptions starts at row 1 so it never
    // writes over it.
    txtDesc_[0]->setText(QStringLiteral("Basic Empty Weight"));
    txtDesc_[0]->setReadOnly(true); // takes the focus, cannot be edited
    // The station boxes are the fields; the aircraft's own boxes only
    // select their text.
    for (QLineEdit* box : txt_) fields_.WatchPlainBox(box);
    for (int i = 0; i < kRows; ++i) {
        fields_.WatchField(txtDesc_[i]);
        fields_.WatchField(txtArm_[i]);
    }
    // Tag holds the stored row's ID as text, set by LoadPlaneForEdit; Save passes its leading
    // number on as StationRow.id. An empty Tag is how a row not loaded from storage starts.
    for (QLineEdit* box : txtDesc_) box->setProperty("Tag", QString());
}

void frmAircraft::CaptionUnits() {
    const bool metric = App().MetricUnits;
    const QString texts[2][7] = {
        {"Maximum Ramp Weight(lbs)", "Maximum Take Off Weight(lbs)", "Basic Empty Weight(lbs)",
         "Arm (inches)", "Maximum Gallons Usable Fuel", "Forward CG Limit (inches)",
         "Aft CG Limit (inches)"},
        {"Maximum Ramp Weight(kg)", "Maximum Take Off Weight(kg)", "Basic Empty Weight(kg)",
         "Arm (cm)", "Maximum Liters Usable Fuel", "Forward CG Limit (cm)", "Aft CG Limit (cm)"}};
    // Each entry maps a text column to a label: for example, k = 3 ("Arm") goes to Label1_[2], the
    // arm column header, and k = 4 (fuel) goes to Label1_[5], beside txt_[7].
    const int labels[7] = {3, 4, 9, 2, 5, 6, 7};
    for (int k = 0; k < 7; ++k) Label1_[labels[k]]->setText(texts[metric ? 1 : 0][k]);
}

void frmAircraft::SetOptionsMenuVisible(bool visible) { mnuOptions_->setVisible(visible); }

void frmAircraft::SetCgLimitsEnabled(bool enabled) { cmdCGlimits_->setEnabled(enabled); }

QString frmAircraft::AuditStationArms() const {
    QStringList descriptions, arms;
    for (int i = 0; i < kRows; ++i) {
        descriptions << txtDesc_[i]->text();
        arms << txtArm_[i]->text();
    }
    // The global qualifier calls the free function of the same name, not this method.
    return ::AuditStationArms(descriptions, arms);
}

bool frmAircraft::AuditAircraftData() {
    AircraftTexts texts;
    for (QLineEdit* box : txt_) texts.txt << box->text();
    for (int i = 0; i < kRows; ++i) {
        texts.descriptions << txtDesc_[i]->text();
        texts.arms << txtArm_[i]->text();
    }
    texts.metric = App().MetricUnits;
    const AuditVerdict verdict = AuditAircraftValues(texts);
    // The ramp box takes the take-off weight whenever the verdict says so, even when a message
    // follows.
    if (verdict.rampTakesTakeOff) txt_[2]->setText(txt_[3]->text());
    if (verdict.message.isEmpty()) return true;
    MsgBox(verdict.message, PromptIcon::Information);
    // An arm row the verdict names wins over a description row, and both win over an aircraft box.
    QLineEdit* box = verdict.focusArmRow >= 0    ? txtArm_[verdict.focusArmRow]
                     : verdict.focusDescRow >= 0 ? txtDesc_[verdict.focusDescRow]
                                                 : txt_[verdict.focusBox];
    box->setFocus();
    SelectAllText(box);
    return false;
}

void frmAircraft::UpperCaseRegistration() { txt_[0]->setText(txt_[0]->text().toUpper()); }

void frmAircraft::cmdSave_Click() {
    // Save may run with the focus still in the N-number box (a shortcut key).
    if (txt_[0]->hasFocus()) UpperCaseRegistration();
    // The audits short-circuit: only the first one that fails shows its message and reopens its
    // place, and nothing is saved until all three pass.
    if (!AuditAircraftData() || !AuditFlightData() || !AuditLimits()) return;
    QStringList values;
    for (QLineEdit* box : txt_) values << box->text();
    QVector<StationRow> rows;
    // All twenty rows go to SaveAircraft, empty ones too, because the limits are keyed by row
    // place.
    for (int i = 0; i < kRows; ++i)
        rows.push_back({qint32(LeadingNumber(txtDesc_[i]->property("Tag").toString())),
                        txtDesc_[i]->text(), txtArm_[i]->text()});
    // Only the exact text "EDIT" edits; any other mode saves a new aircraft.
    const bool editing = EditorMode == QLatin1String("EDIT");
    const qint32 id = SaveAircraft(
        values, rows, editing, App().CurrentAircraftId, FlightDataFromTexts(flightTexts_),
        LimitsFromTexts(limitTexts_, Descriptions()), WithMacOfTexts(handbook_, KeptMacTexts()));
    // 0 means the aircraft to edit was not found and nothing was written; the dialog stays open.
    if (id == 0) {
        MsgBox(QStringLiteral("You shouldn't be here.....sorry"), PromptIcon::Critical,
               PromptButtons::Ok, QStringLiteral("frmAircraft cmdSave"));
        return;
    }
    // The returned ID becomes the current aircraft before either graph editor opens, so for a new
    // aircraft this is its first ID.
    App().CurrentAircraftId = id;
    // A new aircraft has no envelope yet, so the graph editor opens unasked; in every other mode
    // it is only offered.
    if (EditorMode == QLatin1String("NEW")) {
        MsgBox(kNextStepText, PromptIcon::Information, PromptButtons::Ok,
               QStringLiteral("Edit CG/Weight Graph"));
        frmEditGraph editor(main_, this);
        editor.exec();
    } else {
        OfferEnvelopeEditor(id);
    }
    // The dialog closes only after the graph editor does.
    accept();
}

// New limits can leave stored envelope points outside them, where the graph
// cannot show them and the envelope check no longer holds.
void frmAircraft::OfferEnvelopeEditor(qint32 aircraftId) {
    // The forward and aft CG boxes and the take-off weight box are the limits the stored points
    // are checked against.
    const EnvelopeLimits limits{LeadingNumber(txt_[5]->text()), LeadingNumber(txt_[6]->text()),
                                LeadingNumber(txt_[3]->text())};
    const QString message =
        PointsOutsideLimitsMessage(ListEnvelopePoints(aircraftId), limits, App().MetricUnits);
    if (message.isEmpty()) return;
    if (MsgBox(message, PromptIcon::Exclamation, PromptButtons::YesNo,
               QStringLiteral("Envelope Outside Limits")) != PromptAnswer::Yes)
        return;
    frmEditGraph editor(main_, this);
    editor.exec();
}

// The take-off weight may have changed since the flight data window last
// checked the limits against it.
bool frmAircraft::AuditFlightData() {
    // The check uses the take-off weight box and the fuel box as they stand now, not as they were
    // when the flight data window was last open.
    const FlightVerdict verdict =
        AuditFlightTexts(flightTexts_, txt_[3]->text(), txt_[7]->text(), App().MetricUnits);
    if (verdict.message.isEmpty()) return true;
    MsgBox(verdict.message, PromptIcon::Information);
    // Cancelling the reopened window keeps the old texts; either way Save has stopped, and it must
    // be pressed again.
    OpenFlightData(verdict.focus);
    return false;
}

void frmAircraft::OpenFlightData(FlightBox focus) {
    frmFlightData window(this, flightTexts_, txt_[3]->text(), txt_[7]->text(), App().MetricUnits);
    window.FocusBox(focus);
    if (window.exec() == QDialog::Accepted) flightTexts_ = window.Texts();
}

void frmAircraft::cmdFlightData_Click() { OpenFlightData(FlightBox::None); }

QStringList frmAircraft::Descriptions() const {
    QStringList descriptions;
    // All twenty descriptions, empty rows included, so that each one's place matches its row.
    for (const QLineEdit* box : txtDesc_) descriptions << box->text();
    return descriptions;
}

// The stations may have changed since the limits window last checked the
// limits against them: a combined limit may have lost a station.
bool frmAircraft::AuditLimits() {
    const LimitVerdict verdict = AuditLimitTexts(limitTexts_, Descriptions(), App().MetricUnits);
    if (verdict.message.isEmpty()) return true;
    MsgBox(verdict.message, PromptIcon::Information);
    OpenLimits(verdict);
    return false;
}

void frmAircraft::OpenLimits(const LimitVerdict& focus) {
    frmLimits window(this, Descriptions(), limitTexts_, App().MetricUnits);
    window.FocusBox(focus);
    if (window.exec() == QDialog::Accepted) limitTexts_ = window.Texts();
}

// A default LimitVerdict opens the window with no box picked out.
void frmAircraft::cmdLimits_Click() { OpenLimits({}); }

MacTexts frmAircraft::KeptMacTexts() const {
    // The CG limit boxes go in, so a limit typed over in its box since the MAC window was used
    // takes the place of the %MAC value.
    return KeepCgMacOfBoxes(macTexts_, handbook_, txt_[5]->text(), txt_[6]->text());
}

// A limit typed in %MAC is the CG limit box's arm from then on; a limit
// typed over in its box since is the arm typed.
void frmAircraft::cmdMac_Click() {
    frmMac window(this, KeptMacTexts(), App().MetricUnits);
    if (window.exec() != QDialog::Accepted) return;
    // handbook_ is left as it was; only the texts change here, and Save merges them into it again
    // through KeptMacTexts.
    macTexts_ = window.Texts();
    const HandbookForm form = WithMacOfTexts(handbook_, macTexts_);
    // A CG limit given in %MAC is written into its box as the arm it stands for.
    if (form.forwardCgMac) txt_[5]->setText(CgLimitArmText(*form.forwardCgMac, form));
    if (form.aftCgMac) txt_[6]->setText(CgLimitArmText(*form.aftCgMac, form));
}

void frmAircraft::cmdCancel_Click() { reject(); }

void frmAircraft::cmdHelp_Click() { ShowHelpTopic(kHelpContext); }

void frmAircraft::cmdCGlimits_Click() {
    frmEditGraph editor(main_, this);
    editor.exec();
}

void frmAircraft::LoadPlaneForEdit() {
    const StoredAircraft plane = ReadAircraftForEdit(App().CurrentAircraftId);
    // When the aircraft is not found, the eight boxes keep their text.
    if (plane.exists)
        for (int i = 0; i < 8; ++i) txt_[i]->setText(plane.txt.value(i));
    // Stations beyond twenty are not shown; rows past the stored count keep their text and Tag.
    for (int k = 0; k < plane.stations.size() && k < kRows; ++k) {
        const StationRow& st = plane.stations[k];
        txtDesc_[k]->setProperty("Tag", QString::number(st.id));
        txtDesc_[k]->setText(st.description);
        txtArm_[k]->setText(st.arm);
    }
    flightTexts_ = plane.flight;
    limitTexts_ = plane.limits;
    // macTexts_ starts from the stored form, and handbook_ stays the base that later MAC edits are
    // merged into.
    macTexts_ = MacTextsOfForm(plane.handbook);
    handbook_ = plane.handbook;
}

void frmAircraft::LoadArmDescriptions() {
    if (!FileExists(kArmDescriptionsFile)) return;
    const QStringList lines = ReadArmDescriptions(kArmDescriptionsFile);
    for (int k = 1; k <= lines.size() && k < kRows; ++k) txtDesc_[k]->setText(lines[k - 1]);
}

void frmAircraft::loadSample() {
    if (!FileExists(QStringLiteral("files/demo.txt"))) {
        MsgBox(QStringLiteral("File 'Demo.txt' cannot be found in FILES folder"),
               PromptIcon::Information, PromptButtons::Ok,
               QStringLiteral("Unable to Load Demo Aircraft"));
        return;
    }
    const QStringList fields = ReadSampleFields(kSampleFile);
    // The first eight fields fill the aircraft boxes, then the fields alternate between
    // description and arm: f = 8 is row 0's description, f = 9 its arm, f = 10 row 1's
    // description.
    for (int f = 0; f < fields.size(); ++f) {
        if (f < 8) {
            txt_[f]->setText(fields[f]);
            continue;
        }
        const int row = (f - 8) / 2;
        ((f - 8) % 2 == 0 ? txtDesc_[row] : txtArm_[row])->setText(fields[f]);
    }
    // The sample is in pounds, inches and gallons, and is converted only when the program shows
    // metric units.
    CheckMetricSample();
}

void frmAircraft::CheckMetricSample() {
    if (!App().MetricUnits) return;
    auto convert = [](QLineEdit* box, double (*to)(double)) {
        // The box's leading number is converted and written back to one decimal, for example 100
        // inches becomes 254.0 cm.
        box->setText(FormatTenth(to(LeadingNumber(box->text()))));
    };
    for (int i : {2, 3, 4}) convert(txt_[i], PoundsToKg);
    for (int i : {5, 6}) convert(txt_[i], InchesToCm);
    // Only the arms of the first seven rows are converted.
    for (int row = 0; row <= 6; ++row) convert(txtArm_[row], InchesToCm);
    convert(txt_[7], GallonsToLiters);
}

void frmAircraft::FocusBox(QWidget* target) { target->setFocus(Qt::TabFocusReason); }

// The navigation table; answers true when the key was used.
bool frmAircraft::MoveFocus(QLineEdit* box, const QKeyEvent* key) {
    const int k = key->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    for (int i = 0; i < 8; ++i) {
        if (box != txt_[i]) continue;
        if (enter || k == Qt::Key_Down) {
            // Enter or Down from the fuel box goes on to the first station description; Up from
            // the N-number box wraps round to the last arm.
            FocusBox(i < 7 ? static_cast<QWidget*>(txt_[i + 1]) : txtDesc_[0]);
            return true;
        }
        if (k == Qt::Key_Up) {
            FocusBox(i > 0 ? static_cast<QWidget*>(txt_[i - 1]) : txtArm_[kRows - 1]);
            return true;
        }
        // Other keys in an aircraft box, Left and Right among them, go to the box itself.
        return false;
    }
    for (int i = 0; i < kRows; ++i) {
        const bool last = i == kRows - 1;
        if (box == txtDesc_[i]) {
            if (k == Qt::Key_Down)
                FocusBox(last ? static_cast<QWidget*>(cmdSave_) : txtDesc_[i + 1]);
            else if (k == Qt::Key_Up)
                FocusBox(i > 0 ? static_cast<QWidget*>(txtDesc_[i - 1]) : txt_[7]);
            else if (enter || (k == Qt::Key_Right && HasModifier(key)))
                FocusBox(txtArm_[i]);
            else
                return false;
            return true;
        }
        if (box == txtArm_[i]) {
            if (k == Qt::Key_Down)
                FocusBox(last ? static_cast<QWidget*>(cmdSave_) : txtArm_[i + 1]);
            else if (k == Qt::Key_Up)
                FocusBox(i > 0 ? static_cast<QWidget*>(txtArm_[i - 1]) : txt_[7]);
            else if (enter)
                FocusBox(last ? static_cast<QWidget*>(cmdSave_) : txtDesc_[i + 1]);
            else if (k == Qt::Key_Left && HasModifier(key))
                FocusBox(txtDesc_[i]);
            else
                return false;
            return true;
        }
    }
    return false;
}

// The boxes' order, then the window's own keys: Escape cancels, Enter is
// discarded.
bool frmAircraft::HandleKey(QWidget* control, const QKeyEvent* key) {
    // Keys in a button are not line edits and skip the table, so they go straight to Escape and
    // Enter.
    if (auto* box = qobject_cast<QLineEdit*>(control); box && MoveFocus(box, key)) return true;
    if (key->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return true;
    }
    // Consuming Enter keeps it from reaching the dialog, so it never presses a button or closes
    // the window.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool frmAircraft::event(QEvent* event) {
    // The captions are redone on every activation, so a change of units made while this window was
    // behind another shows once it comes back to the front.
    if (event->type() == QEvent::WindowActivate) CaptionUnits();
    return QDialog::event(event);
}
