// The main window's aircraft commands: adding a new aircraft, choosing a
// stored one and editing the one on the sheet.
#include "calculator/frm_main.h"

#include "aircraft/frm_aircraft.h"
#include "aircraft/frm_load_file.h"
#include "calculator/app_state.h"
#include "configurations/config_store.h"

#include <QAction>

namespace {
// The save-first question; false when the user cancelled.
bool OfferToSave(frmMain& window) {
    const PromptAnswer save = window.SaveFirst();
    if (save == PromptAnswer::Cancel) return false;
    if (save == PromptAnswer::Yes) window.SaveConfigChanges();
    return true;
}
} // namespace

void frmMain::mnuFileNew_Click() {
    if (!OfferToSave(*this)) return;
    // The id is read before the editor runs so the change afterwards shows whether an aircraft was
    // added. If the id is unchanged or 0, the editor added nothing and the menus stay as they
    // were.
    const qint32 before = App().CurrentAircraftId;
    {
        // The block ends the editor's lifetime before the current id is read again and the sheet
        // is rebuilt.
        frmAircraft editor(*this);
        editor.setWindowTitle(QStringLiteral("Add New Aircraft"));
        editor.EditorMode = QStringLiteral("NEW");
        editor.SetCgLimitsEnabled(false);
        editor.LoadArmDescriptions();
        editor.exec();
    }
    const qint32 now = App().CurrentAircraftId;
    if (now == before || now == 0) return;
    MenuStatus(QStringLiteral("NO CONFIGS"));
    MenuStatus(QStringLiteral("PLANES"));
    FreshStart();
    // This re-enables the item that mnuEditAircraftData_Click turns off when no plane is loaded.
    SetMenuEnabled("mnuEditAircraftData", true);
}

void frmMain::mnuLoadAircraft_Click() {
    if (!OfferToSave(*this)) return;
    {
        frmLoadFile picker(this);
        picker.exec();
    }
    // After the picker, the sheet is rebuilt only when some aircraft is current. A cancelled pick
    // with no aircraft leaves it alone.
    if (App().CurrentAircraftId != 0) {
        FreshStart();
        DrawGrid();
    }
    // This runs whether or not the picker chose anything, so the three configuration items always
    // follow the configuration count of the aircraft current afterwards.
    const bool configs = ConfigCount(App().CurrentAircraftId) != 0;
    for (const char* name : {"mnuSaveConfig", "mnuDeleteConfig", "mnuRenameConfig"})
        SetMenuEnabled(name, configs);
}

void frmMain::mnuEditAircraftData_Click() {
    // With no plane loaded, the message is shown and the menu item is disabled, so it stays
    // unavailable until mnuFileNew_Click enables it again.
    if (App().CurrentAircraftId == 0) {
        MessageRequest r;
        r.text = QStringLiteral("No plane loaded");
        r.icon = PromptIcon::Exclamation;
        r.helpContext = 1500;
        Prompts().Message(r);
        SetMenuEnabled("mnuEditAircraftData", false);
        return;
    }
    // The sheet is loaded afresh below, whether the editor saves or not.
    if (!OfferToSave(*this)) return;
    {
        frmAircraft editor(*this);
        editor.EditorMode = QStringLiteral("EDIT");
        editor.SetOptionsMenuVisible(false);
        editor.LoadPlaneForEdit();
        editor.exec();
    }
    FreshStart();
    DrawGrid();
}
