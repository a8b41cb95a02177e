#pragma once
// The aircraft's mean aerodynamic chord: its LEMAC and length, and the CG
// limits in %MAC as the handbook states them. Opened from the aircraft
// editor, which keeps what OK accepts until its own Save stores it.
#include "aircraft/mac_texts.h"

#include "aircraft/editor_fields.h"

#include <QDialog>

class QKeyEvent;
class QLineEdit;

class frmMac : public QDialog {
    Q_OBJECT
public:
    frmMac(QWidget* parent, const MacTexts& texts, bool metric);

    MacTexts Texts() const;
    // Gives the box a check named the focus, its text selected.
    void FocusBox(MacBox box);

    void cmdOK_Click();

private:
    void BuildControls();
    QLineEdit* BoxOf(MacBox box) const;
    bool HandleKey(QWidget* control, const QKeyEvent* key);

    QLineEdit* txtLemac_ = nullptr;
    QLineEdit* txtMacLength_ = nullptr;
    QLineEdit* txtForwardCgMac_ = nullptr;
    QLineEdit* txtAftCgMac_ = nullptr;
    QWidget* cmdOK_ = nullptr;
    bool metric_ = false;
    EditorFields fields_; // last: it goes first, before the controls
};
