#pragma once
// Counting, deleting and erasing aircraft.

// The number of rows of table aircraft.
int AircraftCount();

// The hidden maintenance prompt (F6 in a weight box).
void MaintenancePrompt();
