// Weight and fuel entry on the loading sheet: the weight boxes' events, the
// fuel box, "Full Tanks" and the window-level keys.
#include "calculator/frm_main.h"
#include "calculator/shared_helpers.h"

#include "calculator/aircraft_sheet.h"
#include "calculator/app_state.h"
#include "calculator/help_topics.h"
#include "calculator/number_text.h"
#include "calculator/select_all_text.h"
#include "database/aircraft_maintenance.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

void ShowBoxTip(QLineEdit* box) {
    QStringList parts;
    for (const char* name : {kReadAsTip, kLimitTip})
        if (const QString part = box->property(name).toString(); !part.isEmpty()) parts << part;
    box->setToolTip(parts.join(QLatin1Char('\n')));
}

namespace {
// Behind a weight above its station's limit.
const QColor kOverLimitColour(255, 190, 190);

constexpr int kKeyTab = 9, kKeyEnter = 13, kKeyEscape = 27, kKeyUp = 38, kKeyDown = 40,
              kKeyF6 = 117;

// The key codes the sheet reacts to; every other key is 0.
int KeyCode(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab
        return kKeyTab;
    case Qt::Key_Escape:
        return kKeyEscape;
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Down:
        return kKeyDown;
    case Qt::Key_F6:
        return kKeyF6;
    default:
        return 0;
    }
}

// A box is still read by its leading number whatever it holds; when that is
// not what the text plainly says ("17O", "1,5"), red text and a tip show the
// number read, so that a slip of a key does not pass unseen.
void MarkHowItIsRead(QLineEdit* box) {
    const QString text = box->text();
    const bool plain = text.trimmed().isEmpty() || IsPlainNumber(text);
    const QString tip =
        plain ? QString() : QStringLiteral("Read as ") + FormatGeneral(LeadingNumber(text));
    // Marked as it should be already; a box without a tip (the common case)
    // is told without looking up its properties.
    if (tip.isEmpty() && box->toolTip().isEmpty()) return;
    if (tip == box->property(kReadAsTip).toString()) return;
    const QPalette normal = QApplication::palette(box);
    QPalette p = box->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Text,
                   plain ? normal.color(group, QPalette::Text) : QColor(Qt::red));
    box->setPalette(p);
    box->setProperty(kReadAsTip, tip);
    ShowBoxTip(box);
}
} // namespace

QString frmMain::Description(int row) const { return TrimSpaces(lblDesc_[row]->text()); }

bool frmMain::HasDescription(int row) const { return !Description(row).isEmpty(); }

void frmMain::SetWeightBoxColour(int row, bool focused) {
    QPalette p = lblWeight_[row]->palette();
    const bool overLimit = !lblWeight_[row]->property(kLimitTip).toString().isEmpty();
    const QColor colour = focused     ? QColor(255, 255, 0)
                          : overLimit ? kOverLimitColour
                          : row == 1  ? rowOneColour_
                                      : QColor(Qt::white);
    p.setColor(QPalette::Base, colour.isValid() ? colour : QColor(Qt::white));
    lblWeight_[row]->setPalette(p);
}

qint16 frmMain::FindFuelRow() const {
    for (int i = 1; i < 20; ++i)
        if (IsFuelDescription(lblDesc_[i]->text())) return qint16(i);
    return 0;
}

void frmMain::lblWeight_Change(int row) {
    MarkHowItIsRead(lblWeight_[row]);
    // A fuel weight written from the fuel box is recalculated once, by the
    // fuel box, when it is complete.
    if (Loading || fuelWeightFromBox_) return;
    if (row == FuelRow) ShowFuelOfWeight();
    if (App().CurrentAircraftId != 0) Recalculate();
}

void frmMain::lblWeight_Click(int row) {
    if (row == 1) lblWeight_[2]->setFocus();
    if (row > 1 && HasDescription(row)) CurrentRow = qint16(row);
}

void frmMain::lblWeight_GotFocus(int row) {
    if (row == 1) {
        lblWeight_[2]->setFocus();
        return;
    }
    if (!HasDescription(row) && row > 2) {
        lblWeight_[row - 1]->setFocus(); // repeats upward to a station row
        return;
    }
    SetWeightBoxColour(row, true);
    QLineEdit* box = lblWeight_[row];
    SelectAllText(box);
    // A click places the caret after the focus arrives; select again after it.
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) SelectAllText(box);
    });
}

void frmMain::lblWeight_LostFocus(int row) { SetWeightBoxColour(row, false); }

void frmMain::lblWeight_KeyDown(int row, int keyCode) {
    if (keyCode == kKeyF6) {
        MaintenancePrompt();
        if (AircraftCount() == 0) MenuStatus(QStringLiteral("NO PLANES"));
    }
    if (App().CurrentAircraftId == 0) {
        lblWeight_[row]->clear();
        return;
    }
    if (keyCode == kKeyDown || keyCode == kKeyEnter) {
        if (CurrentRow < 19 && HasDescription(CurrentRow + 1)) ++CurrentRow;
    } else if (keyCode == kKeyUp) {
        if (CurrentRow > 2) --CurrentRow;
    }
    WeightsChanged = true;
    if (CurrentRow >= 1 && CurrentRow <= 19) lblWeight_[CurrentRow]->setFocus();
}

// backwards: Shift+Tab rather than Tab.
void frmMain::txtFuel_KeyDown(int keyCode, bool backwards) {
    if ((keyCode == kKeyEnter || keyCode == kKeyUp || keyCode == kKeyDown) && FuelRow > 0)
        lblWeight_[FuelRow]->setFocus();
    // The trip fuel box, below it, follows it under Tab.
    else if (keyCode == kKeyTab && !backwards)
        txtTripFuel_->setFocus(Qt::TabFocusReason);
}

// Up and Shift+Tab go back to the fuel box above; Enter, Down and Tab go on
// to the fuel station's weight box, where the fuel box's own keys lead.
void frmMain::txtTripFuel_KeyDown(int keyCode, bool backwards) {
    if (keyCode == kKeyUp || (keyCode == kKeyTab && backwards)) {
        if (txtFuel_->isVisible()) txtFuel_->setFocus(Qt::BacktabFocusReason);
    } else if ((keyCode == kKeyEnter || keyCode == kKeyDown || keyCode == kKeyTab) && FuelRow > 0) {
        lblWeight_[FuelRow]->setFocus();
    }
}

void frmMain::txtFuel_Change() {
    MarkHowItIsRead(txtFuel_);
    if (Loading) {
        fuelBoxAccepted_ = txtFuel_->text(); // filled from the fuel weight itself
        return;
    }
    if (FuelRow == 0) FuelRow = FindFuelRow();
    if (FuelRow == 0) return;
    const double quantity = LeadingNumber(txtFuel_->text());
    const double capacity = FuelCapacity(App().CurrentAircraftId);
    if (quantity > capacity) {
        MsgBox(QStringLiteral("Fuel Capacity Exceeded (%1 %2)")
                   .arg(FormatGeneral(capacity),
                        App().MetricUnits ? QStringLiteral("L") : QStringLiteral("gal")),
               PromptIcon::Exclamation);
        // The box goes back to the quantity the fuel weight holds, ready for
        // correction; the fuel weight is not changed.
        {
            const QSignalBlocker quiet(txtFuel_);
            txtFuel_->setText(fuelBoxAccepted_);
        }
        MarkHowItIsRead(txtFuel_);
        SelectAllText(txtFuel_);
        return;
    }
    fuelBoxAccepted_ = txtFuel_->text();
    QLineEdit* fuelWeight = lblWeight_[FuelRow];
    fuelWeightFromBox_ = true;
    fuelWeight->setText(FuelWeightText(quantity, flightData_.fuel, App().MetricUnits));
    if (TrimSpaces(fuelWeight->text()) == QLatin1String("0")) fuelWeight->clear();
    fuelWeightFromBox_ = false;
    WeightsChanged = true;
    Recalculate();
}

// A fuel weight typed in its own box is shown in the fuel box as the quantity
// it holds, as a loaded configuration shows it, so the two never disagree.
void frmMain::ShowFuelOfWeight() {
    {
        const QSignalBlocker quiet(txtFuel_);
        txtFuel_->setText(FuelQuantityText(LeadingNumber(lblWeight_[FuelRow]->text()),
                                           flightData_.fuel, App().MetricUnits));
    }
    fuelBoxAccepted_ = txtFuel_->text();
    MarkHowItIsRead(txtFuel_);
}

void frmMain::cmdFullFuel_Click() { txtFuel_->setText(Label_[4]->text()); }

// The fuel burned in flight, a quantity read by its leading number like the
// fuel box; a change is a change of the configuration.
void frmMain::txtTripFuel_Change() {
    // A disabled box keeps the tip that says why.
    if (txtTripFuel_->isEnabled()) MarkHowItIsRead(txtTripFuel_);
    if (Loading || App().CurrentAircraftId == 0) return;
    WeightsChanged = true;
    RecalculateFlight();
}

// Keys reach the window first: the focused box's key-down handling runs,
// then Enter and Tab are discarded and Escape closes the window; any other
// character lands in whichever box has the focus by then.
bool frmMain::HandleKeyPress(QWidget* target, QKeyEvent* event) {
    // Help changes nothing on the sheet: not a key of any box.
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(kSheetHelp);
        return true;
    }
    const int code = KeyCode(event);
    const bool backwards = event->key() == Qt::Key_Backtab;
    const auto row = weightRow_.constFind(target);
    if (row != weightRow_.constEnd())
        lblWeight_KeyDown(*row, code);
    else if (target == txtFuel_)
        txtFuel_KeyDown(code, backwards);
    else if (target == txtTripFuel_)
        txtTripFuel_KeyDown(code, backwards);
    if (code == kKeyEscape) {
        close();
        return true;
    }
    if (code == kKeyEnter || code == kKeyTab) return true;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != target && focus->window() == this) {
        QKeyEvent moved(event->type(), event->key(), event->modifiers(), event->text(),
                        event->isAutoRepeat(), ushort(event->count()));
        QApplication::sendEvent(focus, &moved);
        return true;
    }
    return false;
}
