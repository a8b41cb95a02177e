#pragma once
// The aircraft's station and combined limits: a maximum weight per loading
// station, and named maxima on the sum of several stations. Opened from the
// aircraft editor, which keeps what OK accepts until its own Save stores it.
#include "aircraft/limit_texts.h"

#include "aircraft/editor_fields.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QGridLayout;
class QKeyEvent;
class QLineEdit;

class frmLimits : public QDialog {
    Q_OBJECT
public:
    // descriptions: the editor's twenty description boxes. The stations
    // listed are the rows that take limits, in row order; what other rows
    // hold is kept as it came.
    frmLimits(QWidget* parent, const QStringList& descriptions, const LimitTexts& texts,
              bool metric);

    LimitTexts Texts() const;
    // Gives the control a check named the focus, a box with its text selected.
    void FocusBox(const LimitVerdict& verdict);

    void cmdOK_Click();

private:
    void BuildControls(const LimitTexts& texts);
    void AddCombinedColumns(QGridLayout* grid, const LimitTexts& texts);
    void AddStationRows(QGridLayout* grid, const LimitTexts& texts);
    QVector<QWidget*> ColumnOf(const QWidget* control) const;
    bool HandleKey(QWidget* control, const QKeyEvent* key);

    QStringList descriptions_;
    LimitTexts incoming_;
    bool metric_ = false;
    QVector<int> rows_; // the rows listed, in order
    QLineEdit* txtStationMax_[kLimitRows] = {};
    QVector<QLineEdit*> txtCombinedName_;
    QVector<QLineEdit*> txtCombinedMax_;
    QVector<QVector<QCheckBox*>> chkCombined_; // [limit][row]; none for a row not listed
    QWidget* cmdOK_ = nullptr;
    EditorFields fields_; // last: it goes first, before the controls
};
