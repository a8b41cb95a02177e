#include "aircraft/frm_flight_data.h"

#include "aircraft/editor_fields.h"
#include "calculator/select_all_text.h"
#include "platform/prompts.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Fuel and the flight table: the topic that describes these settings.
const QString kHelpContext = QStringLiteral("1700");
} // namespace

frmFlightData::frmFlightData(QWidget* parent, const FlightTexts& texts, const QString& takeOffText,
                             const QString& usableFuelText, bool metric)
    : QDialog(parent), takeOffText_(takeOffText), usableFuelText_(usableFuelText), metric_(metric),
      customDensity_(texts.customDensity),
      fields_(this, kHelpContext,
              [this](QWidget* control, const QKeyEvent* key) { return HandleKey(control, key); }) {
    setObjectName(QStringLiteral("frmFlightData"));
    setWindowTitle(QStringLiteral("Flight Data"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // White to type in, the window's colour where nothing can be typed.
    fields_.SetReadOnlyRestsInWindowColour(true);
    BuildControls();
    txtMaxLanding_->setText(texts.maxLanding);
    txtMaxZeroFuel_->setText(texts.maxZeroFuel);
    txtTaxiFuel_->setText(texts.taxiFuel);
    cboFuelType_->setCurrentIndex(int(texts.fuelType));
    cboFuelType_Click();
    connect(cboFuelType_, &QComboBox::currentIndexChanged, this, &frmFlightData::cboFuelType_Click);
}

void frmFlightData::BuildControls() {
    QFont font = this->font(); // the aircraft editor's
    font.setStretch(QFont::Condensed);
    font.setPointSize(8);
    setFont(font);
    auto* grid = new QGridLayout;
    const QString weight = metric_ ? QStringLiteral("kg") : QStringLiteral("lbs");
    const QString fuel = metric_ ? QStringLiteral("L") : QStringLiteral("gal");
    int row = 0;
    auto add = [&](const char* label, const QString& caption, QWidget* control, const char* name) {
        auto* text = new QLabel(caption, this);
        text->setObjectName(QLatin1String(label));
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        control->setObjectName(QLatin1String(name));
        grid->addWidget(text, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    };
    add("lblMaxLanding", QStringLiteral("Max Landing Weight (%1):").arg(weight),
        txtMaxLanding_ = new QLineEdit(this), "txtMaxLanding");
    add("lblMaxZeroFuel", QStringLiteral("Max Zero Fuel Weight (%1):").arg(weight),
        txtMaxZeroFuel_ = new QLineEdit(this), "txtMaxZeroFuel");
    add("lblTaxiFuel", QStringLiteral("Taxi Fuel (%1):").arg(fuel),
        txtTaxiFuel_ = new QLineEdit(this), "txtTaxiFuel");
    add("lblFuelType", QStringLiteral("Fuel Type:"), cboFuelType_ = new QComboBox(this),
        "cboFuelType");
    add("lblDensity", QStringLiteral("Fuel Density (%1):").arg(DensityUnit(metric_)),
        txtDensity_ = new QLineEdit(this), "txtDensity");
    for (FuelType type : {FuelType::Avgas, FuelType::JetA, FuelType::Custom})
        cboFuelType_->addItem(FuelTypeName(type));
    for (QLineEdit* box : {txtMaxLanding_, txtMaxZeroFuel_, txtTaxiFuel_, txtDensity_}) {
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(TwipsToPixels(1440)); // as the aircraft's own number boxes
        fields_.WatchField(box);
    }
    fields_.WatchControl(cboFuelType_);
    txtDensity_->setReadOnly(true); // until a custom fuel is chosen
    auto* note =
        new QLabel(QStringLiteral("Leave a box empty when the aircraft has no such limit."), this);
    note->setObjectName(QStringLiteral("lblNote"));
    grid->addWidget(note, row, 0, 1, 2);

    const EditorFields::ButtonRow buttons = fields_.MakeButtonRow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &frmFlightData::cmdOK_Click);
    cmdOK_ = buttons.ok;

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttons.layout);
}

FlightTexts frmFlightData::Texts() const {
    FlightTexts t;
    t.maxLanding = txtMaxLanding_->text();
    t.maxZeroFuel = txtMaxZeroFuel_->text();
    t.taxiFuel = txtTaxiFuel_->text();
    t.fuelType = FuelType(cboFuelType_->currentIndex());
    t.customDensity = txtDensity_->isReadOnly() ? customDensity_ : txtDensity_->text();
    return t;
}

QLineEdit* frmFlightData::BoxOf(FlightBox box) const {
    switch (box) {
    case FlightBox::MaxLanding:
        return txtMaxLanding_;
    case FlightBox::MaxZeroFuel:
        return txtMaxZeroFuel_;
    case FlightBox::TaxiFuel:
        return txtTaxiFuel_;
    case FlightBox::Density:
        return txtDensity_;
    case FlightBox::None:
        break;
    }
    return nullptr;
}

void frmFlightData::FocusBox(FlightBox box) {
    QLineEdit* target = BoxOf(box);
    if (!target) return;
    target->setFocus();
    SelectAllText(target);
}

void frmFlightData::cmdOK_Click() {
    const FlightVerdict verdict = AuditFlightTexts(Texts(), takeOffText_, usableFuelText_, metric_);
    if (verdict.message.isEmpty()) {
        accept();
        return;
    }
    MsgBox(verdict.message, PromptIcon::Information);
    FocusBox(verdict.focus);
}

// A named fuel shows its density, which the pilot cannot change; a custom
// fuel starts from the density shown, for the pilot to change.
void frmFlightData::cboFuelType_Click() {
    const FuelType type = FuelType(cboFuelType_->currentIndex());
    if (!txtDensity_->isReadOnly()) customDensity_ = txtDensity_->text();
    const bool custom = type == FuelType::Custom;
    if (custom && customDensity_.isEmpty()) customDensity_ = txtDensity_->text();
    txtDensity_->setReadOnly(!custom);
    txtDensity_->setText(custom ? customDensity_ : NamedDensityText(type, metric_));
    if (!txtDensity_->hasFocus()) fields_.PaintAtRest(txtDensity_);
}

// Enter and Down go to the next control, Up to the one before.
bool frmFlightData::HandleKey(QWidget* control, const QKeyEvent* key) {
    QWidget* const order[] = {txtMaxLanding_, txtMaxZeroFuel_, txtTaxiFuel_,
                              cboFuelType_,   txtDensity_,     cmdOK_};
    const int k = key->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    auto* box = qobject_cast<QLineEdit*>(control);
    // The list's own Up and Down choose the fuel.
    const bool next = enter || (box && k == Qt::Key_Down);
    const bool previous = box && k == Qt::Key_Up;
    if (!next && !previous) return false;
    for (int i = 0; i < 5; ++i) {
        if (order[i] != control) continue;
        if (next)
            order[i + 1]->setFocus(Qt::TabFocusReason);
        else if (i > 0)
            order[i - 1]->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}
