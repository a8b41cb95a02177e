// The layout of the loading sheet, in twips.
#include "calculator/frm_main.h"

#include "calculator/sheet_text_label.h"
#include "graph/graph_canvas.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kRowHeight = 300;
constexpr int kRowTops[20] = {780,  1065, 1350, 1635, 1920, 2205, 2490, 2775, 3045, 3330,
                              3615, 3900, 4185, 4470, 4755, 5040, 5325, 5610, 5895, 6165};
constexpr int kTotalsTop = 6525;
constexpr int kDescLeft = 120, kDescWidth = 3045;
constexpr int kWeightLeft = 3150, kWeightWidth = 1050;
constexpr int kArmLeft = 4185, kArmWidth = 1095;
constexpr int kMomentLeft = 5265, kMomentWidth = 1050;
constexpr int kDataTops[5] = {7335, 7650, 7980, 8295, 8625};
constexpr int kDataValueLeft = 2985;

// The flight band below the aircraft data: the trip fuel box under the fuel
// box, the flight table under the weight and arm columns, its messages at
// the right.
constexpr int kBandTop = 9000;
constexpr int kFlightRowHeight = 255;
constexpr int kPhaseLeft = 2355, kPhaseWidth = kWeightLeft - kPhaseLeft + 15;
constexpr int kVerdictLeft = kMomentLeft, kVerdictWidth = 3000;
// The CG in %MAC, where it has a column: wide enough for "-100.00 % MAC".
constexpr int kMacColumnWidth = 1395;
// The column of reasons beside the sheet, from the configuration row down
// to the sheet's foot: the utility category's line, the exceeded limits,
// then the flight's messages, each as high as its wrapped text. The whole
// column holds the longest messages of every phase failing at once.
constexpr int kReasonsTop = 225, kReasonsMargin = 90, kReasonsGap = 90;

// The system colour of active window borders, behind the header and totals.
const QColor kHeaderBackground(180, 180, 180);

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new SheetTextLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

void Bordered(QLabel* label) { label->setFrameStyle(QFrame::Box | QFrame::Plain); }

void Coloured(QWidget* w, const QColor& background, const QColor& text) {
    QPalette p = w->palette();
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        w->setAutoFillBackground(true);
    }
    if (text.isValid()) p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
}

void Bold(QWidget* w, double points = 0) {
    QFont f = w->font();
    f.setBold(true);
    if (points > 0) f.setPointSizeF(points);
    w->setFont(f);
}
} // namespace

void frmMain::BuildSheet() {
    QWidget* sheet = canvas_;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;

    // Header row.
    lblDesc_[0] = MakeLabel(sheet, Indexed("lblDesc", 0), QStringLiteral("   Description"),
                            Twips(kDescLeft, kRowTops[0], kDescWidth, kRowHeight));
    lblW_ = MakeLabel(sheet, QStringLiteral("lblW"), QString(),
                      Twips(kWeightLeft, kRowTops[0], kWeightWidth, kRowHeight));
    lblArm_[0] = MakeLabel(sheet, Indexed("lblArm", 0), QString(),
                           Twips(kArmLeft, kRowTops[0], kArmWidth, kRowHeight));
    lblMoment_[0] = MakeLabel(sheet, Indexed("lblMoment", 0), QStringLiteral("    Moment"),
                              Twips(kMomentLeft, kRowTops[0], kMomentWidth, kRowHeight));
    for (QLabel* header : {lblDesc_[0], lblW_, lblArm_[0], lblMoment_[0]}) {
        Bordered(header);
        Coloured(header, kHeaderBackground, Qt::black);
    }

    // Station rows.
    for (int i = 1; i < 20; ++i) {
        const int top = kRowTops[i];
        lblDesc_[i] = MakeLabel(sheet, Indexed("lblDesc", i), QString(),
                                Twips(kDescLeft, top, kDescWidth, kRowHeight));
        lblWeight_[i] = new QLineEdit(sheet);
        lblWeight_[i]->setObjectName(Indexed("lblWeight", i));
        lblWeight_[i]->setGeometry(Twips(kWeightLeft, top, kWeightWidth, kRowHeight));
        lblArm_[i] = MakeLabel(sheet, Indexed("lblArm", i), QString(),
                               Twips(kArmLeft, top, kArmWidth, kRowHeight), right);
        lblMoment_[i] = MakeLabel(sheet, Indexed("lblMoment", i), QString(),
                                  Twips(kMomentLeft, top, kMomentWidth, kRowHeight), right);
        for (QLabel* cell : {lblDesc_[i], lblArm_[i], lblMoment_[i]}) Bordered(cell);
        weightRow_.insert(lblWeight_[i], i);
        lblWeight_[i]->installEventFilter(this);
        SetWeightBoxColour(i, false);
    }

    // Totals row.
    lbl_[5] = MakeLabel(sheet, Indexed("lbl", 5), QStringLiteral("Totals"),
                        Twips(2460, kTotalsTop, kWeightLeft - 2460, kRowHeight));
    Bold(lbl_[5]);
    txtWeight_ = MakeLabel(sheet, QStringLiteral("txtWeight"), QString(),
                           Twips(kWeightLeft, kTotalsTop, kWeightWidth, kRowHeight), right);
    txtArm_ = MakeLabel(sheet, QStringLiteral("txtArm"), QString(),
                        Twips(kArmLeft, kTotalsTop, kArmWidth, kRowHeight), right);
    txtMoment_ = MakeLabel(sheet, QStringLiteral("txtMoment"), QString(),
                           Twips(kMomentLeft, kTotalsTop, kMomentWidth, kRowHeight), right);
    for (QLabel* total : {lbl_[5], txtWeight_, txtArm_, txtMoment_}) {
        Bordered(total);
        Coloured(total, kHeaderBackground, Qt::black);
    }

    // Fuel.
    lblFuel_ = MakeLabel(sheet, QStringLiteral("lblFuel"), QStringLiteral("&Gallons Fuel:"),
                         Twips(555, 6870, 930, 255), right);
    txtFuel_ = new QLineEdit(sheet);
    txtFuel_->setObjectName(QStringLiteral("txtFuel"));
    txtFuel_->setGeometry(Twips(1515, 6825, 780, kRowHeight));
    txtFuel_->installEventFilter(this);
    lblFuel_->setBuddy(txtFuel_);
    lblFuel_->hide();
    txtFuel_->hide();
    cmdFullFuel_ = new QPushButton(QStringLiteral("Full Tanks"), sheet);
    cmdFullFuel_->setObjectName(QStringLiteral("cmdFullFuel"));
    cmdFullFuel_->setGeometry(Twips(810, 7275, 1170, 345));
    cmdEditGraph_ = new QPushButton(QStringLiteral("&Edit Graph"), sheet);
    cmdEditGraph_->setObjectName(QStringLiteral("cmdEditGraph"));
    cmdEditGraph_->setGeometry(Twips(5130, 7020, 1215, 495));

    // Configurations.
    QLabel* configsCaption =
        MakeLabel(sheet, QStringLiteral("Label1"), QStringLiteral("Configurations:"),
                  Twips(195, 225, 1600, 285));
    Bold(configsCaption, 9.75);
    cboConfigs_ = new QComboBox(sheet);
    cboConfigs_->setObjectName(QStringLiteral("cboConfigs"));
    cboConfigs_->setEditable(false);
    cboConfigs_->setGeometry(Twips(1815, 210, 3690, 315));

    // Aircraft data: captions right-aligned against their values.
    const QString captions[5] = {
        QStringLiteral("ID:"), QStringLiteral("Type:"), QStringLiteral("Max Ramp Weight:"),
        QStringLiteral("Max Take Off Weight:"), QStringLiteral("Fuel Capacity:")};
    for (int i = 0; i < 5; ++i) {
        lbl_[i] = MakeLabel(sheet, Indexed("lbl", i), captions[i],
                            Twips(kDataValueLeft - 2505, kDataTops[i], 2445, 285), right);
        Label_[i] = MakeLabel(sheet, Indexed("Label", i), QString(),
                              Twips(kDataValueLeft, kDataTops[i], 2100, 285));
        Bold(lbl_[i], 9.75);
        Bold(Label_[i], 9.75);
        Coloured(Label_[i], QColor(), Qt::red);
    }

    // Warnings of the envelope check, sized to their text.
    lblCG_ = MakeLabel(sheet, QStringLiteral("lblCG"), QString(), Twips(4275, 7935, 3000, 300));
    lblWarning_ =
        MakeLabel(sheet, QStringLiteral("lblWarning"), QString(), Twips(4275, 8370, 3000, 300));
    for (QLabel* warning : {lblCG_, lblWarning_}) {
        QFont f = warning->font();
        f.setBold(true);
        f.setPointSize(12);
        warning->setFont(f);
        Coloured(warning, Qt::white, Qt::red);
        warning->hide();
    }

    BuildFlightTable();
    BuildLimitLines();

    // Clicks on cells the pilot cannot type into show where to edit them.
    for (QLabel* label : sheet->findChildren<QLabel*>()) label->installEventFilter(this);
    rowOneColour_ = lblDesc_[1]->palette().color(QPalette::Window);
}

void frmMain::BuildFlightTable() {
    QWidget* sheet = canvas_;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;

    const int lefts[4] = {kPhaseLeft, kWeightLeft, kArmLeft, kVerdictLeft};
    const int widths[4] = {kPhaseWidth, kWeightWidth, kArmWidth, kVerdictWidth};
    for (int c = 0; c < 4; ++c) {
        lblFlightHeader_[c] = MakeLabel(sheet, Indexed("lblFlightHeader", c), QString(),
                                        Twips(lefts[c], kBandTop, widths[c], kFlightRowHeight));
        Bordered(lblFlightHeader_[c]);
        Coloured(lblFlightHeader_[c], kHeaderBackground, Qt::black);
    }
    lblFlightHeader_[0]->setText(QStringLiteral(" Phase"));
    lblFlightHeader_[3]->setText(QStringLiteral(" Verdict"));

    for (int p = 0; p < kFlightPhases; ++p) {
        const int top = kBandTop + (p + 1) * kFlightRowHeight;
        lblPhase_[p] =
            MakeLabel(sheet, Indexed("lblPhase", p), QLatin1Char(' ') + PhaseName(FlightPhase(p)),
                      Twips(lefts[0], top, widths[0], kFlightRowHeight));
        lblPhaseWeight_[p] = MakeLabel(sheet, Indexed("lblPhaseWeight", p), QString(),
                                       Twips(lefts[1], top, widths[1], kFlightRowHeight), right);
        lblPhaseCG_[p] = MakeLabel(sheet, Indexed("lblPhaseCG", p), QString(),
                                   Twips(lefts[2], top, widths[2], kFlightRowHeight), right);
        // A frame draws its border in its text's colour: the verdict, red
        // when its phase fails, lies on a border of its own.
        auto* verdictBorder = verdictBorder_[p] = new QFrame(sheet);
        verdictBorder->setGeometry(Twips(lefts[3], top, widths[3], kFlightRowHeight));
        verdictBorder->setFrameStyle(QFrame::Box | QFrame::Plain);
        lblPhaseVerdict_[p] = MakeLabel(sheet, Indexed("lblPhaseVerdict", p), QString(),
                                        verdictBorder->geometry().adjusted(1, 1, -1, -1));
        for (QLabel* cell : {lblPhase_[p], lblPhaseWeight_[p], lblPhaseCG_[p]}) Bordered(cell);
        // Cells that paint their own background spare the sheet's repaint
        // under them at every key.
        for (QLabel* cell : {lblPhaseWeight_[p], lblPhaseCG_[p], lblPhaseVerdict_[p]})
            cell->setAutoFillBackground(true);
    }

    BuildMacCells();

    // Trip fuel, under the fuel box.
    lblTripFuel_ = MakeLabel(sheet, QStringLiteral("lblTripFuel"), QString(),
                             Twips(120, kBandTop, 1380, kFlightRowHeight), right);
    txtTripFuel_ = new QLineEdit(sheet);
    txtTripFuel_->setObjectName(QStringLiteral("txtTripFuel"));
    txtTripFuel_->setGeometry(Twips(1515, kBandTop - 15, 780, kRowHeight));
    lblTripFuel_->setBuddy(txtTripFuel_);
    txtTripFuel_->setEnabled(false);

    // The messages fill the column of reasons below the limit lines to its
    // foot; they are in the label's tip and on the printed page as well.
    lblFlightMessages_ =
        MakeLabel(reasons_, QStringLiteral("lblFlightMessages"), QString(),
                  Twips(kReasonsMargin, kReasonsTop, kReasonsWidthTwips - 2 * kReasonsMargin,
                        kSheetHeightTwips - kReasonsTop),
                  Qt::AlignLeft | Qt::AlignTop);
    lblFlightMessages_->setWordWrap(true);
    Coloured(lblFlightMessages_, QColor(), Qt::red);
    lblFlightMessages_->hide();
}

// Hidden until an aircraft with a MAC is on the sheet: the %MAC under the
// sheet's CG, and the flight table's %MAC column where its verdicts stand,
// which then move right by a column.
void frmMain::BuildMacCells() {
    QWidget* sheet = canvas_;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // As high as the room above the Edit Graph button's top allows, and
    // reaching under the total weight, so that a long percentage is whole.
    lblCgMac_ = MakeLabel(
        sheet, QStringLiteral("lblCgMac"), QString(),
        Twips(kWeightLeft, kTotalsTop + kRowHeight, kArmLeft + kArmWidth - kWeightLeft, 195),
        right);
    lblCgMac_->hide();
    lblFlightHeader_[4] =
        MakeLabel(sheet, Indexed("lblFlightHeader", 4), QStringLiteral(" % MAC"),
                  Twips(kVerdictLeft, kBandTop, kMacColumnWidth, kFlightRowHeight));
    Bordered(lblFlightHeader_[4]);
    Coloured(lblFlightHeader_[4], kHeaderBackground, Qt::black);
    lblFlightHeader_[4]->hide();
    for (int p = 0; p < kFlightPhases; ++p) {
        const int top = kBandTop + (p + 1) * kFlightRowHeight;
        lblPhaseCgMac_[p] =
            MakeLabel(sheet, Indexed("lblPhaseCgMac", p), QString(),
                      Twips(kVerdictLeft, top, kMacColumnWidth, kFlightRowHeight), right);
        Bordered(lblPhaseCgMac_[p]);
        lblPhaseCgMac_[p]->setAutoFillBackground(true);
        lblPhaseCgMac_[p]->hide();
    }
}

void frmMain::ShowMacColumn(bool shown) {
    if (lblFlightHeader_[4]->isHidden() != shown) return;
    // The column's left border lies on the CG column's right one.
    const int shift = TwipsToPixels(kMacColumnWidth - 15) * (shown ? 1 : -1);
    lblFlightHeader_[4]->setVisible(shown);
    lblFlightHeader_[3]->move(lblFlightHeader_[3]->pos() + QPoint(shift, 0));
    for (int p = 0; p < kFlightPhases; ++p) {
        lblPhaseCgMac_[p]->setVisible(shown);
        verdictBorder_[p]->move(verdictBorder_[p]->pos() + QPoint(shift, 0));
        lblPhaseVerdict_[p]->move(lblPhaseVerdict_[p]->pos() + QPoint(shift, 0));
    }
}

// The limits and the utility category in words, at the head of the column
// of reasons; each is shown only when it says something.
void frmMain::BuildLimitLines() {
    const QRect head =
        Twips(kReasonsMargin, kReasonsTop, kReasonsWidthTwips - 2 * kReasonsMargin, 0);
    lblUtility_ = MakeLabel(reasons_, QStringLiteral("lblUtility"), QString(), head,
                            Qt::AlignLeft | Qt::AlignTop);
    lblLimits_ = MakeLabel(reasons_, QStringLiteral("lblLimits"), QString(), head,
                           Qt::AlignLeft | Qt::AlignTop);
    lblUnverified_ = MakeLabel(reasons_, QStringLiteral("lblUnverified"), QString(), head,
                               Qt::AlignLeft | Qt::AlignTop);
    Coloured(lblLimits_, QColor(), Qt::red);
    Coloured(lblUnverified_, QColor(), Qt::red);
    for (QLabel* line : {lblUnverified_, lblUtility_, lblLimits_}) {
        line->setWordWrap(true);
        Bold(line);
        line->hide();
    }
}

// Each shown line as high as its wrapped text, from the column's head down;
// the flight messages below them to the column's foot.
void frmMain::PlaceLimitLines() {
    int top = TwipsToPixels(kReasonsTop);
    const int width = lblLimits_->width();
    for (QLabel* line : {lblUnverified_, lblUtility_, lblLimits_}) {
        if (line->text().isEmpty()) continue;
        const QRect wanted(line->x(), top, width, line->heightForWidth(width));
        if (line->geometry() != wanted) line->setGeometry(wanted);
        top = wanted.bottom() + 1 + TwipsToPixels(kReasonsGap);
    }
    const QRect messages(lblFlightMessages_->x(), top, width, reasons_->height() - top);
    if (lblFlightMessages_->geometry() != messages) lblFlightMessages_->setGeometry(messages);
}
