#pragma once
// The aircraft's mean aerodynamic chord as the editor takes it: the LEMAC
// (the arm of the chord's leading edge) and the chord's length, both or
// neither, and the forward and aft CG limits typed in %MAC. A limit typed
// in %MAC becomes the editor's CG limit box, as its arm; the percentage is
// kept beside it while the box still shows that arm.
#include "calculator/handbook_form.h"

#include <QString>

struct MacTexts {
    QString lemac, macLength;
    QString forwardCgMac, aftCgMac; // empty: the limit is the arm typed in the editor
    friend bool operator==(const MacTexts&, const MacTexts&) = default;
};

enum class MacBox { None, Lemac, MacLength, ForwardCgMac, AftCgMac };

struct MacVerdict {
    QString message; // empty: every check passed
    MacBox focus = MacBox::None;
};

// The checks, each box in turn: the LEMAC and the MAC length plain numbers
// the editor can show, the length above 0, both or neither; a limit in
// %MAC a percentage, only with a MAC, the forward not aft of the aft.
// Messages name the units shown. Only the first failure counts.
MacVerdict AuditMacTexts(const MacTexts& texts, bool metric);
// The MAC and the typed %MAC limits the texts stand for, over the rest of
// the form; call only when the texts pass the checks. A text that still
// shows the form's own figure keeps that figure's every bit: a figure a
// unit switch converted has more digits than its text.
HandbookForm WithMacOfTexts(HandbookForm form, const MacTexts& texts);
// The form's MAC and limits as the editor shows them.
MacTexts MacTextsOfForm(const HandbookForm& form);
// What the editor's CG limit box shows for a limit typed in %MAC: its arm.
QString CgLimitArmText(double percent, const HandbookForm& form);
// The %MAC limits kept only where the CG limit box (forward, aft) still
// shows the arm they set: a box typed over holds an arm of its own.
// form: the stored form the texts started from.
MacTexts KeepCgMacOfBoxes(MacTexts texts, const HandbookForm& form, const QString& forwardBox,
                          const QString& aftBox);
