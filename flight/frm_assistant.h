#pragma once
// The loading assistant's window: a question, the stations it names, the
// answer in tenths with the figures before and after, and Apply, which puts
// the answer on the sheet as if the pilot had typed it.
#include "flight/loading_assistant.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAssistant : public QDialog {
    Q_OBJECT
public:
    // The window reads the sheet afresh for every question, and hands an
    // answer to the sheet to type.
    using ReadSheet = std::function<AssistantInput()>;
    using PutOnSheet = std::function<void(const AssistantAnswer&)>;
    frmAssistant(ReadSheet readSheet, PutOnSheet putOnSheet, QWidget* parent = nullptr);

    void cmdSolve_Click();
    void cmdApply_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void FillStations(const AssistantInput& in);
    void cboQuestion_Click();
    void ClearAnswer();
    AssistantQuestion Question() const;

    ReadSheet readSheet_;
    PutOnSheet putOnSheet_;
    AssistantAnswer answer_;
    bool metric_ = false;

    QComboBox* cboQuestion_ = nullptr;
    QComboBox* cboStation_ = nullptr;
    QComboBox* cboStation2_ = nullptr;
    QLineEdit* txtTarget_ = nullptr;
    QPushButton* cmdSolve_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QLineEdit* txtAnswer_ = nullptr;
    QLabel* lblExplain_ = nullptr;
    QLabel* lblStation_ = nullptr;
    QLabel* lblTarget_ = nullptr;
    QLabel* lblAnswerUnit_ = nullptr;
};
