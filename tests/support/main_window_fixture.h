#pragma once
// Starting Ballastra inside a test folder and reaching its controls by name.
#include "calculator/frm_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

// The "Save Changes?" question's text, as the sheet asks it.
inline const QString kSaveChangesText = QStringLiteral(
    "You have made one or more changes to the\r\nweight values of the current configuration.\r\n\r\n"
    "You will lose these values if you don't save\r\nthem now.\r\n\r\n"
    "Would you like to save the changes to the current\r\nconfiguration for this aircraft?\r\n");

// Runs start-up, closing the splash window as soon as it shows.
void RunMain();
// Runs start-up; answers the shown, active main window (nullptr when the run ended).
frmMain* StartBallastra();

template <class T> T* Control(const QWidget* window, const QString& name) {
    return window->findChild<T*>(name);
}

QLineEdit* WeightBox(const QWidget* window, int row);
QLabel* SheetLabel(const QWidget* window, const QString& name);
// Clicks a text box, then types into it with real key events.
void TypeInto(QLineEdit* box, const QString& text);
// Clicks a text box, selects its text and types over it.
void Retype(QLineEdit* box, const QString& text);
