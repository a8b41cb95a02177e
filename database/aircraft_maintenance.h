#pragma once
// Counting, deleting and erasing aircraft.

// The number of rows of table aircraft.
int AircraftCount();
