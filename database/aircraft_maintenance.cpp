#include "database/aircraft_maintenance.h"

#include "calculator/app_state.h"

int AircraftCount() {
    const Recordset rs =
        App().AppDatabase->Select(QStringLiteral("SELECT count(*) AS n FROM aircraft"));
    return rs.Long(QStringLiteral("n"));
}

void MaintenancePrompt() {
    // The maintenance commands are not part of this build yet; F6 does nothing.
}
