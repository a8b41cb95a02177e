#pragma once
// The aircraft data editor: the aircraft's limits, its loading stations and
// (in windows of their own) its flight data and its station and combined
// limits, checked and stored on Save. Opened for a new aircraft ("NEW") or
// for the one on the sheet ("EDIT").
#include "aircraft/aircraft_audit.h"
#include "aircraft/limit_texts.h"
#include "aircraft/mac_texts.h"

#include "aircraft/editor_fields.h"

#include <QDialog>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class frmMain;

class frmAircraft : public QDialog {
    Q_OBJECT
public:
    explicit frmAircraft(frmMain& main);

    QString EditorMode = QStringLiteral("NEW"); // "NEW" or "EDIT"

    void CaptionUnits();
    bool AuditAircraftData();
    QString AuditStationArms() const;
    void LoadPlaneForEdit();
    void LoadArmDescriptions();
    void loadSample();
    void CheckMetricSample();
    void SetOptionsMenuVisible(bool visible);
    void SetCgLimitsEnabled(bool enabled);

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdCGlimits_Click();
    void cmdFlightData_Click();
    void cmdLimits_Click();
    void cmdMac_Click();

    QLineEdit* Txt(int i) const { return txt_[i]; }
    QLineEdit* Desc(int i) const { return txtDesc_[i]; }
    QLineEdit* Arm(int i) const { return txtArm_[i]; }

protected:
    bool event(QEvent* event) override;

private:
    void BuildControls();
    bool HandleKey(QWidget* control, const QKeyEvent* key);
    bool MoveFocus(QLineEdit* box, const QKeyEvent* key);
    void FocusBox(QWidget* target);
    void UpperCaseRegistration();
    void OfferEnvelopeEditor(qint32 aircraftId);
    bool AuditFlightData();
    void OpenFlightData(FlightBox focus);
    QStringList Descriptions() const;
    bool AuditLimits();
    void OpenLimits(const LimitVerdict& focus);
    MacTexts KeptMacTexts() const;

    frmMain& main_;
    QMenuBar* menuBar_ = nullptr;
    QAction* mnuOptions_ = nullptr;
    QLineEdit* txt_[8] = {};
    QLineEdit* txtDesc_[20] = {};
    QLineEdit* txtArm_[20] = {};
    QLabel* Label1_[10] = {};
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdCGlimits_ = nullptr;
    FlightTexts flightTexts_; // what the flight data window last accepted
    LimitTexts limitTexts_;   // what the limits window last accepted
    MacTexts macTexts_;       // what the MAC window last accepted
    HandbookForm handbook_;   // the aircraft's stored form, which macTexts_ started from
    EditorFields fields_;     // last: it goes first, before the controls
};
