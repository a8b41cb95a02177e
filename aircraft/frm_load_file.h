#pragma once
// The stored-aircraft picker: OK makes the chosen aircraft the current one;
// Cancel and Escape leave it as it was.
#include <QDialog>

class QListWidget;

class frmLoadFile : public QDialog {
    Q_OBJECT
public:
    explicit frmLoadFile(QWidget* parent = nullptr);

    void LoadListBox();
    void cmdOK_Click();
    QListWidget* List() const { return List1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void FitOuterSize();
    void Centre();

    QListWidget* List1_ = nullptr;
    QPoint place_; // where the window stays: it cannot be moved
    QPoint sentBackFrom_;
};
