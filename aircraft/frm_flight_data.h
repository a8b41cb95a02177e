#pragma once
// The aircraft's flight data: its landing and zero-fuel weight limits, the
// fuel used before take-off and the fuel it burns. Opened from the aircraft
// editor, which keeps what OK accepts until its own Save stores it.
#include "aircraft/aircraft_audit.h"

#include "aircraft/editor_fields.h"

#include <QDialog>

class QComboBox;
class QKeyEvent;
class QLineEdit;

class frmFlightData : public QDialog {
    Q_OBJECT
public:
    // The limits are checked against the editor's take-off weight and usable
    // fuel as they stand when OK is pressed.
    frmFlightData(QWidget* parent, const FlightTexts& texts, const QString& takeOffText,
                  const QString& usableFuelText, bool metric);

    FlightTexts Texts() const;
    // Gives the box a check named the focus, its text selected.
    void FocusBox(FlightBox box);

    void cmdOK_Click();
    void cboFuelType_Click();

private:
    void BuildControls();
    QLineEdit* BoxOf(FlightBox box) const;
    bool HandleKey(QWidget* control, const QKeyEvent* key);

    QLineEdit* txtMaxLanding_ = nullptr;
    QLineEdit* txtMaxZeroFuel_ = nullptr;
    QLineEdit* txtTaxiFuel_ = nullptr;
    QComboBox* cboFuelType_ = nullptr;
    QLineEdit* txtDensity_ = nullptr;
    QWidget* cmdOK_ = nullptr;
    QString takeOffText_;
    QString usableFuelText_;
    bool metric_ = false;
    QString customDensity_; // the density typed for a custom fuel, kept while another is chosen
    EditorFields fields_;   // last: it goes first, before the controls
};
