#pragma once
// The main window: the loading sheet, open for the whole run.
#include <QMainWindow>

class QAction;
class QMenu;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // Runs once, before the window is first shown.
    void Form_Load();

    // Menu states by state word: "NO PLANES", "PLANES", "NO CONFIGS", "HAS CONFIGS".
    void MenuStatus(const QString& word);

    // Main-window state.
    bool FormLoaded = false;
    bool Loading = false;
    bool WeightsChanged = false;
    qint16 CurrentRow = 0;
    qint16 FuelRow = 0;
    qint32 CurrentConfigId = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    QAction* AddEntry(QMenu* menu, const char* name, const QString& caption);
    QAction* Entry(const char* name) const;
    QMenu* Menu(const char* name) const;
    void SetMenuEnabled(const char* name, bool enabled);
    bool QueryUnload();
    void mnuQuit2_Click();

    bool closingDown_ = false;
};

// Ends the run: releases the database and unloads every other window.
void CloseDown(QWidget* closingWindow);
