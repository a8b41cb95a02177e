#pragma once
#include <QLineEdit>

// Selects the whole text of a text box, so that typing replaces it.
inline void SelectAllText(QLineEdit* box) { box->setSelection(0, int(box->text().length())); }
