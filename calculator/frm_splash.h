#pragma once
// The splash window, shown at start-up and as the About box. Any key closes
// it, and so does a click on its frame beside the labels.
#include <QDialog>

class QFrame;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFrame* Frame1_ = nullptr;
};
