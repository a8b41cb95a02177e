// The main window's "Delete This Aircraft" command.
#include "calculator/frm_main.h"

#include "calculator/app_state.h"
#include "database/aircraft_maintenance.h"
#include "graph/graph_canvas.h"

void frmMain::mnuDeleteAircraft_Click() {
    AppState& s = App();
    if (s.CurrentAircraftId != 0) {
        if (DeleteAircraft(s.CurrentAircraftId, windowTitle())) {
            // Only when DeleteAircraft answers true are the graph and the current id cleared;
            // otherwise they stay as they were.
            canvas_->Surface().Clear();
            canvas_->update();
            s.CurrentAircraftId = 0;
        }
    }
    // Runs even when nothing was deleted: another aircraft is loaded if any remain, else the
    // window is emptied.
    if (AircraftCount() != 0) {
        GetDefaultFile();
    } else {
        ClearAll();
        MenuStatus(QStringLiteral("NO PLANES"));
    }
}
