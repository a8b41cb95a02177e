#pragma once
// Mendabase's one window: the .mdb files of the working folder and the
// commands that repair one of them.
#include <QWidget>

// Names the program, which titles the messages that have no title of their
// own. Not as a display name: that would be added to every window title
// ("Error Type 5 — Mendabase").
void NameApplication();

class QListWidget;
class QPushButton;

class frmMendabase : public QWidget {
    Q_OBJECT
public:
    explicit frmMendabase(QWidget* parent = nullptr);

    // Refills the list from the working folder and selects the named file
    // (or wb.mdb, or the first one).
    void LoadListBox(const QString& select);
    // The path cut back to its last folder separator; empty (with a message)
    // when it holds none.
    QString stripme(QString path);

    void cmdRepair_Click();
    void cmdHelp_Click();
    void cmdChangeDir_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitOuterSize();
    QListWidget* List1_;
};

// The help text; its lines end in a bare carriage return.
extern const QString kMendabaseHelp;
